// SPDX-License-Identifier: GPL-3.0-or-later
// The folder pickers of the scenery windows: a drive-and-folder box above a folder tree, kept
// in step with each other. The box lists the file system's roots and shows the folder being
// browsed; the tree is rooted at that folder's root with the folder selected and in sight. The
// current folder of the program never changes.
#pragma once

#include <QPersistentModelIndex>
#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace vp {

// A window's answer to the folder the pilot chose in one of its pickers.
using FolderAnswer = std::function<void(const std::string&)>;

class FolderPicker : public QWidget {
  public:
    // guard: the window's re-entry guard, shared by its pickers; changed: the window's answer,
    // called with the chosen folder after a change of either control. Both live in the window
    // that owns the picker (the answers in its seam struct, where its hook list names them).
    FolderPicker(int& guard, const FolderAnswer& changed, QWidget* parent = nullptr);

    QComboBox* Drive;  // CXPL_Combo
    QTreeView* Tree;   // CXPL_Tree

    // Box and tree on the folder, a program path ("…\sim\Scenery\") or a native one: the box
    // shows it in this system's form, the tree is rooted at its root, selects it and scrolls
    // to it (again as the tree's folders load and when the picker is shown).
    void SetFolder(const std::string& folder);
    // The folder selected in the tree ("" when none).
    std::string Folder() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The box shows the path: one of the roots, or the one entry that holds a folder.
    void ShowInBox(const QString& path);
    // Keeps the selected folder in sight while the tree is being filled: centres it, or only
    // brings it back when it is out of sight (after a change of rows, which the hold keeps in
    // place).
    enum class Centring { Always, WhenOutOfSight };
    void KeepInSight(Centring centring = Centring::Always);
    // Before the model changes rows: notes where the tree shows the pilot's folder; after it,
    // scrolls the tree so that the folder is shown there again.
    void HoldCurrentRow();
    void PutBackCurrentRow();

    QFileSystemModel* model_;
    int& guard_;
    const FolderAnswer& changed_;
    QString inSight_;             // the folder set last, until the user picks another one
    QPersistentModelIndex held_;  // the pilot's folder while the model changes rows
    int heldTop_ = 0;             // its top in the tree's viewport before the change
    friend void SyncFolderFromDrive(std::string& path, FolderPicker& picker);
    friend void SyncDriveFromFolder(std::string& path, FolderPicker& picker);
};

// A change of the drive box: the tree is rooted at the box's root and selects the box's folder;
// path is that folder, or "" after the "Error: " message with the system's error text when it
// cannot be read.
void SyncFolderFromDrive(std::string& path, FolderPicker& picker);
// A change in the tree: the box shows the selected folder; path is it, or "" when it cannot be
// read, and the same message follows once the tree's change is done.
void SyncDriveFromFolder(std::string& path, FolderPicker& picker);

}  // namespace vp
