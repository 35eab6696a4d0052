// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/stored_numbers.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/store/file_envelope.h"
#include "core/store/record_folders_aside.h"
#include "core/store/store_paths.h"
#include "platform/text_compare.h"
#include "platform/whole_file.h"

namespace vp {

namespace {

// Bounds written before a flight plan's record.
constexpr int32_t kPlanBounds = 11;
// Bounds written after the legs' segment bounds of a chart: segments, waypoints, ILS records,
// departure and destination runways, areas.
constexpr int32_t kChartBoundsAfterLegs = 6;

// Moves r to the start of the record. A flight plan has a fixed 11 Longs to pass, 44 bytes. A
// chart's first Long tells how many follow: 3 gives 3 + 6 = 9 more, 36 bytes.
void SkipBounds(RecordReader& r, CatalogueKind kind) {
    int64_t count = kPlanBounds;
    if (kind == CatalogueKind::Charts) {
        const int32_t legs = r.ReadLong();
        if (legs < 0) throw RecordReadError("Bad leg bound");
        // Added in 64 bits, because a damaged file can hold a leg bound close to the largest Long.
        count = static_cast<int64_t>(legs) + kChartBoundsAfterLegs;
    }
    // Checked before the multiplication below, so that count * 4 is known to fit in the data.
    r.RequireElements(count, 4);
    r.Skip(static_cast<size_t>(count) * 4);
}

}  // namespace

std::optional<int32_t> StoredHeaderNumber(std::span<const uint8_t> bytes, CatalogueKind kind) {
    try {
        RecordReader r(bytes);
        if (r.ReadPlainText(kFileSignatureLength) != kFileSignature) return std::nullopt;
        r.ReadSingle();  // any version: its Number was given all the same
        SkipBounds(r, kind);
        ChartHeader h;
        // Nothing after the header is read, so a file damaged further on still gives its Number.
        ReadRecord(r, h);
        return h.Number;
    } catch (const RecordReadError&) {
        // Data too short for the signature, the bounds or the header ends up here as well.
        return std::nullopt;
    }
}

int32_t HighestNumberInRecordFiles(const std::filesystem::path& folder,
                                   const RecordFileNumber& numberOf) {
    int32_t highest = 0;
    for (const auto& records : RecordFoldersOf(folder)) {
        std::error_code ec;
        // An error ends the walk of this folder only; the next one starts with a fresh ec.
        for (std::filesystem::recursive_directory_iterator it(records, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code kindError;
            if (!EqualsNoCase(it->path().extension().string(), ".dbf") ||
                !it->is_regular_file(kindError))
                continue;
            std::vector<uint8_t> bytes;
            // A file that cannot be read adds nothing to the result, and the walk goes on.
            if (!ReadWholeFile(it->path(), bytes)) continue;
            // As highest starts at 0, a negative Number in a file has no effect.
            if (const auto n = numberOf(bytes)) highest = std::max(highest, *n);
        }
    }
    return highest;
}

int32_t HighestStoredNumber(const std::filesystem::path& home, CatalogueKind kind) {
    return HighestNumberInRecordFiles(
        StorePath(home, NumberedFileBase(kind)),
        [kind](std::span<const uint8_t> bytes) { return StoredHeaderNumber(bytes, kind); });
}

}  // namespace vp
