// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the system (UTF-8) enter the program's 8-bit messages converted once: a path the
// file system names, an error it words, a program path with parts from the system and parts
// from the stored files.
#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vp {
namespace {

TEST(MessageText, SystemTextsBecomeTheStoredLetters) {
    const struct {
        const char* name;
        std::string system, message;
    } cases[] = {
        {"plain", "/home/pilot/plan.pdf", "/home/pilot/plan.pdf"},
        {"western letters", "/home/J\xC3\xBCrgen/\xC3\x86\xC5\x92.pln",
         "/home/J\xFCrgen/\xC6\x8C.pln"},
        {"letters the code page has high", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D",
         "\x80 \x93q\x94"},
        {"letters the code page lacks", "/home/\xD0\x94\xD0\xB8/x", "/home/?\?/x"},
        {"bytes that are no UTF-8", "/a\xFF\xC3/b", "/a?\?/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageText(c.system), c.message);
        EXPECT_EQ(MessagePath(std::filesystem::path(c.system)), c.message);
    }
}

TEST(MessageText, AProgramPathShowsEachPartAsTheFileSystemNamesIt) {
    // A home folder from the system (UTF-8) and a plan name from the stored files (8-bit).
    EXPECT_EQ(MessageProgramPath("/home/J\xC3\xBCrgen\\Plans\\Z\xFCrich.pln"),
              "/home/J\xFCrgen/Plans/Z\xFCrich.pln");
    EXPECT_EQ(MessageProgramPath("C:\\\\sim\\\\"), "C:/sim");
}

}  // namespace
}  // namespace vp
