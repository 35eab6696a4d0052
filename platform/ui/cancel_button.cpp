// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/cancel_button.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace vp {

// Ties Esc to the button through a shortcut that the window owns and deletes.
void SetCancelButton(QWidget* window, QAbstractButton* button) {
    if (!window || !button) return;
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    esc->setContext(Qt::WindowShortcut);
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(esc, &QShortcut::activated, button, [b = QPointer<QAbstractButton>(button)] {
        if (b && b->isEnabled()) b->click();
    });
}

}  // namespace vp
