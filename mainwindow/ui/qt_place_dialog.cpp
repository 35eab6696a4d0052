// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/qt_place_dialog.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "mainwindow/services/place_dialog.h"
#include "platform/ui/own_size.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text_box_room.h"
#include "platform/ui/twips.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// A window not yet shown nor sized gets its layout's size only when it shows.
bool HasItsSize(const QWidget* window) {
    return window->isVisible() || window->testAttribute(Qt::WA_Resized);
}

QSize BodySize(const QWidget* window) {
    if (HasItsSize(window)) return window->size();
    return window->sizeHint()
        .expandedTo(window->minimumSizeHint())
        .boundedTo(window->maximumSize());
}

// The owner as the pilot sees it: a window with its frame, a pane inside one where it shows.
QRect OwnerRect(const QWidget* owner) {
    if (owner->isWindow()) return SeenFrameGeometry(owner);
    return {owner->mapToGlobal(QPoint(0, 0)), owner->size()};
}

// Runs when the window it belongs to shows, at the window's final size, and once more when the
// window manager reports the frame it gave the window, if it had not reported it then: the
// window is placed by the frame the pilot sees.
class PlaceWhenShown : public QObject {
  public:
    PlaceWhenShown(QWidget* window, std::function<void()> place)
        : QObject(window), place_(std::move(place)) {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    static constexpr const char* kName = "PlaceWhenShown";

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != parent()) return false;
        const QEvent::Type type = event->type();
        auto* window = static_cast<QWidget*>(object);
        if (type == QEvent::Show) {
            place_();
            if (!InstalledFrameReports() || FrameIsReported(window)) Done();
        } else if (type == FrameReportedEvent()) {
            place_();
            Done();
        } else if (type == QEvent::Hide) {
            Done();
        }
        return false;
    }

  private:
    void Done() {
        setObjectName(QString());  // no longer waiting to place the window
        parent()->removeEventFilter(this);
        deleteLater();
    }

    std::function<void()> place_;
};

// What GrowInPlace made of a shown window's place (where mode places it on its owner, or around
// the centre the pilot gave it) while the window's frame stands at a place the program asked for
// since: a busy window manager's late answers to the program's earlier requests report places it
// asked for before (with the size it grew to where it stood, before it was placed anew, or one
// the manager took from its least and largest sizes), which are neither the pilot's moves nor
// where the window stands. A place the program never asked for is the pilot's.
class PlaceKeptInGrowth : public QObject {
  public:
    PlaceKeptInGrowth(QWidget* window, bool placed, const QPoint& centre)
        : QObject(window), placed(placed), centre(centre) {
        setObjectName(kName);
        asked_.push_back(SeenFrameGeometry(window).topLeft());
        window->installEventFilter(this);
    }
    static constexpr const char* kName = "PlaceKeptInGrowth";

    bool Asked(const QPoint& place) const {
        return std::find(asked_.begin(), asked_.end(), place) != asked_.end();
    }

    const bool placed;
    const QPoint centre;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != parent()) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide) {
            deleteLater();
        } else if ((type == QEvent::Move || type == QEvent::Resize) && !event->spontaneous()) {
            // The program asked for it.
            constexpr size_t kKept = 64;
            const QPoint place = SeenFrameGeometry(static_cast<QWidget*>(object)).topLeft();
            if (!Asked(place)) asked_.push_back(place);
            if (asked_.size() > kKept) asked_.erase(asked_.begin());
        }
        return false;
    }

  private:
    std::vector<QPoint> asked_;
};

// The frame's new upper left corner by the mode, in screen coordinates, for a window of the
// given body size.
QPoint FrameCorner(const QWidget* owner, const QWidget* window, const QSize& body, const QScreen* s,
                   int mode, int openDesignWindows) {
    auto tw = [s](int px) { return static_cast<double>(PixelsToTwips(px, s)); };
    const QRect screen = s->geometry();
    TwipRect o;
    if (owner) {
        const QRect g = OwnerRect(owner);
        o = {tw(g.x() - screen.x()), tw(g.y() - screen.y()), tw(g.width()), tw(g.height())};
    }
    const PlaceScreen sc{tw(screen.width()), tw(screen.height()), TwipsPerPixel(s),
                         TwipsPerPixel(s)};
    const QSize frame = FrameSizeFor(window, body);
    const TwipPoint p =
        PlaceDialog(o, tw(frame.width()), tw(frame.height()), mode, sc, openDesignWindows);
    return {TwipsToPixels(p.Left, s) + screen.x(), TwipsToPixels(p.Top, s) + screen.y()};
}

QPoint FrameCorner(const QWidget* owner, const QWidget* window, const QScreen* s, int mode,
                   int openDesignWindows) {
    return FrameCorner(owner, window, BodySize(window), s, mode, openDesignWindows);
}

// How far a frame may stand from its placed corner and still count as placed there: the window
// manager's rounding of a frame it reported late.
constexpr int kPlacedSlack = 2;

// Whether the shown window's frame stands where mode places it on owner (and the screen keeper
// keeps it), at its present size.
bool StandsWherePlaced(const QWidget* owner, const QWidget* window, int mode) {
    const QScreen* s = owner ? owner->screen() : window->screen();
    if (!s || !window->screen()) return false;
    const QRect frame = SeenFrameGeometry(window);
    const QRect placed(FrameCorner(owner, window, window->size(), s, mode, kNoDesignCascade),
                       frame.size());
    const QRect kept = FitFrameInside(placed, window->screen()->availableGeometry(), frame.size());
    return std::abs(kept.x() - frame.x()) <= kPlacedSlack &&
           std::abs(kept.y() - frame.y()) <= kPlacedSlack;
}

// Gives the window its grown size, a shown one with its frame at frame; what a smaller screen
// took from it is still its own.
void Grow(QWidget* window, const QSize& size, const QRect& frame) {
    const QSize own = OwnSize(window);
    GiveWidenedSize(window, size, frame);
    NoteOwnSize(window, own.expandedTo(window->size()));
}

}  // namespace

void PlaceDialog(const QWidget* owner, QWidget* window, int mode, int openDesignWindows) {
    if (!window) return;
    const QScreen* s = owner ? owner->screen() : window->screen();
    if (!s) return;
    delete window->findChild<PlaceWhenShown*>(PlaceWhenShown::kName, Qt::FindDirectChildrenOnly);
    const QPoint corner = FrameCorner(owner, window, s, mode, openDesignWindows);
    if (window->isVisible()) {
        SetFrameGeometry(window, QRect(corner, FrameSizeFor(window, window->size())));
        KeepOnScreen(window);
        BringToFront(window);
        return;
    }
    // Until it shows, the window stands where its frame will; it is placed again at the size
    // it shows at (its layout's, for one not sized yet), kept on the screen with its frame and
    // brought to the front.
    if (HasItsSize(window))
        SetFrameGeometry(window, QRect(corner, FrameSizeFor(window, window->size())));
    else
        window->move(corner);
    new PlaceWhenShown(window, [owner = QPointer<const QWidget>(owner),
                                window = QPointer<QWidget>(window), mode, openDesignWindows] {
        if (!window) return;
        const QScreen* screen = owner ? owner->screen() : window->screen();
        if (!screen) return;
        const QPoint at = FrameCorner(owner, window, screen, mode, openDesignWindows);
        SetFrameGeometry(window, QRect(at, FrameSizeFor(window, window->size())));
        KeepOnScreen(window);
        BringToFront(window);
    });
}

void GrowInPlace(const QWidget* owner, QWidget* window, int mode,
                 const std::function<QSize()>& grown) {
    if (!window) return;
    if (!window->isVisible()) {
        // Not shown yet: its opener places it as it shows, at the size it shows at.
        Grow(window, grown(), QRect());
        return;
    }
    const QSize before = window->size();
    auto* kept =
        window->findChild<PlaceKeptInGrowth*>(PlaceKeptInGrowth::kName, Qt::FindDirectChildrenOnly);
    if (!kept || !kept->Asked(SeenFrameGeometry(window).topLeft())) {
        delete kept;
        kept = new PlaceKeptInGrowth(window, StandsWherePlaced(owner, window, mode),
                                     SeenFrameGeometry(window).center());
    }
    const QPoint centre = kept->centre;
    const bool placed = kept->placed;
    const QSize size = grown();
    if (!window->isVisible() || !size.isValid() || size == before) {
        // Its controls stand again as the size it keeps lays them out.
        if (QLayout* layout = window->layout()) {
            layout->invalidate();
            layout->activate();
        }
        return;
    }
    // Size and place are asked of the window manager at once, by the frame it reported: a size
    // asked where the window stood, then a place, reach the program back among a busy manager's
    // late answers, one of them a place where the window no longer stands.
    QRect frame(QPoint(), FrameSizeFor(window, size));
    const QScreen* screen = owner ? owner->screen() : window->screen();
    const bool placedAgain =
        placed && screen &&
        !window->findChild<PlaceWhenShown*>(PlaceWhenShown::kName, Qt::FindDirectChildrenOnly);
    if (placedAgain) {
        // Where mode places it on its owner at its new size.
        frame.moveTopLeft(FrameCorner(owner, window, size, screen, mode, kNoDesignCascade));
    } else if (placed) {
        // Where it stands: the window manager has not reported its frame yet, and it is placed at
        // its new size when it does.
        frame.moveTopLeft(SeenFrameGeometry(window).topLeft());
    } else {
        // Around the centre the pilot gave it.
        frame.moveCenter(centre);
    }
    // Inside the screen: a place past its edge that the screen keeper corrects at once would be
    // a second request.
    if (const QScreen* own = window->screen())
        frame = FitFrameInside(frame, UsableArea(own), FrameSizeFor(window, window->minimumSize()));
    Grow(window, size, frame);
    KeepOnScreen(window);
    if (placedAgain) BringToFront(window);
}

}  // namespace vp
