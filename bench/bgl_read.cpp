// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the scenery-file reader against a plain scan of the same bytes in memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>

#include "platform/message_service.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "tools/bglbuilder/bgl_samples.h"

namespace bgl_read_bench {

using vp::bglbuild::Bytes;

const Bytes& CodeFile() {
    static const Bytes file = vp::bglbuild::SceneryCodeFile(2 * 1024 * 1024);
    return file;
}

const Bytes& NavaidFile() {
    static const Bytes file = vp::bglbuild::NavaidFile(5000);
    return file;
}

void ReadBlockPass(benchmark::State& state, const Bytes& file) {
    vp::ScriptedMessages quiet;
    vp::SetMessageService(&quiet);
    int64_t opcodes = 0, records = 0;
    for (auto _ : state) {
        vp::SceneryTables tables;
        vp::ScanState scan;
        vp::ReadSceneryBytes(vp::ByteView(file), "bench.bgl", 1, 1, 0, tables, scan);
        opcodes = std::accumulate(scan.OpcodeCounts.begin(), scan.OpcodeCounts.end(), int64_t{0});
        records = tables.NdbTable.Count() + tables.VorTable.Count() + tables.IlsTable.Count() +
                  tables.MarkerTable.Count();
        benchmark::DoNotOptimize(tables);
    }
    vp::SetMessageService(nullptr);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
    state.counters["opcodes"] = static_cast<double>(opcodes);
    state.counters["navaids"] = static_cast<double>(records);
}

// 2 MB of scenery code: the walker.
void BM_ReadSceneryCode(benchmark::State& state) {
    ReadBlockPass(state, CodeFile());
}
BENCHMARK(BM_ReadSceneryCode)->Unit(benchmark::kMillisecond);

// 5,000 navaids: the NDB, VOR/ILS and marker sections.
void BM_ReadNavaids(benchmark::State& state) {
    ReadBlockPass(state, NavaidFile());
}
BENCHMARK(BM_ReadNavaids)->Unit(benchmark::kMillisecond);

// The physical limit: every byte of the code file read once from memory.
void BM_MemoryScanBytes(benchmark::State& state) {
    const Bytes& file = CodeFile();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (uint8_t b : file) sum += b;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_MemoryScanBytes)->Unit(benchmark::kMillisecond);

// Reading the code file as the 16-bit little-endian words an opcode stream consists of.
void BM_MemoryScanWords(benchmark::State& state) {
    const Bytes& file = CodeFile();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (size_t i = 0; i + 1 < file.size(); i += 2) {
            uint16_t w;
            std::memcpy(&w, file.data() + i, 2);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_MemoryScanWords)->Unit(benchmark::kMillisecond);

}  // namespace bgl_read_bench
