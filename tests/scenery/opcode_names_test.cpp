// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the scenery-code opcodes shown by the scan statistics.
#include "scenery/bgl/opcode_names.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(OpcodeNames, TextsAsShown) {
    // Texts are compared to the last character, so the stray closing quotes and the trailing blank
    // of 0x67 belong to the expected result.
    const struct {
        int64_t opcode;
        const char* text;
    } cases[] = {
        {0x00, "EOL[1]"},
        {0x03, "CASE"},
        {0x16, "NOTHING"},
        {0x2B, "NOTHING"},
        {0x42, "POLYGON_RUNWAY_START[1]: Start Runway"},
        {0x44, "RUNWAY[32]: Render Runway"},
        {0x61, "RESLIST_SCALE[3]: Obsolete Command\""},
        {0x67, "VLCOLOR[2]: Line Color Indirect "},
        {0x6F, "TAXIWAY_CONTINUE[4]: TaxiWay Continue\""},
        {0x90, "UNKNOWN_FS98[8+2h\\2]: Suspect Elevated Single Texture"},
        {0xA3, "UNKNOWN_CFS_A3[44+(h2+1)*(h4+1)]: Elevated Individual Textures"},
        {0xAA, "UNKNOWN_FS2K_AA[h2]: Yet unknown FS2K Command"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSdlOpcodeName(c.opcode), c.text) << c.opcode;
}

TEST(OpcodeNames, NumbersWithoutTextAreInvalid) {
    // The number is not cut to its low byte: 0x44 + 256 is 0x144 and has no text, though 0x44 is
    // the runway command. Negative numbers get the same answer instead of reaching outside the
    // table.
    for (int64_t opcode : {0x89LL, 0x8FLL, 0xA1LL, 0xABLL, 0xACLL, 0xFFLL, 0x100LL, 0x44LL + 256,
                           -1LL, -12LL, -17LL})
        EXPECT_EQ(GetSdlOpcodeName(opcode), "INVALID") << opcode;
}

TEST(OpcodeNames, EveryOpcodeUpTo88HasAText) {
    // The bound is hexadecimal and included, so 137 opcodes are tried. "NOTHING", as for 0x16,
    // counts as a text.
    for (int64_t opcode = 0; opcode <= 0x88; ++opcode)
        EXPECT_NE(GetSdlOpcodeName(opcode), "INVALID") << opcode;
}

}  // namespace
}  // namespace vp
