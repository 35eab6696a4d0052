// SPDX-License-Identifier: GPL-3.0-or-later
// A busy window manager answers the program's requests for a shown window's place and size one
// by one, and late: a size the window system reports that the program asked for before its
// latest request is such a late answer, and the answer to the latest is still to come. The
// window is not fitted to the screen by it: a fit from it would ask again for that old size (a
// scroll bar's strip the window no longer has), and the manager's last answer would be the old
// size. It is fitted as the program asked last.
#pragma once

#include <QRect>

class QWidget;

namespace vp {

// The program has given the shown window its present place and size: a request to the window
// system.
void NoteSizeAsked(QWidget* window);
// The window system has reported the shown window's present size.
void NoteSizeReported(QWidget* window);
// The body the program asked for last, where the window's present size is a late answer to an
// earlier request, the answer to the last still to come; else none.
QRect BodyAskedLast(const QWidget* window);
// The window was hidden or shown: no answer is awaited any more.
void ForgetSizesAsked(QWidget* window);

}  // namespace vp
