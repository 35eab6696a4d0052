// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_catalogue.h"

#include <gtest/gtest.h>

#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tests/core/area_fixtures.h"

namespace vp {
namespace {

// Checks how the area list is encoded, stored in the home folder and read back, and what happens
// when the file is damaged, missing or cannot be written. The two areas built here feed most of
// the tests: one has a file, the other has empty lists. Encoding and decoding are first pinned
// against literal bytes, then the same bytes are cut or altered to reach the error paths. Scripted
// messages replace the real dialogs, so an answer has to be queued before a call that asks a
// question.
AreaState TwoAreas() {
    AreaState s;
    // Equals the highest AreaId below, so the counter stands for the last id given out.
    s.AreaIdCounter = 7;
    SceneryArea a;
    a.Name = "EU";
    a.Description = "d";
    a.SimType = 4;
    a.FileCount = 1;
    // Slot 0 is an unused filler, because files are numbered from 1. With FileCount 1 both lists
    // therefore have two elements.
    a.FileNames = {"", "AP.BGL"};
    a.Directories = {"", "C:\\FS\\Scenery"};
    a.DbFileNumber = 1;
    a.AreaId = 6;
    a.SaveCount = 3;
    s.AreaList.push_back(a);
    // Keeps the default file lists, which covers the case of an area without files.
    SceneryArea b;
    b.Name = "X";
    b.AreaId = 7;
    s.AreaList.push_back(b);
    return s;
}

TEST(AreaCatalogue, StoredFormByteForByte) {
    const auto bytes = EncodeAreaCatalogue(TwoAreas());
    RecordWriter w;  // the expected bytes, field by field
    w.WriteLong(7);  // AreaIdCounter
    w.WriteLong(2);  // upper bound of the list
    // Area 1: bounds of FileNames and Directories, then the record.
    for (int32_t v : {1, 1}) w.WriteLong(v);
    // Literal bytes pin the layout of strings and arrays without relying on the writer's own calls
    // for them, so an error there cannot hide on both sides of the comparison.
    const std::vector<uint8_t> area1 = {
        2, 0, 'E', 'U', 1, 0, 'd', 4, 0, 0, 0, 1, 0, 0, 0,                       // names, SimType,
                                                                                 // FileCount
        1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 'A', 'P', '.', 'B', 'G', 'L',  // FileNames
        1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 'C', ':', '\\', 'F', 'S', '\\', 'S', 'c', 'e',
        'n', 'e', 'r', 'y',             // Directories
        1, 0, 6, 0, 0, 0, 3, 0, 0, 0};  // DbFileNumber, id, count
    w.WriteBytes(area1);
    // Both upper bounds are 0 because the lists of area 2 hold nothing but the filler slot.
    for (int32_t v : {0, 0}) w.WriteLong(v);
    const std::vector<uint8_t> area2 = {1, 0, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // name to count
                                        1, 0, 1,   0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                        0, 0, 0,   0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    w.WriteBytes(area2);
    EXPECT_EQ(bytes, w.Bytes());

    AreaState back;
    DecodeAreaCatalogue(bytes, back);
    EXPECT_EQ(back.AreaIdCounter, 7);
    ASSERT_EQ(back.AreaCount(), 2);
    EXPECT_EQ(back.AreaList[1].Directories[1], "C:\\FS\\Scenery");
    EXPECT_EQ(back.AreaList[1].FilePath(1), "C:\\FS\\Scenery\\AP.BGL");
    EXPECT_EQ(back.AreaList[1].SaveCount, 3);
    EXPECT_EQ(back.AreaList[2].FileNames.size(), 1u);
    // Encoding the decoded state again also covers the fields that have no check of their own
    // above.
    EXPECT_EQ(EncodeAreaCatalogue(back), bytes);
}

TEST(AreaCatalogue, WriteAndReadBackThroughTheHomeFolder) {
    test::TempHome home;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(WriteAreaCatalogue(home.path(), TwoAreas()));
    AreaState s;
    EXPECT_EQ(ReadAreaCatalogue(home.path(), s), AreaCatalogueResult::Read);
    EXPECT_EQ(s.AreaCount(), 2);
    EXPECT_EQ(s.AreaList[2].Name, "X");
    EXPECT_TRUE(messages.shown().empty());
}

// Builds the exact message for a damaged catalogue. The suffix is fixed at 1, so it fits a home
// folder that has no earlier damaged copy.
std::string CorruptedText(const std::filesystem::path& home) {
    const std::string file = (home / "db" / "areas.cfg").string();
    return "File '" + file + "' is corrupted !\r\nThe damaged file will be kept as '" + file +
           ".damaged-1'.\r\nIf you continue an empty '" + file +
           "' will be created. The area list starts empty: the areas it\r\nlisted are no longer "
           "listed, and all flightplans will have to be rechecked.\r\nDo you want to continue?";
}

TEST(AreaCatalogue, DamagedFileAsksAndYesStartsEmptyWithoutItsCounter) {
    test::TempHome home;
    auto bytes = EncodeAreaCatalogue(TwoAreas());
    // The record ends with the four-byte SaveCount, so cutting three bytes leaves one byte of it
    // and the reader runs out of data in the last field.
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(WriteFileAtomically(AreaCataloguePath(home.path()), bytes));
    ScopedScriptedMessages messages;
    messages.QueueAnswer(MsgAnswer::Yes);
    // Starts filled, with counter 7 and two areas, so the zeros checked below prove that the old
    // content was cleared.
    AreaState s = TwoAreas();
    EXPECT_EQ(ReadAreaCatalogue(home.path(), s), AreaCatalogueResult::StartedEmpty);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, CorruptedText(home.path()));
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(s.AreaCount(), 0);
    // The counter of a damaged file is not trusted; no area file holds an id to stay above.
    EXPECT_EQ(s.AreaIdCounter, 0);
}

TEST(AreaCatalogue, MissingFileAndNoEndsTheProgram) {
    test::TempHome home;
    ScopedScriptedMessages messages;
    // No file was written to this home, so the read has to ask. Answering No gives EndProgram and
    // also sets the program-wide end request.
    messages.QueueAnswer(MsgAnswer::No);
    AreaState s;
    EXPECT_EQ(ReadAreaCatalogue(home.path(), s), AreaCatalogueResult::EndProgram);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(ProgramEndRequested());
    ClearProgramEndRequest();  // the request is this test's, not the next one's
}

TEST(AreaCatalogue, HostileCountsAndBoundsAreDamageNotCrashes) {
    // One count is below zero and the other is the largest a Long can hold. Neither may lead to an
    // allocation or a loop over that many areas.
    for (int32_t count : {-1, 0x7FFFFFFF}) {
        RecordWriter w;
        w.WriteLong(1);
        w.WriteLong(count);
        AreaState s;
        EXPECT_THROW(DecodeAreaCatalogue(w.Bytes(), s), RecordReadError) << count;
    }
    // A descriptor with a huge lower bound.
    auto bytes = EncodeAreaCatalogue(TwoAreas());
    // The terms skip the counter and area count, the two bounds, both strings, SimType with
    // FileCount, and the start of the descriptor. They add up to byte 40.
    bytes[8 + 8 + 4 + 3 + 8 + 2 + 4 + 3] = 0x7F;  // high byte of FileNames' lower bound
    AreaState s;
    EXPECT_THROW(DecodeAreaCatalogue(bytes, s), RecordReadError);

    // Found by fuzzing: a file count beyond the stored file lists made the reader allocate
    // room for every counted file (gigabytes for 2^31 - 1).
    for (int32_t fileCount : {2, 0x7FFFFFFF}) {
        // The stored lists end at index 1, so a count of 2 is the smallest that goes too far. The
        // encoder writes FileCount as it stands, which lets the bad value reach the decoder.
        AreaState hostile = TwoAreas();
        hostile.AreaList[1].FileCount = fileCount;
        AreaState read;
        EXPECT_THROW(DecodeAreaCatalogue(EncodeAreaCatalogue(hostile), read), RecordReadError)
            << fileCount;
    }
}

TEST(AreaCatalogue, FailedWriteIsReportedAndKeepsTheOldList) {
    test::TempHome home;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(WriteAreaCatalogue(home.path(), TwoAreas()));
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(AreaCataloguePath(home.path()), before));
    // Home folder whose db is a plain file: nothing can be written below it.
    test::TempHome other;
    // TempHome has already created db as a folder, and it must go before a plain file can take its
    // name.
    std::filesystem::remove_all(other.path() / "db");
    ASSERT_TRUE(WriteFileAtomically(other.path() / "db", before));
    EXPECT_FALSE(WriteAreaCatalogue(other.path(), AreaState{}));
    ASSERT_EQ(messages.shown().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests for the
    // prefix.
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: ", 0), 0u);
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(other.path() / "db", after));
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vp
