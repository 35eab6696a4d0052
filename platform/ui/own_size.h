// SPDX-License-Identifier: GPL-3.0-or-later
// The size a window has where its screen has room: the size it had, or was designed at, before a
// screen too small for it made it smaller. The window keeps it in mind while nothing else resizes
// it, so that a screen with room again (a resolution changed back, the window shown again) gives
// it back; once the pilot or the program resizes the window, its new size is its own.
#pragma once

#include <QSize>

class QWidget;

namespace vp {

// The window's own size: the one noted while the window still has the size it had then, else
// its present size; a window of a fixed size, which the pilot cannot resize, keeps the one noted
// until it is forgotten (what the window system reports of its size may be a late answer to an
// earlier request). A height of QWIDGETSIZE_MAX: as tall as the screen allows.
QSize OwnSize(const QWidget* window);

// Notes that the window, at its present size, wants own where its screen has room; a window that
// has its own size already needs no note.
void NoteOwnSize(QWidget* window, const QSize& own);

// Forgets the size noted: the program has given the window a size of its own choosing.
void ForgetOwnSize(QWidget* window);

}  // namespace vp
