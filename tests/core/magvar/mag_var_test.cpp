// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/magvar/mag_var.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// A MAGDEC.BGL as the simulator lays it out: a Long at byte 110 giving V, the grid at V + 8,
// longitude-major, 181 little-endian words per longitude.
std::string MagDecBytes(int32_t v,
                        const std::vector<std::pair<std::pair<int, int>, int16_t>>& cells,
                        size_t cut = 0) {
    // The size is v + 8 + 130320 bytes, which is 130628 for v = 300. The zero fill matters: a cell
    // that isn't listed reads back as 0.
    std::string b(static_cast<size_t>(v) + 8 + 360 * 181 * 2, '\0');
    for (int i = 0; i < 4; ++i)
        b[110 + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    for (const auto& [cell, value] : cells) {
        // The latitude index runs fastest, so one step in longitude skips 181 words. With v = 300,
        // cell (12, 90) lands at 308 + 2 * (12 * 181 + 90) = 4832.
        const size_t at =
            static_cast<size_t>(v) + 8 + 2 * (static_cast<size_t>(cell.first) * 181 + cell.second);
        // The cast to an unsigned word comes before the shift, so a negative value is split as
        // two's complement: -2 gives FE FF.
        b[at] = static_cast<char>(static_cast<uint16_t>(value) & 0xFF);
        b[at + 1] = static_cast<char>(static_cast<uint16_t>(value) >> 8);
    }
    // The cut takes bytes off the end only, so the stored offset stays valid while the last cells
    // are missing.
    if (cut) b.resize(b.size() - cut);
    return b;
}

TEST(MagVarGridFile, ParsesTheGridAtTheStoredOffset) {
    MagVarGrid g;
    // The cells are the first word of the grid, the end of the first longitude, the last word of
    // the file and the lowest 16-bit value, so a wrong stride or a lost sign shows up.
    const std::string bytes =
        MagDecBytes(300, {{{0, 0}, 1}, {{0, 180}, -2}, {{359, 180}, 1820}, {{12, 90}, -32768}});
    ASSERT_TRUE(ParseMagVarGrid(bytes, g));
    EXPECT_EQ(g.At(0, 0), 1);
    EXPECT_EQ(g.At(0, 180), -2);
    EXPECT_EQ(g.At(359, 180), 1820);
    EXPECT_EQ(g.At(12, 90), -32768);
    EXPECT_EQ(g.At(12, 91), 0);
}

TEST(MagVarGridFile, DamagedFilesAreRefused) {
    MagVarGrid g;
    // A marker value: the last check of this test expects it again, because a refused parse must
    // leave the caller's grid untouched.
    g.At(5, 5) = 77;
    EXPECT_FALSE(ParseMagVarGrid(MagDecBytes(300, {}, 1), g));  // one byte short
    EXPECT_FALSE(ParseMagVarGrid(std::string(100, '\0'), g));   // ends before the offset
    std::string negative = MagDecBytes(300, {});
    // Byte 113 is the top byte of the little-endian Long, so 0x0000012C (300) becomes 0xFF00012C,
    // which is -16776916.
    negative[113] = '\xFF';  // V far below 0
    EXPECT_FALSE(ParseMagVarGrid(negative, g));
    std::string huge = MagDecBytes(300, {});
    huge[113] = '\x7F';  // V far beyond the end
    EXPECT_FALSE(ParseMagVarGrid(huge, g));
    EXPECT_EQ(g.At(5, 5), 77);
}

TEST(MagVarAtPosition, GivenValuesBelow5000AreKept) {
    MagVarGrid g;
    // With the same value in each cell, the result doesn't depend on which cell the position
    // picks.
    g.Values.fill(910);
    const float given4999 = 4999, given35 = 3.5f, given5000 = 5000;
    EXPECT_EQ(MagVarAt(g, 10, 10, given4999), 4999.0f);
    EXPECT_EQ(MagVarAt(g, 10, 10, given35), 3.5f);
    // 5000 is no longer taken as a given variation, so the grid decides: -910 / 182.04444 is about
    // -4.9988 degrees.
    EXPECT_NEAR(MagVarAt(g, 10, 10, given5000), -910 / 182.04444, 1e-5);
    EXPECT_EQ(given5000, 5000.0f);
}

TEST(MagVarAtPosition, CellIndices) {
    struct Case {
        float value;
        int index;
    };
    // Longitudes are rounded to whole degrees first and wrapped into 0 to 359 afterwards: 359.6
    // becomes 360 and then 0, -0.6 becomes -1 and then 359.
    const Case lons[] = {{-0.4f, 0}, {359.6f, 0}, {-0.6f, 359}, {0.49f, 0},
                         {0.5f, 1},  {180, 180},  {-180, 180},  {719.4f, 359}};
    for (const auto& c : lons) EXPECT_EQ(MagVarLonIndex(c.value), c.index) << c.value;
    // Latitudes are rounded, shifted by 90 and held within 0 to 180 instead of wrapped: -89.4
    // gives -89 and row 1, while 95 stops at row 180.
    const Case lats[] = {{89.6f, 180}, {-90, 0}, {0, 90}, {-89.4f, 1}, {95, 180}, {-120, 0}};
    for (const auto& c : lats) EXPECT_EQ(MagVarLatIndex(c.value), c.index) << c.value;
}

TEST(MagVarAtPosition, GridValueTurnsEastIntoNegativeDegrees) {
    MagVarGrid g;
    // The position used below, longitude -0.6 and latitude 89.6, rounds to this cell; 1820 /
    // 182.04444 is about 9.998 degrees.
    g.At(359, 180) = 1820;
    const float none = kNoMagVar;
    const float v = MagVarAt(g, -0.6f, 89.6f, none);
    EXPECT_NEAR(v, -10.0, 0.01);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \xB0 escape. W isn't one and can follow directly.
    EXPECT_EQ(FormatMagVar(v),
              "10.0\xB0"
              "E");
    // Beyond the poles the nearest row is used.
    EXPECT_EQ(MagVarAt(g, -0.6f, 93, none), v);
}

TEST(MagVarText, Formats) {
    struct Case {
        float value;
        const char* text;
    };
    // Positive is west, negative east, and zero counts as west. Values beyond half a circle are
    // turned first: 350 becomes -10 and reads as east, -190 becomes 170 and reads as west. 179.96
    // reaches 180.0 only through rounding and stays west.
    const Case cases[] = {{5, "05.0\xB0W"},
                          {0, "00.0\xB0W"},
                          {-12.34f,
                           "12.3\xB0"
                           "E"},
                          {350,
                           "10.0\xB0"
                           "E"},
                          {-190, "170.0\xB0W"},
                          {179.96f, "180.0\xB0W"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMagVar(c.value), c.text) << c.value;
}

// GetStationMagVar accepts this local struct, so it relies on nothing but the members MagVar and
// Kind.
struct Navaid {
    float MagVar;
    int16_t Kind;
};

// The station's own value comes back only for setting 1 with kind 5 or 7. The other combinations
// give 5000, the value at which MagVarAt turns to the grid.
TEST(MagVarStation, OwnVariationOnlyForVorsWhenSet) {
    EXPECT_EQ(GetStationMagVar(Navaid{3.5f, 7}, 0), 5000.0f);
    EXPECT_EQ(GetStationMagVar(Navaid{3.5f, 7}, 1), 3.5f);
    EXPECT_EQ(GetStationMagVar(Navaid{3.5f, 5}, 1), 3.5f);
    EXPECT_EQ(GetStationMagVar(Navaid{3.5f, 6}, 1), 5000.0f);
    EXPECT_EQ(GetStationMagVar(Navaid{3.5f, 5}, 2), 5000.0f);
}

class MagVarLoad : public ::testing::Test {
  protected:
    vp::testing::TempFolder sim_;
    ScopedScriptedMessages messages_;
    MagVarGrid grid_;
    // Filled with a nonzero value, so a 0 found after a failed load proves that the loader cleared
    // the grid itself.
    void SetUp() override { grid_.Values.fill(123); }
    std::string Sim() const { return sim_.str(); }
};

TEST_F(MagVarLoad, MissingSceneryFolder) {
    EXPECT_FALSE(LoadMagVarGrid(grid_, Sim()));
    // Named as this system writes it.
    const std::string folder = Sim() + "/Scenery";
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text, "Scenery file or directory '" + folder + "' not found.");
    EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages_.shown()[1].text,
              "FlightSimulator Scenery Directory nor found: '" + folder +
                  "'.Cannot load magnetic variations.\r\nAll magnetic variations will "
                  "be assumed to be zero !");
    EXPECT_EQ(messages_.shown()[1].icon, MsgIcon::Error);
    EXPECT_EQ(messages_.shown()[1].title, "Vantorplanner");
    EXPECT_EQ(grid_.At(100, 100), 0);
}

std::string MissingFileText(const std::string& sim) {
    return "Could not find magnetic deviations BGL.\r\nAll magnetic variations will be assumed to "
           "be zero "
           "!\r\nPlese Check for files named '" +
           sim + "/Scenery/MAGDEC.BGL'.";
}

TEST_F(MagVarLoad, MissingFile) {
    // Writing another file brings the Scenery folder into being, so only the missing grid file is
    // left to report.
    sim_.Write("Scenery/other.bgl", "x");
    EXPECT_FALSE(LoadMagVarGrid(grid_, Sim()));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, MissingFileText(Sim()));
    EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(grid_.At(0, 0), 0);
}

TEST_F(MagVarLoad, TruncatedFileCountsAsMissing) {
    // The cut removes just the last word, cell (359, 180). Cell (1, 1) is complete in the file, so
    // a loader that kept what it could read would show 500.
    sim_.Write("Scenery/MAGDEC.BGL", MagDecBytes(200, {{{1, 1}, 500}}, 2));
    EXPECT_FALSE(LoadMagVarGrid(grid_, Sim()));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, MissingFileText(Sim()));
    EXPECT_EQ(grid_.At(1, 1), 0);  // no partial grid
}

TEST_F(MagVarLoad, BadOffsetCountsAsMissing) {
    std::string bytes = MagDecBytes(200, {{{1, 1}, 500}});
    // Byte 112 is the third byte of the offset, which grows from 200 to 4194504, far past the end
    // of the 130528-byte file.
    bytes[112] = '\x40';
    sim_.Write("Scenery/MAGDEC.BGL", bytes);
    EXPECT_FALSE(LoadMagVarGrid(grid_, Sim()));
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(grid_.At(1, 1), 0);
}

TEST_F(MagVarLoad, LoadsWithoutMessageWhateverTheCase) {
    sim_.Write("scenery/magdec.bgl", MagDecBytes(64, {{{10, 140}, -1000}}));
    EXPECT_TRUE(LoadMagVarGrid(grid_, Sim()));
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(grid_.At(10, 140), -1000);
    EXPECT_EQ(grid_.At(10, 141), 0);
    const float none = kNoMagVar;
    // The position rounds to cell (10, 140), as latitude 49.8 becomes 50 + 90. The stored -1000
    // changes sign and gives about 5.49 degrees west.
    EXPECT_NEAR(MagVarAt(grid_, 10.2f, 49.8f, none), 1000 / 182.04444, 1e-4);
}

}  // namespace
}  // namespace vp
