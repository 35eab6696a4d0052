// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/path_box.h"

#include <algorithm>

#include "platform/ui/text_box_room.h"

namespace vp {

PathBox::PathBox(QWidget* parent) : QLineEdit(parent) {}

void PathBox::ShowPath(const QString& text) {
    if (text != this->text()) {
        setText(text);
        // A longer or shorter text asks for another width.
        updateGeometry();
    }
    // The box keeps its cursor in view: at the end, the end shows whatever the box's width.
    end(false);
}

QSize PathBox::sizeHint() const {
    const QSize usual = QLineEdit::sizeHint();
    if (text().isEmpty()) return usual;
    return {std::max(usual.width(), TextBoxWidthFor(*this, text())), usual.height()};
}

}  // namespace vp
