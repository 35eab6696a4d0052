// SPDX-License-Identifier: GPL-3.0-or-later
// Parts the design windows' leg dialogs (SID, STAR, leg name) build alike: the modal tool
// window and the OK/Cancel row (controls are named and their 8-bit texts converted with
// platform/ui's helpers).
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/stored_text.h"
#include "platform/ui/widget_names.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vp {

// A modal tool window with a title and a close box.
void ToolWindow(QDialog* dialog, const char* caption);

// The "CB_OK" (default) and "CB_Cancel" row under layout: OK runs read, then accepts. The chart
// keeps the texts of stored: over the row a note names the letters it cannot hold, and OK is on
// while okEnabled and none is there.
QPushButton* OkCancelRow(QDialog* dialog, QVBoxLayout* layout, std::function<void()> read,
                         std::initializer_list<QLineEdit*> stored, bool okEnabled = true);

}  // namespace vp
