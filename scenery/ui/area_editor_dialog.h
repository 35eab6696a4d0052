// SPDX-License-Identifier: GPL-3.0-or-later
// The area editor window "Select *.BGL Files": browse folders, add and remove scenery files,
// name the area and choose its simulator type. Modal; Finish stores the area, Cancel, Esc and
// the close box leave it as it was.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "platform/hook_list.h"
#include "scenery/areas/area_editor.h"
#include "scenery/ui/folder_picker.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vp {

class StoredTextNote;

// The area editor's seam: the answer of its folder picker (the file list shows the folder).
struct AreaEditorSeams {
    FolderAnswer FolderChanged;
};

template <HooksOf<AreaEditorSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    visit("CXPL FolderChanged", s.FolderChanged);
}
VP_SEAMS_LISTED(AreaEditorSeams, 1, 0, 0);

class SelBglForm : public QDialog {
  public:
    SelBglForm(const std::filesystem::path& home, AreaState& areas, AreaEditorSettings settings,
               const QuickFinderShared* finder, int32_t editedAreaIndex, QWidget* parent = nullptr);

    FolderPicker* CXPL;  // CXPL_Combo and CXPL_Tree
    // The folder picker's answer, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }
    QListWidget* File1;
    QLineEdit* TPattern;
    QPushButton* C_AddRec;
    QPushButton* C_AddDir;
    QPushButton* C_Add;
    QLineEdit* T_AreaName;
    QLineEdit* T_Size;
    QPlainTextEdit* T_Descr;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 5> OPT_SimType{};  // indices 2, 3 and 4
    QListWidget* L_SelBgl;
    QLineEdit* T_Dir;
    QPushButton* C_AddFromCoverage;
    QPushButton* C_Delete;
    QPushButton* C_DeleteAll;
    QPushButton* C_Finish;
    StoredTextNote* L_Unstorable;
    QPushButton* C_Cancel;

    const AreaEditor& Editor() const { return editor_; }
    // The folder the file list shows.
    const std::string& FileListFolder() const { return fileFolder_; }
    void ShowFolder(const std::string& folder);

    void C_Add_Click();
    void C_AddDir_Click();
    void C_AddRec_Click();
    void C_AddFromCoverage_Click();
    void C_Delete_Click();
    void C_DeleteAll_Click();
    void C_Finish_Click();
    void C_Cancel_Click();
    void L_SelBgl_Click();

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The area opened for editing shown: its first file's folder, its simulator type.
    void OpenedArea(int32_t editedAreaIndex);
    // Sized before the pilot can act in it: for the texts it shows as it opens.
    void SizeAsItOpens();
    // Widens the window where the screen has room, so that the Directory box shows the longest of
    // the folders whole.
    void WidenDirectoryFor(const std::set<std::string>& folders);
    void SetSelectedList();
    void AfterListChange();
    void SetButtons();
    void FillFileList();

    AreaEditor editor_;
    AreaEditorSeams seams_;
    int pickerGuard_ = 0;
    std::string fileFolder_;
    bool ended_ = false;
};

}  // namespace vp
