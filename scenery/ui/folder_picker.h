// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers of the scenery windows: a box of the file system's roots above a folder
// tree, kept in step with each other. The current folder of the program never changes.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace vp {

class FolderPicker : public QWidget {
  public:
    // guard: the window's re-entry guard, shared by its pickers.
    FolderPicker(int& guard, QWidget* parent = nullptr);

    QComboBox* Drive;  // CXPL_Combo
    QTreeView* Tree;   // CXPL_Tree

    // The drive box set to the path's own root, the tree rooted there and on the path.
    void SetFolder(const std::string& folder);
    // The folder selected in the tree ("" when none).
    std::string Folder() const;

    // Called with the chosen folder after a change of either control.
    std::function<void(const std::string&)> FolderChanged;

  private:
    QFileSystemModel* model_;
    int& guard_;
    friend void SyncFolderFromDrive(std::string& path, FolderPicker& picker);
    friend void SyncDriveFromFolder(std::string& path, FolderPicker& picker);
};

// A change of the drive box: the tree is rooted at the chosen root and shows it; path is it, or
// "" after the "Error: " message when the root cannot be read.
void SyncFolderFromDrive(std::string& path, FolderPicker& picker);
// A change in the tree: the drive box shows the folder's root; path is the folder.
void SyncDriveFromFolder(std::string& path, FolderPicker& picker);

}  // namespace vp
