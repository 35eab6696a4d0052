// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the chart and flight-plan catalogues (one stored form) read as the start
// reads them, then written and read again.
#include <cstddef>
#include <cstdint>

#include "core/store/catalogue_files.h"
#include "core/store/record_stream.h"
#include "core/store/store_paths.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::DataStore store;
    store.HomeFolder = vp::fuzz::ScratchFolder() / "home";
    vp::fuzz::PutFile("home/db/charts.cfg", {data, size});
    const auto result = vp::ReadChartCatalogue(store);
    std::error_code ec;
    std::filesystem::remove_all(store.HomeFolder, ec);
    if (result != vp::StoreReadResult::Read) return 0;
    const auto written = vp::EncodeCatalogue(store.ChartCatalog, store.NextChartNumber);
    vp::Table1<vp::ChartHeader> again;
    int32_t next = 0;
    try {
        vp::DecodeCatalogue(written, again, next);
    } catch (const vp::RecordReadError&) {
        std::abort();
    }
    vp::fuzz::RequireSame(written, vp::EncodeCatalogue(again, next), "a catalogue");
    return 0;
}
