// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/name_box_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace vp {

// Both functions set the cursor to 0 only after the box has taken its text, and both ignore a null
// box.
void ShowNameText(QLineEdit* box, const QString& text) {
    if (!box || box->text() == text) return;
    box->setText(text);
    box->setCursorPosition(0);
}

void ShowChosenEntry(QComboBox* box, int index) {
    if (!box) return;
    box->setCurrentIndex(index);
    // lineEdit() is null while the combo box is not editable.
    if (QLineEdit* line = box->lineEdit()) line->setCursorPosition(0);
}

}  // namespace vp
