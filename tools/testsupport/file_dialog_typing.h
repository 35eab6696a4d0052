// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's file dialog, used as a user does: what its folder lists under its filter, and a
// name typed into its name box and accepted. Tests install the program's real chooser and ask
// Qt for its own dialog (ScopedOwnFileDialogs), so every desktop gives the same one.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringList>

#include "platform/file_chooser.h"
#include "platform/ui/qt_file_chooser.h"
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

}  // namespace vp::testing
