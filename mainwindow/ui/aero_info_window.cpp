// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/aero_info_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include "core/records/navaid_kinds.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_width.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/combo_width.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// Shows the objects in the map's current view as a sortable list and leads from a chosen line to
// the map or to the detail window. Refresh collects the rows, fills the model inside one reset,
// sorts it and selects by key; a header click sorts and ends in the same Select. Keys, not row
// numbers, carry the selection across these steps, because each reset drops it. The open flag in
// the menu conditions is set on opening and cleared on closing, each time followed by
// ApplyMenuStates. InstallAeroInfoWindows ties the windows to the main window's menu and detail
// opener.
constexpr int kAeroInfoMargin = 6;
// The rows the list shows when it opens, and the least width of its Information column in
// average letters (the width the window had at Qt's usual 9 points).
constexpr int kAeroInfoShownRows = 20;
constexpr int kAeroInfoLeastInfoLetters = 32;

// Every text of the Type column: the radio aids' kinds, NDB, airport, intersection, airway.
QStringList AeroInfoTypeTexts() {
    QStringList texts{"LOC/DME", "NDB", "APT", "ISC", "AWY"};
    // The loop includes both end kinds and relies on the kinds between them being consecutive
    // numbers. The texts serve to measure the Type column in FitToRows.
    for (int32_t kind = kNavLoc; kind <= kNavVorDme; ++kind)
        texts << QString::fromStdString(NavaidKindText(kind));
    return texts;
}

}  // namespace

AeroInfoWindow::AeroInfoWindow(Main& main, DetailWindow& details, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main), detailWindow_(details) {
    setObjectName("ShowDetails");
    setWindowTitle("Aeronautical Information");
    // Closing this window must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    model_ = new AeroInfoModel(this);
    list_ = new QTreeView(this);
    list_->setObjectName("LV_List");
    list_->setRootIsDecorated(false);
    // With equal row heights the view can measure one row for all, which keeps a long list quick.
    list_->setUniformRowHeights(true);
    list_->setModel(model_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsClickable(true);
    list_->header()->setStretchLastSection(true);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    center_ = button("C_Center", "&Center");
    details_ = button("C_Details", "&Details");
    refresh_ = button("C_Refresh", "&Refresh");
    finish_ = button("C_Finish", "&Finish");

    // Center and Details follow the selected line; a move key selects the only line too.
    SelectCurrentOnMoveKeys(list_);
    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would watch the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    connect(list_, &QTreeView::doubleClicked, this, [this] { DetailsClicked(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
    connect(center_, &QPushButton::clicked, this,
            [this] { main_.CentreMapOnObject(SelectedId(), 0); });
    connect(details_, &QPushButton::clicked, this, [this] { DetailsClicked(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(SelectedKey()); });
    connect(finish_, &QPushButton::clicked, this, [this] {
        BusyScope busy;
        close();
    });

    // The timer is static and starts at the first reading, so times count from then. Differences
    // between readings are what matter, hence any origin will do.
    clock_ = [] {
        static QElapsedTimer clock;
        if (!clock.isValid()) clock.start();
        return static_cast<double>(clock.elapsed()) / 1000.0;
    };
    // The hook goes through clock_ at each call instead of copying it, so a clock given later to
    // SetClock takes effect.
    hooks_.Now = [this] { return clock_(); };
    hooks_.AskForMore = [](size_t listed) {
        return ShowMessage(MoreItemsQuestion(listed), MsgButtons::YesNo, MsgIcon::Question) ==
               MsgAnswer::Yes;
    };
    hooks_.SetBusy = ShowBusyPointer;
    hooks_.WarnTruncated = [] { ShowMessage(kTooManyLines, MsgButtons::Ok, MsgIcon::Warning); };
    FitToRows();
}

// A hidden window is filled, sized, placed and shown; a minimized one is restored with its rows as
// they were. In each case it ends up in front and active.
void AeroInfoWindow::Open() {
    if (!isVisible()) {
        // Filled here, once per opening, and afterwards only by Refresh: the window manager's
        // show events (a restore of this window or of the main window) must not refill it.
        main_.State().Conditions.InfoListOpen = true;
        main_.ApplyMenuStates();
        // A new opening sorts by the first column again, whatever the last one sorted by.
        model_->SortBy(0);
        Refresh("");
        // The size has to be final before PlaceDialog works out the position from it.
        FitToRows();
        if (main_.isVisible())
            PlaceDialog(&main_, this, kPlaceRightEdge, kNoDesignCascade);
        else
            PlaceDialog(main_.MapPane(), this, kPlaceScreenCentre, kNoDesignCascade);
        show();
    } else if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

// Rebuilds the list from the present scenery and map view. The style is synced first because its
// Menu part is handed to AeroInfoRows; without a map the whole world, -180 to 180 by -90 to 90, is
// the view.
void AeroInfoWindow::Refresh(const std::string& key) {
    MainState& s = main_.State();
    s.SyncMapStyle();
    const ViewRect view =
        main_.Map() ? GetMapViewRect(main_.Map()->Canvas()) : ViewRect{-180, -90, 180, 90};
    const std::vector<AeroInfoRow> rows = AeroInfoRows(s.Scenery, s.World, s.Style.Menu, view);
    model_->BeginFill();
    FillAeroInfoList(*model_, rows, hooks_);
    model_->EndFill();
    // The sort runs after EndFill because it resets the model itself, and resets must not nest. It
    // uses the column chosen last, so a refresh keeps the user's order.
    model_->SortBy(model_->SortColumn());
    Select(key);
}

std::string AeroInfoWindow::SelectedKey() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    return model_->Row(rows.front().row()).Key;
}

void AeroInfoWindow::Select(const std::string& key) {
    // Cleared first, so that a key no longer listed leaves nothing selected instead of the
    // previous row.
    list_->selectionModel()->clearSelection();
    const int row = model_->RowOfKey(key);
    if (row >= 0) {
        const QModelIndex index = model_->index(row, 0);
        list_->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The current index moves along with the selection, so the arrow keys go on from this row.
        list_->setCurrentIndex(index);
        list_->scrollTo(index);
    }
    // Called directly because a model reset empties the selection without emitting
    // selectionChanged; the buttons could otherwise keep the state of the old selection.
    UpdateButtons();
}

// The key is read before the sort, since the reset drops the selection and the row numbers change.
void AeroInfoWindow::SortByColumn(int column) {
    const std::string key = SelectedKey();
    model_->SortBy(column);
    Select(key);
}

void AeroInfoWindow::UpdateButtons() {
    const bool selected = SelectedId() > 0;
    center_->setEnabled(selected);
    details_->setEnabled(selected);
}

void AeroInfoWindow::DetailsClicked() {
    const int32_t id = SelectedId();
    // A double click arrives here without passing the Details button, so its disabled state does
    // not stop it and the id is tested again.
    if (id <= 0) return;
    detailWindow_.ShowObject(id, this);
}

void AeroInfoWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    BusyScope busy;
    model_->Clear();
    // The flag is cleared before the detail window closes, because that window's closeEvent
    // applies the menu states too and should already see the list as closed. The last
    // ApplyMenuStates covers the case where no detail window was open.
    main_.State().Conditions.InfoListOpen = false;
    if (detailWindow_.isVisible()) detailWindow_.close();
    main_.ApplyMenuStates();
}

void AeroInfoWindow::FitToRows() {
    // Applies the style's font now; before the first show the measurements below could otherwise
    // use another one.
    ensurePolished();
    // The columns hold their texts whole, with the cells' margins: an identifier of five wide
    // letters, and the longest of the kinds the list names.
    list_->setColumnWidth(0, ColumnWidthForText(*list_, "MMMMM"));
    list_->setColumnWidth(1, ColumnWidthForTexts(*list_, AeroInfoTypeTexts()));
    const QFontMetrics metrics = list_->fontMetrics();
    QStringList infos;
    for (int row = 0; row < model_->rowCount(); ++row)
        infos << model_->index(row, 2).data().toString();
    // A cell's margins are those of any text.
    const QString sample(kAeroInfoLeastInfoLetters, QLatin1Char('x'));
    const int least = ColumnWidthForText(*list_, sample);
    // What the column width adds to the bare text is the cell margin. If the sample is 224 wide
    // and its column 232, the margin is 8, and a widest entry of 300 asks for 308.
    const int margins = least - metrics.horizontalAdvance(sample);
    const int info = std::max({least, metrics.averageCharWidth() * kAeroInfoLeastInfoLetters,
                               WidestTextAdvance(metrics, infos) + margins});
    const int frame = 2 * list_->frameWidth();
    const int bar = list_->verticalScrollBar()->sizeHint().width();
    // An empty list has no row to measure, as when the constructor calls this, so the height is
    // estimated from the font.
    const int row = model_->rowCount() > 0 ? list_->sizeHintForRow(0) : metrics.height() + 4;
    int buttons = 0;
    for (QPushButton* b : {center_, details_, refresh_, finish_})
        buttons = std::max(buttons, b->sizeHint().width());
    // The width is the larger of the columns with scroll bar and frame, and four equal buttons
    // with three gaps; the side margins come on top. The three margins in the height lie above the
    // list, below it and under the buttons, matching resizeEvent.
    QSize size(std::max(list_->columnWidth(0) + list_->columnWidth(1) + info + bar + frame,
                        4 * buttons + 3 * kAeroInfoMargin) +
                   2 * kAeroInfoMargin,
               list_->header()->sizeHint().height() + kAeroInfoShownRows * row + frame +
                   finish_->sizeHint().height() + 3 * kAeroInfoMargin);
    // Inside the room the screen has, with the window's frame.
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size() - (FrameSizeFor(this, size) - size);
        size = size.boundedTo(room);
    }
    resize(size);
}

void AeroInfoWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int bh = finish_->sizeHint().height();
    // Five margins surround and separate the four buttons: a width of 430 leaves (430 - 30) / 4 =
    // 100 each, at 6, 112, 218 and 324. The lower bound of 1 keeps sizes positive in a tiny
    // window.
    const int bw = std::max(1, (width() - 5 * kAeroInfoMargin) / 4);
    list_->setGeometry(kAeroInfoMargin, kAeroInfoMargin, std::max(1, width() - 2 * kAeroInfoMargin),
                       std::max(1, height() - 3 * kAeroInfoMargin - bh));
    const int top = std::max(1, height() - kAeroInfoMargin - bh);
    int left = kAeroInfoMargin;
    for (QPushButton* b : {center_, details_, refresh_, finish_}) {
        b->setGeometry(left, top, bw, bh);
        left += bw + kAeroInfoMargin;
    }
}

// Both windows are children of the main window, which deletes them, so the lambdas may keep plain
// pointers. The detail window comes first because the list takes a reference to it.
void InstallAeroInfoWindows(Main& main) {
    auto* details = new DetailWindow(main, &main);
    auto* list = new AeroInfoWindow(main, *details, &main);
    main.SetMenuTarget(MainTarget::MnuExtrasShow, [list] { list->Open(); });
    main.SetDetailWindowOpener([&main, details, list](int32_t id, bool besideList) {
        details->ShowObject(id, besideList && list->isVisible() ? static_cast<QWidget*>(list)
                                                                : static_cast<QWidget*>(&main));
    });
}

}  // namespace vp
