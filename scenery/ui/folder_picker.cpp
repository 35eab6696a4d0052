// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/message_service.h"

namespace vp {
namespace {

// Re-entry guard: a change made by one sync does not start the other.
class GuardScope {
  public:
    explicit GuardScope(int& guard) : guard_(guard), entered_(guard == 0) {
        if (entered_) ++guard_;
    }
    ~GuardScope() {
        if (entered_) --guard_;
    }
    bool Entered() const { return entered_; }

  private:
    int& guard_;
    bool entered_;
};

QString RootOf(const std::string& folder) {
    const std::filesystem::path p(folder);
    const auto root = p.root_path();
    return QString::fromStdString(root.empty() ? p.string() : root.string());
}

}  // namespace

FolderPicker::FolderPicker(int& guard, QWidget* parent) : QWidget(parent), guard_(guard) {
    Drive = new QComboBox(this);
    for (const QFileInfo& root : QDir::drives()) Drive->addItem(root.absoluteFilePath());
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setRootPath(QString());
    Tree = new QTreeView(this);
    Tree->setModel(model_);
    Tree->setHeaderHidden(true);
    for (int c = 1; c < model_->columnCount(); ++c) Tree->hideColumn(c);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Drive);
    layout->addWidget(Tree, 1);

    connect(Drive, &QComboBox::currentTextChanged, this, [this] {
        std::string path;
        SyncFolderFromDrive(path, *this);
    });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        std::string path;
        SyncDriveFromFolder(path, *this);
    });
}

void FolderPicker::SetFolder(const std::string& folder) {
    GuardScope scope(guard_);
    const QString root = RootOf(folder);
    if (Drive->findText(root) < 0) Drive->addItem(root);
    Drive->setCurrentText(root);
    Tree->setRootIndex(model_->index(root));
    const QModelIndex index = model_->index(QString::fromStdString(folder));
    Tree->setCurrentIndex(index);
    Tree->scrollTo(index);
}

std::string FolderPicker::Folder() const {
    const QModelIndex index = Tree->currentIndex();
    if (!index.isValid()) return "";
    return QDir::toNativeSeparators(model_->filePath(index)).toStdString();
}

void SyncFolderFromDrive(std::string& path, FolderPicker& picker) {
    GuardScope scope(picker.guard_);
    if (!scope.Entered()) return;
    const QString root = picker.Drive->currentText();
    if (!QDir(root).exists()) {
        ShowMessage("Error: " + root.toStdString() + " cannot be read.", MsgButtons::Ok,
                    MsgIcon::Warning);
        path.clear();
        return;
    }
    picker.Tree->setRootIndex(picker.model_->index(root));
    picker.Tree->setCurrentIndex(picker.model_->index(root));
    path = root.toStdString();
    if (picker.FolderChanged) picker.FolderChanged(path);
}

void SyncDriveFromFolder(std::string& path, FolderPicker& picker) {
    GuardScope scope(picker.guard_);
    if (!scope.Entered()) return;
    path = picker.Folder();
    if (path.empty()) return;
    const QString root = RootOf(path);
    if (picker.Drive->findText(root) < 0) picker.Drive->addItem(root);
    picker.Drive->setCurrentText(root);
    if (picker.FolderChanged) picker.FolderChanged(path);
}

}  // namespace vp
