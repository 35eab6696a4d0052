// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/leg_dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/default_button.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

// Builds the frame and the closing row that the leg dialogs share. A dialog calls ToolWindow
// first, and OkCancelRow once its line edits exist, since the row goes to the end of the given
// layout and watches those edits.
void ToolWindow(QDialog* dialog, const char* caption) {
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

QPushButton* OkCancelRow(QDialog* dialog, QVBoxLayout* layout, std::function<void()> read,
                         std::initializer_list<QLineEdit*> stored, bool okEnabled) {
    auto* row = new QHBoxLayout;
    auto* ok = Named(new QPushButton("&OK"), "CB_OK");
    auto* cancel = Named(new QPushButton("&Cancel"), "CB_Cancel");
    auto* note = new StoredTextNote(dialog);
    for (QLineEdit* box : stored) note->Watch(box, {ok});
    // okEnabled is captured by value when the row is built, so passing false keeps OK off whatever
    // is typed later.
    note->OnChange([ok, note, okEnabled] { ok->setEnabled(okEnabled && note->Storable()); });
    note->Update();
    layout->addWidget(note);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // read runs before accept, so the caller's values are filled by the time exec returns; Cancel
    // skips it.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, read = std::move(read)] {
        read();
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    SetDefaultButton(ok);
    return ok;
}

}  // namespace vp
