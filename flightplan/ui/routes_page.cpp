// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/routes_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "charts/chart_upkeep.h"
#include "core/geo/geodesy.h"
#include "core/ui/catalogue_tree_images.h"
#include "core/ui/tree_widget_binding.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/ui/cruise_level_gauge.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/whole_rows_holder.h"

namespace vp {

namespace {

// Lets the user choose the charts, procedures, runways and cruise airspace of the open plan, with
// a strip of slot tabs above a tree of charts. The plan itself holds the choices; the page copies
// them into its widgets and writes clicks straight back. A chart taken from the tree passes
// through selection_, after which the slot pages are shown anew from the plan. Filling a list
// emits the same signals as a user's tick, so filling_ and the plan's ListUpdateGuard tell the two
// apart. Preview switches decide whether a change also repaints the map.
constexpr const char* kSlotTabs[] = {"Dept", "SID", "ER", "STAR", "App", "Dest"};
constexpr const char* kAirspaceCaptions[] = {"Supersonic", "Jet", "Upper", "Lower"};
constexpr const char* kVectorsToIafCaption = "Radar-Vectors from        STAR Exit to IAF/FAF";

// The caption was written for a box of fixed width: its run of blanks pads the first line so
// that the rest wraps onto a second. A check box does not wrap, so the run is shown as the line
// break it stands for.
QString PaddingAsLineBreak(const char* caption) {
    // Two or more blanks count as padding, while single blanks between words stay. The radar
    // vectors caption so becomes "Radar-Vectors from", a line break, then "STAR Exit to IAF/FAF".
    static const QRegularExpression padding(QStringLiteral(" {2,}"));
    return FromCp1252(caption).replace(padding, QStringLiteral("\n"));
}

// A line here is chosen by its check box, so row selection is switched off: a highlighted row
// would look like a second kind of choice.
QListWidget* NewCheckList() {
    auto* box = new QListWidget;
    box->setSelectionMode(QAbstractItemView::NoSelection);
    return box;
}

// Calls handler(row, checked) when the user ticks or unticks an item.
template <typename Handler>
void OnTick(QListWidget* box, Handler handler) {
    // itemChanged is also emitted when code sets an item's flags, data or check state, so the
    // handlers passed in here test filling_ first. With the box as context object, the connection
    // ends when the box is destroyed.
    QObject::connect(box, &QListWidget::itemChanged, box, [box, handler](QListWidgetItem* item) {
        handler(box->row(item), item->checkState() == Qt::Checked);
    });
}

// The name setting is read at each call, so a changed setting takes effect the next time the
// labels are shown.
std::string AirportLabelOf(Main& main, const AirportRecord& a) {
    return FormatAirportName(a.Name, a.Icao, main.Core().Settings.Various.ShowAptNamesType != 0);
}

}  // namespace

// The order of the steps matters. The slot captions must be set before BuildSlotPages, which uses
// them for the radio buttons, and both selection_ and the page's layout must exist before
// BuildTreeArea, which binds the tree to the one and adds rows to the other.
RoutesPage::RoutesPage(Main& main, Hooks hooks, QWidget* parent)
    : QWidget(parent), main_(main), hooks_(std::move(hooks)) {
    ChartSelectionServices services;
    services.Label = [&main](const std::string& name, const std::string& icao) {
        return FormatAirportName(name, icao, main.Core().Settings.Various.ShowAptNamesType != 0);
    };
    services.DegreesAndMinutes = [&main] {
        return main.Core().Settings.Various.LatLonMinDegree != 0;
    };
    // The hook is tested when it is called, so a page built without it simply passes no
    // frequencies on.
    services.TakeFrequencies = [this](bool departure) {
        if (hooks_.TakeFrequencies) hooks_.TakeFrequencies(departure);
    };
    selection_ = std::make_unique<PlanChartSelection>(PlanOf(main.State()), main.State().Store,
                                                      std::move(services));
    Sid.Slot = kSlotSid;
    Sid.ListCaption = "select SID from List";
    Star.Slot = kSlotStar;
    Star.ListCaption = "select STAR from List";
    App.Slot = kSlotApproach;
    App.ListCaption = "select Approach from List";
    auto* layout = new QVBoxLayout(this);
    TAB_Charts = new QTabWidget;
    // Every slot's tab in view: the page is never narrower than the strip.
    TAB_Charts->setUsesScrollButtons(false);
    TAB_Charts->setElideMode(Qt::ElideNone);
    layout->addWidget(TAB_Charts);
    BuildSlotPages();
    BuildTreeArea();
    // A half row at the foot of the tree reads as a clipped window.
    layout->addWidget(HoldWithWholeRows(TV_Charts), 1);
}

// Defined here, where the types held by selection_ and binding_ are complete, as std::unique_ptr
// needs when it deletes them.
RoutesPage::~RoutesPage() = default;

// Builds the six tabs, then fills them in an order of its own. The signal handlers connected here
// write to the open plan, which they look up again at each click and do not keep a reference to.
void RoutesPage::BuildSlotPages() {
    std::array<QWidget*, kRouteSlots> pages{};
    // The loop index is slot number, tab index and caption index at once. The RouteTab values
    // given to setCurrentIndex and the kSlot constants rely on this, so a reordered caption list
    // must be matched by the constants.
    for (int k = 0; k < kRouteSlots; ++k) {
        pages[static_cast<size_t>(k)] = new QWidget;
        TAB_Charts->addTab(pages[static_cast<size_t>(k)], kSlotTabs[k]);
    }
    auto* dept = new QVBoxLayout(pages[kSlotDeparture]);
    T_DeptAptNam = new QLabel;
    LC_RwyDept = NewCheckList();
    dept->addWidget(T_DeptAptNam);
    dept->addWidget(LC_RwyDept);
    OnTick(LC_RwyDept, [this](int row, bool on) { RunwayClicked(true, row, on); });

    auto* dest = new QVBoxLayout(pages[kSlotDestination]);
    T_DestAptNam = new QLabel;
    LC_RwyDest = NewCheckList();
    dest->addWidget(T_DestAptNam);
    dest->addWidget(LC_RwyDest);
    OnTick(LC_RwyDest, [this](int row, bool on) { RunwayClicked(false, row, on); });

    auto* er = new QVBoxLayout(pages[kSlotEnRoute]);
    T_ERChartName = new QLabel;
    T_ERRoute = new QLabel;
    T_ERRoute->setWordWrap(true);
    er->addWidget(T_ERChartName);
    er->addWidget(T_ERRoute);
    auto* airspaces = new QGroupBox("Cruise Airspace");
    auto* airspaceRow = new QHBoxLayout(airspaces);
    // The button index is stored in the plan as its airspace: 0 is Supersonic and 3 is Lower.
    // Sharing the group box as parent makes the four radio buttons exclusive.
    for (int i = 0; i < 4; ++i) {
        OPT_CruiseAlt[static_cast<size_t>(i)] = new QRadioButton(kAirspaceCaptions[i]);
        airspaceRow->addWidget(OPT_CruiseAlt[static_cast<size_t>(i)]);
        // clicked comes from the user and not from setChecked, so showing a plan's airspace does
        // not reset its cruise level through CruiseAltClicked.
        connect(OPT_CruiseAlt[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { CruiseAltClicked(i); });
    }
    er->addWidget(airspaces);
    // The gauge stores the level the user drags it to; showing a plan only moves its pointer.
    CruiseLevel = new CruiseLevelGauge(main_.State());
    LG_FL = CruiseLevel->LG_FL;
    L_FL = CruiseLevel->L_FL;
    er->addWidget(CruiseLevel, 1);

    auto* sidPage = new QVBoxLayout(pages[kSlotSid]);
    // BuildProcedurePage returns nothing; the frame it made is reached as the parent of the first
    // mode button, which the grid layout has placed in it.
    BuildProcedurePage(Sid, {"VFR", "selected by ATC", Sid.ListCaption},
                       {"Runways", "Transitions"});
    sidPage->addWidget(Sid.Modes[0]->parentWidget());
    auto* starPage = new QVBoxLayout(pages[kSlotStar]);
    BuildProcedurePage(Star, {"VFR", "selected by ATC", Star.ListCaption}, {"Transitions", "Via"});
    starPage->addWidget(Star.Modes[0]->parentWidget());
    auto* appPage = new QVBoxLayout(pages[kSlotApproach]);
    BuildProcedurePage(App, {"VFR", "selected by ATC", App.ListCaption},
                       {"Initial approaches", ""});
    appPage->addWidget(App.Modes[0]->parentWidget());
    CHK_VactorsToIAF = new QCheckBox(PaddingAsLineBreak(kVectorsToIafCaption));
    appPage->addWidget(CHK_VactorsToIAF);
    // A ticked box is stored as -1 and an unticked one as 0; ShowApproachChoices takes any value
    // other than 0 as ticked.
    connect(CHK_VactorsToIAF, &QCheckBox::clicked, this, [this](bool on) {
        PlanOf(main_.State()).CurrentPlan.Route.RadarVectorsToIaf = on ? -1 : 0;
    });
}

// Lays out one procedure tab: the three modes in the first column, the candidate list beside them
// over the same three rows, and the leg boxes with their labels below. The lambdas keep a
// reference to the slot, so it has to live as long as its widgets; the slots passed in are members
// of the page.
void RoutesPage::BuildProcedurePage(ProcedureSlot& slot, const std::array<const char*, 3>& captions,
                                    const std::array<const char*, 2>& legCaptions) {
    auto* frame = new QWidget;
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 3; ++i) {
        slot.Modes[static_cast<size_t>(i)] = new QRadioButton(captions[static_cast<size_t>(i)]);
        // The id given to the button is the mode stored in the plan's SlotMode, so id 2, the
        // listed procedure, must stay the third button.
        group->addButton(slot.Modes[static_cast<size_t>(i)], i);
        grid->addWidget(slot.Modes[static_cast<size_t>(i)], i, 0);
    }
    connect(group, &QButtonGroup::idClicked, this,
            [this, &slot](int id) { ModeClicked(slot, id); });
    slot.Candidates = NewCheckList();
    grid->addWidget(slot.Candidates, 0, 1, 3, 1);
    OnTick(slot.Candidates, [this, &slot](int row, bool on) { CandidateClicked(slot, row, on); });
    for (int b = 0; b < 2; ++b) {
        // An empty caption means the slot has no such box, as with the approach's second one. Its
        // pointer is not set here, and ShowList passes over a null box.
        if (*legCaptions[static_cast<size_t>(b)] == '\0') continue;
        auto* box = NewCheckList();
        slot.Legs[static_cast<size_t>(b)] = box;
        grid->addWidget(new QLabel(legCaptions[static_cast<size_t>(b)]), 3, b);
        grid->addWidget(box, 4, b);
        OnTick(box, [this, &slot, b](int row, bool on) { LegClicked(slot, b, row, on); });
    }
}

void RoutesPage::BuildTreeArea() {
    C_ChartSel = new QPushButton("Select");
    C_ChartRefresh = new QPushButton("Refresh");
    CHK_PreviewChart = new QCheckBox("Preview Charts");
    CHK_PreviewRoutes = new QCheckBox("Preview Selected");
    CHK_PreviewATCRoutes = new QCheckBox("Preview ATC");
    // The buttons above the preview switches: the page stays as narrow as its window.
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{C_ChartSel, C_ChartRefresh})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto* switches = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{CHK_PreviewChart, CHK_PreviewRoutes, CHK_PreviewATCRoutes})
        switches->addWidget(w);
    // The cast holds because the constructor has already installed a QVBoxLayout. Both rows land
    // between the tabs and the tree, since the constructor adds the tree after this method
    // returns.
    for (QHBoxLayout* row : {buttons, switches})
        static_cast<QVBoxLayout*>(layout())->addLayout(row);
    TV_Charts = new QTreeWidget;
    TV_Charts->setHeaderLabel("Available Charts");
    // No node is chosen yet; TV_Charts_NodeClick sets the button's state from the outcome of each
    // click.
    C_ChartSel->setEnabled(false);
    // The binding shows the tree model owned by selection_. Code that changes the model calls Sync
    // afterwards to bring the widget up to date.
    binding_ =
        std::make_unique<TreeWidgetBinding>(TV_Charts, selection_->Tree(), CatalogueTreeImage);
    binding_->OnExpand([this](TreeNodeId id) { selection_->Expand(id); });
    binding_->OnCollapse([this](TreeNodeId id) { selection_->Collapse(id); });
    binding_->OnChoose([this](TreeNodeId id) { TV_Charts_NodeClick(id); });
    connect(C_ChartSel, &QPushButton::clicked, this, [this] { C_ChartSel_Click(); });
    connect(C_ChartRefresh, &QPushButton::clicked, this, [this] { C_ChartRefresh_Click(); });
    // The switch handlers below keep a reference to these settings, so the settings object must
    // stay in place for as long as the page can receive clicks.
    ViewsSettings& views = main_.Core().Settings.Views;
    // The map draws from its own copy of the switches: it takes each change before it repaints.
    connect(CHK_PreviewChart, &QCheckBox::clicked, this, [this, &views](bool on) {
        views.PreviewCharts = on ? 1 : 0;
        main_.State().SyncMapStyle();
        // Switching on replays the click on the selected node, so its preview appears without a
        // new click, and the click's outcome decides about the repaint. Switching off has no such
        // outcome, so it drops the preview and repaints itself.
        if (on) {
            TV_Charts_NodeClick(selection_->Tree().Selected());
        } else {
            selection_->DropPreview();
            main_.RefreshMap();
        }
    });
    connect(CHK_PreviewRoutes, &QCheckBox::clicked, this, [this, &views](bool on) {
        views.PreviewRoutes = on ? 1 : 0;
        main_.State().SyncMapStyle();
        main_.RefreshMap();
    });
    connect(CHK_PreviewATCRoutes, &QCheckBox::clicked, this, [this, &views](bool on) {
        views.PreviewATCRoutes = on ? 1 : 0;
        main_.State().SyncMapStyle();
        main_.RefreshMap();
    });
}

// setChecked does not emit clicked, so taking the settings over neither writes them back nor
// repaints the map.
void RoutesPage::ReadPreviewSwitches() {
    const ViewsSettings& views = main_.Core().Settings.Views;
    CHK_PreviewChart->setChecked(views.PreviewCharts != 0);
    CHK_PreviewRoutes->setChecked(views.PreviewRoutes != 0);
    CHK_PreviewATCRoutes->setChecked(views.PreviewATCRoutes != 0);
}

const Table1<ChartHeader>& RoutesPage::Catalogue() const {
    return main_.State().Store.ChartCatalog;
}

// Returns the plan's own table, so a click that changes it changes the plan. A slot that is
// neither SID nor STAR gets the approach's table; the same holds for LegsOf.
Table1<ChoiceEntry>& RoutesPage::CandidatesOf(const ProcedureSlot& slot) {
    PlanRoute& route = PlanOf(main_.State()).CurrentPlan.Route;
    if (slot.Slot == kSlotSid) return route.SidCharts;
    if (slot.Slot == kSlotStar) return route.StarCharts;
    return route.ApproachCharts;
}

Table1<ChoiceEntry>& RoutesPage::LegsOf(const ProcedureSlot& slot) {
    PlanRoute& route = PlanOf(main_.State()).CurrentPlan.Route;
    if (slot.Slot == kSlotSid) return route.SidLegs;
    if (slot.Slot == kSlotStar) return route.StarLegs;
    return route.ApproachTransitions;
}

// Rebuilds the box from its items, keeping row n of the box equal to items[n]; the click handlers
// index the items by row and depend on it.
void RoutesPage::ShowList(QListWidget* box, const ChoiceItems& items) {
    if (!box) return;
    // The old value is put back, not plain false, because the Show methods call this in the middle
    // of their own filling and must stay protected until they finish.
    const bool was = filling_;
    filling_ = true;
    box->clear();
    for (const ChoiceItem& item : items) {
        auto* line = new QListWidgetItem(FromCp1252(item.Text), box);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        line->setData(Qt::UserRole, item.Entry);
        line->setCheckState(item.Selected ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = was;
}

// Shows a plan just opened or begun. ListUpdateGuard stays set to the end, so candidate and leg
// ticks delivered while processEvents runs are ignored. A plan without a file number gets the tree
// of charts for the map's current view before its slots are shown; a plan from the catalogue gets
// the tree of its own charts afterwards.
void RoutesPage::LoadPlanCharts() {
    MainState& s = main_.State();
    PlanState& plans = PlanOf(s);
    filling_ = true;
    plans.ListUpdateGuard = -1;
    // The returned text names what could not be loaded; an empty text means there is nothing to
    // report. The load goes on after the message.
    const std::string missing = selection_->LoadSlotCharts(AirportRecord{});
    if (!missing.empty()) ShowMessage(missing, MsgButtons::Ok, MsgIcon::Information);
    for (int k = 0; k < kRouteSlots; ++k) {
        // SetRouteTabPicture: tab k shows picture k + 1 of the catalogue images.
        TAB_Charts->setTabIcon(k, CatalogueTreeImage(k + 1));
        TAB_Charts->setTabVisible(k, true);
    }
    filling_ = false;
    if (plans.CurrentPlan.Header.FileNumber <= 0) {
        // Without a map widget an empty view rectangle is passed in its place.
        selection_->FillAllChartsTree(main_.Map() ? GetMapViewRect(main_.Map()->Canvas())
                                                  : ViewRect{});
        binding_->Sync();
        QApplication::processEvents();
    }
    ShowEnRouteChoices();
    ShowSidChoices();
    ShowStarChoices();
    ShowApproachChoices();
    if (plans.CurrentPlan.Header.FileNumber > 0) {
        selection_->ClearTree();
        selection_->BuildPlanChartTree(true);
        binding_->Sync();
        QApplication::processEvents();
    }
    plans.ListUpdateGuard = 0;
}

// Shows one procedure slot from the plan: its mode, its candidate list, then the legs of the chart
// chosen for it. It clears filling_ at the end instead of restoring it, so a caller that still has
// filling to do must set the flag again.
void RoutesPage::ShowProcedureSlot(ProcedureSlot& slot) {
    PlanState& plans = PlanOf(main_.State());
    PlanRoute& route = plans.CurrentPlan.Route;
    const int32_t mode = route.SlotMode[static_cast<size_t>(slot.Slot)];
    filling_ = true;
    // A stored mode outside 0 to 2 leaves the radio buttons as they are and avoids an index past
    // the array.
    if (mode >= 0 && mode < 3) slot.Modes[static_cast<size_t>(mode)]->setChecked(true);
    const int kind = slot.Slot == kSlotSid    ? kChartSid
                     : slot.Slot == kSlotStar ? kChartStar
                                              : kChartApproach;
    slot.CandidateItems = FillChartChoiceList(route, CandidatesOf(slot), kind, Catalogue());
    ShowList(slot.Candidates, slot.CandidateItems);
    const int32_t chosen = slot.Slot == kSlotSid    ? route.SidChart
                           : slot.Slot == kSlotStar ? route.StarChart
                                                    : route.ApproachChart;
    QRadioButton* listOption = slot.Modes[2];
    // Cleared first, so that without a chosen chart the leg boxes below are emptied and do not
    // keep the previous chart's legs.
    slot.LegItems = {};
    const Chart& chart = plans.RouteCharts[static_cast<size_t>(slot.Slot)];
    // Zero or less means no chart is chosen: the third mode shows its general caption and cannot
    // be picked. With a chart it carries the chart's name.
    if (chosen <= 0) {
        listOption->setText(slot.ListCaption);
        listOption->setEnabled(false);
    } else {
        listOption->setText(FromCp1252(chart.Header.Name));
        listOption->setEnabled(true);
        if (slot.Slot == kSlotSid) {
            SidLegItems items = FillSidLegLists(LegsOf(slot), chart);
            slot.LegItems = {items.Runways, items.Transitions};
        } else if (slot.Slot == kSlotStar) {
            StarLegItems items = FillStarLegLists(LegsOf(slot), chart);
            slot.LegItems = {items.Transitions, items.Vias};
        } else {
            slot.LegItems[0] = FillApproachTransitionList(LegsOf(slot), chart);
        }
    }
    for (int b = 0; b < 2; ++b)
        ShowList(slot.Legs[static_cast<size_t>(b)], slot.LegItems[static_cast<size_t>(b)]);
    // Without an en-route chart the airport comes with this procedure.
    if (plans.RouteCharts[kSlotEnRoute].Header.Kind == 0) ShowRunways();
    filling_ = false;
}

void RoutesPage::ShowSidChoices() {
    ShowProcedureSlot(Sid);
}

void RoutesPage::ShowStarChoices() {
    ShowProcedureSlot(Star);
}

void RoutesPage::ShowApproachChoices() {
    ShowProcedureSlot(App);
    CHK_VactorsToIAF->setChecked(PlanOf(main_.State()).CurrentPlan.Route.RadarVectorsToIaf != 0);
}

// Fills the runway boxes and both airport names from the route. It does not set filling_ itself,
// as ShowList does so for the boxes and labels send no ticks.
void RoutesPage::ShowRunways() {
    const PlanRoute& route = PlanOf(main_.State()).CurrentPlan.Route;
    T_DeptAptNam->setText(FromCp1252(AirportLabelOf(main_, route.Departure)));
    T_DestAptNam->setText(FromCp1252(AirportLabelOf(main_, route.Destination)));
    depRunways_ = RunwayChoiceItems(route.DepRunways, route.DepRunwayChosen);
    destRunways_ = RunwayChoiceItems(route.DestRunways, route.DestRunwayChosen);
    ShowList(LC_RwyDept, depRunways_);
    ShowList(LC_RwyDest, destRunways_);
}

void RoutesPage::ShowFlightLevelRange(int32_t airspace) {
    const FlightLevelRange levels = AirspaceFlightLevels(airspace);
    CruiseLevel->SetRange(levels.Lower, levels.Upper);
}

// Shows the en-route slot and the cruise airspace. The range is set before the level, so that the
// pointer is placed within the band of the plan's airspace.
void RoutesPage::ShowEnRouteChoices() {
    PlanState& plans = PlanOf(main_.State());
    const PlanRoute& route = plans.CurrentPlan.Route;
    const Chart& chart = plans.RouteCharts[kSlotEnRoute];
    const bool icaoFirst = main_.Core().Settings.Various.ShowAptNamesType != 0;
    filling_ = true;
    T_ERChartName->setText(FromCp1252(chart.Header.Name));
    // A slot kind of zero or less means no en-route chart, so the route text is blanked, not built
    // from an empty chart.
    T_ERRoute->setText(route.SlotChart[kSlotEnRoute].Kind <= 0
                           ? QString()
                           : FromCp1252(DescribeEnRouteRoute(chart, icaoFirst)));
    if (route.Airspace >= 0 && route.Airspace < 4)
        OPT_CruiseAlt[static_cast<size_t>(route.Airspace)]->setChecked(true);
    ShowFlightLevelRange(route.Airspace);
    // Showing stores nothing: the label tells the stored level, the pointer shows it in range.
    CruiseLevel->ShowLevel(route.CruiseAltitude * kMetresToFeet / 100);
    ShowRunways();
    // This has to follow ShowRunways, which has just written the route's airports into the same
    // labels; the chart's own airports take their place.
    if (chart.Header.Kind != 0) {
        T_DeptAptNam->setText(FromCp1252(AirportLabelOf(main_, chart.DepAirport)));
        T_DestAptNam->setText(FromCp1252(AirportLabelOf(main_, chart.DestAirport)));
    }
    filling_ = false;
}

void RoutesPage::RepaintWhen(bool condition) {
    if (condition) main_.RefreshMap();
}

// Passes a tick on to ClickChartChoice, which gets both the shown items and the plan's table, then
// redraws the whole list, so that changes to other rows show too. The guard stops handlers from
// starting a second update meanwhile.
void RoutesPage::CandidateClicked(ProcedureSlot& slot, int row, bool checked) {
    PlanState& plans = PlanOf(main_.State());
    // The row is -1 when the list no longer holds the item, and must be refused before the cast to
    // size_t turns it into a huge index.
    if (filling_ || plans.ListUpdateGuard != 0 || row < 0) return;
    plans.ListUpdateGuard = -1;
    ClickChartChoice(slot.CandidateItems, CandidatesOf(slot), static_cast<size_t>(row), checked);
    ShowList(slot.Candidates, slot.CandidateItems);
    RepaintWhen(main_.Core().Settings.Views.PreviewATCRoutes != 0);
    plans.ListUpdateGuard = 0;
}

// Works like CandidateClicked for one leg box. Both boxes of a slot write to the same plan table,
// so the shown items carry the link from a row to its entry.
void RoutesPage::LegClicked(ProcedureSlot& slot, int box, int row, bool checked) {
    PlanState& plans = PlanOf(main_.State());
    if (filling_ || plans.ListUpdateGuard != 0 || row < 0) return;
    plans.ListUpdateGuard = -1;
    ChoiceItems& items = slot.LegItems[static_cast<size_t>(box)];
    ClickLegChoice(items, LegsOf(slot), static_cast<size_t>(row), checked);
    ShowList(slot.Legs[static_cast<size_t>(box)], items);
    RepaintWhen(main_.Core().Settings.Views.PreviewRoutes != 0);
    plans.ListUpdateGuard = 0;
}

// Stores the mode and repaints if a preview may show it. For the STAR slot the ATC preview counts
// as well: with just that switch on, a STAR mode click repaints and a SID one does not.
void RoutesPage::ModeClicked(ProcedureSlot& slot, int mode) {
    PlanOf(main_.State()).CurrentPlan.Route.SlotMode[static_cast<size_t>(slot.Slot)] = mode;
    const ViewsSettings& views = main_.Core().Settings.Views;
    const bool atcToo = slot.Slot == kSlotStar && views.PreviewATCRoutes != 0;
    RepaintWhen(views.PreviewRoutes != 0 || atcToo);
}

// Stores one runway's tick in the shown items and in the plan. Other rows are not affected, so the
// box needs no redraw.
void RoutesPage::RunwayClicked(bool departure, int row, bool checked) {
    if (filling_ || row < 0) return;
    PlanRoute& route = PlanOf(main_.State()).CurrentPlan.Route;
    ChoiceItems& items = departure ? depRunways_ : destRunways_;
    Table1<int32_t>& chosen = departure ? route.DepRunwayChosen : route.DestRunwayChosen;
    if (static_cast<size_t>(row) >= items.size()) return;
    items[static_cast<size_t>(row)].Selected = checked;
    const int32_t runway = items[static_cast<size_t>(row)].Entry;
    // Runway numbers start at 1. With an upper bound of 4, entries 1 to 4 are stored, while 0 or 5
    // would leave the plan's table untouched.
    if (runway >= 1 && runway <= chosen.UpperBound())
        chosen[static_cast<size_t>(runway)] = checked ? -1 : 0;
}

// The new range goes in before the start level, so the gauge already has the airspace's band when
// it takes the level.
void RoutesPage::CruiseAltClicked(int airspace) {
    PlanOf(main_.State()).CurrentPlan.Route.Airspace = airspace;
    ShowFlightLevelRange(airspace);
    CruiseLevel->TakeLevel(AirspaceStartLevel(airspace));
}

// Reached from a click in the tree and from switching the chart preview on. A negative RouteTab
// means the node belongs to no slot tab, and the current tab stays.
void RoutesPage::TV_Charts_NodeClick(TreeNodeId node) {
    const TreeClickOutcome click =
        selection_->NodeClick(node, main_.Core().Settings.Views.PreviewCharts != 0);
    if (click.RouteTab >= 0) TAB_Charts->setCurrentIndex(click.RouteTab);
    C_ChartSel->setEnabled(click.SelectEnabled);
    RepaintWhen(click.Repaint);
}

void RoutesPage::C_ChartSel_Click() {
    const ChartTaken taken = selection_->SelectClicked();
    AfterChartTaken(taken);
    const ViewsSettings& views = main_.Core().Settings.Views;
    // The repaint comes last, after AfterChartTaken has emptied the chart cache and fitted the map
    // where asked, so the map is drawn from the new state.
    RepaintWhen(taken.Taken && (views.PreviewRoutes != 0 || views.PreviewATCRoutes != 0));
}

// The tree is synchronised even when no chart was taken; the rest is skipped then. The cache is
// emptied before the slots are shown, and fitting the map waits until the plan's new airports are
// in view on the page.
void RoutesPage::AfterChartTaken(const ChartTaken& taken) {
    binding_->Sync();
    if (!taken.Taken) return;
    if (taken.ClearChartCache && hooks_.ClearChartCache) hooks_.ClearChartCache();
    ShowEnRouteChoices();
    ShowSidChoices();
    ShowStarChoices();
    ShowApproachChoices();
    if (taken.RouteTab >= 0) TAB_Charts->setCurrentIndex(taken.RouteTab);
    if (taken.FitMap && hooks_.FitMapToAirports) hooks_.FitMapToAirports();
}

// Rebuilds the tree for the part of the map now in view, so charts follow the map after it has
// been moved. The plan's choices are left alone.
void RoutesPage::C_ChartRefresh_Click() {
    selection_->FillAllChartsTree(main_.Map() ? GetMapViewRect(main_.Map()->Canvas()) : ViewRect{});
    binding_->Sync();
}

}  // namespace vp
