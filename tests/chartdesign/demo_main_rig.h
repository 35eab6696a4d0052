// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a test installation holding the demo world's scenery and airways, loaded
// through Scenery > Load Area, with the design windows installed on it: the set-up of the window
// tests that design on real data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "chartdesign/enroute_default.h"
#include "chartdesign/map_pick_hook.h"
#include "chartdesign/ui/design_windows.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {

struct DemoMainRig {
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    MapPickHook pick;
    std::unique_ptr<DesignWindows> windows;

    // Writes the demo installation, loads the main window with the design windows and loads
    // the area "Demo World" through Scenery > Load Area, as a pilot does. False with the reason
    // when a step fails.
    bool Start(std::string* error) {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        const std::filesystem::path repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
        if (!demo::WriteDemoInstallation(repo, home.path(), sim.path(), registry, error))
            return false;
        main = std::make_unique<Main>(home.str());
        if (!main->FormLoad()) {
            *error = "the main window did not load";
            return false;
        }
        // The map's pop-up finds objects through the chart design's pick, as in the program.
        pick = MakeMapPickHook(main->State(), main->Map()->Canvas());
        main->Mouse().SetObjectPicker(pick.Picker);
        windows = InstallDesignWindows(*main, pick.Picked);
        if (!demo::LoadDemoAreaFromTheMenu(*main)) {
            *error = "Load Area did not load the demo area";
            return false;
        }
        return true;
    }
    // Fits the map to two airports, as a new en-route chart between them wants; false when the
    // demo world lacks one of them.
    bool ShowAirportPair(const std::string& a, const std::string& b) {
        const int32_t first = AirportIndex(a), second = AirportIndex(b);
        if (first < 1 || second < 1 || !main->Map()) return false;
        MainState& s = main->State();
        ViewRect box;
        AirportPairMapBox(box, s.Scenery.AirportTable[first], s.Scenery.AirportTable[second]);
        FitViewToRect(s.View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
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
