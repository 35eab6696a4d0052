// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a situation file's weather read into the station tables, then written and
// read again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "weather/situation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto path = vp::fuzz::PutFile("sim/Pilots/Fuzz.STN", {data, size});
    vp::SituationRecord record;
    std::string current;
    if (vp::ReadSituationFile(path, "Fuzz", record, current) != vp::SituationRead::Weather)
        return 0;
    vp::WeatherState state;
    vp::SituationToStations(record, state, 0, 0, 0);
    const auto written = vp::SituationFileBytes(record, "Fuzz", {});
    vp::SituationRecord again;
    if (vp::ParseSituationBytes(written, again) != vp::SituationRead::Weather) std::abort();
    vp::fuzz::RequireSame(written, vp::SituationFileBytes(again, "Fuzz", {}), "a situation");
    return 0;
}
