// SPDX-License-Identifier: GPL-3.0-or-later
// The tests draw with the project's fonts only: the tests' font configuration is in force, the
// machine's other fonts are out of sight, and every family the program names is answered by
// the installed font meant for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <cstdlib>
#include <string>

#include "platform/ui/font_answers.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

TEST(PinnedFonts, TheTestsFontConfigurationIsInForce) {
    const char* file = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(file, nullptr) << "run the tests through ctest, which sets their fonts";
    EXPECT_EQ(std::string(file), VP_TEST_FONTCONFIG);
}

TEST(PinnedFonts, OnlyTheProjectsFontsAreSeen) {
    testing::EnsureQtApplication();
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // Qt adds its generic names, answered by the configuration's aliases.
    const QStringList generic = {"Sans Serif", "Serif", "Monospace"};
    for (const QString& f : families)
        EXPECT_TRUE(f.startsWith("Liberation ") || f.startsWith("DejaVu ") || generic.contains(f))
            << f.toStdString();
    EXPECT_FALSE(families.contains("DejaVu Math TeX Gyre"));
}

TEST(PinnedFonts, EveryNamedFamilyHasItsAnswer) {
    testing::EnsureQtApplication();
    struct Case {
        const char* asked;
        const char* answered;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"Helvetica", "DejaVu Sans"},
        {"Nimbus Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(QFontInfo(QFont(c.asked, 10)).family().toStdString(), c.answered);
    }
    // The windows' own font.
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "DejaVu Sans");
}

TEST(PinnedFonts, TheProgramsStandInsAreInstalled) {
    testing::EnsureQtApplication();
    for (const FontAnswer& a : FontAnswers()) {
        SCOPED_TRACE(a.Family);
        ASSERT_FALSE(a.Answers.empty());
        EXPECT_TRUE(QFontDatabase::hasFamily(a.Answers.front()));
    }
}

}  // namespace
}  // namespace vp
