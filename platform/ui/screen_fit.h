// SPDX-License-Identifier: GPL-3.0-or-later
// Windows open where their owners place them and are then kept on the screen: the frame the
// desktop adds (platform/ui/window_frame.h) is moved inside the screen's available area (the
// desktop's panels left out) and made no larger than it. A stored or computed position off the
// screen is pulled in the same way.
#pragma once

#include <QEvent>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

namespace vp {

// The frame moved inside available, first shrunk to it but never below minimum (the frame's
// smallest size); a frame that cannot shrink enough keeps the available area's top left corner.
QRect FitFrameInside(const QRect& frame, const QRect& available, const QSize& minimum);

// Moves and, when it is larger than the available area of its screen, shrinks the top-level
// window, one of a fixed size down to its layout's least size; one that does not fit even at
// its least size gets a scrolling body (platform/ui/scrolled_body.h). The size it had before is
// kept in mind as its own (platform/ui/own_size.h). Other widgets, pop-ups and maximised or
// full-screen windows are left alone.
void KeepOnScreen(QWidget* window);

// A window that shows as much as it can (a print preview): its normal size is the available
// area of the owner's screen, so that it shows whole also where the desktop does not maximise
// it, and it asks to be maximised.
void FillTheScreen(QWidget* window, const QWidget* owner);

// A window whose list grows with the room it gets (a chart design window's grid of fixes): its
// layout's width and the whole available height of the owner's screen less the frame the
// desktop adds, so that the list shows as many rows as the screen allows, on this screen and on
// any it is changed to. Call before it shows; it is then kept on the screen as any other window.
void UseAvailableHeight(QWidget* window, const QWidget* owner);

// A dialog of a fixed design: it opens at its layout's size, but a screen too small for it (or a
// desktop font too tall) shrinks it, frame included, down to the layout's minimum, its lists and
// text boxes scrolling in less room; a screen with room gives it its layout's size. The pilot
// cannot resize it. Call once its contents are filled, before it shows; it is then kept on the
// screen as any other window.
void OpenAtDesignedSize(QWidget* window);

// A window of a fixed size, which the pilot cannot resize: its designed size, or the size its
// layout needs where that is larger (a larger font). Call once its controls are laid out.
void FixDesignedSize(QWidget* window, const QSize& designed);

// A window the pilot opens comes to the front and takes the keyboard, also when it was open
// already behind another one (or a message box before it opened left another one active).
void BringToFront(QWidget* window);

// The event a shown window gets when a screen changes, just before it is fitted to the new one: a
// window that lays out its contents for its screen's room (a box breaking its long lines where
// the room ends) lays them out anew for it.
QEvent::Type ScreenChangedEvent();

// From now on, while owner lives, every top-level window of the program is kept on the screen
// when it is shown, whenever its size changes and whenever a screen changes; as it shows and at
// a screen's change a window gets back as much of its own size as the screen has room for.
// Later calls while one keeper lives do nothing.
void KeepWindowsOnScreen(QObject* owner);

}  // namespace vp
