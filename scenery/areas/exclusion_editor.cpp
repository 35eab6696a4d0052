// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/exclusion_editor.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "platform/shown_path.h"
#include "platform/text_compare.h"
#include "scenery/areas/area_operations.h"
#include "scenery/areas/exclusion_change.h"
#include "scenery/bgl/scenery_file_reader.h"

namespace vp {
namespace {

// Turns the loaded exclusions into sortable list rows and prepares the adding and deleting of
// exclusion files. FillExclusionList joins each ExclusionTable record with its area through
// LoadedAreas and AreaList, and SortExclusionRows reorders the rows without touching the table.
// For a new exclusion, ExclusionFromBand supplies the rectangle and ChooseExclusionArea the area,
// folder and free file name. DeleteExclusion resolves a table index to a file, asks the user and
// leaves the change itself to AddOrRemoveExclusion.
constexpr double kSizeMargin = 0.1;

struct KindLetter {
    int32_t Bit;
    char Letter;
};
// The order here is the order of the letters in the text: kinds 5 gives "OA". Bits without an
// entry are left out.
constexpr KindLetter kKindLetters[] = {{1, 'O'}, {2, 'N'}, {4, 'A'}, {8, 'C'}};

// As text, "100 NM" would sort before "20 NM", so these columns compare their numbers instead.
bool SortsByValue(int column) {
    return column == kExclColumnPrio || column == kExclColumnWidth || column == kExclColumnHeight;
}

std::string ToLowerAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// Position (1-based) in LoadedAreas of the first loaded area with this id; 0 when none.
int32_t LoadedPosition(const AreaState& areas, int32_t areaId) {
    for (int32_t j = 1; j <= areas.LoadedAreas.UpperBound(); ++j) {
        // LoadedAreas holds AreaList indices, not ids, so the id is found one step further on.
        const int32_t index = areas.LoadedAreas[static_cast<size_t>(j)];
        if (areas.AreaList[static_cast<size_t>(index)].AreaId == areaId) return j;
    }
    return 0;
}

// A position of 0 or a file index outside 1..FileCount gives an empty name, so the row still
// appears in the list.
std::string ExclusionFileName(const AreaState& areas, int32_t position, int32_t fileIndex) {
    if (position == 0) return "";
    const SceneryArea& a =
        areas.AreaList[static_cast<size_t>(areas.LoadedAreas[static_cast<size_t>(position)])];
    if (fileIndex < 1 || fileIndex > a.FileCount) return "";
    return a.FileNames[static_cast<size_t>(fileIndex)];
}

}  // namespace

std::string GetExclTypeString(int32_t kinds) {
    std::string s;
    for (const auto& k : kKindLetters)
        if (kinds & k.Bit) s += k.Letter;
    return s;
}

std::vector<ExclusionRow> FillExclusionList(const AreaState& areas, const SceneryTables& t,
                                            bool degreesAndMinutes) {
    std::vector<ExclusionRow> rows;
    const int32_t loaded = areas.LoadedAreas.Count();
    for (int32_t i = 1; i <= t.ExclusionTable.UpperBound(); ++i) {
        const ExclusionRecord& e = t.ExclusionTable[static_cast<size_t>(i)];
        const ViewRect& r = e.Rect;
        const int32_t position = LoadedPosition(areas, e.AreaId);
        const double lon = (static_cast<double>(r.X1) + r.X2) / 2;
        const double lat = (static_cast<double>(r.Y1) + r.Y2) / 2;
        // A degree of longitude shrinks with the cosine of the latitude, taken here at the
        // rectangle's middle: 2 degrees at latitude 60 count as 1 degree, or kNmPerDegree miles.
        // The height needs no such factor.
        const double width = (r.X2 - r.X1) * std::cos(lat * M_PI / 180) * kNmPerDegree;
        const double height = (r.Y2 - r.Y1) * kNmPerDegree;
        // Areas loaded later get the lower number: of three loaded areas the first has 2 and the
        // last 0. A record whose area is not loaded also shows 0, but with an empty area name.
        const int32_t prio = position == 0 ? 0 : loaded - position;
        ExclusionRow row;
        // Sorting moves the rows, so each one carries its table index, the kind of index
        // DeleteExclusion takes.
        row.Index = i;
        row.Texts[kExclColumnBgl] = ToLowerAscii(ExclusionFileName(areas, position, e.FileIndex));
        row.Texts[kExclColumnType] = GetExclTypeString(e.Kinds);
        row.Texts[kExclColumnArea] =
            position == 0 ? ""
                          : areas
                                .AreaList[static_cast<size_t>(
                                    areas.LoadedAreas[static_cast<size_t>(position)])]
                                .Name;
        row.Texts[kExclColumnPrio] = std::to_string(prio);
        row.Texts[kExclColumnLon] = FormatLon(lon, 1, degreesAndMinutes);
        row.Texts[kExclColumnLat] = FormatLat(lat, 1, degreesAndMinutes);
        row.Texts[kExclColumnWidth] = FormatGrouped(width, 0) + " NM";
        row.Texts[kExclColumnHeight] = FormatGrouped(height, 0) + " NM";
        row.Values[kExclColumnPrio] = prio;
        // Kept unrounded, so rows that show the same whole number of miles still sort by their
        // true size.
        row.Values[kExclColumnWidth] = width;
        row.Values[kExclColumnHeight] = height;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A change of column keeps the direction: after a second click on "BGL" has made the order
// descending, a click on "Width" sorts the widths descending as well.
void ExclusionSort::Click(int column) {
    if (column == Column)
        Descending = !Descending;
    else
        Column = column;
}

void SortExclusionRows(std::vector<ExclusionRow>& rows, const ExclusionSort& sort) {
    const int c = sort.Column;
    auto less = [c](const ExclusionRow& a, const ExclusionRow& b) {
        if (SortsByValue(c)) return a.Values[c] < b.Values[c];
        return ToUpperAscii(a.Texts[c]) < ToUpperAscii(b.Texts[c]);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ExclusionRow& a, const ExclusionRow& b) {
        // Descending swaps the arguments instead of negating the result, since a negated less
        // would call equal rows smaller than each other, which std::stable_sort does not allow.
        // Rows with equal keys keep their previous order in both directions.
        return sort.Descending ? less(b, a) : less(a, b);
    });
}

// A band drawn from (10, 50) to (8, 52) becomes X 8..10 and Y 50..52. Only Rect is set; area, file
// and kinds are filled in later.
ExclusionRecord ExclusionFromBand(const ViewRect& band) {
    ExclusionRecord e;
    e.Rect = {std::min(band.X1, band.X2), std::min(band.Y1, band.Y2), std::max(band.X1, band.X2),
              std::max(band.Y1, band.Y2)};
    return e;
}

// For X 8..12 half the width is 2, so dx is 0.2 and the result spans 7.8..12.2.
ViewRect ExclusionSizeRect(const ExclusionRecord& e) {
    const ViewRect& r = e.Rect;
    const float dx = static_cast<float>((r.X2 - r.X1) / 2 * kSizeMargin);
    const float dy = static_cast<float>((r.Y2 - r.Y1) / 2 * kSizeMargin);
    return {r.X1 - dx, r.Y1 - dy, r.X2 + dx, r.Y2 + dy};
}

std::string MakeNewExclName(const std::string& folder) {
    if (!SceneryPathExists(folder, kDirectoryMask, false)) {
        ShowMessage("The directory " + MessageProgramPath(folder) +
                        " does not exist !\r\nPlease delete this directory from the scenery area.",
                    MsgButtons::Ok, MsgIcon::Warning);
        return "";
    }
    // Gaps are filled first: with 001 and 003 present the result is VPEXC002.BGL. The name is only
    // proposed here; no file is created.
    for (int32_t n = 1; n <= kMaxExclusionFiles; ++n) {
        const std::string name = "VPEXC" + FormatWhole(n, 3) + ".BGL";
        if (!SceneryPathExists(NativePath(JoinProgramPath(folder, name)).string(), kPlainFileMask,
                               false))
            return name;
    }
    ShowMessage("You may have " + std::to_string(kMaxExclusionFiles) +
                    " *.BGL Files per Area only !\r\nPlease split this Area.",
                MsgButtons::Ok, MsgIcon::Warning);
    return "";
}

// The target is filled step by step, and each early return leaves the rest empty: a bad index or a
// full area gives not even an AreaId, an area without files gives id and description but no
// folder.
ExclusionTarget ChooseExclusionArea(const AreaState& areas, int32_t areaIndex) {
    ExclusionTarget target;
    if (areaIndex < 1 || areaIndex > areas.AreaCount()) return target;
    const SceneryArea& a = areas.AreaList[static_cast<size_t>(areaIndex)];
    if (a.FileCount >= kMaxExclusionFiles) {
        ShowMessage("The seleted area is already full !\r\nThe maximum is " +
                        std::to_string(kMaxExclusionFiles) + " *.BGL files per area",
                    MsgButtons::Ok, MsgIcon::Warning);
        return target;
    }
    target.AreaId = a.AreaId;
    target.Description = a.Description;
    // An area without files has no folder for the exclusion file.
    if (a.FileCount < 1) return target;
    // The folder of the area's first file receives the new one; slot 0 of the list is not an
    // entry.
    target.Folder = a.Directories[1];
    target.FileName = MakeNewExclName(target.Folder);
    target.PathName = target.Folder + "\\" + target.FileName;
    return target;
}

bool DeleteExclusion(SceneryLoadContext& c, int32_t tableIndex) {
    const auto& table = c.tables.ExclusionTable;
    if (tableIndex < 1 || tableIndex > table.UpperBound()) return false;
    const ExclusionRecord pending = table[static_cast<size_t>(tableIndex)];
    const int32_t k = AreaIndexFromId(c.areas, pending.AreaId);
    if (k <= 0) return false;
    const SceneryArea& a = c.areas.AreaList[static_cast<size_t>(k)];
    if (pending.FileIndex < 1 || pending.FileIndex > a.FileCount) return false;
    // Folder and name are copied because AddOrRemoveExclusion takes them by reference and erases
    // these very list entries while it still works.
    const std::string folder = a.Directories[static_cast<size_t>(pending.FileIndex)];
    const std::string name = a.FileNames[static_cast<size_t>(pending.FileIndex)];
    // Deleting removes a file from the disk: the user confirms it first.
    if (ShowMessage("Do you really want to delete the exclusion file '" +
                        MessageProgramPath(JoinProgramPath(folder, name)) + "' ?",
                    MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    // The kinds argument is read only when adding, so 0 has no effect here.
    return AddOrRemoveExclusion(c, pending, folder, name, 0, false);
}

}  // namespace vp
