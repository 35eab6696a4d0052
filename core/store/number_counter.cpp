// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/number_counter.h"

#include <algorithm>

#include "core/store/file_envelope.h"
#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

// Keeps a counter of given numbers usable: it holds the last number given, so it must be neither
// negative nor below the highest number listed. MendCounterRead repairs a counter after reading,
// and TakeNextNumber then steps it. A counter of 3 with a highest of 7 becomes 7, so 8 comes next;
// -2 with 0 becomes 0.
int32_t MendedCounter(int32_t counter, int32_t highest) {
    if (counter >= 0 && counter >= highest) return counter;
    return std::max(highest, 0);
}

void MendCounterRead(int32_t& counter, int32_t highest, const std::filesystem::path& file) {
    const int32_t mended = MendedCounter(counter, highest);
    if (mended == counter) return;
    ShowMessage(CounterMendedText(file, counter, mended), MsgButtons::Ok, MsgIcon::Information);
    counter = mended;
}

std::string CounterMendedText(const std::filesystem::path& file, int32_t read, int32_t mended) {
    // The sum is made in 64 bits, as adding 1 to the largest int32_t would overflow.
    return "The number counter in '" + MessagePath(file) + "' (" + std::to_string(read) +
           ") is not above the numbers it lists." + kNewLine + "New numbers go on from " +
           std::to_string(static_cast<int64_t>(mended) + 1) + ".";
}

int32_t TakeNextNumber(int32_t& counter, const std::filesystem::path& file) {
    // Tested before the step, so a used-up counter stays unchanged; the 0 returned means no
    // number.
    if (counter >= kLargestNumber) {
        ShowMessage(NumbersUsedUpText(file), MsgButtons::Ok, MsgIcon::Error);
        return 0;
    }
    return ++counter;
}

std::string NumbersUsedUpText(const std::filesystem::path& file) {
    return "Error: The last number of '" + MessagePath(file) + "' (" +
           std::to_string(kLargestNumber) + ") has been given out !" + kNewLine +
           "No new entry can be numbered; nothing has been saved.";
}

}  // namespace vp
