// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/fms_export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

int32_t LongAt(const std::string& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}
float SingleAt(const std::string& bytes, size_t offset) {
    float v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}
int LengthAt(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8;
}

struct FmsScene {
    testing::TempFolder Home;
    AirplaneData Airplane;
    PlanWaypointList Rows;
    PlanNavaidList Navaids{PlanNavaid{}};

    FmsScene() {
        Airplane.Name = "A320";
        Airplane.Heavy = -1;
        PlanWaypoint takeOff;
        takeOff.Ident = "LSZH";
        takeOff.Lat = 47.5f;
        Rows.push_back(takeOff);
    }
    fs::path File() const { return Home.path() / "FMS" / "F0000000.dbf"; }
};

TEST(FmsExport, TakeOffRowOnly) {
    FmsScene s;
    ASSERT_TRUE(WriteFmsExport(s.Home.str(), kFmsExportName, s.Airplane, s.Rows, s.Navaids));
    const std::string b = testing::ReadText(s.File());
    // 16 head, 80 + "A320" airplane, n, one row 332 + five Strings, m, one navaid 48 + two.
    ASSERT_EQ(b.size(), 16u + 80 + 6 + 4 + 332 + 14 + 4 + 48 + 4);
    EXPECT_EQ(LongAt(b, 0), 1);
    EXPECT_EQ(LongAt(b, 4), 1);
    EXPECT_EQ(LongAt(b, 8), 1);
    EXPECT_EQ(LongAt(b, 12), 0);
    EXPECT_EQ(LongAt(b, 16), -1);  // Heavy
    EXPECT_EQ(LengthAt(b, 96), 4);
    EXPECT_EQ(b.substr(98, 4), "A320");
    EXPECT_EQ(LongAt(b, 102), 0);  // n
    EXPECT_EQ(SingleAt(b, 106), 47.5f);
    EXPECT_EQ(LengthAt(b, 438), 0);  // FullName
    EXPECT_EQ(LengthAt(b, 440), 4);  // Ident
    EXPECT_EQ(b.substr(442, 4), "LSZH");
    EXPECT_EQ(LongAt(b, 452), 0);  // m
}

TEST(FmsExport, SecondGenerationWithFewerRowsLeavesNoTail) {
    FmsScene s;
    PlanWaypointList many(5, s.Rows[0]);
    ASSERT_TRUE(WriteFmsExport(s.Home.str(), kFmsExportName, s.Airplane, many, s.Navaids));
    ASSERT_TRUE(WriteFmsExport(s.Home.str(), kFmsExportName, s.Airplane, s.Rows, s.Navaids));
    const std::string b = testing::ReadText(s.File());
    EXPECT_EQ(b.size(), FmsExportBytes(s.Airplane, s.Rows, s.Navaids).size());
    EXPECT_EQ(b.size(), 508u);
}

// The home folder comes as the program keeps it: a program path, maybe joined with a
// backslash, maybe over an "fms" folder copied from Windows. The file lands inside the real
// folders; none is made beside them under a name holding a backslash or in another case.
TEST(FmsExport, ProgramPathHomeLeadsIntoTheRealFolder) {
    struct Case {
        const char* what;
        const char* made;    // folders there before, under the temporary folder
        const char* home;    // the home folder given, after the temporary folder
        const char* landed;  // where the file must be, under the temporary folder
        const char* absent;  // what must not be made there
    };
    const Case cases[] = {
        {"backslash", "vp/home", "/vp\\home", "vp/home/FMS/F0000000.dbf", "vp\\home"},
        {"fms folder", "fms", "", "fms/F0000000.dbf", "FMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FmsScene s;
        s.Home.MakeFolder(c.made);
        ASSERT_TRUE(
            WriteFmsExport(s.Home.str() + c.home, kFmsExportName, s.Airplane, s.Rows, s.Navaids));
        const std::vector<uint8_t> bytes = FmsExportBytes(s.Airplane, s.Rows, s.Navaids);
        EXPECT_EQ(testing::ReadText(s.Home.path() / c.landed),
                  std::string(bytes.begin(), bytes.end()));
        EXPECT_FALSE(fs::exists(s.Home.path() / c.absent));
    }
}

TEST(FmsExport, FailureIsReportedAndOtherFilesStay) {
    FmsScene s;
    ScriptedMessages messages;
    SetMessageService(&messages);
    ASSERT_TRUE(WriteFmsExport(s.Home.str(), kFmsExportName, s.Airplane, s.Rows, s.Navaids));
    const std::string before = testing::ReadText(s.File());
    // A folder in the way of the new file's name: the write fails.
    s.Home.MakeFolder("FMS/F0000001.dbf/x");
    EXPECT_FALSE(WriteFmsExport(s.Home.str(), "F0000001", s.Airplane, s.Rows, s.Navaids));
    SetMessageService(nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("F0000001.dbf"), std::string::npos);
    EXPECT_EQ(testing::ReadText(s.File()), before);
}

}  // namespace
}  // namespace vp
