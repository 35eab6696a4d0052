// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/scenery_file_reader.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/shown_path.h"
#include "scenery/bgl/exclusion_section.h"
#include "scenery/bgl/object_section.h"
#include "scenery/bgl/radio_sections.h"
#include "scenery/bgl/ribbon_commands.h"

namespace vp {

namespace {

namespace fs = std::filesystem;

std::string MissingShownText(const std::string& shown) {
    return "Scenery file or directory '" + shown + "' not found.";
}
std::string MissingPathText(const std::string& path) {
    return MissingShownText(MessageProgramPath(path));
}

bool StatusMatches(const fs::file_status& st, int attributeMask) {
    if (!fs::exists(st)) return false;
    if (attributeMask & kDirectoryMask) return true;
    return !fs::is_directory(st);
}

// A last part with '*' or '?' is a pattern: some entry of the folder must match it.
bool PatternIsThere(const fs::path& path, int attributeMask) {
    const std::string pattern = path.filename().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        if (MatchesFilePattern(it->path().filename().string(), pattern) &&
            StatusMatches(it->status(statusError), attributeMask))
            return true;
    }
    return false;
}

bool PathIsThere(const std::string& path, int attributeMask) {
    const fs::path p(path);
    if (p.filename().string().find_first_of("*?") != std::string::npos)
        return PatternIsThere(p, attributeMask);
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec) return false;
    return StatusMatches(st, attributeMask);
}

}  // namespace

bool SectionInFile(BglFileContext& file, BglHeaderSlot slot) {
    const uint32_t offset = file.Header.Offset(slot);
    if (offset == 0) return false;
    if (offset < file.File.size()) return true;
    file.Damaged = true;
    return false;
}

void ReadSectionsBeforeObjects(BglFileContext& file) {
    const ScanOptions& options = file.Scan.Options;
    const BglHeader& h = file.Header;
    if (options.INIScanNavaids && SectionInFile(file, kSlotNdb))
        ReadNdbSection(file, h.Offset(kSlotNdb));
    if (options.INIScanNavaids && SectionInFile(file, kSlotVorIls))
        ReadVorIlsSection(file, h.Offset(kSlotVorIls), h.FirstChannel);
}

void ReadSectionsAfterObjects(BglFileContext& file) {
    const ScanOptions& options = file.Scan.Options;
    const BglHeader& h = file.Header;
    if (file.Handlers.RunwayList && SectionInFile(file, kSlotRunwayList))
        file.Handlers.RunwayList(file, h.Offset(kSlotRunwayList));
    if (options.INIScanNavaids && SectionInFile(file, kSlotMarkers))
        ReadMarkerSection(file, h.Offset(kSlotMarkers));
    if (SectionInFile(file, kSlotExclusions)) ReadExclusionSection(file, h.Offset(kSlotExclusions));
    if (file.Handlers.Facility && h.HasFacilitySection()) file.Handlers.Facility(file, 0);
}

namespace {

void ReadBlockSections(BglFileContext& file) {
    ReadSectionsBeforeObjects(file);
    if (SectionInFile(file, kSlotObjects)) ReadObjectSection(file, false);
    ReadSectionsAfterObjects(file);
}

}  // namespace

void ReadSceneryBytes(ByteView bytes, const std::string& path, int32_t areaId, int32_t fileIndex,
                      int libraryPass, SceneryTables& tables, ScanState& scan,
                      const SceneryCodeHandlers& handlers) {
    BglFileContext file = FileContextOf(bytes, path, areaId, fileIndex, tables, scan, handlers);
    // A header cut short reads nothing.
    if (!ParseBglHeader(bytes, file.Header)) {
        scan.DamagedFiles.Note(fileIndex);
        return;
    }
    try {
        if (libraryPass != 0) {
            scan.LibraryByFile[fileIndex].Reset();
            if (SectionInFile(file, kSlotObjects)) ReadObjectSection(file, true);
            return;
        }
        file.Library = &scan.LibraryOf(fileIndex);
        ReadBlockSections(file);
    } catch (const RecordReadError&) {
        // A damaged file ends here; what was read stays.
        file.Damaged = true;
    }
    if (file.Damaged) scan.DamagedFiles.Note(fileIndex);
    // A ribbon never continues into the next file: its last one becomes a closed outline.
    if (libraryPass == 0) CloseOpenRibbons(scan);
}

bool ReadSceneryCode(ByteView bytes, const std::string& path, int32_t areaId, int32_t fileIndex,
                     SceneryTables& tables, ScanState& scan, const SceneryCodeHandlers& handlers) {
    ReadSceneryBytes(bytes, path, areaId, fileIndex, 1, tables, scan, handlers);
    BglFileContext file = FileContextOf(bytes, path, areaId, fileIndex, tables, scan, handlers);
    file.Library = &scan.LibraryOf(fileIndex);
    bool whole = true;
    if (ParseBglHeader(bytes, file.Header) && SectionInFile(file, kSlotObjects)) {
        try {
            ReadObjectSection(file, false);
        } catch (const RecordReadError&) {
            file.Damaged = true;
            whole = false;
        }
    }
    if (file.Damaged) scan.DamagedFiles.Note(fileIndex);
    CloseOpenRibbons(scan);
    // Only this file's blocks look its library objects up.
    scan.LibraryByFile.erase(fileIndex);
    return whole;
}

bool ReadBglBounds(const std::string& folder, const std::string& fileName, CoverageRecord& record) {
    constexpr size_t kBoundsBytes = 18;
    record.Folder = folder;
    record.FileName = fileName;
    std::ifstream in(fs::path(folder) / fs::path(fileName), std::ios::binary);
    uint8_t head[kBoundsBytes];
    if (!in.read(reinterpret_cast<char*>(head), kBoundsBytes)) return false;
    const ByteView v(head, kBoundsBytes);
    record.North = static_cast<float>(ReadBglLat32(v.Field(0x02 + 1, 4)));
    record.South = static_cast<float>(ReadBglLat32(v.Field(0x06 + 1, 4)));
    record.East = static_cast<float>(ReadBglCoord32(v.Field(0x0A + 1, 4), false));
    record.West = static_cast<float>(ReadBglCoord32(v.Field(0x0E + 1, 4), false));
    return true;
}

bool SceneryPathExists(const std::string& path, int attributeMask, bool warn) {
    if (PathIsThere(path, attributeMask)) return true;
    if (warn) ShowMessage(MissingPathText(path), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

int CheckSceneryPath(const std::string& path, int attributeMask, bool warn,
                     const MissingFileQuestion& question) {
    const std::string text =
        question.shown.empty() ? MissingPathText(path) : MissingShownText(question.shown);
    for (;;) {
        if (PathIsThere(path, attributeMask)) return kSceneryFileRead;
        if (!warn) return kScenerySkipped;
        const MsgAnswer a = ShowMessage(text, MsgButtons::AbortRetryIgnore, MsgIcon::Warning);
        if (a == MsgAnswer::Abort) return kSceneryAbort;
        if (a != MsgAnswer::Retry) return kScenerySkipped;
        if (question.beforeLookingAgain) question.beforeLookingAgain();
    }
}

}  // namespace vp
