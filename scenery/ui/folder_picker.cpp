// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/whole_rows_holder.h"

namespace vp {
namespace {

// Marks the box's entry that holds a folder rather than a root.
constexpr int kFolderEntryRole = Qt::UserRole + 1;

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

QString RootOf(const QString& folder) {
    const std::filesystem::path p(folder.toStdString());
    const auto root = p.root_path();
    return root.empty() ? folder : QString::fromStdString(root.string());
}

// The folder as this system names it, without a trailing separator (a root keeps its own).
QString NativeFolder(const std::string& folder) {
    const QString native = QString::fromStdString(NativePath(folder).string());
    return QDir::cleanPath(native);
}

// "" when the folder can be read, else the system's text of why not.
std::string FolderError(const QString& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.toStdString(), ec);
    return ec ? ec.message() : std::string();
}

void ShowFolderError(const std::string& reason) {
    ShowMessage("Error: " + reason, MsgButtons::Ok, MsgIcon::Warning);
}

// A folder tree that a click does not scroll: the view would bring a partly shown row fully into
// sight half a second after the click (once it is no double click), moving the rows under the
// pointer before the next click. The keys still scroll to the row they move to.
class StillTree : public QTreeView {
  public:
    using QTreeView::QTreeView;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        QTreeView::mousePressEvent(event);
        setAutoScroll(autoScroll);
    }
};

}  // namespace

FolderPicker::FolderPicker(int& guard, const FolderAnswer& changed, QWidget* parent)
    : QWidget(parent), guard_(guard), changed_(changed) {
    Drive = new QComboBox(this);
    for (const QFileInfo& root : QDir::drives()) Drive->addItem(root.absoluteFilePath());
    Drive->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Drive->setMinimumContentsLength(12);
    // Read-only text, so that a long folder can show its end, where the names that tell
    // folders apart are; the choice is made in the list.
    Drive->setEditable(true);
    Drive->setInsertPolicy(QComboBox::NoInsert);
    Drive->lineEdit()->setReadOnly(true);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setRootPath(QString());
    // Rows that come, go or are sorted above the chosen folder while the model reads the file
    // system would move it from under the pointer: it is held where it is shown. Connected
    // before the tree's own handlers, so that its place is read before the tree lays out anew.
    auto hold = [this] { HoldCurrentRow(); };
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, hold);
    Tree = new StillTree(this);
    Tree->setModel(model_);
    Tree->setHeaderHidden(true);
    for (int c = 1; c < model_->columnCount(); ++c) Tree->hideColumn(c);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Drive);
    // The tree shows whole rows, none cut at its foot.
    layout->addWidget(HoldWithWholeRows(Tree), 1);

    connect(Drive, &QComboBox::currentTextChanged, this, [this] {
        std::string path;
        SyncFolderFromDrive(path, *this);
    });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        std::string path;
        SyncDriveFromFolder(path, *this);
    });
    // The tree's folders arrive one by one, and the model sorts them later: each step may move
    // the selected one out of sight. The held row is put back at once, connected after the
    // tree's own handlers, so that no turn of the event loop (no paint, no click) sees it
    // moved: other programs add and remove folders beside the chosen one all the time. A folder
    // set that the held row could not keep in sight (the tree could scroll no further) is
    // centred again once the view has laid itself out; one in sight stays where it is.
    auto now = [this] {
        PutBackCurrentRow();
        QTimer::singleShot(0, this, [this] { KeepInSight(Centring::WhenOutOfSight); });
    };
    connect(model_, &QFileSystemModel::directoryLoaded, this, now);
    connect(model_, &QAbstractItemModel::rowsInserted, this, now);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, now);
    connect(model_, &QAbstractItemModel::layoutChanged, this, now);
    // Once the pilot scrolls or clicks in the tree, it is theirs.
    Tree->viewport()->installEventFilter(this);
    Tree->verticalScrollBar()->installEventFilter(this);
}

void FolderPicker::ShowInBox(const QString& path) {
    int i = Drive->findText(path);
    if (i < 0) {
        const int old = Drive->findData(true, kFolderEntryRole);
        if (old >= 0) Drive->removeItem(old);
        Drive->addItem(path);
        i = Drive->count() - 1;
        Drive->setItemData(i, true, kFolderEntryRole);
        Drive->setItemData(i, path, Qt::ToolTipRole);
    }
    Drive->setCurrentIndex(i);
    Drive->lineEdit()->setCursorPosition(static_cast<int>(path.size()));
}

void FolderPicker::SetFolder(const std::string& folder) {
    GuardScope scope(guard_);
    const QString native = NativeFolder(folder);
    ShowInBox(native);
    Tree->setRootIndex(model_->index(RootOf(native)));
    const QModelIndex index = model_->index(native);
    Tree->setCurrentIndex(index);
    inSight_ = native;
    KeepInSight();
}

void FolderPicker::KeepInSight(Centring centring) {
    if (inSight_.isEmpty()) return;
    const QModelIndex index = model_->index(inSight_);
    if (!index.isValid()) return;
    if (Tree->currentIndex() != index) {
        // The user went elsewhere: the tree is theirs now.
        inSight_.clear();
        return;
    }
    if (centring == Centring::WhenOutOfSight &&
        Tree->viewport()->rect().contains(Tree->visualRect(index)))
        return;
    Tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FolderPicker::HoldCurrentRow() {
    // Also the folder set, which the picker centres: centring it only on the next turn of the
    // event loop would show it moved meanwhile. One hold at a time, taken before the first of
    // the changes that the tree lays out together.
    if (held_.isValid() || !Tree->isVisible()) return;
    const QModelIndex current = Tree->currentIndex();
    if (!current.isValid()) return;
    held_ = current;
    heldTop_ = Tree->visualRect(current).top();
}

void FolderPicker::PutBackCurrentRow() {
    if (!held_.isValid()) return;
    const QModelIndex row = held_;
    held_ = QPersistentModelIndex();
    if (Tree->currentIndex() != row) return;
    // The tree scrolls by whole rows, all of one height.
    const QRect now = Tree->visualRect(row);
    if (now.height() <= 0) return;
    const int rows = static_cast<int>(std::lround(double(now.top() - heldTop_) / now.height()));
    QScrollBar* bar = Tree->verticalScrollBar();
    bar->setValue(bar->value() + rows);
}

bool FolderPicker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
            inSight_.clear();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void FolderPicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepInSight();
}

std::string FolderPicker::Folder() const {
    const QModelIndex index = Tree->currentIndex();
    if (!index.isValid()) return "";
    return QDir::toNativeSeparators(model_->filePath(index)).toStdString();
}

void SyncFolderFromDrive(std::string& path, FolderPicker& picker) {
    GuardScope scope(picker.guard_);
    if (!scope.Entered()) return;
    BusyScope busy;
    const QString folder = picker.Drive->currentText();
    const std::string error = FolderError(folder);
    if (!error.empty()) {
        ShowFolderError(error);
        path.clear();
        return;
    }
    picker.Tree->setRootIndex(picker.model_->index(RootOf(folder)));
    picker.Tree->setCurrentIndex(picker.model_->index(folder));
    picker.inSight_ = folder;
    picker.KeepInSight();
    path = picker.Folder();
    if (picker.changed_) picker.changed_(path);
}

void SyncDriveFromFolder(std::string& path, FolderPicker& picker) {
    GuardScope scope(picker.guard_);
    if (!scope.Entered()) return;
    BusyScope busy;
    path = picker.Folder();
    if (path.empty()) return;
    const std::string error = FolderError(QString::fromStdString(path));
    if (!error.empty()) {
        // The tree moves its current folder also while the model removes rows (the current one
        // went, its neighbour cannot be read): a box there would run the event loop, and the
        // model's next changes, in the middle of that change. It is shown once the change is done.
        QMetaObject::invokeMethod(
            &picker, [error] { ShowFolderError(error); }, Qt::QueuedConnection);
        path.clear();
        return;
    }
    picker.ShowInBox(QString::fromStdString(path));
    if (picker.changed_) picker.changed_(path);
}

}  // namespace vp
