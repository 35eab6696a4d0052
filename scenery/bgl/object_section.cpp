// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/object_section.h"

#include <algorithm>

#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/scenery_code_walker.h"

namespace vp {

namespace {

// Cuts the object section into bands and walks the objects in each. ReadObjectSection gets the
// bands from ReadBandDirectory and passes each one's bytes to WalkObjectBlock, which moves from
// object to object until ParseObjectHeader returns 0. The library pass stops after the first
// directory entry and fills the file's library tables; the block pass covers the whole directory
// and sends other objects on to WalkSceneryObject.
constexpr int kDirectoryEntry = 9;
constexpr int kLibraryObject = 14;
constexpr int kSectionsBeforeFacility = 20;  // header dwords 0x12 through 0x72

// End of the object section relative to its start: the nearest later section, else the end
// of the file.
int64_t SectionLength(const BglFileContext& file, int64_t sectionOffset) {
    const int64_t fileSize = static_cast<int64_t>(file.File.size());
    int64_t length = fileSize - sectionOffset;
    for (int slot = 0; slot < kSectionsBeforeFacility; ++slot) {
        // Slots at or before this section, its own included, give no positive distance and are
        // passed over. For a section at 5000, slots at 2000, 9000 and 7000 leave a length of 2000.
        const int64_t d = static_cast<int64_t>(file.Header.SectionOffsets[slot]) - sectionOffset;
        if (d > 0) length = std::min(length, d);
    }
    // An offset past the end of the file would give a negative length.
    return std::max<int64_t>(length, 0);
}

void ShowBand(ScanProgress* progress, int percent) {
    if (progress) progress->SetBandPercent(percent);
}

}  // namespace

std::vector<ObjectBand> ReadBandDirectory(const BglFileContext& file, int64_t sectionOffset) {
    const ByteView& f = file.File;
    std::vector<ObjectBand> bands;
    // Entries are 9 bytes with the start in the last four; the first one not tagged 0x15 ends the
    // directory.
    for (int64_t p = sectionOffset + 1; f.Has(p, kDirectoryEntry) && f.At(p) == 0x15;
         p += kDirectoryEntry)
        bands.push_back({ReadInt32At(f, p + 5), 0});
    // A band ends where the nearest band start after its own lies, else at the section's
    // end; a start that an earlier entry already has is read once. Bands so never overlap,
    // whatever order or gaps (empty entries) the directory has.
    const int64_t closing = SectionLength(file, sectionOffset);
    // A sorted copy, so that bands itself keeps directory order. With starts 400, 100, 400, 0 and
    // a closing of 900, the lengths become 500, 300, 0, 0.
    std::vector<int64_t> starts;
    for (const ObjectBand& b : bands)
        if (b.Start > 0) starts.push_back(b.Start);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<bool> taken(starts.size(), false);
    for (ObjectBand& b : bands) {
        if (b.Start <= 0) continue;
        // Finds an exact match, since starts holds every positive band start.
        const auto at = std::lower_bound(starts.begin(), starts.end(), b.Start);
        const size_t k = static_cast<size_t>(at - starts.begin());
        if (taken[k]) continue;
        taken[k] = true;
        const int64_t end = k + 1 < starts.size() ? std::min(closing, starts[k + 1]) : closing;
        b.Length = std::max<int64_t>(end - b.Start, 0);
    }
    return bands;
}

void ReadObjectSection(BglFileContext& file, bool libraryPass) {
    const int64_t sectionOffset = file.Header.Offset(kSlotObjects);
    const std::vector<ObjectBand> bands = ReadBandDirectory(file, sectionOffset);
    const int64_t n = static_cast<int64_t>(bands.size());
    ScanProgress* progress = file.Scan.Progress;
    for (int64_t j = 1; j <= n; ++j) {
        const ObjectBand& band = bands[j - 1];
        if (band.Start > 0) {
            // Dividing by n + 1 keeps the display below 100 until the section is done: three bands
            // show 25, 50 and 75.
            ShowBand(progress, static_cast<int>(j * 100 / (n + 1)));
            if (band.Length > 0) {
                const int64_t bandOffset = sectionOffset + band.Start;
                const ByteView text =
                    file.File.Field(bandOffset + 1, static_cast<size_t>(band.Length));
                WalkObjectBlock(file, bandOffset, text, libraryPass);
                if (progress) progress->BringToFront();
            }
        }
        // Outside the Start test, so an empty first entry also ends the library pass.
        if (libraryPass) return;
    }
    // The section is read whole only in the block pass; a library pass without bands shows
    // nothing.
    if (!libraryPass) ShowBand(progress, 100);
}

// The output lengths count only when the result is not 0. The header then lies inside the band,
// but the object's total length may still reach past it.
int ParseObjectHeader(ByteView band, int64_t i, int64_t& totalLength, int64_t& headerLength) {
    if (!band.Has(i, 1)) return 0;
    const int type = band.At(i);
    switch (type) {
        case 4:
        case 7:
        case 10:
            headerLength = 11;
            break;
        case 5:
        case 8:
        case 11:
            headerLength = 12;
            break;
        case 13:
            headerLength = 13;
            break;
        case 6:
        case 9:
        case 12:
        case 14:
            headerLength = 14;
            break;
        default:
            return 0;
    }
    if (!band.Has(i, static_cast<size_t>(headerLength))) return 0;
    // The length field starts at offset 10 in each form; its width is one byte in the 11-byte
    // header, four in the 14-byte one and two in the others.
    if (headerLength == 11)
        totalLength = band.At(i + 10);
    else if (headerLength == 14)
        totalLength = ReadInt32At(band, i + 10);
    else
        totalLength = ReadWordAt(band, i + 10);
    // A total shorter than the header would let WalkObjectBlock stand still; this way each step
    // moves at least 11 bytes.
    return totalLength < headerLength ? 0 : type;
}

void WalkObjectBlock(BglFileContext& file, int64_t bandFileOffset, ByteView band,
                     bool libraryPass) {
    ScanState& scan = file.Scan;
    int64_t total = 0, header = 0;
    for (int64_t i = 1;; i += total) {
        const int type = ParseObjectHeader(band, i, total, header);
        if (type == 0) return;
        // The continue still runs i += total, so a skipped object is stepped over whole.
        if (band.At(i + 9) <= 1) continue;
        if (libraryPass) {
            if (type == kLibraryObject)
                ReadLibraryObjects(band, i + header, i + total, scan.LibraryByFile[file.FileIndex]);
            continue;
        }
        // A quarter percent per object, so the display wraps after 400 objects; the value lives in
        // the scan state and carries on across bands.
        scan.BlockIndicator += 0.25f;
        if (scan.BlockIndicator >= 100) scan.BlockIndicator = 0;
        if (scan.Progress) scan.Progress->SetBlockPercent(static_cast<int>(scan.BlockIndicator));
        if (type != kLibraryObject)
            WalkSceneryObject(file, band, bandFileOffset, i + header, i + total);
    }
}

}  // namespace vp
