// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the settings file read as the start reads it, every group; then the
// settings written into a new file, read again and written again: the same text.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "core/start/program_settings.h"
#include "core/start/settings_file.h"
#include "fuzz/fuzz_support.h"

namespace {

void LoadAll(vp::CoreState& state) {
    vp::LoadViewsSettings(state);
    vp::LoadFlightPlannerSettings(state);
    vp::LoadVariousSettings(state);
    vp::LoadColorSettings(state);
    vp::LoadOptionsSettings(state);
    vp::LoadScanDefaults(state);
    vp::LoadUse025ATCIncrement(state);
}

// Writes every group into a new settings file and returns its bytes.
std::vector<uint8_t> SavedFresh(const vp::CoreState& state) {
    const auto file = vp::SettingsFilePath(state);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    vp::SaveAllSettings(state);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    vp::CoreState state;
    state.HomeFolder = (vp::fuzz::ScratchFolder() / "home").string();
    vp::fuzz::PutFile(std::string("home/") + vp::kSettingsFileName, {data, size});
    LoadAll(state);
    const auto written = SavedFresh(state);
    vp::CoreState again;
    again.HomeFolder = state.HomeFolder;
    LoadAll(again);
    vp::fuzz::RequireSame(written, SavedFresh(again), "the settings file");
    return 0;
}
