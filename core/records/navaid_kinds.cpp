// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/navaid_kinds.h"

namespace vp {

bool VorHasBearing(const VorRecord& v) {
    return v.Flags <= 8;
}

bool VorHasDme(const VorRecord& v) {
    return v.Flags % 2 == 1;
}

std::string IlsKindText(const IlsRecord& ils) {
    std::string s = (ils.GlideSlope != 0 && (ils.Flags & 64) != 0) ? "ILS" : "LOC";
    if (ils.Flags % 2 != 0) s += "/DME";
    return s;
}

}  // namespace vp
