// SPDX-License-Identifier: GPL-3.0-or-later
// The quick finder window "BGL Quick Finder": pick scenery files by hand, search folders for
// the files whose coverage meets the band drawn on the map, and view the chosen files' boxes
// on the map. Modeless; it cannot be closed while a search runs.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/hook_list.h"
#include "scenery/areas/quick_finder.h"
#include "scenery/areas/scenery_map_host.h"
#include "scenery/ui/folder_picker.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vp {

// The quick finder's seams: the search's events and the answers of its two folder pickers.
struct QuickFinderSeams {
    FinderSearchEvents Search;
    FolderAnswer SelectFolderChanged;  // the file list shows the folder
    FolderAnswer FindFolderChanged;    // the tree keeps the focus
};

template <HooksOf<QuickFinderSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    ForEachHook(s.Search, visit);
    visit("CXPL_Sel FolderChanged", s.SelectFolderChanged);
    visit("CXPL_Find FolderChanged", s.FindFolderChanged);
}
VP_SEAMS_LISTED(QuickFinderSeams, 5, 0, 0);

class FShowBGLCoverage : public QWidget {
  public:
    FShowBGLCoverage(QuickFinderShared& shared, SceneryMapHost& host, std::string sceneryFolder,
                     std::string bglFilePattern, QWidget* parent = nullptr);

    QTabWidget* TAB_Mode;
    FolderPicker* CXPL_Sel;
    QListWidget* File1;
    QPushButton* C_Add;
    FolderPicker* CXPL_Find;
    QPushButton* C_AddDir;
    QPushButton* C_RemoveDir;
    QListWidget* L_SearchDir;
    QPushButton* C_GetBounds;
    std::array<QLineEdit*, 4> T_Border{};
    QPushButton* C_Search;
    QPushButton* C_CancelSearch;
    QListWidget* L_Sel;
    QPushButton* C_Remove;
    std::array<QPushButton*, 3> C_Exit{};

    QuickFinder& Finder() { return finder_; }
    // The folder File1 lists.
    const std::string& FileListFolder() const { return fileFolder_; }
    void ShowSelectFolder(const std::string& folder);
    // The boxes the map's repaint draws now.
    std::vector<CoverageRecord> SelectedCoverage() const;

    void C_Add_Click();
    void C_AddDir_Click();
    void C_RemoveDir_Click();
    void C_GetBounds_Click();
    void C_Search_Click();
    void C_CancelSearch_Click();
    void C_Remove_Click();
    void L_Sel_Click();

    // The search's events and the folder pickers' answers, by name (the check of the wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void AddListed(const std::vector<int32_t>& indices);
    void SetSearchButtons();

    QuickFinder finder_;
    QuickFinderSeams seams_;
    SceneryMapHost& host_;
    std::string pattern_;
    std::string fileFolder_;
    int pickerGuard_ = 0;
};

}  // namespace vp
