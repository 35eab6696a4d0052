// SPDX-License-Identifier: GPL-3.0-or-later
// Library objects and the texture lookup.
#include <gtest/gtest.h>

#include "scenery/bgl/library_objects.h"
#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;

// Positions count from 1 here, so the end handed over is the size plus 1, one past the last byte.
// The tables start out empty, so indexes in the result count from 0.
LibraryObjectTables Read(const Bytes& body) {
    LibraryObjectTables t;
    ReadLibraryObjects(ByteView(body), 1, static_cast<int64_t>(body.size()) + 1, t);
    return t;
}

// Ids run on from firstId while names restart at "tex0" on each call: Entries(2, 500) gives 500
// "tex0" and 501 "tex1".
std::vector<LibraryEntrySpec> Entries(int n, int32_t firstId) {
    std::vector<LibraryEntrySpec> out;
    for (int k = 0; k < n; ++k) out.push_back({firstId + k, "tex" + std::to_string(k)});
    return out;
}

TEST(BglLibrary, BodyStartingWithZeroAddsNothing) {
    LibraryWriter w;
    // The reference behind the end word must stay unread; if it were read, the tables would not be
    // empty.
    w.End().Reference(0);
    EXPECT_TRUE(Read(w.Take()).Empty());
}

TEST(BglLibrary, ReferencesHeadersAndEntries) {
    LibraryWriter w;
    // The first reference names header 1 although only header 0 exists: reading stores the index
    // unchecked, and the lookup has to cope with it. References stand on both sides of the header,
    // so both must be collected.
    w.Reference(1, 11, 12, 13).Header(Entries(2, 500)).Reference(0).End();
    const LibraryObjectTables t = Read(w.Take());
    ASSERT_EQ(t.References.size(), 2u);
    EXPECT_EQ(t.References[0].HeaderIndex, 1);
    EXPECT_EQ(t.References[0].Word4, 11);
    EXPECT_EQ(t.References[0].Word8, 13);
    EXPECT_EQ(t.References[0].Raw.size(), 10u);
    ASSERT_EQ(t.Headers.size(), 1u);
    EXPECT_EQ(t.Headers[0].FirstEntry, 0);
    EXPECT_EQ(t.Headers[0].Count, 2);
    EXPECT_EQ(t.Headers[0].Raw.size(), 6u + 4u);
    ASSERT_EQ(t.Entries.size(), 2u);
    EXPECT_EQ(t.Entries[1].Id, 501);
    EXPECT_EQ(t.Entries[1].Name, "tex1");  // cut at the first NUL
}

TEST(BglLibrary, EntryWithAnotherTagEndsTheObjectAndFreesTheHeaderSlot) {
    std::vector<LibraryEntrySpec> entries = Entries(2, 70);
    // The first entry is already stored when the second is refused, so it stays in the table
    // without a header that owns it.
    entries[1].Tag = 66;
    LibraryWriter w;
    w.Header(entries).Reference(0).End();
    LibraryObjectTables t = Read(w.Take());
    EXPECT_EQ(t.Entries.size(), 1u);
    EXPECT_EQ(t.Headers.size(), 0u);
    EXPECT_EQ(t.References.size(), 0u);  // the object ended
    LibraryWriter next;
    next.Header(Entries(1, 90)).End();
    const Bytes body = next.Take();
    // This reads into the same tables instead of calling Read, which would start afresh. The
    // left-over entry keeps index 0, so the new header's entries begin at 1.
    ReadLibraryObjects(ByteView(body), 1, static_cast<int64_t>(body.size()) + 1, t);
    ASSERT_EQ(t.Headers.size(), 1u);  // the next header takes slot 0
    EXPECT_EQ(t.Headers[0].FirstEntry, 1);
}

TEST(BglLibrary, FindLibraryEntry) {
    // Header 0 holds 40 entries, header 1 three (its first entry is 40), header 2 none.
    LibraryWriter w;
    w.Header(Entries(40, 0)).Header(Entries(3, 1000)).Header({}, 0);
    w.Reference(0).Reference(0).Reference(0);
    // A copy of the writer is ended, so w stays open for three more references.
    LibraryObjectTables three = Read(LibraryWriter(w).End().Take());
    EXPECT_EQ(FindLibraryEntry(three, 5, 0), -1);  // only 3 references
    // References 0 to 5 now name headers 0, 0, 0, 2, 2, 1.
    w.Reference(2).Reference(2).Reference(1).End();
    const LibraryObjectTables t = Read(w.Take());
    EXPECT_EQ(FindLibraryEntry(t, 5, 0), 40);
    // Reference 5 leads to header 1 with 3 entries from 40 on: 4 modulo 3 is 1, and 40 + 1 = 41.
    EXPECT_EQ(FindLibraryEntry(t, 5, 4), 41);  // selector taken modulo the count
    // The zero count has to be caught before the modulo.
    EXPECT_EQ(FindLibraryEntry(t, 3, 0), -1);  // header of count 0
    EXPECT_EQ(FindLibraryEntry(t, 0, 0), 0);
    EXPECT_EQ(FindLibraryEntry(t, 6, 0), -1);
    EXPECT_EQ(FindLibraryEntry(t, -1, 0), -1);
}

TEST(BglLibrary, WaterTextureId) {
    LibraryWriter w;
    w.Header({{1, "grass"}})
        .Header({{WaterTextureId, "water"}})
        .Reference(1)
        .Reference(0)
        .Reference(7)
        .End();
    const LibraryObjectTables t = Read(w.Take());
    // The index is that of the reference, not of the header: reference 0 leads to header 1, whose
    // entry has the water id.
    EXPECT_TRUE(IsWaterTexture(t, 0));
    EXPECT_FALSE(IsWaterTexture(t, 1));
    EXPECT_FALSE(IsWaterTexture(t, 2));  // header 7 does not exist
}

TEST(BglLibrary, RecordLengthThatCannotMoveOnEndsTheObject) {
    LibraryWriter w;
    w.Header(Entries(1, 5));
    w.PatchU16(2, 0);  // total length 0
    w.Reference(0).End();
    const LibraryObjectTables t = Read(w.Take());
    // The header is stored before its length is used to move on, so it survives; the reference
    // behind it is lost.
    EXPECT_EQ(t.Headers.size(), 1u);
    EXPECT_EQ(t.References.size(), 0u);
}

}  // namespace
}  // namespace vp
