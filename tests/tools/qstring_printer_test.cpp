// SPDX-License-Identifier: GPL-3.0-or-later
// A failed comparison of two QStrings shows both texts, not their bytes.
#include "tools/testsupport/qstring_printer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>

namespace vp {
namespace {

TEST(QStringPrinter, ShowsTheTextInQuotes) {
    EXPECT_EQ(::testing::PrintToString(QString("Z\u00fcrich")), "\"Z\u00fcrich\"");
    EXPECT_EQ(::testing::PrintToString(QString()), "\"\"");
}

TEST(QStringPrinter, AFailedComparisonNamesBothTexts) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("Kloten"), QString("Zurich")), "\"Zurich\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("Kloten"), QString("Zurich")), "\"Kloten\"");
}

}  // namespace
}  // namespace vp
