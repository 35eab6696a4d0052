// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the simulator's MAGDEC.BGL loaded as the start loads it, then the grid
// written and read again.
#include <cstddef>
#include <cstdint>

#include "core/magvar/mag_var.h"
#include "fuzz/fuzz_support.h"
#include "tools/worlddata/magdec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::fuzz::PutFile("sim/Scenery/MAGDEC.BGL", {data, size});
    static vp::MagVarGrid grid;
    const std::string sim = (vp::fuzz::ScratchFolder() / "sim").string();
    if (!vp::LoadMagVarGrid(grid, sim)) return 0;
    const std::vector<int16_t> values(grid.Values.begin(), grid.Values.end());
    const auto written = vp::SerializeMagdec(values);
    static vp::MagVarGrid again;
    if (!vp::ParseMagVarGrid(vp::ByteView(written), again)) std::abort();
    vp::fuzz::RequireSame(written, vp::SerializeMagdec({again.Values.begin(), again.Values.end()}),
                          "MAGDEC.BGL");
    return 0;
}
