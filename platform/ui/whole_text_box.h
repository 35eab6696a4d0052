// SPDX-License-Identifier: GPL-3.0-or-later
// A message box that shows its text whole: as wide as its widest line needs, as far as the
// screen has room with the box's frame (Qt's own box stops well short of a wide screen's edge and
// cuts a long line there); a line longer than that room (a long path) is broken where the room
// ends: after the last folder separator there, so that no folder's name is broken where a line
// of its own holds it, or after a later blank outside the path's names; a name longer than the
// room breaks after a blank in it, else where the room ends. A screen changed under the open box
// (made smaller or larger) breaks the whole text again for its room, and the box is as wide as
// that needs.
#pragma once

#include <QMessageBox>

class QFontMetrics;

namespace vp {

// The text with each line longer than width broken into lines no longer than width.
QString BreakLongLines(const QString& text, const QFontMetrics& metrics, int width);

class WholeTextMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FitTextToScreen();

    QString whole_;  // the text as given, its long lines unbroken
    QString shown_;  // the text as the box shows it
    int asked_ = 0;  // the width Qt's box asked for the text
};

}  // namespace vp
