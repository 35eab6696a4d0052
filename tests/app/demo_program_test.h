// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of a test that runs the whole program: a home and a simulator folder, a registry in
// memory, scripted messages and the current folder kept; each test writes its installation and
// makes the main window and its wiring. Every window the test left open is hidden at the end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "app/program_wiring.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

class DemoProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApplication();
        ClearProgramEndRequest();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->hide();
        wiring.reset();
        main.reset();
        ClearProgramEndRequest();
    }

    // The program as it starts on the installation written: wired, loaded, the demo area
    // loaded from the menu and Switzerland and Bavaria in view.
    void StartOnTheDemoArea() {
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(main->FormLoad());
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }

    TempFolder home, sim;
    ScopedMemoryRegistry registry;
    CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<ProgramWiring> wiring;
};

}  // namespace vp::testing
