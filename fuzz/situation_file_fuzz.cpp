// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a situation file's chunks read into the station tables and written back.
#include <cstddef>
#include <cstdint>

#include "weather/situation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::SituationRecord record;
    if (vp::ParseSituationBytes({data, size}, record) != vp::SituationRead::Weather) return 0;
    vp::WeatherState state;
    vp::SituationToStations(record, state, 0, 0, 0);
    const auto bytes = vp::SituationFileBytes(record, "fuzz", {});
    vp::SituationRecord again;
    if (vp::ParseSituationBytes(bytes, again) != vp::SituationRead::Weather) __builtin_trap();
    return 0;
}
