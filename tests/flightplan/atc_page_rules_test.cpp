// SPDX-License-Identifier: GPL-3.0-or-later
// The ATC page's rules: spins, clamping and colours, airport frequencies taken into the plan,
// the default frequencies in the settings file and the call-sign list.
#include "flightplan/atc_page_rules.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Drives the ATC page's rule functions directly, with no window. Frequencies travel as two-decimal
// texts or floats together with a spacing flag, and airport records, stored defaults and the
// plan's frequency slots decide which value a slot takes and how it is coloured. Slots are
// numbered: 2 to 4 take from the departure airport, 21 to 23 from the destination, and 11 is a
// Center that has to avoid other slots. The settings tests write an ini file and read it back, and
// the call-sign tests replace saving and message boxes with a lambda and a scripted recorder. Here
// -1 selects 0.025 MHz spacing and 0 selects 0.05 MHz.
constexpr int32_t k025 = -1;
constexpr int32_t k050 = 0;

// Fills the record from index 1: the count is incremented before it is used as the index, so
// Freq[0] stays unused and FreqCount is also the index of the last entry. Freq is not grown here,
// so it must already have room for the list.
AirportRecord AirportWith(std::initializer_list<AirportFrequency> freqs) {
    AirportRecord a;
    for (const AirportFrequency& f : freqs) a.Freq[static_cast<size_t>(++a.FreqCount)] = f;
    return a;
}

// The sign of step gives the direction. Its size is a channel width for the low spin and whole
// megahertz for the high spin.
struct SpinCase {
    const char* text;
    bool high;
    float step;
    int32_t spacing;
    const char* expected;
};
// Texts show two decimals, so 118.02 stands for 118.025: one 0.025 step up must give 118.05, where
// adding to the literal 118.02 would give 118.04. The high spin runs from 118 to 136 and keeps the
// decimals, so 118.50 less one becomes 136.50.
constexpr SpinCase kSpins[] = {
    {"118.97", false, 0.025f, k025, "118.00"},  // the megahertz stays
    {"118.00", false, -0.025f, k025, "118.97"},
    {"118.00", false, -0.05f, k050, "118.95"},
    {"118.02", false, 0.025f, k025, "118.05"},
    {"118.95", false, 0.05f, k050, "118.00"},
    {"118.50", true, -1, k025, "136.50"},
    {"136.50", true, 1, k025, "118.50"},
    {"123.70", true, 1, k025, "124.70"},
    {"118.02", true, 1, k025, "119.02"},  // the 0.025 channel keeps its channel
};

TEST(AtcPage, SpinsWrapInsideTheBand) {
    for (const SpinCase& c : kSpins) {
        SCOPED_TRACE(c.text);
        const std::string got = c.high ? SpinFreqHigh(c.text, c.step, c.spacing)
                                       : SpinFreqLow(c.text, c.step, c.spacing);
        EXPECT_EQ(got, c.expected);
    }
}

// The top of the band depends on the spacing: 136.97 with 0.025 and 136.95 with 0.05, so 137.0 is
// already too high. The bottom is 118.0, and a value inside the band comes back unchanged.
TEST(AtcPage, ValuesOutsideTheBandAreClampedBySpacing) {
    EXPECT_FLOAT_EQ(ClampAtcFrequency(137.2f, k025), 136.97f);
    EXPECT_FLOAT_EQ(ClampAtcFrequency(137.0f, k050), 136.95f);
    EXPECT_FLOAT_EQ(ClampAtcFrequency(117.9f, k025), 118.0f);
    EXPECT_FLOAT_EQ(ClampAtcFrequency(121.5f, k025), 121.5f);
}

struct ColourCase {
    int slot;
    const char* text;
    int32_t spacing;
    int32_t colour;
};

// A published frequency counts only for its own airport and kind. That is why 119.70 is a default
// in slot 3 although the destination's tower publishes it, and published in slot 22.
TEST(AtcPage, ColoursSayWhereAFrequencyComesFrom) {
    const AirportRecord dep = AirportWith({{kFreqGround, 121.725f}, {kFreqTower, 118.1f}});
    const AirportRecord dest = AirportWith({{kFreqTower, 119.7f}});
    // The order matters: departure first, destination second.
    const AtcAirports airports{dep, dest};
    const AtcComDefaults defaults{{3, "119.70"}};
    const ColourCase cases[] = {
        {2, "121.70", k050, kAtcPublishedColour},  // a 0.025 channel shown rounded down
        {2, "121.70", k025, kAtcOtherColour},      // not with 0.025 spacing
        {2, "121.72", k025, kAtcPublishedColour},
        {3, "118.10", k025, kAtcPublishedColour},
        {3, "119.70", k025, kAtcDefaultColour},  // the user's stored default
        {22, "119.70", k025, kAtcPublishedColour},
        {23, "129.70", k025, kAtcDefaultColour},  // the system default
        {1, "118.10", k025, kAtcOtherColour},     // Ramp has no published kind
        {24, "130.20", k025, kAtcDefaultColour},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.text);
        const AtcFreqCheck check = CheckAtcFrequency(c.slot, c.text, airports, defaults, c.spacing);
        EXPECT_EQ(AtcFreqColour(check.Source), c.colour);
    }
    // The colours are packed as red + green x 256 + blue x 65536, so the published one is 224 +
    // 57344 = 57568. Spelling out the sums pins the values themselves, which the table above only
    // compares by name.
    EXPECT_EQ(kAtcPublishedColour, 224 + 224 * 256);
    EXPECT_EQ(kAtcDefaultColour, 255 * 256 + 255 * 65536);
    EXPECT_EQ(kAtcOtherColour, 255 * 256);
}

// The check also returns the number to store, already brought into the band. Text without decimals
// is accepted, so "100" becomes 118.0.
TEST(AtcPage, ACheckedFrequencyIsStoredClamped) {
    const AirportRecord none;
    EXPECT_FLOAT_EQ(CheckAtcFrequency(4, "140.00", {none, none}, {}, k025).Value, 136.97f);
    EXPECT_FLOAT_EQ(CheckAtcFrequency(4, "100", {none, none}, {}, k050).Value, 118.0f);
}

TEST(AtcPage, CenterMovesOffTheDepartureAndTowerFrequencies) {
    // 123.7 -> 123.75 (the Tower's) -> 123.80.
    AtcSetup atc;
    // Slot 22 belongs to the destination and is not written by the departure call below, yet the
    // Center must still avoid it.
    atc.Freq[22] = 123.75f;
    TakeAirportFrequencies(atc, AirportWith({{kFreqDeparture, 123.7f}, {kFreqCenter, 123.7f}}),
                           kTakeDeparture);
    EXPECT_FLOAT_EQ(atc.Freq[4], 123.7f);
    // The Center has to be compared with the departure frequency taken in the same call, otherwise
    // it would stay at 123.7. The tolerance allows for float error from the two 0.05 steps, and
    // the text check below makes sure that error does not show as 123.79.
    EXPECT_NEAR(atc.Freq[11], 123.80f, 1e-4);
    EXPECT_EQ(FormatComFrequency(atc.Freq[11], 0, k025), "123.80");
}

TEST(AtcPage, TakesEachPublishedKindIntoItsSlotAndLeavesTheOthers) {
    AtcSetup atc;
    // Both slots start with values of their own, so that a slot left alone can be told from one
    // overwritten or cleared.
    atc.Freq[2] = 121.0f;
    atc.Freq[21] = 128.7f;
    const AirportRecord dest =
        AirportWith({{kFreqApproach, 127.1f}, {kFreqTower, 118.3f}, {kFreqGround, 121.8f}});
    TakeAirportFrequencies(atc, dest, kTakeDestination);
    EXPECT_FLOAT_EQ(atc.Freq[21], 127.1f);
    EXPECT_FLOAT_EQ(atc.Freq[22], 118.3f);
    EXPECT_FLOAT_EQ(atc.Freq[23], 121.8f);
    EXPECT_FLOAT_EQ(atc.Freq[2], 121.0f);  // a departure slot
    const AirportRecord dep = AirportWith({{kFreqTower, 119.1f}});
    TakeAirportFrequencies(atc, dep, kTakeDeparture);
    EXPECT_FLOAT_EQ(atc.Freq[3], 119.1f);
    EXPECT_FLOAT_EQ(atc.Freq[2], 121.0f);  // not published: unchanged
}

// The Center equals slot 4 at 136.95, and one 0.05 step would leave the band at 137.00, so the
// search goes on from 118.00.
TEST(AtcPage, CenterWrapsToTheBottomOfTheBand) {
    AtcSetup atc;
    atc.Freq[4] = 136.95f;
    TakeAirportFrequencies(atc, AirportWith({{kFreqCenter, 136.95f}}), kTakeDeparture);
    EXPECT_NEAR(atc.Freq[11], 118.0f, 1e-3);
}

TEST(AtcPage, RestoreSystemDefaultsWritesThirtyKeys) {
    testing::TempFolder home;
    const auto ini = home.path() / "Vantroplanner.ini";
    ASSERT_TRUE(RestoreSystemAtcDefaults(ini));
    // The fallback "x" tells a missing key from a stored one. The number in the key is the slot
    // number, running from 0 to 29, so key 30 must give the fallback.
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef0", "x"), "118.20");
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef11", "x"), "123.70");
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef29", "x"), "132.70");
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef30", "x"), "x");
    const AtcComDefaults read = ReadAtcComDefaults(ini);
    EXPECT_EQ(read.size(), 30u);
    // Then a double click on a Center without a published frequency shows 123.70 in cyan.
    const AirportRecord none;
    const std::string text = ResetAtcFrequencyText(11, {none, none}, read, k025);
    EXPECT_EQ(text, "123.70");
    EXPECT_EQ(CheckAtcFrequency(11, text, {none, none}, read, k025).Source, AtcFreqSource::Default);
}

TEST(AtcPage, SetAsDefaultStoresTheBoxTexts) {
    testing::TempFolder home;
    const auto ini = home.path() / "Vantroplanner.ini";
    // Only two slots are stored. Slot 24 has no entry and falls back to its system default of
    // 130.2.
    ASSERT_TRUE(WriteAtcComDefaults(ini, {{11, "124.35"}, {21, "119.02"}}));
    const AtcComDefaults read = ReadAtcComDefaults(ini);
    EXPECT_FLOAT_EQ(DefaultAtcFrequency(11, read), 124.35f);
    EXPECT_FLOAT_EQ(DefaultAtcFrequency(21, read), 119.02f);
    EXPECT_FLOAT_EQ(DefaultAtcFrequency(24, read), 130.2f);
}

TEST(AtcPage, DoubleClickPrefersThePublishedFrequency) {
    const AirportRecord dest = AirportWith({{kFreqGround, 121.825f}});
    const AirportRecord none;
    EXPECT_EQ(ResetAtcFrequencyText(23, {none, dest}, {}, k025), "121.82");
    // With the airports swapped, the ground frequency belongs to the departure, so slot 23 finds
    // nothing published and takes its system default.
    EXPECT_EQ(ResetAtcFrequencyText(23, {dest, none}, {}, k025), "129.70");
}

TEST(AtcPage, AddingTheSameCallSignTwiceWarnsAndSelectsIt) {
    ScopedScriptedMessages messages;
    std::vector<std::string> list{"(none)", "Swissair"};
    int writes = 0;
    // Stands in for saving the list: it counts the calls and reports success each time, so the
    // count shows whether a duplicate was written again.
    const CallSignWriter write = [&](const std::vector<std::string>&) { return ++writes > 0; };
    const CallSignChange first = AddCallSign(list, "Lufthansa", write);
    EXPECT_TRUE(first.Changed);
    // Select is a zero-based list index. The new name lands behind the two existing entries at 2,
    // and the duplicate points to that same entry.
    EXPECT_EQ(first.Select, 2);
    const CallSignChange second = AddCallSign(list, "Lufthansa", write);
    EXPECT_FALSE(second.Changed);
    EXPECT_EQ(second.Select, 2);
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Callsign 'Lufthansa' is  available already!");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
    // An empty name selects nothing and adds nothing.
    EXPECT_EQ(AddCallSign(list, "", write).Select, -1);
    EXPECT_EQ(list.size(), 3u);
}

TEST(AtcPage, DeletingAsksAndRefusesNoneAndNoSelection) {
    ScopedScriptedMessages messages;
    std::vector<std::string> list{"(none)", "A", "B", "C"};
    const CallSignWriter write = [](const std::vector<std::string>&) { return true; };
    EXPECT_FALSE(DeleteCallSign(list, 0, write).Changed);
    EXPECT_FALSE(DeleteCallSign(list, -1, write).Changed);
    // Answers are queued before the call that asks. The two refusals above only inform, so they
    // use up no answer.
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(DeleteCallSign(list, 2, write).Changed);
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(DeleteCallSign(list, 2, write).Changed);
    EXPECT_EQ(list, (std::vector<std::string>{"(none)", "A", "C"}));
    // Two refusals and two questions make four messages. The question answered with No is entry 2,
    // the confirmed one entry 3.
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].text, "Callsign '(none)' cannot be deleted !");
    EXPECT_EQ(messages.shown()[1].text, "No callsign selected !");
    EXPECT_EQ(messages.shown()[3].text, "Do you really want to delete callsign 'B' ?");
    EXPECT_EQ(messages.shown()[3].buttons, MsgButtons::YesNo);
}

// The caller's list must match what was saved, so a writer returning false leaves it untouched for
// adding and deleting alike. Deleting asks before it writes, hence the queued Yes.
TEST(AtcPage, AFailedWriteLeavesTheListAsItWas) {
    ScopedScriptedMessages messages;
    std::vector<std::string> list{"(none)", "A"};
    const CallSignWriter fail = [](const std::vector<std::string>&) { return false; };
    EXPECT_FALSE(AddCallSign(list, "B", fail).Changed);
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_FALSE(DeleteCallSign(list, 1, fail).Changed);
    EXPECT_EQ(list, (std::vector<std::string>{"(none)", "A"}));
}

// Short numbers are padded with zeros on the left, longer texts pass unchanged, and an empty text
// stays empty instead of becoming "000".
TEST(AtcPage, FlightNumbersShowAtLeastThreeDigits) {
    EXPECT_EQ(FlightNumberText("7"), "007");
    EXPECT_EQ(FlightNumberText("1234"), "1234");
    EXPECT_EQ(FlightNumberText("HBIZX123"), "HBIZX123");
    EXPECT_EQ(FlightNumberText(""), "");
}

}  // namespace
}  // namespace vp
