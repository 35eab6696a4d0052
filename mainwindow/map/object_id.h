// SPDX-License-Identifier: GPL-3.0-or-later
// ObjectId: one number naming a map object by its kind and table index (base + index). Every
// kind owns exactly the ids base + 1 .. base + 99999, so no kind reads another kind's id.
#pragma once

#include <cstdint>

namespace vp {

enum class ObjectKind : int32_t {
    None = 0,
    Ndb = 1,
    Vor = 2,
    Ils = 3,
    Airport = 4,
    Runway = 5,
    Marker = 6,
    Intersection = 7,  // on-airway intersection table
    Airway = 8,
};

inline constexpr int32_t kObjectIdStep = 100000;
inline constexpr int32_t kMaxObjectIndex = kObjectIdStep - 1;

struct ObjectRef {
    ObjectKind Kind = ObjectKind::None;
    int32_t Index = 0;  // table index from 1

    bool operator==(const ObjectRef&) const = default;
};

// base + index; 0 (no id) when the index is outside 1..99999.
int32_t EncodeObjectId(ObjectKind kind, int32_t index);
// The kind whose range holds the id; None with index 0 for any other id.
ObjectRef DecodeObjectId(int32_t id);

}  // namespace vp
