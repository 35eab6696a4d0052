// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "core/text/text_formats.h"
#include "mainwindow/map/object_detail_format.h"

namespace vp {
std::string HexTail(int32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0%X", static_cast<unsigned>(value));
    return RightChars(buf, 2);
}
void IlsDetails(const ObjectDetailSources&, int32_t, ObjectDetailText&) {}
void VorDetails(const ObjectDetailSources&, int32_t, ObjectDetailText&) {}
}  // namespace vp
