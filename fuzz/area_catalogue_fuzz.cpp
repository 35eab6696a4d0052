// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: db\areas.cfg read as the start reads it (a damaged file is answered with
// the message's first button), then the list written and read again.
#include <cstddef>
#include <cstdint>

#include "core/areas/area_catalogue.h"
#include "core/store/record_stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto home = vp::fuzz::ScratchFolder() / "home";
    vp::fuzz::PutFile("home/db/areas.cfg", {data, size});
    vp::AreaState state;
    const auto result = vp::ReadAreaCatalogue(home, state);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);  // a kept damaged copy must not pile up
    if (result != vp::AreaCatalogueResult::Read) return 0;
    const auto written = vp::EncodeAreaCatalogue(state);
    vp::AreaState again;
    try {
        vp::DecodeAreaCatalogue(written, again);
    } catch (const vp::RecordReadError&) {
        std::abort();
    }
    vp::fuzz::RequireSame(written, vp::EncodeAreaCatalogue(again), "areas.cfg");
    return 0;
}
