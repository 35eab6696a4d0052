// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim_protocol.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// The text must carry enough digits to give back the very same double, since the comparison has no
// tolerance; an empty result fails it too.
TEST(SimProtocol, NumbersAreLocaleFreeAndReadBackExactly) {
    const double values[] = {0, -47.94227, 38600.125, 1e-7, 1640.42, -180};
    for (double v : values) {
        const std::string text = SimNumberText(v);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(ParseSimNumber(text), v) << text;
    }
    // A whole number is written without a decimal point or exponent.
    EXPECT_EQ(SimNumberText(1300), "1300");
    EXPECT_FALSE(ParseSimNumber("").has_value());
    EXPECT_FALSE(ParseSimNumber("1,5").has_value());
    EXPECT_FALSE(ParseSimNumber("12x").has_value());
}

TEST(SimProtocol, TextsThatAreNoFiniteNumberGiveNone) {
    // 1e400 lies above the largest double, about 1.8e308, and must give no value instead of
    // infinity; blanks on either side are refused, not skipped.
    for (const char* text : {"nan", "-nan", "inf", "-inf", "infinity", "1e400", " 5", "5 "})
        EXPECT_FALSE(ParseSimNumber(text).has_value()) << text;
    EXPECT_EQ(ParseSimNumber("1e300"), 1e300);
}

TEST(SimProtocol, LinesCarryTheNumberOfTheirRequest) {
    EXPECT_EQ(SimNumberedText(7, "GET Lat"), "7 GET Lat");
    struct Case {
        const char* line;
        std::optional<uint32_t> number;
        const char* text;
    };
    // A number counts only as plain digits at the start, followed by a blank, and within 32 bits:
    // 99999999999 exceeds 4294967295. Otherwise the whole line stays in Text.
    const Case cases[] = {
        {"7 OK 45.5", 7, "OK 45.5"},
        {"12 OK", 12, "OK"},
        {"OK 45", std::nullopt, "OK 45"},
        {"OK", std::nullopt, "OK"},
        {"-3 OK", std::nullopt, "-3 OK"},
        {"+3 OK", std::nullopt, "+3 OK"},
        {" 3 OK", std::nullopt, " 3 OK"},
        {"3x OK", std::nullopt, "3x OK"},
        {"99999999999 OK", std::nullopt, "99999999999 OK"},
    };
    for (const Case& c : cases) {
        const SimNumberedLine l = SplitSimNumber(c.line);
        EXPECT_EQ(l.Number, c.number) << c.line;
        EXPECT_EQ(l.Text, c.text) << c.line;
    }
}

}  // namespace
}  // namespace vp
