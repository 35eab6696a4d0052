// SPDX-License-Identifier: GPL-3.0-or-later
// The ATC page's rules without a window: the shown frequency slots, the spin arithmetic, the
// clamping and colour of a frequency, taking an airport's published frequencies, the user's
// default frequencies in the settings file and the predefined call-sign list.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"
#include "flightplan/com_frequency.h"
#include "flightplan/flight_plan.h"

namespace vp {

// One frequency box of the page.
struct AtcSlot {
    int Slot;           // element of AtcSetup::Freq
    const char* Frame;  // the frame the box stands in
    const char* Label;
    int32_t Kind;  // the published kind the box is compared with; 0 none
};
inline constexpr int kAtcShownSlots = 10;
extern const std::array<AtcSlot, kAtcShownSlots> kAtcSlots;
// The box of a slot; nullptr when the page shows none.
const AtcSlot* FindAtcSlot(int slot);

// Slots 1..10 belong to the departure airport, the others to the destination.
struct AtcAirports {
    const AirportRecord& Departure;
    const AirportRecord& Destination;
};

// 0.025 or 0.05 MHz by the setting Use025ATCIncrement.
float AtcChannelStep(int32_t use025Spacing);

// The whole megahertz stepped by `step`, wrapping between 118 and 136.
std::string SpinFreqHigh(const std::string& text, float step, int32_t use025Spacing);
// The channel within the megahertz stepped by `step`, wrapping below 0 and from .99.
std::string SpinFreqLow(const std::string& text, float step, int32_t use025Spacing);

// The box's number brought into the band: 118 to 136.97 (0.025 spacing) or 136.95.
float ClampAtcFrequency(float mhz, int32_t use025Spacing);

enum class AtcFreqSource { Published, Default, Other };
// Platform colour numbers of the box texts.
inline constexpr int32_t kAtcPublishedColour = 224 + 256 * 224;        // yellow
inline constexpr int32_t kAtcDefaultColour = 256 * 255 + 65536 * 255;  // cyan
inline constexpr int32_t kAtcOtherColour = 256 * 255;                  // green
int32_t AtcFreqColour(AtcFreqSource source);

// The airport's published frequency of the slot's kind; 0 when the slot has no kind or the
// airport publishes none.
float PublishedAtcFrequency(int slot, const AtcAirports& airports);

struct AtcFreqCheck {
    float Value = 0;  // what the plan stores
    AtcFreqSource Source = AtcFreqSource::Other;
};
// A box's text after a change: clamped value and where it comes from.
AtcFreqCheck CheckAtcFrequency(int slot, const std::string& text, const AtcAirports& airports,
                               const AtcComDefaults& defaults, int32_t use025Spacing);

// The published frequency of the slot, else its default, as channel text (a double click).
std::string ResetAtcFrequencyText(int slot, const AtcAirports& airports,
                                  const AtcComDefaults& defaults, int32_t use025Spacing);

inline constexpr int kTakeDeparture = 1;
inline constexpr int kTakeDestination = 2;
// The airport's published frequencies into the plan's slots (which: kTakeDeparture or
// kTakeDestination); the Center moves up by 0.05 MHz while it equals the departure's Departure
// or the destination's Tower frequency.
void TakeAirportFrequencies(AtcSetup& atc, const AirportRecord& airport, int which);

// Section ATCComs of the settings file: "ATCComDef" + slot for every slot 0..29.
AtcComDefaults ReadAtcComDefaults(const std::filesystem::path& settingsFile);
// "Set as default Frequencies": the shown boxes' texts by slot.
bool WriteAtcComDefaults(const std::filesystem::path& settingsFile, const AtcComDefaults& texts);
// "Restore system defaults": all 30 keys, slot x 0.5 + 118.2 as "000.00".
bool RestoreSystemAtcDefaults(const std::filesystem::path& settingsFile);

// Writes the whole list; false when the file could not be written (already reported).
using CallSignWriter = std::function<bool(const std::vector<std::string>& list)>;

struct CallSignChange {
    bool Changed = false;
    int Select = 0;  // the list index to select afterwards; -1 none
};
// A new text is appended and stored; a listed one is refused with its warning and selected;
// an empty one selects nothing. A failed write leaves the list as it was.
CallSignChange AddCallSign(std::vector<std::string>& list, const std::string& text,
                           const CallSignWriter& write);
// Asks first; index 0 ("(none)") and no selection (-1) are refused with their warnings. The
// entries behind move down one place. A failed write leaves the list as it was.
CallSignChange DeleteCallSign(std::vector<std::string>& list, int index,
                              const CallSignWriter& write);

// FlightNumber as the box shows it: a number with at least three digits ("7" -> "007").
std::string FlightNumberText(const std::string& flightNumber);

}  // namespace vp
