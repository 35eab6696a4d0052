// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_file_chooser.h"

#include <QFileDialog>

#include "platform/paths.h"
#include "platform/ui/stored_text.h"

namespace vp {

std::filesystem::path QtFileChooser::Choose(const FileChoice& choice) {
    // "Name (*.ext)|*.ext" becomes the dialog's "Name (*.ext)".
    const QString filter = FromCp1252(choice.Filter.substr(0, choice.Filter.find('|')));
    // The proposed name is stored text: named as the system names files.
    const QString start =
        QString::fromStdString((choice.InitialFolder / NativeName(choice.FileName)).string());
    const QString title = FromCp1252(choice.Title);
    const QString path = choice.MustExist
                             ? QFileDialog::getOpenFileName(owner_, title, start, filter)
                             : QFileDialog::getSaveFileName(owner_, title, start, filter);
    return path.isEmpty() ? std::filesystem::path{} : std::filesystem::path(path.toStdString());
}

}  // namespace vp
