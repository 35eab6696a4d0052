// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/navaid_kinds.h"

namespace vp {

namespace {

// Translates the flag and kind fields of VOR, ILS and marker records into navaid kind codes, and
// those codes into display texts. The record functions first compute a code by adding to the base
// of its family, then look it up in one table shared by texts and marker idents. The sums rely on
// the numeric order of the codes, so renumbering them changes the results here.
struct KindTextEntry {
    int32_t kind;
    const char* text;
    const char* markerIdent;
};

constexpr KindTextEntry kNavaidKindTexts[] = {
    {kNavLoc, "LOC", ""},
    {kNavIls, "ILS", ""},
    {kNavLocDme, "LOC/DME", ""},
    {kNavIlsDme, "ILS/DME", ""},
    {kNavVorInop, "VOR(Inop)", ""},
    {kNavVor, "VOR", ""},
    {kNavDmeTacan, "DME/TACAN", ""},
    {kNavVorDme, "VOR/DME", ""},
    {kNavNdb, "NDB", ""},
    {kNavMarker, "Marker", "MRK"},
    {kNavInnerMarker, "Inner Marker", "IM"},
    {kNavMiddleMarker, "Middle Marker", "MM"},
    {kNavOuterMarker, "Outer Marker", "OM"},
    {kNavIntersection, "ISC", ""},
    {kNavAirport, "APT", ""},
    {kNavRunwayEnd, "RWY", ""},
};

// Searches by code, not by position, because the codes have gaps (8 is followed by 12). Null means
// unknown, which the callers turn into an empty text.
const KindTextEntry* FindKind(int32_t kind) {
    for (const auto& e : kNavaidKindTexts)
        if (e.kind == kind) return &e;
    return nullptr;
}

// Marker record kinds 4..6 map onto the inner, middle and outer marker navaid kinds.
constexpr int16_t kInnerMarkerRecordKind = 4;
constexpr int16_t kOuterMarkerRecordKind = 6;

// A limit for the whole number, not a bit to test: 9 is above it although bit 8 is set.
constexpr int16_t kVorLastBearingFlags = 8;
constexpr int16_t kIlsGlideSlopeBit = 64;

}  // namespace

std::string NavaidKindText(int32_t kind) {
    const auto* e = FindKind(kind);
    return e ? e->text : "";
}

std::string MarkerIdent(int32_t kind) {
    const auto* e = FindKind(kind);
    return e ? e->markerIdent : "";
}

bool VorHasBearing(const VorRecord& vor) {
    return vor.Flags <= kVorLastBearingFlags;
}

bool VorHasDme(const VorRecord& vor) {
    return vor.Flags % 2 == 1;  // the remainder keeps the sign: a negative odd Flags has no DME
}

int32_t VorNavaidKind(const VorRecord& vor) {
    // Flags 1 gives 4 + 1 + 2 = 7, a VOR/DME; Flags 9 gives 4 + 0 + 2 = 6, a DME/TACAN.
    return kNavVorInop + (VorHasBearing(vor) ? 1 : 0) + (VorHasDme(vor) ? 2 : 0);
}

std::string VorKindText(const VorRecord& vor) {
    return NavaidKindText(VorNavaidKind(vor));
}

bool IlsHasDme(const IlsRecord& ils) {
    // A negative odd value leaves -1 and so counts as no DME, as for a VOR.
    return ils.Flags % 2 >= 1;
}

bool IlsHasGlideSlope(const IlsRecord& ils) {
    return ils.GlideSlope != 0 && (ils.Flags & kIlsGlideSlopeBit) != 0;
}

int32_t IlsNavaidKind(const IlsRecord& ils) {
    // Flags 65 with a glide slope angle of 3 gives 0 + 1 + 2 = 3, an ILS/DME; with angle 0 it
    // gives 2.
    return kNavLoc + (IlsHasGlideSlope(ils) ? 1 : 0) + (IlsHasDme(ils) ? 2 : 0);
}

std::string IlsKindText(const IlsRecord& ils) {
    return NavaidKindText(IlsNavaidKind(ils));
}

int32_t MarkerNavaidKind(const MarkerRecord& marker) {
    if (marker.Kind < kInnerMarkerRecordKind || marker.Kind > kOuterMarkerRecordKind)
        return kNavMarker;
    // The range check above keeps the sum within the three consecutive codes: 5 gives 13 + 1 = 14,
    // the middle marker.
    return kNavInnerMarker + (marker.Kind - kInnerMarkerRecordKind);
}

std::string MarkerIdent(const MarkerRecord& marker) {
    return MarkerIdent(MarkerNavaidKind(marker));
}

std::string MarkerKindText(const MarkerRecord& marker) {
    return NavaidKindText(MarkerNavaidKind(marker));
}

}  // namespace vp
