// SPDX-License-Identifier: GPL-3.0-or-later
// A push button with a stored-text caption that never becomes a dialog's default button.
#pragma once

#include <QPushButton>

#include "platform/ui/stored_text.h"

namespace vp {

inline QPushButton* PlainButton(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(FromCp1252(caption), parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace vp
