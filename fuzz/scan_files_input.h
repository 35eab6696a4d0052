// SPDX-License-Identifier: GPL-3.0-or-later
// The input of the side-by-side scan target, two to four scenery files in one buffer: the first
// byte gives the number of files (2 + byte % 3) and of reading threads (2 + byte / 3 % 3); every
// file but the last is a 2-byte length (little-endian) and that many bytes, cut short where the
// input ends; the last file is what is left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vp::fuzz {

struct ScanFilesInput {
    int threads = 2;
    std::vector<std::vector<uint8_t>> files;
};

inline ScanFilesInput SplitScanFiles(const uint8_t* data, size_t size) {
    ScanFilesInput in;
    const uint8_t choice = size > 0 ? data[0] : 0;
    const int count = 2 + choice % 3;
    in.threads = 2 + choice / 3 % 3;
    size_t at = size > 0 ? 1 : 0;
    for (int k = 0; k < count; ++k) {
        size_t length = size - at;
        if (k + 1 < count) {
            length = 0;
            for (int b = 0; b < 2 && at < size; ++b) length |= size_t{data[at++]} << (8 * b);
            length = std::min(length, size - at);
        }
        in.files.emplace_back(data + at, data + at + length);
        at += length;
    }
    return in;
}

// The buffer SplitScanFiles gives the files back from (2 to 4 files, 2 to 4 threads; every file
// but the last shorter than 64 KB).
inline std::vector<uint8_t> JoinScanFiles(const ScanFilesInput& in) {
    std::vector<uint8_t> out{
        static_cast<uint8_t>(in.files.size() - 2 + 3 * static_cast<size_t>(in.threads - 2))};
    for (size_t k = 0; k < in.files.size(); ++k) {
        const std::vector<uint8_t>& file = in.files[k];
        if (k + 1 < in.files.size()) {
            out.push_back(static_cast<uint8_t>(file.size() & 0xFF));
            out.push_back(static_cast<uint8_t>(file.size() >> 8 & 0xFF));
        }
        out.insert(out.end(), file.begin(), file.end());
    }
    return out;
}

}  // namespace vp::fuzz
