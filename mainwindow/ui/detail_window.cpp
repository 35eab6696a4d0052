// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/detail_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "mainwindow/map/object_details.h"
#include "mainwindow/services/detail_window_layout.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/text_box_room.h"

namespace vp {

namespace {

// Shows the details of one object as lines of text and centres the map on it. The hidden box
// navInd_ holds the object's id as text: ShowObject writes it, ShowObjectDetails and CenterClicked
// read it back through ValOf. Showing and closing the window set and clear its flag in the menu
// conditions, each time followed by ApplyMenuStates.
constexpr int kDetailMargin = 6;  // the list's left and top edge, pixels

// Val: the leading number of a text, 0 when there is none.
int32_t ValOf(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    // "12 A" gives 12 and "-7" gives -7; an empty text, a lone sign or a number beyond 32 bits
    // gives 0.
    return t.left(end).toInt();
}

}  // namespace

DetailWindow::DetailWindow(Main& main, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      main_(main) {
    setObjectName("ShowNavaid");
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    navInd_ = new QLineEdit(this);
    navInd_->setObjectName("T_NavInd");
    navInd_->hide();
    info_ = new QListWidget(this);
    info_->setObjectName("L_Info");
    info_->move(kDetailMargin, kDetailMargin);
    center_ = new QPushButton("&Center", this);
    center_->setObjectName("C_Center");
    finish_ = new QPushButton("&Finish", this);
    finish_->setObjectName("C_Finish");
    // Child widgets inherit the window's bold font, so the list and the buttons are set back to
    // regular one by one.
    for (QWidget* w : {static_cast<QWidget*>(info_), static_cast<QWidget*>(center_),
                       static_cast<QWidget*>(finish_)}) {
        QFont regular = w->font();
        regular.setBold(false);
        w->setFont(regular);
    }
    connect(center_, &QPushButton::clicked, this, [this] { CenterClicked(); });
    connect(finish_, &QPushButton::clicked, this, [this] { close(); });
    resize(420, 380);
}

// The id is stored before the details are built from it. An open window stays where the user put
// it and just changes its contents; a hidden one is placed beside the opener.
void DetailWindow::ShowObject(int32_t objectId, const QWidget* opener) {
    ShowNameText(navInd_, QString::fromStdString(StrOf(objectId)));
    if (!isVisible()) {
        PlaceDialog(opener, this, kPlaceBesideOwner, kNoDesignCascade);
        show();
    }
    ShowObjectDetails();
}

void DetailWindow::ShowObjectDetails() {
    raise();
    MainState& s = main_.State();
    const ObjectDetailSources src{s.Scenery,
                                  s.World,
                                  s.Areas,
                                  s.MagVar,
                                  s.Core.ComTypeName,
                                  s.Core.Settings.Various.LatLonMinDegree != 0};
    const ObjectDetailText t = FillObjectDetails(src, ValOf(navInd_->text()));
    // The box takes the id text that belongs to the details found, so a later Center works from
    // the same id.
    ShowNameText(navInd_, QString::fromStdString(t.IdText));
    info_->clear();
    // Without a caption the title from the previous object stays.
    if (t.HasCaption) setWindowTitle(FromCp1252(t.Caption));
    for (const DetailLine& line : t.Lines) {
        auto* item = new QListWidgetItem(FromCp1252(line.Text), info_);
        // Each line carries its segment number for CenterClicked to pass on.
        item->setData(Qt::UserRole, line.Segment);
    }
    // Each line of the details shows whole.
    WidenForTexts(this);
}

void DetailWindow::CenterClicked() {
    const QListWidgetItem* item = info_->currentItem();
    // An item can be current without being selected, so both are tested; with no selected line the
    // segment is 0.
    const int32_t segment = item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
    main_.CentreMapOnObject(ValOf(navInd_->text()), segment);
}

void DetailWindow::SetOpen(bool open) {
    main_.State().Conditions.DetailWindowOpen = open;
    main_.ApplyMenuStates();
}

// Runs before ShowObject fills the list, since show() delivers this event at once.
void DetailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetOpen(true);
}

void DetailWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The rules decide what comes back: the list, the surface or exclusion editor may still
    // hold the File menu.
    SetOpen(false);
}

void DetailWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height of Finish and the width of Center stand for both buttons in the layout.
    const DetailWindowLayout l =
        LayoutDetailWindow(width(), height(), kDetailMargin, kDetailMargin,
                           finish_->sizeHint().height(), center_->sizeHint().width());
    info_->setGeometry(kDetailMargin, kDetailMargin, l.ListWidth, l.ListHeight);
    finish_->move(l.FinishLeft, l.ButtonTop);
    center_->move(l.CenterLeft, l.ButtonTop);
}

}  // namespace vp
