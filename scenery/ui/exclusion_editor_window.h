// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusion list "Edit Exclude Areas" and the new-exclusion dialog "Select Area to add
// Excude File". The list is modeless and shows the rectangles on the map; the dialog is modal.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/hook_list.h"
#include "scenery/areas/exclusion_editor.h"
#include "scenery/areas/scenery_map_host.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace vp {

class FExclAdd : public QDialog {
  public:
    FExclAdd(SceneryMapHost& host, const AreaState& areas, const ExclusionRecord& pending,
             QWidget* parent = nullptr);

    QListWidget* L_Area;
    QLabel* LAB_PosLU;
    QLabel* LAB_PosRB;
    QLabel* LAB_SelArea;
    QLabel* LAB_PathName;
    std::array<QCheckBox*, 4> CHK_ExclType{};
    QPushButton* C_OK;
    QPushButton* C_Cancel;

    int16_t ExclusionKinds() const { return kinds_; }
    const ExclusionTarget& Target() const { return target_; }

    void L_Area_Click();
    void C_OK_Click();

  private:
    SceneryMapHost& host_;
    const AreaState& areas_;
    ExclusionRecord pending_;
    ExclusionTarget target_;
    int16_t kinds_ = 15;
};

// What the program lends the exclusion editor.
struct ExclusionEditorSeams {
    // The dialog Add shows; tests answer it.
    std::function<void(FExclAdd&)> RunAddDialog;
};

template <HooksOf<ExclusionEditorSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("RunAddDialog", s.RunAddDialog);
}
VP_HOOKS_LISTED(ExclusionEditorSeams, 1);

class FExclEdit : public QWidget {
  public:
    FExclEdit(SceneryMapHost& host, const AreaState& areas, const SceneryTables& tables,
              QWidget* parent = nullptr);

    QTreeWidget* LV_Excl;
    QPushButton* C_Add;
    QPushButton* C_Del;
    QPushButton* C_Center;
    QPushButton* C_Size;
    QPushButton* C_Exit;

    void FillExclusionList();
    void LV_Excl_ItemClick();
    void LV_Excl_ColumnClick(int column);
    void C_Add_Click();
    void C_Del_Click();
    void C_Center_Click();
    void C_Size_Click();
    ExclusionEditorSeams seams;
    // The Add dialog's runner, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams, visit);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const ExclusionRecord* Chosen() const;
    void SetChoiceButtons(bool on);

    SceneryMapHost& host_;
    const AreaState& areas_;
    const SceneryTables& tables_;
    ExclusionSort sort_;
    int32_t selected_ = 0;
    bool closed_ = false;
};

}  // namespace vp
