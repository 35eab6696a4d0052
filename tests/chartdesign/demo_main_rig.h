// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a test installation holding the demo world's scenery and airways, with
// the design windows installed on it: the set-up of the window tests that design on real data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "chartdesign/ui/design_windows.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demotables/demo_tables.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {

struct DemoMainRig {
    testing::TempFolder home, sim, demoFolder;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    demo::DemoTables demo;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<DesignWindows> windows;

    // Writes the installation, loads the demo tables and the main window, and hands it the
    // tables. False with the reason when a step fails.
    bool Start(std::string* error) {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        const std::filesystem::path repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
        if (!testing::WriteTestInstallation(home.path(), sim.path(), registry, error) ||
            !demo::LoadDemoTables(repo, demoFolder.path(), demo, error))
            return false;
        SetMessageService(&messages);  // loading the tables answered its own boxes
        main = std::make_unique<Main>(home.str());
        if (!main->FormLoad()) {
            *error = "the main window did not load";
            return false;
        }
        windows = InstallDesignWindows(*main, nullptr);
        main->State().Scenery = demo.Scenery;
        main->State().World = demo.World;
        return true;
    }
    // The table index of an airport, 0 when the demo world has none of that ident.
    int32_t AirportIndex(const std::string& icao) const {
        const Table1<AirportRecord>& t = main->State().Scenery.AirportTable;
        for (int32_t i = 1; i <= t.UpperBound(); ++i)
            if (t[i].Icao == icao) return i;
        return 0;
    }
};

}  // namespace vp
