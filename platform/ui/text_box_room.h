// SPDX-License-Identifier: GPL-3.0-or-later
// A window whose one-line boxes and lists of names the program filled (a package's path, an
// area's name, the airports and charts of a catalogue) opens wide enough to show their texts
// whole, in the window's font, as far as its screen has room: a line edit asks for the width of
// some seventeen letters, a list for a few names' width, whatever they hold.
#pragma once

class QLineEdit;
class QRect;
class QSize;
class QString;
class QWidget;

namespace vp {

// The width the box needs to show text whole, in its font and style.
int TextBoxWidthFor(const QLineEdit& box, const QString& text);

// Widens the window (not yet shown, or shown) until each of its filled one-line boxes and each of
// its lists of one column (a list, a tree of names) shows its texts whole, no wider than the
// screen's available area with the window's frame.
void WidenForTexts(QWidget* window);
// The size WidenForTexts gives the window, its controls laid out at it while the window keeps its
// present size: a shown window is then asked for its new size and place at once (two requests,
// the size where it stood and then the place, would reach the program back among a busy window
// manager's late answers, one of them a place the window no longer stands at).
QSize SizeForTexts(QWidget* window);
// Gives the window the size SizeForTexts found: a shown one with its frame at frame (size and
// place asked at once), where frame is valid; a window of a fixed width kept fixed at it, its
// place asked first.
void GiveWidenedSize(QWidget* window, const QSize& size, const QRect& frame);
// Widens it again where it was sized by WidenForTexts before: a screen changed to a larger one
// has room for more of its texts.
void WidenAgainForTexts(QWidget* window);
// The same as WidenForTexts for a text the box is going to show (the longest of those it may show):
// a window sized when its contents change, never under the pilot's pointer as he clicks.
void WidenForText(QWidget* window, const QLineEdit& box, const QString& text);
// Marks a part of a window (a column beside its list of names) that gives up its width, down to
// its least, to the texts the window widens for where the screen leaves the window no more room:
// it keeps its width wherever the texts show whole without it.
void GiveWidthToTexts(QWidget* part);

}  // namespace vp
