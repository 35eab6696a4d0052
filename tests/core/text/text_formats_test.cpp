// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/text_formats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "core/text/number_format.h"

namespace vp {
namespace {

// Compares formatted coordinates, altitudes, cloud words and numbers with exact texts, so widths,
// signs and rounding are fixed to the character. Two tests change a locale of the whole process
// and put it back at the end, since the output must have a decimal point under any locale. The
// degree sign is the single byte B0, not a UTF-8 pair, and it is joined on because digits written
// right after "\xB0" would be read as part of the escape.
const std::string kDeg = "\xB0";

TEST(TextCoordinates, DecimalMode) {
    EXPECT_EQ(FormatLat(-33.95, 0, false), "S33.95" + kDeg);
    // 200 lies beyond 180, so it wraps: 200 - 360 = -160, which is W160.
    EXPECT_EQ(FormatLon(200, 0, false), "W160.0" + kDeg);
    EXPECT_EQ(FormatLon(0, 0, false), "E000.0" + kDeg);
    EXPECT_EQ(FormatLat(0, 0, false), "N00.0" + kDeg);
    // At most six decimals are kept, rounded; a whole number still shows one.
    EXPECT_EQ(FormatLat(5.1234567, 0, false), "N05.123457" + kDeg);
    EXPECT_EQ(FormatLon(-7.5, 1, false), "W007.5" + kDeg);
}

TEST(TextCoordinates, DegreesAndMinutes) {
    EXPECT_EQ(FormatLat(0.5, 0, true), "N00" + kDeg + "30.0");
    // 0.5125 degrees are 30.75 minutes. With 1 the rest becomes seconds, 0.75 * 60 = 45.0; with 0
    // the minutes are rounded to tenths, 30.8.
    EXPECT_EQ(FormatLat(47.5125, 1, true), "N47" + kDeg + "30'45.0");
    EXPECT_EQ(FormatLat(47.5125, 0, true), "N47" + kDeg + "30.8");
    EXPECT_EQ(FormatLon(-122.375, 0, true), "W122" + kDeg + "22.5");
    EXPECT_EQ(FormatLon(8.5, 0, true), "E008" + kDeg + "30.0");
    EXPECT_EQ(FormatMinutes(47.5125, 1), "30'45.0");
    EXPECT_EQ(FormatMinutes(47.5125, 0), "30.8");
}

TEST(TextCoordinates, RoundedFieldsCarryIntoTheNextUnit) {
    // 12.97 minutes: tenths round up to 13.0, not "12.10".
    EXPECT_EQ(FormatLat(10 + 12.97 / 60, 0, true), "N10" + kDeg + "13.0");
    // 59.97 minutes carry into the degrees.
    EXPECT_EQ(FormatLat(10 + 59.97 / 60, 0, true), "N11" + kDeg + "00.0");
    // 12' 59.97" gives 13'00.0, not 12'60.0.
    EXPECT_EQ(FormatLat(10 + (12 + 59.97 / 60) / 60, 1, true), "N10" + kDeg + "13'00.0");
    // 59.99 seconds round to 60.0, which carries through 59 minutes into the degrees.
    EXPECT_EQ(FormatLon(10 + (59 + 59.99 / 60) / 60, 1, true), "E011" + kDeg + "00'00.0");
    // A binary value just below a whole minute still shows the whole minute.
    EXPECT_EQ(FormatLat(12.2, 0, true), "N12" + kDeg + "12.0");
}

TEST(TextCoordinates, IndependentOfTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text behind the pointer.
    const std::string saved = previous ? previous : "C";
    // Any installed comma-decimal locale; the C locale otherwise (the test then still holds).
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) break;
    EXPECT_EQ(FormatLat(-33.95, 0, false), "S33.95" + kDeg);
    EXPECT_EQ(FormatDecimal(1234.5, 1, 1, 1), "1234.5");
    // The checks above do not leave the test when they fail, so this line is reached and later
    // tests get their locale back.
    std::setlocale(LC_ALL, saved.c_str());
}

// A decimal comma for every C++ stream, as a German or French user's locale would give.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3, not the character '3': groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextCoordinates, IndependentOfTheStreamLocale) {
    // The call returns the locale it replaces. The new locale owns the facet and deletes it.
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(FormatLon(-122.375, 0, false), "W122.375" + kDeg);
    EXPECT_EQ(FormatLat(47.5125, 1, true), "N47" + kDeg + "30'45.0");
    // A stream using this locale would group the digits and write 12.345.
    EXPECT_EQ(FormatAltitude(12345, 0, 1), "12345");
    std::locale::global(saved);
}

TEST(TextAltitude, FlightLevelsAndFeet) {
    struct Case {
        float feet;
        int32_t kind;
        int16_t noFl;
        const char* text;
    };
    // From 18000 feet the text is a flight level in hundreds, unless noFl is 1; shorter texts are
    // filled to five places from the left. Halves do not all go the same way: 18050 rises to
    // FL181, but 1250 with kind 1 falls to 1200.
    const Case cases[] = {
        {18049, 0, 0, "FL180"}, {18050, 0, 0, "FL181"}, {17999, 0, 0, "17999"},
        {35000, 0, 1, "35000"}, {1250, 2, 0, " 1000"},  {1750, 2, 0, " 2000"},
        {1250, 1, 0, " 1200"},  {1255, 11, 0, " 1260"}, {0, 0, 0, "    0"},
        {950, 12, 0, "  950"},  {18020, 1, 0, "FL180"}, {-500, 0, 0, " -500"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAltitude(c.feet, c.kind, c.noFl), c.text) << c.feet;
}

// Five places are a minimum: these six characters are not cut.
TEST(TextAltitude, LongTextsKeepTheirSign) {
    EXPECT_EQ(FormatAltitude(-10000, 0, 0), "-10000");
    EXPECT_EQ(FormatAltitude(100000, 0, 1), "100000");
}

TEST(TextCloudCover, Words) {
    const char* expected[] = {"clear",      "scattered1", "scattered2", "scattered3",
                              "scattered4", "broken5",    "broken6",    "broken7",
                              "overcast",   "wide",       "scattered",  "dense"};
    for (int16_t i = 0; i < 12; ++i) EXPECT_EQ(CloudCoverText(i), expected[i]) << i;
    // The valid range is 0 to 11, and its neighbours on both sides give an empty text.
    EXPECT_EQ(CloudCoverText(12), "");
    EXPECT_EQ(CloudCoverText(-1), "");
}

TEST(TextHelpers, LeftRightPadCut) {
    EXPECT_EQ(RightChars("abc", 0), "");
    EXPECT_EQ(RightChars("abc", -2), "");
    EXPECT_EQ(RightChars("abc", 2), "bc");
    EXPECT_EQ(RightChars("abc", 9), "abc");
    EXPECT_EQ(LeftChars("abc", 0), "");
    EXPECT_EQ(LeftChars("abc", 2), "ab");
    EXPECT_EQ(LeftChars("abc", 3), "abc");
    EXPECT_EQ(PadToWidth("abc", 5), "abc  ");
    // A text longer than the width is cut, so the result has exactly the width asked for.
    EXPECT_EQ(PadToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(PadToWidth("abc", 0), "");
    // The length is passed because a string made from the bare literal would already end at the
    // NUL.
    EXPECT_EQ(CutAtNul(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(CutAtNul(std::string("\0cd", 3)), "");
    EXPECT_EQ(CutAtNul("no nul here"), "no nul here");
}

TEST(TextNumbers, DecimalPatterns) {
    // The three numbers are the least whole digits, the least decimals and the most decimals.
    EXPECT_EQ(FormatDecimal(3.0, 2, 1, 6), "03.0");
    // The sign is dropped here, while FormatWhole below keeps it in front of the padded digits.
    EXPECT_EQ(FormatDecimal(-3.25, 3, 1, 6), "003.25");
    EXPECT_EQ(FormatDecimal(0.05, 1, 1, 1), "0.1");  // half away from zero
    EXPECT_EQ(FormatDecimal(12.0, 1, 0, 2), "12");
    EXPECT_EQ(FormatWhole(-42, 4), "-0042");
    EXPECT_EQ(FormatWhole(7), "7");
}

TEST(TextNumbers, GroupedPatterns) {
    // Rounding comes before grouping, so 999.5 becomes 1,000 with its comma, and -0.001 rounds to
    // zero and loses its sign.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{0, 2, "0.00"},        {1.5, 2, "1.50"},
                 {1300, 2, "1,300.00"}, {1234567.891, 2, "1,234,567.89"},
                 {999.5, 0, "1,000"},   {-2500, 0, "-2,500"},
                 {-0.001, 2, "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.text);
    }
}

}  // namespace
}  // namespace vp
