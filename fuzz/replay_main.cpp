// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over stored inputs without the fuzzing engine: every file named, and every
// file in every folder named, once, in name order. A crash, hang or failed check of the target
// fails the run, so every input that ever found a fault stays a test. Seeds (seed-*) are files
// the program wrote itself: each must be accepted and survive the round trip.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& arg) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(arg)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(arg);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <input file or folder>...\n", argv[0]);
        return 2;
    }
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
        for (const auto& file : InputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            const size_t acceptedBefore = vp::fuzz::AcceptedCount();
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
            const bool seed = file.filename().string().rfind("seed-", 0) == 0;
            if (seed && vp::fuzz::AcceptedCount() == acceptedBefore) {
                std::fprintf(stderr, "seed refused by the reader: %s\n", file.c_str());
                return 1;
            }
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 2;
    }
    std::printf("%zu inputs replayed\n", replayed);
    return 0;
}
