// SPDX-License-Identifier: GPL-3.0-or-later
// Navaid kinds: the code of each kind of navaid with its text, and what a VOR, ILS or marker
// record offers (bearing, DME, glide slope). They read only the records, so both the map and
// the charts use them.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/scenery_records.h"

namespace vp {

// NavaidKind: the bits within a family add up (localizer: +1 glide slope, +2 DME; VOR: 4 + 1
// bearing works + 2 DME).
enum NavaidKind : int32_t {
    kNavLoc = 0,
    kNavIls = 1,
    kNavLocDme = 2,
    kNavIlsDme = 3,
    kNavVorInop = 4,
    kNavVor = 5,
    kNavDmeTacan = 6,
    kNavVorDme = 7,
    kNavNdb = 8,
    kNavMarker = 12,
    kNavInnerMarker = 13,
    kNavMiddleMarker = 14,
    kNavOuterMarker = 15,
    kNavIntersection = 16,
    kNavAirport = 20,
    kNavRunwayEnd = 24,
};

// KindText of a navaid kind; empty for a code outside the list.
std::string NavaidKindText(int32_t kind);
// Ident of a marker kind ("MRK", "IM", "MM", "OM"); empty for other kinds.
std::string MarkerIdent(int32_t kind);

// VOR: Flags 8 or less means the bearing works; an odd Flags means DME.
bool VorHasBearing(const VorRecord& vor);
bool VorHasDme(const VorRecord& vor);
int32_t VorNavaidKind(const VorRecord& vor);  // 4..7
std::string VorKindText(const VorRecord& vor);

// ILS: an odd Flags means DME; a glide slope needs a non-zero angle and bit 64 of Flags.
bool IlsHasDme(const IlsRecord& ils);
bool IlsHasGlideSlope(const IlsRecord& ils);
int32_t IlsNavaidKind(const IlsRecord& ils);  // 0..3
std::string IlsKindText(const IlsRecord& ils);

// Marker record kinds 4 inner, 5 middle, 6 outer; any other is a plain marker.
int32_t MarkerNavaidKind(const MarkerRecord& marker);  // 12..15
std::string MarkerIdent(const MarkerRecord& marker);
std::string MarkerKindText(const MarkerRecord& marker);

}  // namespace vp
