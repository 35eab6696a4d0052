// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the scenery-code opcodes for the scan statistics: mnemonic, length in 16-bit words
// ("2h" is the word at byte offset 2) and mostly a short description. The texts are kept
// exactly as the statistics window has always shown them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vp {

inline constexpr std::string_view kInvalidOpcodeName = "INVALID";

// The text of an opcode; "INVALID" for a number without a text (also negative ones).
std::string_view GetSdlOpcodeName(int64_t opcode);

}  // namespace vp
