// SPDX-License-Identifier: GPL-3.0-or-later
// Cost per call of the scenery decoders the scan calls per field, and of the distance and
// course functions the map and the merge call per object.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/units/scenery_units.h"

namespace core_decoders_bench {

// Two runners carry the benchmarks: one slides a field of fixed width over a pseudo-random byte
// buffer, the other cycles through a table of coordinate pairs. Each benchmark hands its runner a
// small lambda around the function it measures, and the runner passes the result to DoNotOptimize
// so that the call is kept. Buffer and table are function-local statics, built before the timed
// loop starts and then only read. Their seed and formulas are fixed, so every run sees the same
// input.
std::vector<uint8_t> SampleBytes() {
    std::vector<uint8_t> b(4096);
    uint32_t x = 12345;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of a generator modulo 2^32 repeat quickly;
        // the lowest one merely alternates.
        v = static_cast<uint8_t>(x >> 16);
    }
    return b;
}

const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> b = SampleBytes();
    return b;
}

template <typename F>
void RunOverPositions(benchmark::State& state, size_t width, F decode) {
    const vp::ByteView view(Bytes());
    int64_t p = 1;
    // Positions count from 1. For 4096 bytes and width 4 the last start is 4093, whose field
    // covers bytes 4093 to 4096. The width must not exceed the buffer size, or the unsigned
    // subtraction wraps.
    const int64_t last = static_cast<int64_t>(view.size() - width) + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode(view, p));
        if (++p > last) p = 1;
    }
}

void BM_ReadInt16At(benchmark::State& s) {
    // The 2 has to match the bytes the lambda reads, because it sets the last start position; a
    // smaller number would let reads pass the end.
    RunOverPositions(s, 2, [](auto v, auto p) { return vp::ReadInt16At(v, p); });
}
void BM_ReadInt32At(benchmark::State& s) {
    RunOverPositions(s, 4, [](auto v, auto p) { return vp::ReadInt32At(v, p); });
}
void BM_ReadBglCoord32(benchmark::State& s) {
    RunOverPositions(s, 4, [](auto v, auto p) { return vp::ReadBglCoord32(v.Field(p, 4), true); });
}
void BM_ReadBglCoord24(benchmark::State& s) {
    RunOverPositions(s, 3, [](auto v, auto p) { return vp::ReadBglCoord24(v.Field(p, 3), false); });
}
void BM_ReadBglLat32(benchmark::State& s) {
    RunOverPositions(s, 4, [](auto v, auto p) { return vp::ReadBglLat32(v.Field(p, 4)); });
}
void BM_ReadBglHeading(benchmark::State& s) {
    RunOverPositions(s, 2, [](auto v, auto p) { return vp::ReadBglHeading(v.Field(p, 2), 360); });
}
void BM_BcdToFrequency2(benchmark::State& s) {
    RunOverPositions(s, 2, [](auto v, auto p) { return vp::BcdToFrequency2(v.Field(p, 2)); });
}
void BM_BcdToFrequency4(benchmark::State& s) {
    RunOverPositions(s, 4, [](auto v, auto p) { return vp::BcdToFrequency4(v, p); });
}

BENCHMARK(BM_ReadInt16At);
BENCHMARK(BM_ReadInt32At);
BENCHMARK(BM_ReadBglCoord32);
BENCHMARK(BM_ReadBglCoord24);
BENCHMARK(BM_ReadBglLat32);
BENCHMARK(BM_ReadBglHeading);
BENCHMARK(BM_BcdToFrequency2);
BENCHMARK(BM_BcdToFrequency4);

// Position pairs spread over the world, varied per call so nothing is folded away.
struct Pair {
    float lon1, lat1, lon2, lat2;
};

const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs = [] {
        std::vector<Pair> v;
        for (int i = 0; i < 256; ++i) {
            const float a = static_cast<float>(i);
            // Longitude 1 runs from -170 to 161.5 and latitude 1 from -60 to 54.75. At i = 100
            // both points meet at -40, -15 up to float rounding, so a near-zero distance is among
            // the inputs.
            v.push_back({-170 + a * 1.3f, -60 + a * 0.45f, -150 + a * 1.1f, -55 + a * 0.4f});
        }
        return v;
    }();
    return pairs;
}

template <typename F>
void RunOverPairs(benchmark::State& state, F f) {
    const auto& pairs = Pairs();
    size_t i = 0;
    for (auto _ : state) {
        // The mask replaces a modulo and needs exactly 256 pairs: call 256 is back at index 0.
        const Pair& p = pairs[i++ & 255];
        benchmark::DoNotOptimize(f(p));
    }
}

void BM_RhumbDistance(benchmark::State& s) {
    RunOverPairs(s,
                 [](const Pair& p) { return vp::RhumbDistance(p.lon1, p.lat1, p.lon2, p.lat2); });
}
void BM_RhumbCourse(benchmark::State& s) {
    RunOverPairs(s, [](const Pair& p) { return vp::RhumbCourse(p.lon1, p.lat1, p.lon2, p.lat2); });
}
void BM_RhumbDestination(benchmark::State& s) {
    RunOverPairs(s, [](const Pair& p) {
        vp::GeoPoint out;
        // Shifting lon2 by 180 gives a last argument that varies from 30 to 310.5.
        vp::RhumbDestination(out, p.lon1, p.lat1, 50000, p.lon2 + 180);
        return out.Lon;
    });
}
void BM_GreatCircleDistance(benchmark::State& s) {
    RunOverPairs(
        s, [](const Pair& p) { return vp::GreatCircleDistance(p.lon1, p.lat1, p.lon2, p.lat2); });
}
void BM_GreatCircleCourseDistance(benchmark::State& s) {
    RunOverPairs(s, [](const Pair& p) {
        float final = 0, distance = 0;
        // Adding both output values to the return value makes all three results count as used.
        return vp::GreatCircleCourseDistance(final, distance, p.lon1, p.lat1, p.lon2, p.lat2) +
               final + distance;
    });
}
void BM_FlatDistance(benchmark::State& s) {
    RunOverPairs(s, [](const Pair& p) { return vp::FlatDistance(p.lon1, p.lat1, p.lon2, p.lat2); });
}
void BM_MagVarAt(benchmark::State& s) {
    static const vp::MagVarGrid grid;
    RunOverPairs(s, [](const Pair& p) {
        const float none = vp::kNoMagVar;
        return vp::MagVarAt(grid, p.lon1, p.lat1, none);
    });
}

BENCHMARK(BM_RhumbDistance);
BENCHMARK(BM_RhumbCourse);
BENCHMARK(BM_RhumbDestination);
BENCHMARK(BM_GreatCircleDistance);
BENCHMARK(BM_GreatCircleCourseDistance);
BENCHMARK(BM_FlatDistance);
BENCHMARK(BM_MagVarAt);

}  // namespace core_decoders_bench
