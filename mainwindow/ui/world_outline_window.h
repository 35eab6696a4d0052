// SPDX-License-Identifier: GPL-3.0-or-later
// The developer's outline converter window F_Extras: Maps > Load ... reads World.txt, Maps >
// Save ... writes World.Map, both from the home folder; each appends a line to its report.
#pragma once

#include <QDialog>
#include <filesystem>

#include "mainwindow/developer/world_outline.h"

class QAction;
class QListWidget;

namespace vp {

class FExtras : public QDialog {
    Q_OBJECT
  public:
    FExtras(std::filesystem::path homeFolder, QWidget* parent = nullptr);

    void MenuMapsLoad_Click();
    void MenuMapsSave_Click();

    QListWidget* Report() const { return report_; }
    const WorldOutline& Outline() const { return outline_; }

  private:
    void ShowReport();

    std::filesystem::path home_;
    WorldOutline outline_;
    QListWidget* report_ = nullptr;
};

}  // namespace vp
