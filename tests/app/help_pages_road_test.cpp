// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu's pages through the whole program: the page opens in the desktop's browser, and
// the program's own help window stays closed. The desktop's way of opening file addresses is
// taken over by a text browser of the test, so that no browser starts on the machine while the
// program's own opener runs.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

#include "mainwindow/shell/main_commands.h"
#include "mainwindow/ui/help_window.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/program_hook_lists.h"
#include "tools/demo/demo_install.h"

namespace vp {
namespace {

// The test's browser opens the file addresses the program hands the desktop while it lives.
class StandInBrowser {
  public:
    StandInBrowser() { QDesktopServices::setUrlHandler("file", &browser_, "setSource"); }
    ~StandInBrowser() { QDesktopServices::unsetUrlHandler("file"); }
    StandInBrowser(const StandInBrowser&) = delete;
    StandInBrowser& operator=(const StandInBrowser&) = delete;
    QUrl Shown() const { return browser_.source(); }

  private:
    QTextBrowser browser_;
};

class HelpPagesRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        std::string error;
        ASSERT_TRUE(demo::InstallHelpPages(std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..",
                                           home.path(), &error))
            << error;
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
};

TEST_F(HelpPagesRoad, HelpContentsOpensInTheDesktopsBrowser) {
    const std::filesystem::path page = HelpPagePath(main->State().Core, kHelpContents);
    ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
    const size_t messagesBefore = messages.shown().size();
    QUrl shown;
    {
        StandInBrowser browser;
        main->RunMenuItem("MnuHelpContents");
        shown = browser.Shown();
    }
    EXPECT_EQ(shown, QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_EQ(messages.shown().size(), messagesBefore);
    // The desktop took the page: the program's own window, its fallback, was not needed.
    const HelpWindow* own = testing::ChildOfType<HelpWindow>(*main);
    EXPECT_TRUE(own == nullptr || !own->isVisible());
}

}  // namespace
}  // namespace vp
