// SPDX-License-Identifier: GPL-3.0-or-later
// ShowDetails, the aeronautical information list: what the map shows, one line per object,
// with Center, Details, Refresh and Finish. It stays on top; while it is open the File menu
// and the area commands are disabled (through its flag in the menu conditions).
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "mainwindow/map/aero_info_list.h"

class QPushButton;
class QTreeView;

namespace vp {

class AeroInfoModel;
class DetailWindow;
class Main;

class AeroInfoWindow : public QWidget {
    Q_OBJECT
  public:
    AeroInfoWindow(Main& main, DetailWindow& details, QWidget* parent = nullptr);

    // Opens it (placed at the right screen edge, or by the map pane while Main is hidden) and
    // fills it, or brings the open one to the front as it is.
    void Open();
    // RefreshAeroInfoList: filled anew, the key's item selected again when still listed.
    void Refresh(const std::string& key);
    // The key of the selected item, empty when none.
    std::string SelectedKey() const;
    int32_t SelectedId() const { return ObjectIdOfKey(SelectedKey()); }
    void Select(const std::string& key);
    void SortByColumn(int column);

    // The fill's clock and question (the tests script them).
    AeroInfoFillHooks& FillHooks() { return hooks_; }
    // The seconds (any origin) the fill's clock reads; a slow fill is asked about after 15 s.
    void SetClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

    QTreeView* List() const { return list_; }
    AeroInfoModel& Model() const { return *model_; }
    QPushButton* CenterButton() const { return center_; }
    QPushButton* DetailsButton() const { return details_; }
    QPushButton* RefreshButton() const { return refresh_; }
    QPushButton* FinishButton() const { return finish_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Sized for what it lists in its font: its columns, the widest entry listed and twenty
    // rows, inside the screen's available area.
    void FitToRows();
    void UpdateButtons();
    void DetailsClicked();

    Main& main_;
    DetailWindow& detailWindow_;
    AeroInfoModel* model_;
    QTreeView* list_;
    QPushButton* center_;
    QPushButton* details_;
    QPushButton* refresh_;
    QPushButton* finish_;
    AeroInfoFillHooks hooks_;
    std::function<double()> clock_;
};

// Creates the list and the detail window for the main window and registers them: the menu
// target "MnuExtrasShow" and the detail window opener.
void InstallAeroInfoWindows(Main& main);

}  // namespace vp
