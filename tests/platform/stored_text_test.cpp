// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(StoredText, EveryByteComesBackAsItWas) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(ToCp1252(FromCp1252(bytes)), bytes);
}

// The windows show and take the code page the stored files use, not Latin-1.
TEST(StoredText, TheCodePageOfTheStoredFiles) {
    const std::pair<std::string, QString> cases[] = {
        {"\x80", QString(QChar(0x20AC))},  // euro sign
        {"\x8a", QString(QChar(0x0160))},  // S caron
        {"\x93Z\xfcrich\x94", QString::fromUtf8("\u201cZ\u00fcrich\u201d")},
        {"\x81", QString(QChar(0x81))},  // undefined in the code page: kept
        {"EDDF", QString("EDDF")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(FromCp1252(bytes), text) << bytes;
        EXPECT_EQ(ToCp1252(text), bytes) << bytes;
    }
    EXPECT_EQ(ToCp1252(QString::fromUtf8("\u4e2d")), "?");
}

}  // namespace
}  // namespace vp
