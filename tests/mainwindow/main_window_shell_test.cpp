// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mainwindow/ui/main_window.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the window's start and close against temporary folders, an in-memory registry and recorded
// messages, so the settings and placement that closing writes can be read back here.
class MainShell : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        // A whole installation, so the start has nothing to report.
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // The file name is spelt differently from the window caption and has to match what the program
    // writes.
    std::filesystem::path Settings() const { return home.path() / "Vantroplanner.ini"; }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
};

TEST_F(MainShell, LoadShowsCaptionAndCloseWritesTheSettings) {
    // Stored before Main is built, so the start reads it. Red sits in the lowest byte of the
    // number, so 255 becomes QColor(255, 0, 0).
    IniWriteInt(Settings(), "Colors", "MapBackGround", 255);  // pure red
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - no Scenery Area active"));
    EXPECT_EQ(main.MapPane()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(main.Core().HomeFolder, home.str());

    // Changed in memory alone; the file can get it from close() and nowhere else.
    main.Core().Settings.Views.MapGrid = 0;
    EXPECT_TRUE(main.close());
    IniDocument doc;
    ASSERT_TRUE(IniDocument::Load(Settings(), doc));
    for (const char* section : {"Colors", "Views", "Options", "Path", "Various", "ScanDefaults"})
        EXPECT_TRUE(doc.HasSection(section)) << section;
    EXPECT_FALSE(doc.HasSection("FlightPlanner"));
    // The default passed here is 1, so a missing key fails the check instead of passing as 0. The
    // colour below uses default 0 against 255 for the same reason.
    EXPECT_EQ(IniReadInt(Settings(), "Views", "MapGrid", 1), 0);
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "MapBackGround", 0), 255);
    // The placement went to the program's key.
    std::string width;
    EXPECT_EQ(registry.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Width", width),
              kRegOk);
    EXPECT_GT(std::stoi(width), 0);
    // The start may warn about data files this bare home folder lacks, but nothing is fatal.
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(MainShell, FatalStartLeavesTheWindowHiddenAndWritesNothing) {
    testing::TempFolder empty;
    Main main(empty.str());
    EXPECT_FALSE(main.FormLoad());
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_FALSE(main.isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    // rfind with start position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(messages.shown()[0].text.rfind("Invalid Home Directory !", 0), 0u);
    // Closing normally saves the settings. After a fatal start it must not, neither in the folder
    // given nor in the prepared home.
    main.close();
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "Vantroplanner.ini"));
    EXPECT_FALSE(std::filesystem::exists(Settings()));
}

}  // namespace
}  // namespace vp
