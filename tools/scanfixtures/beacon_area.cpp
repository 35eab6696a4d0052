// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scanfixtures/beacon_area.h"

#include <cstdio>

#include "tools/bglbuilder/bgl_builder.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp::scanfixtures {

// The number wraps at 1000: 7 gives B007, while 1000 gives B000 again. File names are built from
// the ident, so they repeat in the same way.
std::string BeaconIdent(int n) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "B%03d", n % 1000);
    return ident;
}

// An empty damage map makes every file whole, so both kinds of folder come from the same code.
std::vector<std::string> WriteBeaconFolder(const std::filesystem::path& folder, int first,
                                           int last) {
    return WriteDamagedBeaconFolder(folder, first, last, {});
}

// Numbers in damaged that lie outside first to last have no effect. When first is greater than
// last, the folder is still made and the list is empty.
std::vector<std::string> WriteDamagedBeaconFolder(const std::filesystem::path& folder, int first,
                                                  int last,
                                                  const std::map<int, BeaconDamage>& damaged) {
    using namespace bglbuild;
    std::filesystem::create_directories(folder);
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        // A beacon every half degree from the Alps to the north-east, from 200 kHz upwards: no
        // two of them are taken for one.
        const NdbSpec ndb{45.0 + (i % 10) * 0.5, 6.0 + (i / 10) * 0.5,         400, 25, 200.0 + i,
                          BeaconIdent(i),        "BEACON " + std::to_string(i)};
        const std::string name = "BEACON" + BeaconIdent(i).substr(1) + ".BGL";
        BglFileBuilder file;
        file.Bounds(ndb.Lat + 0.1, ndb.Lat - 0.1, ndb.Lon + 0.1, ndb.Lon - 0.1)
            .SetSection(kNdb, BuildNdbSection({{ndb}}));
        const auto damage = damaged.find(i);
        if (damage != damaged.end() && damage->second == BeaconDamage::MarkerLengthMissing) {
            // The marker lies 0.01 degrees north of the beacon, inside the 0.1 degree margin of
            // the bounds set above.
            const MarkerSpec inner{4, 10, ndb.Lat + 0.01, ndb.Lon, ndb.Elevation};
            file.SetSection(kMarkers, BuildMarkerSectionCutAtItsEnd({inner}));
        }
        file.WriteTo(folder / name);
        // The cut works on the finished file, so it has to follow WriteTo.
        if (damage != damaged.end() && damage->second == BeaconDamage::HeaderCut)
            std::filesystem::resize_file(folder / name, kHeaderSize / 2);
        names.push_back(name);
    }
    return names;
}

int32_t AddBeaconArea(const std::filesystem::path& home, const std::string& name,
                      const std::filesystem::path& folder, const std::vector<std::string>& files,
                      std::string* error) {
    std::string notice;
    const int32_t index =
        demo::AddSceneryArea(home, name, std::to_string(files.size()) + " beacons, one a file",
                             folder, files, error, &notice);
    // For index 0 the reason is in the notice, which replaces whatever *error held. A negative
    // index leaves *error as the call set it and is returned as 0.
    if (index == 0 && error) *error = notice;
    return index > 0 ? index : 0;
}

}  // namespace vp::scanfixtures
