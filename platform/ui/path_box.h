// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line box the program fills with a path or a file's name (a generated plan's file and its
// folder): it asks its layout for the width of its whole text, so that the window's room goes to
// the boxes whose texts need it, and where it is narrower than its text it shows the text's end,
// where the names that tell paths apart stand (the file's name), as a folder picker's box does.
#pragma once

#include <QLineEdit>

namespace vp {

class PathBox : public QLineEdit {
  public:
    explicit PathBox(QWidget* parent = nullptr);

    // The text shown, from its end where the box is narrower than it.
    void ShowPath(const QString& text);

    // A line edit's usual width, or its text's whole width where that is larger.
    QSize sizeHint() const override;
};

}  // namespace vp
