// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_codes.h"

namespace vp {

namespace {

// Turns a navaid kind into its display text and, for markers, a short ident. Both lookups search
// one table through FindKind, and an unlisted kind gives an empty string.
struct KindTextEntry {
    int32_t kind;
    const char* text;
    const char* markerIdent;
};

// Only the marker rows have an ident, so MarkerIdent answers a VOR and an unlisted kind alike.
// Unused idents are "" and not null, because the callers build a std::string from them.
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

const KindTextEntry* FindKind(int32_t kind) {
    for (const auto& e : kNavaidKindTexts)
        if (e.kind == kind) return &e;
    return nullptr;
}

}  // namespace

std::string NavaidKindText(int32_t kind) {
    const auto* e = FindKind(kind);
    return e ? e->text : "";
}

std::string MarkerIdent(int32_t kind) {
    const auto* e = FindKind(kind);
    return e ? e->markerIdent : "";
}

}  // namespace vp
