// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/file_name_chars.h"

#include <gtest/gtest.h>

#include <utility>

namespace vp {
namespace {

// The one rule serves both kinds of name: those the export makes from airport and plan names,
// and those an imported package carries, which must never lead out of a folder.
TEST(FileNameChars, OneRuleForExportedAndImportedNames) {
    const std::pair<std::string, std::string> cases[] = {
        // Export file names.
        {"Frankfurt/Main", "Frankfurt_Main"},
        {"Zurich to Munich", "Zurich to Munich"},
        {R"(a\b:c*d?e"f<g>h|i)", "a_b_c_d_e_f_g_h_i"},
        {std::string("tab\there\x01\x7f"), "tab_here__"},
        {"name. .", "name___"},
        {"CON", "_CON"},
        {"nul.pfp", "_nul.pfp"},
        {"Lpt9.efpu", "_Lpt9.efpu"},
        {"COM1", "_COM1"},
        {"CONCORDE", "CONCORDE"},
        {"Z\xc3\xbcrich", "Z\xc3\xbcrich"},
        {"Z\xfcrich to M\xfcnchen", "Z\xfcrich to M\xfcnchen"},
        // Names from an imported package.
        {"..\\..\\Windows\\evil.PLN", ".._.._Windows_evil.PLN"},
        {"/etc/passwd", "_etc_passwd"},
        {"C:name?.pfp", "C_name_.pfp"},
        {"..", "__"},
        {std::string("a\0b", 3), "a_b"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ReplaceFileNameChars(in), out) << in;
}

}  // namespace
}  // namespace vp
