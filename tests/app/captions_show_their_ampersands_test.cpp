// SPDX-License-Identifier: GPL-3.0-or-later
// No caption of a window the menus reach shows a literal ampersand as a keyboard mnemonic:
// "Id & Rev." in Set SID Properties reads as written, not "Id _Rev.".
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/caption_mnemonics.h"

namespace vp {
namespace {

TEST(CaptionMnemonics, ASingleAmpersandBeforeABlankIsFound) {
    struct Case {
        const char* text;
        bool mnemonic;
    };
    const Case cases[] = {{"Id & Rev.", true},     {"Id && Rev.", false}, {"&Exit", false},
                          {"Stay on &Top", false}, {"A && & B", true},    {"Ends &", false},
                          {"&& &&", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(testing::HasMnemonicOnBlank(c.text), c.mnemonic);
    }
    // A form row's label has a buddy and shows mnemonics; a label alone shows its text.
    testing::EnsureQtApplication();
    QWidget window;
    auto* buddy = new QLabel("Id & Rev.", &window);
    buddy->setBuddy(new QPushButton("&Go", &window));
    new QLabel("Roads & Rivers", &window);
    window.show();
    const std::vector<std::string> found = testing::CaptionMnemonicProblems(window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Id & Rev."), std::string::npos);
}

class CaptionsShowTheirAmpersands : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        return testing::CaptionMnemonicProblems(w);
    }
};

TEST_F(CaptionsShowTheirAmpersands, InEveryWindowTheMenusReach) {
    Tour();
}

}  // namespace
}  // namespace vp
