// The main window Main: its load runs the program's start, closing it writes the settings.
// It owns the core's start values (CoreState) and the scenery tables for the whole run.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <string>

#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "core/start/start_up.h"

namespace vp {

class Main : public QMainWindow {
    Q_OBJECT
  public:
    // commandLine: the whole command-line text (the home folder).
    explicit Main(std::string commandLine, QWidget* parent = nullptr);

    // Form_Load: the start sequence. Returns false when the program is ending (fatal start
    // condition); the window then stays hidden and nothing is written at close.
    bool FormLoad();

    CoreState& Core() { return core_; }
    const CoreState& Core() const { return core_; }
    SceneryTables& Scenery() { return scenery_; }
    // P_Map: the map pane.
    QWidget* MapPane() const { return pMap_; }
    // The caption: "Vantorplanner" followed by the loaded areas' part.
    void UpdateCaption();

  protected:
    void closeEvent(QCloseEvent* event) override;

    // The core start's steps that belong to the main window and its neighbours.
    virtual StartUpHooks MakeStartUpHooks();
    // Form_QueryUnload: true when the shutdown may go on; stores the window's placement.
    virtual bool QueryUnload();
    // Form_Unload: writes the settings and returns to the home folder.
    virtual void Unload();

  private:
    void RestorePlacement();

    std::string commandLine_;
    CoreState core_;
    SceneryTables scenery_;
    QWidget* pMap_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace vp
