// SPDX-License-Identifier: GPL-3.0-or-later
// A name or path a window writes into a one-line box: the box shows its start, as a name is
// read, also when it is longer than the box (a line edit otherwise scrolls to its end).
#pragma once

#include <QString>

class QLineEdit;

namespace vp {

void ShowNameText(QLineEdit* box, const QString& text);

}  // namespace vp
