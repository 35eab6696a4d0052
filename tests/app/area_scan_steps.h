// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a pilot who loads or adds a scenery area from the Scenery menu: the chooser takes
// the area by name in the mode it offers, a scan's options are ticked and started, and the save
// dialog's captions are read before its Save.
#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/ui/main_window.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

// What the pilot saw of one load.
struct AreaScanSeen {
    int scans = 0;                      // scan options dialogs started
    std::vector<QString> saveCaptions;  // of the save dialog, by save category

    // The count a save-dialog caption starts with ("2 Rivers, (appr. 1 KB)"); -1 without one.
    int CountSaved(int category) const {
        if (category < 0 || static_cast<size_t>(category) >= saveCaptions.size()) return -1;
        return saveCaptions[static_cast<size_t>(category)].section(QLatin1Char(' '), 0, 0).toInt();
    }
};

// The box ticked or not, by a click when it differs.
inline void Tick(QCheckBox* box, bool on) {
    if (box->isChecked() != on) box->click();
}

// Scenery > Load Area ("MnuSceneryLoadArea") or Add Area ("MnuSceneryAddArea") of the area of
// that name; a scan's options set by tick (none: as offered) and started; the save dialog's
// captions kept and its Save clicked.
inline AreaScanSeen LoadAreaFromTheScenery(
    Main& main, const char* menu, const std::string& name,
    const std::function<void(ScanOptionsDialog&)>& tick = {}) {
    AreaScanSeen seen;
    const bool adding = std::strcmp(menu, "MnuSceneryAddArea") == 0;
    ModalWindowScript script;
    script.onWindow = [&](QWidget& modal) {
        if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
            const auto found = chooser->L_Area->findItems(FromCp1252(name), Qt::MatchExactly);
            if (found.size() != 1) return chooser->CB_Exit->click();
            chooser->L_Area->setCurrentItem(found[0]);
            (adding ? chooser->CB_Add : chooser->CB_Load)->click();
        } else if (auto* options = dynamic_cast<ScanOptionsDialog*>(&modal)) {
            ++seen.scans;
            if (tick) tick(*options);
            options->C_Start_Click();
        } else if (auto* save = dynamic_cast<SaveScanDialog*>(&modal)) {
            for (QCheckBox* box : save->CHK_Save) seen.saveCaptions.push_back(box->text());
            save->C_Save_Click();
        }
    };
    script.Start();
    main.RunMenuItem(menu);
    script.Stop();
    return seen;
}

// One modal window of a Scenery > Load Area that the scan is not to be saved from: the chooser
// takes the area of that name (Exit when it lists none), the scan's options start it, and the
// save dialog is answered Don't Save (so the next load scans again) and counted.
inline void LoadAreaWithoutSaving(QWidget& modal, const QString& name, int& saveDialogs) {
    if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
        const auto found = chooser->L_Area->findItems(name, Qt::MatchExactly);
        if (found.size() != 1) return chooser->CB_Exit->click();
        chooser->L_Area->setCurrentItem(found[0]);
        QTest::mouseClick(chooser->CB_Load, Qt::LeftButton);
    } else if (auto* options = qobject_cast<ScanOptionsDialog*>(&modal)) {
        options->C_Start_Click();
    } else if (auto* save = qobject_cast<SaveScanDialog*>(&modal)) {
        ++saveDialogs;
        save->C_DontSave_Click();
    }
}

}  // namespace vp::testing
