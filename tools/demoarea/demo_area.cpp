// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoarea/demo_area.h"

#include <QListWidget>
#include <QPushButton>

#include "mainwindow/ui/main_window.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tools/demo/demo_install.h"
#include "tools/demoarea/built_demo_files.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::demo {

bool WriteDemoInstallation(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                           const std::filesystem::path& sim, RegistryStore& registry,
                           std::string* error, testing::TestSimulator simulator) {
    // The first failing step ends the installation and leaves its reason in *error; what earlier
    // steps wrote stays on disk.
    if (!testing::WriteTestInstallation(home, sim, registry, error, simulator) ||
        !WriteDemoPlannerFolders(sim, registry, error))
        return false;
    // The demo's world data replaces the small test world; its scenery folder, current, is kept
    // by the scenery build, which registers the area.
    return CopyBuiltDemoFiles(repoRoot, home, sim, error) &&
           BuildDemoScenery(repoRoot, home, sim, error);
}

bool LoadDemoAreaFromTheMenu(Main& main) {
    return LoadAreaFromTheMenu(main, kDemoAreaName);
}

bool LoadAreaFromTheMenu(Main& main, const std::string& name) {
    testing::ModalWindowScript script;
    // Answers the windows by their type and not by a count, so it does not matter how often or in
    // which order they appear. The script is started before the menu item runs, because the
    // windows open during that call and have to be answered from within it.
    script.onWindow = [&name](QWidget& modal) {
        if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
            const auto found = chooser->L_Area->findItems(FromCp1252(name), Qt::MatchExactly);
            // With no entry of that name, or several, the chooser is left through Exit, so no
            // wrong area gets loaded.
            if (found.size() != 1) return chooser->CB_Exit->click();
            chooser->L_Area->setCurrentItem(found[0]);
            chooser->CB_Load->click();
        } else if (auto* options = dynamic_cast<ScanOptionsDialog*>(&modal)) {
            options->C_Start_Click();
        } else if (auto* save = dynamic_cast<SaveScanDialog*>(&modal)) {
            save->C_Save_Click();
        }
    };
    script.Start();
    main.RunMenuItem("MnuSceneryLoadArea");
    script.Stop();
    return main.State().Areas.LoadedAreas.Count() > 0;
}

int32_t CentreMapOnAirport(Main& main, const std::string& icao) {
    MainState& s = main.State();
    // The search starts at index 1, which leaves 0 free to mean that no airport was found.
    for (int32_t i = 1; i <= s.Scenery.AirportTable.UpperBound(); ++i) {
        const AirportRecord& a = s.Scenery.AirportTable[static_cast<size_t>(i)];
        if (a.Icao != icao) continue;
        // Both coordinates are set before ApplyMapView is called, so the view moves once, to the
        // complete new centre. The first matching airport wins; later ones with the same code are
        // not looked at.
        s.View.MapCentreLon = static_cast<float>(a.Lon);
        s.View.MapCentreLat = static_cast<float>(a.Lat);
        main.ApplyMapView();
        return i;
    }
    return 0;
}

}  // namespace vp::demo
