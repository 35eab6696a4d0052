// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: FlpTpl.dat or CallSign.dat (the first byte chooses: even for the templates,
// odd for the call signs), read as the start reads it, then written and read again.
#include <cstddef>
#include <cstdint>

#include "core/store/record_stream.h"
#include "flightplan/template_files.h"
#include "fuzz/fuzz_support.h"

namespace {

// Puts the bytes in the store's home folder and returns quietly when ReadTemplates does not accept
// them. Accepted templates must survive a full turn: encoded, decoded and encoded again, they have
// to give the same bytes.
void Templates(std::span<const uint8_t> bytes, const vp::DataStore& store,
               vp::PlanTemplates& templates) {
    vp::fuzz::PutFile("home/db/FlpTpl.dat", bytes);
    if (vp::ReadTemplates(store, templates) != vp::StoreReadResult::Read) return;
    const auto written = vp::EncodeTemplates(templates.WeatherTemplates, templates.PlaneTemplates);
    vp::Table1<vp::WeatherTemplate> weather;
    vp::Table1<vp::PlaneTemplate> planes;
    // These bytes come from EncodeTemplates, not from the fuzz input, so a decode error is a
    // finding and aborts the run.
    try {
        vp::DecodeTemplates(written, weather, planes);
    } catch (const vp::RecordReadError&) {
        std::abort();
    }
    vp::fuzz::RequireSame(written, vp::EncodeTemplates(weather, planes), "FlpTpl.dat");
}

void CallSigns(std::span<const uint8_t> bytes, const vp::DataStore& store,
               vp::PlanTemplates& templates) {
    vp::fuzz::PutFile("home/db/CallSign.dat", bytes);
    // The outcome of the read is not checked: whatever list it leaves goes through the same encode
    // and decode turn.
    vp::ReadCallSigns(store, templates);
    const auto written = vp::EncodeCallSigns(templates.CallsignList);
    std::vector<std::string> again;
    try {
        vp::DecodeCallSigns(written, again);
    } catch (const vp::RecordReadError&) {
        std::abort();
    }
    vp::fuzz::RequireSame(written, vp::EncodeCallSigns(again), "CallSign.dat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    // The first byte picks the file, and without it size - 1 below would wrap around.
    if (size == 0) return 0;
    vp::DataStore store;
    vp::PlanTemplates templates;
    store.HomeFolder = vp::fuzz::ScratchFolder() / "home";
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        Templates(bytes, store, templates);
    else
        CallSigns(bytes, store, templates);
    // Keeps this input's file from reaching the next run; the error code form does not throw when
    // removal fails.
    std::error_code ec;
    std::filesystem::remove_all(store.HomeFolder, ec);
    return 0;
}
