// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_catalogue.h"

#include <algorithm>

#include "core/areas/area_file.h"
#include "core/areas/area_file_ids.h"
#include "core/store/empty_store_question.h"
#include "core/store/file_envelope.h"
#include "core/store/number_counter.h"
#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/program_end.h"

namespace vp {

namespace {

// Smallest stored area: two bounds, two empty strings, three Longs, two descriptors, an Integer.
constexpr size_t kMinStoredArea = 4 + 4 + 2 + 2 + 4 + 4 + 10 + 10 + 2 + 4 + 4;

// The array is stored with lower bound 0, so element 0 is written too and the count is the full
// size.
void WriteStringArray(RecordWriter& w, const std::vector<std::string>& a) {
    w.WriteDescriptor1(static_cast<int32_t>(a.size()), 0);
    for (const auto& s : a) w.WriteString(s);
}

// The record's own descriptor decides the bounds; element 0 always exists afterwards.
std::vector<std::string> ReadStringArray(RecordReader& r) {
    int32_t lower = 0;
    const int32_t count = r.ReadDescriptor1(&lower, 2);
    if (lower < 0 || lower > 1) throw RecordReadError("Bad array bounds");
    // A lower bound of 1 puts one blank element in front, so stored element i lands at index i:
    // bounds from 1 with two strings give a vector of three. An empty array with lower bound 0
    // gets its single blank element below.
    std::vector<std::string> a(static_cast<size_t>(lower));
    a.reserve(static_cast<size_t>(lower) + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) a.push_back(r.ReadString());
    if (a.empty()) a.resize(1);
    return a;
}

// The fields must be read in exactly the order in which EncodeAreaCatalogue writes them, as
// nothing in the record names them; a change to one needs the same change in the other.
SceneryArea ReadArea(RecordReader& r) {
    SceneryArea a;
    r.ReadLong();  // upper bounds of the two arrays: the descriptors below decide
    r.ReadLong();
    a.Name = r.ReadString();
    a.Description = r.ReadString();
    a.SimType = r.ReadLong();
    a.FileCount = r.ReadLong();
    a.FileNames = ReadStringArray(r);
    a.Directories = ReadStringArray(r);
    a.DbFileNumber = r.ReadInteger();
    a.AreaId = r.ReadLong();
    a.SaveCount = r.ReadLong();
    // Every later loop runs 1..FileCount over both arrays; a count beyond both stored arrays
    // names files the catalogue does not hold.
    const size_t stored = std::max(a.FileNames.size(), a.Directories.size());
    if (a.FileCount < 0 || static_cast<size_t>(a.FileCount) >= stored)
        throw RecordReadError("Bad file count");
    const size_t need = static_cast<size_t>(a.FileCount) + 1;
    if (a.FileNames.size() < need) a.FileNames.resize(need);
    if (a.Directories.size() < need) a.Directories.resize(need);
    return a;
}

std::string ContinuationText(const std::filesystem::path& file) {
    return EmptyFileCreatedText(file) +
           " The area list starts empty: the areas it\r\nlisted are no longer listed, and all "
           "flightplans will have to be rechecked.\r\nDo you want to continue?";
}

}  // namespace

std::filesystem::path AreaCataloguePath(const std::filesystem::path& home) {
    return home / "db" / "areas.cfg";
}

// Slot 0 of the list is a placeholder and is not written, so the stored upper bound is also the
// number of areas that follow.
std::vector<uint8_t> EncodeAreaCatalogue(const AreaState& state) {
    RecordWriter w;
    w.WriteLong(state.AreaIdCounter);
    w.WriteLong(state.AreaList.UpperBound());
    for (size_t i = 1; i < state.AreaList.size(); ++i) {
        const SceneryArea& a = state.AreaList[i];
        // These are upper bounds, not sizes: element 0 and two files make three elements, stored
        // as 2. The reader skips both values, but they hold their place in the record.
        w.WriteLong(static_cast<int32_t>(a.FileNames.size()) - 1);
        w.WriteLong(static_cast<int32_t>(a.Directories.size()) - 1);
        w.WriteString(a.Name);
        w.WriteString(a.Description);
        w.WriteLong(a.SimType);
        w.WriteLong(a.FileCount);
        WriteStringArray(w, a.FileNames);
        WriteStringArray(w, a.Directories);
        w.WriteInteger(a.DbFileNumber);
        w.WriteLong(a.AreaId);
        w.WriteLong(a.SaveCount);
    }
    return std::move(w.Bytes());
}

void DecodeAreaCatalogue(std::span<const uint8_t> bytes, AreaState& state) {
    RecordReader r(bytes);
    const int32_t counter = r.ReadLong();
    const int32_t n = r.ReadLong();
    if (n < 0) throw RecordReadError("Bad area count");
    // The count is checked against the smallest possible area, 50 bytes, before anything is
    // reserved, so that a damaged count does not ask for a huge block of memory. Three areas, for
    // example, need at least 150 bytes.
    r.RequireElements(n, kMinStoredArea);
    Table1<SceneryArea> list;
    // One more than n, for the unused slot 0.
    list.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) list.push_back(ReadArea(r));
    // Written whole: bytes behind the last area are not a list.
    if (!r.AtEnd()) throw RecordReadError("Bytes behind the last area");
    // Nothing from here on reads the record, so damage found earlier has thrown by now and left
    // the caller's state as it was.
    state.AreaList = std::move(list);
    state.AreaIdCounter = counter;
}

// An unreadable file and a damaged one take the same way: a failed read skips the block, a
// RecordReadError is swallowed, and both end at the question to the user.
AreaCatalogueResult ReadAreaCatalogue(const std::filesystem::path& home, AreaState& state) {
    const auto path = AreaCataloguePath(home);
    std::vector<uint8_t> bytes;
    FileError error;
    if (ReadWholeFile(path, bytes, &error)) {
        try {
            DecodeAreaCatalogue(bytes, state);
            // This needs the decoded list, since the counter is compared with the highest AreaId
            // in it. A counter that fell behind would hand out ids that areas already have.
            MendCounterRead(state.AreaIdCounter, HighestOf(state.AreaList, &SceneryArea::AreaId),
                            path);
            return AreaCatalogueResult::Read;
        } catch (const RecordReadError&) {
        }
    }
    if (!AskToStartEmpty(path, error, ContinuationText(path), AreaFileFolder(home))) {
        // The state has not been touched on this way, because a failed decode sets neither list
        // nor counter. The end is only requested here, so the caller still gets control back and
        // has to act on EndProgram.
        RequestProgramEnd();
        return AreaCatalogueResult::EndProgram;
    }
    // The list is emptied only after the user agreed. It is not written here, so the file changes
    // only with a later WriteAreaCatalogue.
    state.AreaList.Reset();
    // Charts name their areas by id: new areas go on above the ids of the old area files.
    state.AreaIdCounter = HighestStoredAreaId(home);
    return AreaCatalogueResult::StartedEmpty;
}

// The whole list is encoded in memory before WriteStoreFile is entered, so the encoding is
// finished before any file is written.
bool WriteAreaCatalogue(const std::filesystem::path& home, const AreaState& state) {
    return WriteStoreFile(home, AreaCataloguePath(home), EncodeAreaCatalogue(state));
}

}  // namespace vp
