// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/name_box_text.h"

#include <QLineEdit>

namespace vp {

void ShowNameText(QLineEdit* box, const QString& text) {
    if (!box) return;
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace vp
