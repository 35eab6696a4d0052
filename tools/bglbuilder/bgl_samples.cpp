// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/bgl_samples.h"

#include <algorithm>

#include "scenery/bgl/library_objects.h"

namespace vp::bglbuild {

namespace {

// Builds complete scenery files in memory from generated content. The file functions fill specs or
// command writers, turn them into sections with the Build...Section functions and let
// BglFileBuilder assemble the bytes. Positions, names and sizes come from a running index through
// modulo, so the same argument gives the same file. SampleSceneryFiles calls the two scalable
// functions with small sizes and adds fixed files for the other kinds of content.
constexpr size_t kObjectCode = 4096;
constexpr int kPerBand = 100;

// One object's worth of code: a reference point, then a call into a routine with colours and
// commands passed over by their lengths, a forward jump and the end.
Bytes ObjectCode(size_t target, int seed) {
    SceneryCodeWriter c;
    c.RefPoint(0x2F, 0.5, 40 + seed % 20, 5 + seed % 30, 100);
    // The call's distance 8 spans the call and the jump, four bytes each, and so lands on the
    // routine behind them.
    c.Relative(0x23, 8).Relative(0x0D, 0);  // patched below to jump over the routine
    const size_t jump = c.Size() - 4;
    // Routine.
    const size_t routine = c.Size();
    // The size is tested only before a round, so the routine ends at target or up to one round
    // beyond it.
    while (c.Size() - routine < target) {
        c.Colour(0x14, seed & 0xFF).Plain(0x02, 2).Plain(0x12, 4).Plain(0x26, 6).Plain(0x06, 8);
        c.Plain(0x0A, 10).Plain(0x11, 12).Plain(0x19, 16).Plain(0x3D, 24);
    }
    c.End();
    // The distance counts from the jump's own first byte, so it can be set only once the routine's
    // end is written. Just 16 bits are stored, which limits the routine's length.
    c.PatchU16(jump + 2, static_cast<int>(c.Size() - jump));
    c.Plain(0x04, 2).End();
    return c.Take();
}

RadioSpec Station(int type, int k) {
    RadioSpec r;
    r.Type = type;
    r.RangeCode = 20 + k % 30;
    // The grid repeats after 1200 steps in latitude and 3400 in longitude. For k = 1234 the
    // station lies at -56.6, -46.6 and is called V1234 or I1234.
    r.Lat = -60 + (k % 1200) * 0.1;
    r.Lon = -170 + (k % 3400) * 0.1;
    r.Elevation = k % 900;
    r.Course = (k * 7) % 360;
    r.Lat2 = r.Lat - 0.02;
    r.Lon2 = r.Lon;
    r.Ident = (type == 4 ? "V" : "I") + std::to_string(k % 10000);
    r.Name = "STATION " + std::to_string(k);
    return r;
}

}  // namespace

Bytes SceneryCodeFile(size_t codeBytes) {
    std::vector<BandSpec> bands(1);
    size_t written = 0;
    // Stops after the object that reaches codeBytes, so 6000 gives two objects of a little over
    // 4096 bytes. Zero leaves one empty band.
    for (int k = 0; written < codeBytes; ++k) {
        if (bands.back().Objects.size() >= 64) bands.emplace_back();
        Bytes code = ObjectCode(kObjectCode, k);
        // The size has to be read before the next line moves the code away.
        written += code.size();
        bands.back().Objects.push_back({6, 2, std::move(code), std::nullopt});
    }
    return BglFileBuilder()
        .Bounds(60, 40, 35, 5)
        .SetSection(kObjects, BuildObjectSection(bands))
        .Build();
}

Bytes NavaidFile(int count) {
    // Each pass adds an NDB, a marker, a VOR and an ILS. A count of 43 therefore gives 10 passes
    // and 40 navaids, and a count below 4 still gives four.
    const int each = std::max(count / 4, 1);
    std::vector<std::vector<NdbSpec>> ndbs;
    std::vector<std::vector<MarkerSpec>> markers;
    std::vector<ChannelSpec> channels(40);
    for (int k = 0; k < each; ++k) {
        // True at k = 0 as well, so back() below has a band to work on.
        if (k % kPerBand == 0) {
            ndbs.emplace_back();
            markers.emplace_back();
        }
        ndbs.back().push_back({-60 + (k % 1200) * 0.1, -170 + (k % 3400) * 0.1, k % 500, 10,
                               190.0 + k % 1500, "N" + std::to_string(k % 10000),
                               "BEACON " + std::to_string(k)});
        markers.back().push_back(
            {4 + k % 3, 10, -60 + (k % 1200) * 0.1, 10 + (k % 100) * 0.01, k % 300});
        // Stations are dealt out in turn: k = 0, 40 and 80 share channel 0. With fewer than 40
        // passes the later channels keep no bands.
        ChannelSpec& ch = channels[k % channels.size()];
        // Stations come in pairs and kPerBand is even, so a VOR and its ILS share a band.
        if (ch.Bands.empty() || ch.Bands.back().size() >= kPerBand) ch.Bands.emplace_back();
        ch.Bands.back().push_back(Station(4, k));
        ch.Bands.back().push_back(Station(5, k));
    }
    return BglFileBuilder()
        .Bounds(60, -60, 170, -170)
        .Channels(0, static_cast<int>(channels.size()) - 1)
        .SetSection(kNdb, BuildNdbSection(ndbs))
        .SetSection(kVorIls, BuildVorIlsSection(channels))
        .SetSection(kMarkers, BuildMarkerSection(markers))
        .Build();
}

std::vector<std::pair<std::string, Bytes>> SampleSceneryFiles() {
    std::vector<std::pair<std::string, Bytes>> out;
    out.emplace_back("navaids.bgl", NavaidFile(40));
    out.emplace_back("code.bgl", SceneryCodeFile(6000));
    out.emplace_back(
        "exclusions.bgl",
        BglFileBuilder()
            .Bounds(51, 50, 9, 8)
            .SetSection(kExclusions,
                        BuildExclusionSection(
                            {{3, 1, 50.5, 50, 8.8, 8.2}, {4}, {3, 6, 50.9, 50.6, 8.9, 8.1}, {0}}))
            .Build());
    LibraryWriter lib;
    lib.Reference(0)
        .Reference(1)
        .Header({{WaterTextureId, "water"}})
        .Header({{7, "grass"}, {8, "rock"}})
        .End();
    SceneryCodeWriter code;
    code.RefPoint(0x77, 1, 47, 11, 0)
        .RotatedCall(0x33, 12, 45)
        .End()
        .Plain(0x02, 2)
        .Colour(0x52, 3);
    code.MovedCall(6, 10, 0, 10, 90).End();
    // Both objects go into one band, which is then listed twice.
    BandSpec band;
    band.Objects.push_back({14, 2, lib.Take(), std::nullopt});
    band.Objects.push_back({13, 2, code.Take(), std::nullopt});
    out.emplace_back(
        "library.bgl",
        BglFileBuilder().SetSection(kObjects, BuildObjectSection({band, band})).Build());
    out.emplace_back("facility-marker.bgl", BglFileBuilder().FacilityMarker().Build());
    return out;
}

}  // namespace vp::bglbuild
