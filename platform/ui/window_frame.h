// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the desktop's window manager adds around a top-level window: its title bar and
// borders. What the pilot sees of a window is its frame, so windows are placed and kept on the
// screen by it. Only the frame the window manager reports is taken: it reports it once it has
// framed a shown window, a moment after the window shows. Until then a window is taken to get
// the frame the window manager reported for the program's last window of its kind (fixed or
// resizable), else a usual desktop's; once the report comes, the window gets its
// FrameReportedEvent and is placed and kept on the screen again by the frame reported.
// Where no window manager adds one (the tests' offscreen screens), the usual frame is assumed,
// so that what fits there fits on a desktop; a test stands a window manager's reports in there.
#pragma once

#include <QEvent>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vp {

// A usual desktop's frame: a title bar and thin borders (left, top, right, bottom).
inline constexpr QMargins kUsualWindowFrame{2, 24, 2, 5};

// What the window system says of a shown window's frame: the borders it gives around the body,
// and whether the window manager reported them. Under X11 the borders of a window the manager
// has not framed yet are a guess from where the window stands: its distances to the screen's
// edges, which would put a window placed by them at the top of the screen with its title bar
// above it.
// Whether the window manager has mapped the window, too: until then the window system's reports
// of the window's place and size may answer requests the program has overtaken since (under X11
// the size and place a window was made with, reported after the program sized and placed it).
struct FrameReport {
    QMargins margins;
    bool reported = false;
    bool mapped = false;
};

// The window system's reports of frames, or a stand-in's.
class FrameReports {
  public:
    virtual ~FrameReports() = default;
    virtual FrameReport Report(const QWidget& window) const = 0;
};
// The reports in use: an installed stand-in's, else the window system's; none where the platform
// draws windows without a window manager.
const FrameReports* InstalledFrameReports();
// Installs a stand-in window manager's reports (not owned; nullptr: the window system's again).
// The frames reported so far are forgotten: another window manager reported them.
void SetFrameReports(const FrameReports* reports);

// The event a shown window gets when the window manager has reported its frame.
QEvent::Type FrameReportedEvent();
// Whether the window manager has reported the frame of the window as it shows now.
bool FrameIsReported(const QWidget* window);
// Whether the window manager has mapped the shown window, so that what the window system reports
// of its place and size is the window's own; every window counts as mapped where no window
// manager reports.
bool WindowIsMapped(const QWidget* window);
// Sends the window its FrameReportedEvent when its frame is reported now and the window is mapped
// (by the screen keeper,
// platform/ui/screen_fit.h, as the window system tells it; by a stand-in window manager).
void NoteFrameReported(QWidget* window);

// The frame the window has or is going to get around its body; none for pop-ups, frameless
// windows and windows the desktop maximises (which it fits itself).
QMargins WindowFrameMargins(const QWidget* window);
// The body of the window with that frame around it, in screen coordinates; of a maximised
// window, the frame the desktop fits to the screen (its title bar over its body).
QRect SeenFrameGeometry(const QWidget* window);
// The frame of a window whose body would have the given size.
QSize FrameSizeFor(const QWidget* window, const QSize& body);
// The same for a window that is to be of a fixed size once it is laid out: the frame it is
// going to get as such (many window managers give it no grip along its lower edge).
QSize FixedFrameSizeFor(const QWidget* window, const QSize& body);
// The desktop gave the window its size: it is maximised or full screen. The program then neither
// places nor sizes it (for a page, for its texts, for the frame reported at last): a size set by
// the program would take the state from the window in Qt's own record while the desktop keeps
// showing it maximised, and the window would be drawn at the program's size inside the desktop's.
bool SizedByWindowManager(const QWidget* window);
// Moves and sizes the window so that its frame covers frame: the body is set, which every
// window manager keeps where it is asked, whether it has framed the window yet or not. A window
// the desktop sized keeps its place and size.
void SetFrameGeometry(QWidget* window, const QRect& frame);
// The window's frame centred on the owner's frame, at the window's present size.
void CentreFrameOn(QWidget* window, const QWidget* owner);

}  // namespace vp
