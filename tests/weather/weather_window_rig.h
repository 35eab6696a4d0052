// SPDX-License-Identifier: GPL-3.0-or-later
// A test installation with Flight Simulator 2000 weather: stations 0 EDDF, 1 LOWW (Wien),
// 2 LSZH; "Today.WX" holds a global report and one for Wien (1008 hPa, 240 degrees at 12 kt),
// "Older.WX" one report for Zurich.
#pragma once

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_install.h"

namespace vp::testing {

class WeatherWindowRig : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
        fixtures::WriteStationFiles(sim.path(), {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                                 {"LOWW", "Wien", 48.11f, 16.57f, 183},
                                                 {"LSZH", "Zurich", 47.46f, 8.55f, 432}});
        fixtures::HandReport wien;
        wien.StationIndex = 1;
        wien.Winds = {{0, 12, 0, 240}};
        wien.Qnh = 1008;
        fixtures::HandReport global = wien;
        global.StationIndex = -1;
        global.Qnh = 1013;
        fixtures::WritePilotsFile(sim.path(), "Today.WX", fixtures::WxBytes({wien, global}), 2000);
        fixtures::HandReport zurich = wien;
        zurich.StationIndex = 2;
        fixtures::WritePilotsFile(sim.path(), "Older.WX", fixtures::WxBytes({zurich}), 1000);
    }
    void TearDown() override { ClearProgramEndRequest(); }

    TempFolder home;
    TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    CurrentFolderGuard folderGuard;
};

}  // namespace vp::testing
