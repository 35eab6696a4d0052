// SPDX-License-Identifier: GPL-3.0-or-later
// Parts the design windows' leg dialogs (SID, STAR, leg name) build alike: the modal tool
// window, the OK/Cancel row, named controls and the 8-bit text of their boxes.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace vp {

QString Latin1Text(const std::string& s);
std::string Latin1Bytes(const QString& s);

// Tests and the layout find the controls by these names.
template <typename T>
T* Named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// A modal tool window with a title and a close box.
void ToolWindow(QDialog* dialog, const char* caption);

// The "CB_OK" (default) and "CB_Cancel" row under layout: OK runs read, then accepts.
QPushButton* OkCancelRow(QDialog* dialog, QVBoxLayout* layout, std::function<void()> read);

}  // namespace vp
