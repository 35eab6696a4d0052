// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_file_chooser.h"

#include <QFileDialog>

#include "platform/paths.h"
#include "platform/ui/owner_centred.h"
#include "platform/ui/stored_text.h"

namespace vp {

std::filesystem::path QtFileChooser::Choose(const FileChoice& choice) {
    // "Name (*.ext)|*.ext" becomes the dialog's "Name (*.ext)".
    const QString filter = FromCp1252(choice.Filter.substr(0, choice.Filter.find('|')));
    // It opens over the window that asks for the file (the print dialog, the export window),
    // not over the window the chooser was made for.
    QWidget* asking = AskingWindow();
    QFileDialog dialog(asking ? asking : owner_, FromCp1252(choice.Title),
                       QString::fromStdString(choice.InitialFolder.string()), filter);
    dialog.setAcceptMode(choice.MustExist ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(choice.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A name typed without an extension gets the default one, as the system dialogs do, so a
    // package or PDF written under a bare name is found again by its filter.
    dialog.setDefaultSuffix(QString::fromStdString(BareExtension(choice.DefaultExtension)));
    // The proposed name is stored text: named as the system names files.
    if (!choice.FileName.empty())
        dialog.selectFile(QString::fromStdString(NativeName(choice.FileName)));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::filesystem::path{}
                            : std::filesystem::path(chosen.front().toStdString());
}

}  // namespace vp
