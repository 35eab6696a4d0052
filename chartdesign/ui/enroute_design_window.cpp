// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/enroute_design_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/enroute_rules.h"
#include "charts/chart_segments.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widget_names.h"

namespace vp {
namespace {

// Runs the design window for en-route charts by changing the base window's controls into an
// airport pair, an airway list and an automatic route page. The constructor hides or renames the
// base's widgets and adds its own. User events store their choice and call a rule function inside
// RunHandler, and SyncKindControls writes the widgets back from the stored state and the grid. A
// change made to a synchronized widget alone is therefore lost at the next sync. The route mode
// and the IFR boxes are the exception: their widgets hold the choice.
constexpr int kAltitudeColumn = 3;
const QColor kAltitudeBelowMinimum(128, 0, 0);

// Without the main window: no map to fit, no tool to press.
class NoMainShell : public TerminalShell {
  public:
    ViewRect MapViewRect() const override { return {}; }
    // Returns a reference, so the empty areas have to be a member that lives as long as the shell.
    const AreaState& Areas() const override { return areas_; }
    void SetDesignModeLayers(int) override {}
    void PressSelectFix(bool) override {}
    void FitMapView(const ViewRect&, bool) override {}
    void EnableSceneryMenu() override {}
    void UpdateChartFileMenus(int) override {}

  private:
    AreaState areas_;
};

// The clock of the long-search question.
double SecondsSinceStart() {
    // The timer starts at the first call, which returns about 0, and is shared by all callers.
    // Only the difference between two readings has a meaning: 2500 ms after the first call it
    // returns 2.5.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

}  // namespace

// A missing terminal shell is replaced by NoMainShell, so terminal_ is never null and the rule
// calls pass it on without a test. The three Build methods need the base's widgets, which exist
// once the base constructor has run; the two buttons connected at the end come from BuildRouteTab.
EnRouteDesignWindow::EnRouteDesignWindow(DesignWindowConfig config, ChartDesignState& design,
                                         ChartEnv env, DesignMapServices map, DesignShell* shell,
                                         int32_t& stayOnTop,
                                         std::function<void(const std::string&)> status,
                                         std::unique_ptr<TerminalShell> terminal,
                                         EnRouteSettings settings, QWidget* parent)
    : DesignWindowBase(std::move(config), design, env, std::move(map), shell, stayOnTop, parent),
      terminal_(terminal ? std::move(terminal) : std::make_unique<NoMainShell>()),
      settings_(settings),
      seams_{std::move(status)} {
    BuildAirportPair();
    BuildWaypointTab();
    BuildRouteTab();
    connect(buildRoute_, &QPushButton::clicked, this, [this] { CB_BuildAutoRoute_Click(); });
    connect(delRoute_, &QPushButton::clicked, this, [this] { CB_DelRoute_Click(); });
}

EnRouteDesignWindow::~EnRouteDesignWindow() = default;

// "Dept." and "Dest." in the top frame, in place of the family's leg list and leg buttons.
void EnRouteDesignWindow::BuildAirportPair() {
    // The base's airport list is reused as the departure list, and the destination list is added
    // to the same frame.
    departure_ = AirportComboWidget();
    auto* frame = departure_->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(frame->layout());
    for (const char* name : {"CB_App", "CB_NewLeg", "CB_LegProp"})
        if (auto* w = frame->findChild<QWidget*>(name)) w->hide();
    // The leg label is found by its place in the grid, row 1 and column 0, so this depends on the
    // base's arrangement of the frame.
    if (QLayoutItem* legLabel = grid->itemAtPosition(1, 0))
        if (legLabel->widget()) legLabel->widget()->hide();
    destination_ = Named(new QComboBox, "CB_ApDest");
    grid->addWidget(new QLabel("Dest."), 2, 0);
    grid->addWidget(destination_, 2, 1, 1, 3);
    const std::pair<QComboBox*, AirportSide> lists[] = {{departure_, AirportSide::Departure},
                                                        {destination_, AirportSide::Destination}};
    for (const auto& [combo, side] : lists) {
        SizeAirportList(combo, settings_.IcaoFirst);
        // The filter lets eventFilter see the keys pressed in the lists. The activated signal
        // below comes only from a user's choice, not from setCurrentIndex, so a sync does not
        // start the airport handler again.
        combo->installEventFilter(this);
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, side](int index) { AirportClicked(side, index); });
    }
}

// "&Waypoint": the airway list, the altitude against the minimum ("MEA"), the two line types.
void EnRouteDesignWindow::BuildWaypointTab() {
    QWidget* page = TabsWidget()->widget(0);
    altitude_ = page->findChild<QLabel*>("L_Alt");
    // A QLabel has no click signal; the double click that raises the altitude is caught in
    // eventFilter.
    altitude_->installEventFilter(this);
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == "Alt.") label->setText("MEA");
    if (auto* altType = page->findChild<QWidget*>("C_AltTyp")) altType->hide();
    segType_ = page->findChild<QWidget*>("F_SegType");
    repType_ = page->findChild<QWidget*>("F_RepType");
    // Only "Constant Heading" and "Great Circle": the intercept and arc controls stay hidden.
    for (QWidget* w : segType_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->hide();
    // Shown again after the loop above has hidden it with the rest, so this order matters. No
    // click handler is connected here, unlike for the great circle button, which is new in this
    // window.
    constantHeading_ = segType_->findChild<QRadioButton*>("O_LineType(1)");
    constantHeading_->setText("Constant Heading (Loxodrome)");
    constantHeading_->show();
    greatCircle_ = Named(new QRadioButton("Great Circle (Orthodrome)"), "O_LineType(4)");
    if (auto* sg = qobject_cast<QGridLayout*>(segType_->layout()))
        sg->addWidget(greatCircle_, 5, 0, 1, 5);
    connect(greatCircle_, &QRadioButton::clicked, this, [this] {
        RunHandler([&] {
            // The last argument is false while the form is being filled, so a type set then can be
            // told from one the user chose.
            SetSegmentType(*this, Row(), kSegmentGreatCircle, 0,
                           Design().DesignFormFilling != kTrue);
        });
    });

    airways_ = Named(new QComboBox, "CB_Airways");
    if (auto* wg = qobject_cast<QGridLayout*>(page->layout())) {
        // rowCount is read before anything is added and so names the first free row: with rows 0
        // to 6 in use it is 7, and the stretch goes to row 8.
        const int row = wg->rowCount();
        wg->addWidget(new QLabel("Airway"), row, 0);
        wg->addWidget(airways_, row, 1, 1, 6);
        // The rows keep their heights; the room below them stays empty.
        wg->setRowStretch(row + 1, 1);
    }
    connect(airways_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunHandler([&] {
            // The choice is stored before the rule runs, since ChooseSegmentAirway is not given
            // the index but the state that holds it.
            ec_.Airways.Selected = index;
            ChooseSegmentAirway(*this, ec_, Row());
        });
    });
}

void EnRouteDesignWindow::BuildRouteTab() {
    QTabWidget* tabs = TabsWidget();
    // The page is taken by its number, so the base's tab order must keep it third.
    QWidget* page = tabs->widget(2);
    // The family's "P&roc" page: this window has no holding and no procedure turn.
    for (const char* name : {"CHK_Hold", "F_Hold", "CHK_Proc", "F_Proc"})
        if (auto* w = page->findChild<QWidget*>(name)) w->hide();
    auto* box = new QWidget(page);
    auto* grid = new QGridLayout(box);
    routeFrom_ = Named(new QLineEdit, "T_AutoRouteFrom");
    routeTo_ = Named(new QLineEdit, "T_AutoRouteTo");
    // The two boxes only display the ends of the stretch; SyncRouteTab fills them from the grid.
    routeFrom_->setReadOnly(true);
    routeTo_->setReadOnly(true);
    grid->addWidget(Named(new QLabel("Route:"), "L_AutoRouteFrom"), 0, 0);
    grid->addWidget(routeFrom_, 0, 1);
    grid->addWidget(Named(new QLabel("To"), "L_AutoRouteTo"), 0, 2);
    grid->addWidget(routeTo_, 0, 3);
    routeMode_ = Named(new QComboBox, "CB_AutoRouteMode");
    // The mode travels as the item's data, which the build handler reads back, so the texts and
    // their order can change without affecting it.
    for (const auto& [text, mode] :
         {std::pair{"All Airways", kRouteBoth}, std::pair{"Lower Airways", kRouteLower},
          std::pair{"Upper Airways", kRouteUpper}})
        routeMode_->addItem(FromCp1252(text), static_cast<int>(mode));
    routeMode_->setCurrentIndex(0);
    grid->addWidget(Named(new QLabel("Mode"), "L_AutoRouteMode"), 1, 0);
    grid->addWidget(routeMode_, 1, 1, 1, 3);
    buildRoute_ = Named(new QPushButton("Build Route"), "CB_BuildAutoRoute");
    delRoute_ = Named(new QPushButton("Remove Route"), "CB_DelRoute");
    // Both buttons stay off until SyncRouteTab finds a selection that allows them.
    buildRoute_->setEnabled(false);
    delRoute_->setEnabled(false);
    grid->addWidget(buildRoute_, 2, 0, 1, 2);
    grid->addWidget(delRoute_, 2, 2, 1, 2);

    auto* usage = Named(new QGroupBox("Set Navaids for IFR:"), "F_IFRNavaidUsage");
    auto* ul = new QHBoxLayout(usage);
    ifrVor_ = Named(new QCheckBox("VOR"), "CHK_IFRVOR");
    ifrNdb_ = Named(new QCheckBox("NDB"), "CHK_IFRNDB");
    ul->addWidget(new QLabel("Utilize:"));
    ul->addWidget(ifrVor_);
    ul->addWidget(ifrNdb_);
    auto* source = Named(new QGroupBox("IFR Navaids provided by: "), "F_IFRNavaidSource");
    auto* sl = new QHBoxLayout(source);
    ifrChart_ = Named(new QCheckBox("Chart Navaids"), "CHK_IFRChart");
    ifrScenery_ = Named(new QCheckBox("Current Scenery"), "CHK_IFRScenery");
    ifrChart_->setChecked(true);  // only the chart's own navaids when the window opens
    sl->addWidget(ifrChart_);
    sl->addWidget(ifrScenery_);
    grid->addWidget(usage, 3, 0, 1, 4);
    grid->addWidget(source, 4, 0, 1, 4);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) layout->insertWidget(0, box);
}

void EnRouteDesignWindow::ListAirports() {
    Controls().Grid.Headers[kAltitudeColumn] = "Altmin";
    FillEnRouteAirportLists(*terminal_, *this, ec_, settings_, Env().Airports());
}

// ListAirports sets the same column heading, so the grid shows it whichever of the two fills the
// window.
void EnRouteDesignWindow::ShowLoadedChart() {
    Controls().Grid.Headers[kAltitudeColumn] = "Altmin";
    ShowStoredEnRouteChart(*terminal_, *this, ec_, settings_);
}

// Shared by the mouse and the Enter key. The selection is stored first, because AirportListClick
// gets only the side and reads the chosen entry from the stored list.
void EnRouteDesignWindow::AirportClicked(AirportSide side, int index) {
    ec_.List(side).List.Selected = index;
    RunHandler(
        [&] { AirportListClick(*terminal_, *this, ec_, settings_, Env().Airports(), side); });
}

// Returning true ends the event here; everything not handled goes on to the base window.
bool EnRouteDesignWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && watched == altitude_) {
        RunHandler([&] { RaiseAltitudeToMinimum(*this, ec_, Row()); });
        return true;
    }
    if (e->type() == QEvent::KeyPress && (watched == departure_ || watched == destination_)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const AirportSide side =
            watched == departure_ ? AirportSide::Departure : AirportSide::Destination;
        // Called for each key press in either list, with a flag that tells Enter from the rest.
        // When it answers true, the entry stored as selected is used, as if it had been clicked.
        if (AirportListKey(ec_, side, key == Qt::Key_Return || key == Qt::Key_Enter)) {
            AirportClicked(side, ec_.List(side).List.Selected);
            return true;
        }
    }
    return DesignWindowBase::eventFilter(watched, e);
}

void EnRouteDesignWindow::WriteSegTabWaypoint(int32_t leg, int32_t segment, int32_t row) {
    FillEnRouteWaypointTab(*this, ec_, leg, segment, row);
}

// The base changes the altitude first; the colour is then worked out from the new value against
// the minimum.
void EnRouteDesignWindow::SpinRowAltitude(float step) {
    DesignWindowBase::SpinRowAltitude(step);
    UpdateAltitudeColour(*this, ec_, Row());
}

void EnRouteDesignWindow::SyncKindControls() {
    if (!buildRoute_) return;  // the base fills before this window's controls exist
    SyncAirportList(departure_, ec_.Departure, shownAirports_[0]);
    SyncAirportList(destination_, ec_.Destination, shownAirports_[1]);
    // The tabs edit the chart's rows: none exist until the pair is chosen.
    TabsWidget()->setEnabled(ec_.TabEnabled);
    SyncWaypointTab();
    SyncRouteTab();
}

// shown keeps the texts last put into the combo box. The index is set after a refill, because
// clearing and adding entries changes the current one, and also without a refill, since the
// selection can change alone. An index of -1 shows no entry.
void EnRouteDesignWindow::SyncAirportList(QComboBox* combo, const AirportListControl& list,
                                          std::vector<std::string>& shown) {
    // A zoomed-out map lists thousands of airports: the entries are refilled only when changed.
    if (shown != list.List.Texts) {
        combo->clear();
        for (size_t i = 0; i < list.List.Texts.size(); ++i)
            combo->addItem(FromCp1252(list.List.Texts[i]), list.List.ItemData[i]);
        shown = list.List.Texts;
    }
    combo->setCurrentIndex(list.List.Selected);
    combo->setEnabled(list.List.Enabled);
}

// Refills the airway list at each sync; this starts no handler, as setting an index or a checked
// state in code sends neither activated nor clicked. A line type other than great circle shows as
// constant heading.
void EnRouteDesignWindow::SyncWaypointTab() {
    airways_->clear();
    for (size_t i = 0; i < ec_.Airways.Texts.size(); ++i)
        airways_->addItem(FromCp1252(ec_.Airways.Texts[i]), ec_.Airways.ItemData[i]);
    airways_->setCurrentIndex(ec_.Airways.Selected);
    QPalette palette = altitude_->palette();
    // Starts from the label's own palette to keep its other colours. The normal text colour comes
    // from the application, because the label's own may still be the red of the row shown before.
    palette.setColor(QPalette::WindowText,
                     ec_.AltitudeRed ? kAltitudeBelowMinimum
                                     : QApplication::palette().color(QPalette::WindowText));
    altitude_->setPalette(palette);
    segType_->setVisible(ec_.SegTypeVisible);
    repType_->setVisible(ec_.RepTypeVisible);
    (ec_.LineType == kSegmentGreatCircle ? greatCircle_ : constantHeading_)->setChecked(true);
}

void EnRouteDesignWindow::SyncRouteTab() {
    const DesignGridState& g = Controls().Grid;
    const RouteButtons b = EnRouteRouteButtons(g.Row, g.RowSel, RowIndex().UpperBound());
    buildRoute_->setEnabled(b.Build);
    delRoute_->setEnabled(b.Remove);
    // The stretch runs from the fix above the current row to the current one: row 3 shows the
    // names of rows 2 and 3. Row 1 has no fix above it, so both boxes are emptied.
    const bool show = b.Build && g.Row >= 2 && g.Row < g.Rows();
    ShowNameText(routeFrom_, show ? FromCp1252(g.Text(g.Row - 1, 0)) : QString());
    ShowNameText(routeTo_, show ? FromCp1252(g.Text(g.Row, 0)) : QString());
}

// Reads mode and navaid choices from the widgets, searches a route that ends at the selected row
// and, when one is found, shows the chart's new rows with the inserted fixes selected.
void EnRouteDesignWindow::CB_BuildAutoRoute_Click() {
    if (routeMode_->currentIndex() < 0) return;
    const int mode = routeMode_->currentData().toInt();
    RouteNavaidChoice choice;
    choice.Vor = ifrVor_->isChecked();
    choice.Ndb = ifrNdb_->isChecked();
    choice.Scenery = ifrScenery_->isChecked();
    choice.ChartNavaids = ifrChart_->isChecked();
    RunHandler([&] {
        const int32_t row = Row();
        // Without a selected fix there is no row to look up in the row index on the next line.
        if (row < 1 || row > RowIndex().UpperBound() || mode <= 0) return;
        const int32_t position = RowIndex()[row].Position;
        // The search can take long enough for the question to the user that the window answers
        // through AskYesNo and NowSeconds, so the busy pointer covers just this call.
        ShowBusyPointer(true);
        Chart& chart = ChartOf();
        const AirwayRouteResult r =
            RunBuildRoute(chart, kEnRouteRouteLeg, position, mode, choice, *this, Env());
        ShowBusyPointer(false);
        // No edges means no route, and grid and selection stay as they are. Otherwise, with row 3
        // selected and 4 fixes inserted, last is 6; with none inserted, the max keeps it at 3.
        if (r.Edges > 0) {
            // The inserted fixes stay selected (the row itself when none was inserted).
            const int32_t last = row + std::max(r.Inserted - 1, 0);
            // The fixes are renamed before the grid is filled, so that the rows show the new
            // names.
            RenameLegFixes(chart, kEnRouteRouteLeg);
            FillGridForLeg(*this, RowIndex()[1].Leg);
            SelectGridRow(*this, last, true);
            Controls().Grid.Row = last;
            // The selection runs from the last inserted row back to the starting row.
            // CB_DelRoute_Click takes the same span, so the route just built can be removed at
            // once.
            Controls().Grid.RowSel = row;
            Controls().Grid.ColSel = 4;
            RepaintMap();
        }
    });
}

void EnRouteDesignWindow::CB_DelRoute_Click() {
    RunHandler([&] {
        DesignGridState& g = Controls().Grid;
        // A selection can be made upwards or downwards, so the smaller row is the start. Both ends
        // are copied first, because the deletions change the grid they come from.
        const int32_t first = std::min(g.Row, g.RowSel), last = std::max(g.Row, g.RowSel);
        if (first < 1) return;
        // The later rows move up after each deletion.
        for (int32_t i = first; i <= last; ++i) DeleteGridRow(*this, first, i == last);
        // For rows 3 to 6, row 3 is deleted four times, and the old row 7 is now row 3. If the run
        // reached the end of the list there is no such row, and the check below skips the
        // selection.
        g.Row = g.RowSel = first;
        g.ColSel = 4;
        // The row after the removed run is the current one: the grid keeps it in view.
        if (first <= RowIndex().UpperBound()) SelectGridRow(*this, first, true);
    });
}

void EnRouteDesignWindow::SetStatusText(const std::string& text) {
    // The text is kept even when no status panel is connected.
    status_ = text;
    if (seams_.StatusPanel) seams_.StatusPanel(text);
}

bool EnRouteDesignWindow::AskYesNo(const std::string& text) {
    // An answer other than Yes counts as no.
    return ShowMessage(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

double EnRouteDesignWindow::NowSeconds() {
    // Counts from the first call and not from a time of day, so it serves only to measure how long
    // something takes.
    return SecondsSinceStart();
}

void EnRouteDesignWindow::ShowWarning(const std::string& text) {
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

int32_t EnRouteDesignWindow::AddNavaid(const ChartNavaid& navaid) {
    return AddNavaidToChart(navaid, *this);
}

}  // namespace vp
