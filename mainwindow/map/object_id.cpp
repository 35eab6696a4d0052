// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/object_id.h"

namespace vp {

// Packs kind and table index into one id and back: runway 12 becomes 500012.
int32_t EncodeObjectId(ObjectKind kind, int32_t index) {
    if (kind == ObjectKind::None || index < 1 || index > kMaxObjectIndex) return 0;
    return static_cast<int32_t>(kind) * kObjectIdStep + index;
}

ObjectRef DecodeObjectId(int32_t id) {
    // Rejects negative ids and those below the first NDB, 100001.
    if (id <= kObjectIdStep) return {};
    const int32_t kind = id / kObjectIdStep;
    const int32_t index = id % kObjectIdStep;
    if (kind > static_cast<int32_t>(ObjectKind::Airway) || index == 0) return {};
    return {static_cast<ObjectKind>(kind), index};
}

}  // namespace vp
