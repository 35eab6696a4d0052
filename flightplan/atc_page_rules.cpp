// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/atc_page_rules.h"

#include <cmath>

#include "core/store/number_text.h"
#include "core/text/number_format.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"

namespace vp {

// Turns the text of the page's frequency boxes into plan values and back, and edits the call-sign
// list. A box's text is parsed, held in the band and compared first with the airport's published
// value, then with the user's default; the source found this way picks the colour. Defaults travel
// as texts by slot and are read and written under the same settings keys. Call-sign edits change
// the caller's list first and take the change back when the writer fails. No state is kept between
// calls; the tables are constant, and Kind 0 here marks a box with no published counterpart.
const std::array<AtcSlot, kAtcShownSlots> kAtcSlots{{
    {1, "Departure  Airport", "Ramp", 0},
    {2, "Departure  Airport", "Ground", kFreqGround},
    {3, "Departure  Airport", "Tower", kFreqTower},
    {4, "Departure  Airport", "Departure", kFreqDeparture},
    {5, "Departure  Airport", "Delivery", kFreqDelivery},
    {11, "En Route", "Center", 0},
    {21, "Destination Airport", "Arrival", kFreqApproach},
    {22, "Destination Airport", "Tower", kFreqTower},
    {23, "Destination Airport", "Ground", kFreqGround},
    {24, "Destination Airport", "Ramp", 0},
}};

namespace {

constexpr const char* kAtcComsSection = "ATCComs";
constexpr const char* kAtcComKey = "ATCComDef";
constexpr float kBandLow = 118.0f;
constexpr float kBandHigh = 137.0f;
constexpr float kCenterStep = 0.05f;
// Channels are at least 0.025 MHz apart: closer values are one channel.
constexpr float kSameChannel = 0.005f;
constexpr float kPublishedMatch = 0.01f;

// Text that does not parse counts as 0, which ClampAtcFrequency then lifts to 118.
float NumberOf(const std::string& text) {
    double value = 0;
    return ParseNumberText(text, &value) ? static_cast<float>(value) : 0.0f;
}

bool SameChannel(float a, float b) {
    return std::fabs(a - b) < kSameChannel;
}

std::string KeyOf(int slot) {
    return kAtcComKey + std::to_string(slot);
}

// Runs from 118.2 for slot 0 to 132.7 for slot 29, so every system default lies inside the band.
float SystemDefault(int slot) {
    return static_cast<float>(slot * 0.5 + 118.2);
}

// A departure slot and its kind; the destination takes the others.
struct TakenKind {
    int Slot;
    int32_t Kind;
};
// Slot 11 stands in both tables, so taking the destination after the departure can replace the
// Center taken before.
constexpr TakenKind kDepartureKinds[] = {
    {2, kFreqGround}, {3, kFreqTower}, {4, kFreqDeparture}, {5, kFreqDelivery}, {11, kFreqCenter}};
constexpr TakenKind kDestinationKinds[] = {
    {21, kFreqApproach}, {22, kFreqTower}, {23, kFreqGround}, {11, kFreqCenter}};
constexpr int kDepartureFreqSlot = 4;
constexpr int kDestinationTowerSlot = 22;
constexpr int kCenterSlot = 11;

}  // namespace

const AtcSlot* FindAtcSlot(int slot) {
    for (const AtcSlot& s : kAtcSlots)
        if (s.Slot == slot) return &s;
    return nullptr;
}

float AtcChannelStep(int32_t use025Spacing) {
    return use025Spacing != 0 ? 0.025f : 0.05f;
}

std::string SpinFreqHigh(const std::string& text, float step, int32_t use025Spacing) {
    float a = NumberOf(text);
    // A 0.025 channel shown with two decimals ("118.02") is taken as the channel itself.
    const float twentieths = a * 20.0f;
    // A multiple of 0.05 gives a whole number of twentieths; 1e-3 absorbs the float error.
    // "118.02" gives 2360.4, so it becomes 118.026, close to the channel 118.025, before the step
    // is added.
    if (std::fabs(twentieths - std::round(twentieths)) > 1e-3f) a += 0.006f;
    const float whole = std::floor(a);
    const float fraction = a - whole;
    float g = a + step;
    // Wrapping keeps the channel: 136.50 plus 1 gives 118.50, and 118.50 minus 1 gives 136.50.
    if (g >= kBandHigh) g = kBandLow + fraction;
    if (g < kBandLow) g = 136.0f + fraction;
    return FormatComFrequency(g, 0, use025Spacing);
}

std::string SpinFreqLow(const std::string& text, float step, int32_t use025Spacing) {
    const float a = NumberOf(text);
    const float whole = std::floor(a);
    float b = a - whole + step;
    // The megahertz never carries: 118.95 plus 0.05 gives 118.00, not 119.00. The limit is 0.99
    // and not 1 because the shortened text .97 plus 0.025 reaches only 0.995.
    if (b >= 0.99f) b = 0;
    if (b < 0) b = use025Spacing != 0 ? 0.97f : 0.95f;
    return FormatComFrequency(whole + b, 0, use025Spacing);
}

float ClampAtcFrequency(float mhz, int32_t use025Spacing) {
    if (mhz >= kBandHigh) return use025Spacing != 0 ? 136.97f : 136.95f;
    if (mhz < kBandLow) return kBandLow;
    return mhz;
}

int32_t AtcFreqColour(AtcFreqSource source) {
    // There is no default branch, so an enumerator added later gets the colour of Other until it
    // has its own case.
    switch (source) {
        case AtcFreqSource::Published:
            return kAtcPublishedColour;
        case AtcFreqSource::Default:
            return kAtcDefaultColour;
        case AtcFreqSource::Other:
            break;
    }
    return kAtcOtherColour;
}

float PublishedAtcFrequency(int slot, const AtcAirports& airports) {
    const AtcSlot* box = FindAtcSlot(slot);
    float published = 0;
    // Leaves before an airport is chosen for unshown slots and for those of Kind 0, among them the
    // Center in slot 11, which belongs to neither airport.
    if (box == nullptr || box->Kind == 0) return published;
    GetAirportFrequency(published, slot <= 10 ? airports.Departure : airports.Destination,
                        box->Kind);
    return published;
}

AtcFreqCheck CheckAtcFrequency(int slot, const std::string& text, const AtcAirports& airports,
                               const AtcComDefaults& defaults, int32_t use025Spacing) {
    AtcFreqCheck check;
    check.Value = ClampAtcFrequency(NumberOf(text), use025Spacing);
    // This is 0 when nothing is published. The clamped value is at least 118, so neither match
    // test below can then succeed, and no separate check is needed.
    const float published = PublishedAtcFrequency(slot, airports);
    const float below = published - check.Value;
    // With 0.05 spacing a 0.025 channel shows rounded down.
    const bool match = std::fabs(check.Value - published) <= kPublishedMatch ||
                       (use025Spacing == 0 && below >= 0.01f && below <= 0.03f);
    // Published wins when both sources fit. The default must be equal to the last bit, without the
    // tolerance given to the published value. With 0.05 spacing, 118.00 against a published
    // 118.025 lies 0.025 below and still counts as Published.
    if (match)
        check.Source = AtcFreqSource::Published;
    else if (check.Value == DefaultAtcFrequency(slot, defaults))
        check.Source = AtcFreqSource::Default;
    return check;
}

std::string ResetAtcFrequencyText(int slot, const AtcAirports& airports,
                                  const AtcComDefaults& defaults, int32_t use025Spacing) {
    float value = PublishedAtcFrequency(slot, airports);
    // Written as a negation so that a value that is not a number also falls back to the default.
    if (!(value > 0)) value = DefaultAtcFrequency(slot, defaults);
    return FormatComFrequency(value, 0, use025Spacing);
}

void TakeAirportFrequencies(AtcSetup& atc, const AirportRecord& airport, int which) {
    auto take = [&](const auto& kinds) {
        for (const TakenKind& k : kinds)
            GetAirportFrequency(atc.Freq[static_cast<size_t>(k.Slot)], airport, k.Kind);
    };
    if (which == kTakeDeparture) take(kDepartureKinds);
    if (which == kTakeDestination) take(kDestinationKinds);
    // A reference into the plan, so each step below moves the stored Center. The check comes after
    // the taking, because that may have changed the Center and either slot it is compared with.
    float& center = atc.Freq[kCenterSlot];
    // Bounded: the band holds 380 steps of 0.05 MHz.
    for (int guard = 0; guard < 400; ++guard) {
        if (!SameChannel(center, atc.Freq[kDepartureFreqSlot]) &&
            !SameChannel(center, atc.Freq[kDestinationTowerSlot]))
            break;
        // Both slots are tested again after each step: with Departure on 124.00 and Tower on
        // 124.05, a Center of 124.00 ends on 124.10. From 136.95 the step reaches 137 and wraps to
        // 118.00.
        center += kCenterStep;
        if (center >= kBandHigh) center -= kBandHigh - kBandLow;
    }
}

AtcComDefaults ReadAtcComDefaults(const std::filesystem::path& settingsFile) {
    const IniFileEdit ini(settingsFile);
    AtcComDefaults stored;
    // Every slot gets an entry, shown on the page or not; a key absent from the file yields the
    // system default.
    for (int slot = 0; slot < kAtcFrequencySlots; ++slot) {
        const std::string fallback = FormatDecimal(SystemDefault(slot), 3, 1, 2);
        stored[slot] = ini.ReadString(kAtcComsSection, KeyOf(slot), fallback);
    }
    return stored;
}

bool WriteAtcComDefaults(const std::filesystem::path& settingsFile, const AtcComDefaults& texts) {
    IniFileEdit ini(settingsFile);
    // Only the slots in the map are written, so a caller passing just the shown boxes sets no
    // other key. The result is that of the single Save at the end.
    for (const auto& [slot, text] : texts) ini.WriteString(kAtcComsSection, KeyOf(slot), text);
    return ini.Save();
}

bool RestoreSystemAtcDefaults(const std::filesystem::path& settingsFile) {
    AtcComDefaults texts;
    for (int slot = 0; slot < kAtcFrequencySlots; ++slot)
        texts[slot] = FormatDecimal(SystemDefault(slot), 3, 2, 2);
    return WriteAtcComDefaults(settingsFile, texts);
}

CallSignChange AddCallSign(std::vector<std::string>& list, const std::string& text,
                           const CallSignWriter& write) {
    if (text.empty()) return {false, -1};
    for (size_t i = 0; i < list.size(); ++i) {
        // The comparison is exact, so texts that differ only in case count as two call signs.
        if (list[i] != text) continue;
        ShowMessage("Callsign '" + text + "' is  available already!", MsgButtons::Ok,
                    MsgIcon::Warning);
        return {false, static_cast<int>(i)};
    }
    list.push_back(text);
    // The writer takes the whole list, so the entry must be in it before the call and is removed
    // again on failure. Without a writer the change stays in memory and counts as done.
    if (write && !write(list)) {
        list.pop_back();
        return {false, -1};
    }
    return {true, static_cast<int>(list.size()) - 1};
}

CallSignChange DeleteCallSign(std::vector<std::string>& list, int index,
                              const CallSignWriter& write) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        ShowMessage("No callsign selected !", MsgButtons::Ok, MsgIcon::Warning);
        return {false, -1};
    }
    if (index == 0) {
        ShowMessage("Callsign '(none)' cannot be deleted !", MsgButtons::Ok, MsgIcon::Warning);
        return {false, 0};
    }
    const std::string text = list[static_cast<size_t>(index)];
    if (ShowMessage("Do you really want to delete callsign '" + text + "' ?", MsgButtons::YesNo,
                    MsgIcon::Question) != MsgAnswer::Yes)
        return {false, index};
    // A full copy, because after the erase the entry's place would be lost if the write fails.
    const std::vector<std::string> before = list;
    list.erase(list.begin() + index);
    if (write && !write(list)) {
        list = before;
        return {false, index};
    }
    // The deleted index now names the following entry or none, so the selection returns to
    // "(none)" at 0.
    return {true, 0};
}

std::string FlightNumberText(const std::string& flightNumber) {
    double value = 0;
    // The character test refuses what parses as a number but is not plain digits, such as "1e3".
    // Anything refused, like "-5", "12.5" or "AB12", is shown exactly as stored.
    if (!ParseNumberText(flightNumber, &value) || value < 0 || value != std::floor(value) ||
        flightNumber.find_first_not_of("0123456789 ") != std::string::npos)
        return flightNumber;
    return FormatWhole(static_cast<long long>(value), 3);
}

}  // namespace vp
