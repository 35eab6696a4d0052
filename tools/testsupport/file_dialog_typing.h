// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's file dialog, used as a user does: what its folder lists under its filter, and a
// name typed into its name box and accepted. Tests install the program's real chooser and ask
// Qt for its own dialog (ScopedOwnFileDialogs), so every desktop gives the same one.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/ui/qt_file_chooser.h"
#include "tools/testsupport/pilot_typing.h"
#include "tools/testsupport/run_until.h"

namespace vp::testing {

// While it lives, the program's own chooser shows Qt's file dialog (never a native one).
class ScopedOwnFileDialogs {
  public:
    ScopedOwnFileDialogs()
        : nativeBefore_(!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        SetFileChooser(&chooser_);
    }
    ~ScopedOwnFileDialogs() {
        SetFileChooser(nullptr);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !nativeBefore_);
    }
    ScopedOwnFileDialogs(const ScopedOwnFileDialogs&) = delete;
    ScopedOwnFileDialogs& operator=(const ScopedOwnFileDialogs&) = delete;

  private:
    bool nativeBefore_;
    QtFileChooser chooser_;
};

// The names the dialog's list shows in its folder right now.
inline QStringList ListedNames(const QFileDialog& dialog) {
    QStringList names;
    const auto* view = dialog.findChild<QListView*>("listView");
    if (!view || !view->model()) return names;
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row)
        names << view->model()->index(row, 0, folder).data().toString();
    return names;
}

// True once the dialog lists name (the folder is read in the background).
inline bool Lists(const QFileDialog& dialog, const QString& name) {
    return RunEventsUntil([&] { return ListedNames(dialog).contains(name); }, 5000);
}

// The name typed into the name box and the dialog accepted, as Enter does.
inline void TypeNameAndAccept(QFileDialog& dialog, const QString& name) {
    auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (box) box->setText(name);
    // The dialog's own accept: it checks the name and adds the default extension.
    static_cast<QDialog&>(dialog).accept();
}

// The dialog's File name box.
inline QLineEdit* FileNameBox(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

// The folders on the way to path's folder read by the dialog's file model, so that its
// completion list offers them as they are typed (the model reads folders in the background).
inline bool FoldersListed(const QFileDialog& dialog, const QString& path) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    QStringList folders;
    for (QDir d = QFileInfo(path).absoluteDir();;) {
        folders.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    for (const QString& folder : folders) {
        const QModelIndex index = model->index(folder);
        if (model->canFetchMore(index)) model->fetchMore(index);
        if (!RunEventsUntil([&] { return model->rowCount(index) > 0; }, 5000)) return false;
    }
    return true;
}

// Clicks the dialog's File name box, selects its text with Ctrl+A and types path, each key sent
// to the dialog's window as the desktop sends it: to the box, or to the completion list while
// it shows, which hands it on to the box. The letters where the box held something else than
// the keys put there; *listShown: whether the completion list showed while typing.
inline std::vector<std::string> TypeIntoFileName(QFileDialog& dialog, const QString& path,
                                                 bool* listShown) {
    std::vector<std::string> problems;
    *listShown = false;
    QLineEdit* box = FileNameBox(dialog);
    if (!box) return {"no File name box"};
    FoldersListed(dialog, path);
    QWindow* window = dialog.windowHandle();
    ClickThroughWindow(box, Qt::LeftButton, box->width() / 2);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < path.size(); ++i) {
        QTest::keyClick(window, path.at(i).toLatin1());
        QApplication::processEvents();
        const QCompleter* completer = box->completer();
        if (completer && completer->popup() && completer->popup()->isVisible()) *listShown = true;
        const QString typed = path.left(i + 1);
        if (problems.empty() && (box->text() != typed || box->cursorPosition() != i + 1))
            problems.push_back("after \"" + typed.toStdString() + "\" the box holds \"" +
                               box->text().toStdString() + "\", cursor at " +
                               std::to_string(box->cursorPosition()));
    }
    return problems;
}

}  // namespace vp::testing
