// SPDX-License-Identifier: GPL-3.0-or-later
// The ground-surface editor window "Edit Ground Surfaces": the flat surfaces in view by
// perimeter class, the chosen one highlighted on the map, Hide/Show, Center, Scale && Center.
// Modeless; Exit keeps the changes, Cancel and the close box undo them.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>

#include "scenery/areas/scenery_map_host.h"
#include "scenery/areas/surface_editor.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace vp {

class FSrfcEdit : public QWidget {
  public:
    FSrfcEdit(SceneryMapHost& host, const std::filesystem::path& home, AreaState& areas,
              SceneryTables& tables, ScanState& scan, SaveScanFlags& keepFlags,
              QWidget* parent = nullptr);

    std::array<QRadioButton*, 4> O_Len{};
    QListWidget* L_Srfc;
    QPushButton* C_Exit;
    QPushButton* C_HideShow;
    QPushButton* C_Cancel;
    QPushButton* C_Refresh;
    QPushButton* C_ScaleCenter;
    QPushButton* C_Center;

    int32_t EditedSurfaceIndex() const { return edited_; }

    void FillSurfaceList();
    void L_Srfc_Click();
    void C_HideShow_Click();
    void C_Center_Click();
    void C_ScaleCenter_Click();
    void C_Exit_Click();
    void C_Cancel_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int SelectedClass() const;
    void SetEdited(int32_t index);
    const SurfaceRecord* Current() const;

    SceneryMapHost& host_;
    SceneryTables& tables_;
    SurfaceEditor editor_;
    int32_t edited_ = 0;
    bool closed_ = false;
};

}  // namespace vp
