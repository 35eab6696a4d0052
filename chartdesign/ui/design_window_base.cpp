// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/design_window_base.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/design_spins.h"
#include "chartdesign/design_tabs.h"
#include "chartdesign/navaid_collection.h"
#include "chartdesign/ui/design_grid_columns.h"
#include "chartdesign/ui/design_grid_selection.h"
#include "chartdesign/ui/spin_button.h"
#include "charts/chart_combos.h"
#include "charts/chart_upkeep.h"
#include "charts/fix_editing.h"
#include "core/charts/chart_record.h"
#include "core/geo/surface_geometry.h"
#include "platform/system_beep.h"
#include "platform/ui/colour_number.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/owner_centred.h"
#include "platform/ui/stays_on_top.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/twips.h"
#include "platform/ui/whole_rows_holder.h"
#include "platform/ui/widget_names.h"

namespace vp {

namespace {

// Pixels between the rows of the waypoint tab.
constexpr int kWaypointRowSpacing = 2;

constexpr int kLoadTimerInterval = 500;

// Keeps each item's data beside its text, so Texts and ItemData must both hold Count() entries.
// Signals are not blocked: SyncToWidgets calls this with syncing_ set, and the combo handlers
// listen to activated, which a choice by the user raises and setCurrentIndex does not.
void FillCombo(QComboBox* box, const ComboList& list) {
    box->clear();
    for (int i = 0; i < list.Count(); ++i)
        box->addItem(FromCp1252(list.Texts[static_cast<size_t>(i)]),
                     list.ItemData[static_cast<size_t>(i)]);
    box->setCurrentIndex(list.Selected);
    box->setEnabled(list.Enabled);
}

void SetPair(const std::array<SpinButton*, 2>& pair, const SpinPairState& state) {
    for (SpinButton* b : pair) b->setEnabled(state.Enabled);
}

// The selection keeps the active colours when the window loses the focus to the map.
void ShowSelectionWhenInactive(QWidget& grid) {
    QPalette p = grid.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    grid.setPalette(p);
}

// The role depends on the widget: a line edit paints its field with Base, a label its background
// with Window, and the label only when autoFillBackground is on.
void SetBackColour(QWidget* w, QPalette::ColorRole role, Colour colour) {
    QPalette palette = w->palette();
    palette.setColor(role, ColourFromNumber(colour));
    w->setPalette(palette);
}

void SetLabel(QLabel* label, const FrameLabel& f) {
    label->setText(FromCp1252(f.Caption));
}

QLabel* Bordered(const char* name, Qt::Alignment align) {
    auto* l = Named(new QLabel, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setMinimumWidth(40);
    // One line of text: a tall row leaves it at its own height.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// The message box and the chart file dialog leave the activation to the window system, which
// gives it to their owner: the window that had it and its box take it back.
void GiveBackTheKeyboard(const QPointer<QWidget>& window, const QPointer<QWidget>& box) {
    // The pointers turn null if the window or the box was destroyed while a dialog ran. The box
    // gets the focus only if it still belongs to this window and can take it.
    if (!window || !window->isVisible()) return;
    if (!window->isActiveWindow()) window->activateWindow();
    if (box && box->window() == window && box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// The kind indexes the caption table unchecked, so it must be a valid chart kind. Kinds without a
// case of their own keep the defaults of DesignWindowConfig; the en-route window replaces the
// tabs, the distance tags and the EnRoute flag, which SpinTimerExpired passes on.
DesignWindowConfig DesignConfigForKind(int kind) {
    DesignWindowConfig c;
    c.Kind = kind;
    c.Caption = kDesignWindowCaptions[static_cast<size_t>(kind)];
    switch (kind) {
        case kChartStar:
            c.AirportCombo = "CB_ApDest";
            c.AirportLabel = "Dest.";
            c.PopUpCaption = "No Name";
            c.StayOnTopText = "Stay On &Top";
            break;
        case kChartApproach:
            c.AirportCombo = "CB_Ap";
            c.AirportLabel = "Airport";
            break;
        case kChartEnRoute:
            c.Tabs = {kTabWaypoint, kTabNavaids, kTabRoute, kTabArea};
            c.DistanceTags = {"1", "10"};
            c.EnRoute = true;
            break;
        default:
            break;
    }
    return c;
}

// Only builds and connects the widgets. The chart is shown by FormLoad, which calls the virtual
// ShowLoadedChart or ListAirports; called from this constructor they would not reach a derived
// window's versions.
DesignWindowBase::DesignWindowBase(DesignWindowConfig config, ChartDesignState& design,
                                   ChartEnv env, DesignMapServices map, DesignShell* shell,
                                   int32_t& stayOnTop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      config_(std::move(config)),
      design_(design),
      env_(env),
      map_(std::move(map)),
      shell_(shell),
      stayOnTop_(stayOnTop) {
    setWindowTitle(FromCp1252(config_.Caption));
    controls_.Tabs = config_.Tabs;
    // The list shows the signs while the constants travel as item data, so ChooseAltitudeType gets
    // the constant and not the position in the list.
    for (const auto& [text, data] :
         {std::pair{"=", kAltitudeAt}, std::pair{"+", kAltitudeAtOrAbove},
          std::pair{"-", kAltitudeAtOrBelow}, std::pair{"/", kAltitudeNone}})
        controls_.AltitudeTypes.Add(text, data);
    BuildLayout();
    Connect();
}

// The grid's selection ends with the window, while the grid is still whole: its filters are
// not there to see the events the grid and its parts get as they are destroyed.
DesignWindowBase::~DesignWindowBase() {
    // Deleting a child object takes it out of its parent's list, so the grid does not delete it a
    // second time.
    delete gridSelection_;
}

// Widgets created here without a parent get one from the layouts and the tab widget. The four tabs
// must be added in the order of config_.Tabs, because the tab widget's index is stored as
// controls_.Tab and SwitchDesignTab works from it.
void DesignWindowBase::BuildLayout() {
    auto* top = new QVBoxLayout(this);
    // Airport frame.
    auto* airport = Named(new QGroupBox("Airport"), "F_Airport");
    auto* ag = new QGridLayout(airport);
    airports_ = Named(new QComboBox, FromCp1252(config_.AirportCombo));
    legs_ = Named(new QComboBox, "CB_App");
    legs_->setEnabled(false);
    newLeg_ = Named(new QPushButton("&Add"), "CB_NewLeg");
    legProp_ = Named(new QPushButton("&Prop."), "CB_LegProp");
    newLeg_->setEnabled(false);
    legProp_->setEnabled(false);
    ag->addWidget(new QLabel(FromCp1252(config_.AirportLabel)), 0, 0);
    ag->addWidget(airports_, 0, 1, 1, 3);
    ag->addWidget(new QLabel("Leg"), 1, 0);
    ag->addWidget(legs_, 1, 1);
    ag->addWidget(newLeg_, 1, 2);
    ag->addWidget(legProp_, 1, 3);
    // The lists take the room the airport list makes; the buttons keep their own width.
    ag->setColumnStretch(1, 1);
    top->addWidget(airport);

    grid_ = Named(new QTableWidget(0, kGridColumns), "G_Fix");
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // The columns are as wide as their texts (FitDesignGridColumns); the last takes any room
    // beyond.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid takes the height the window has beyond its layout's needs, and keeps three rows
    // on a screen short of room.
    grid_->setMinimumHeight(
        WholeRowsHeight(*grid_, kLeastWholeRows, grid_->verticalHeader()->defaultSectionSize()));
    top->addWidget(grid_, 1);

    tabs_ = Named(new QTabWidget, "TAB_Main");
    // "&Waypoint"
    auto* wp = new QWidget;
    auto* wg = new QGridLayout(wp);
    // Rows close together: the tab keeps room for the note of refused letters, and the grid
    // above it its six rows.
    wg->setVerticalSpacing(kWaypointRowSpacing);
    fixId_ = Named(new QLineEdit("<none>"), "T_SelFixId");
    fixName_ = Named(new QLineEdit("<none>"), "T_SelFixName");
    course_ = Bordered("L_Hdg", Qt::AlignHCenter);
    course_->setText(kNoCourseText);
    altitude_ = Bordered("L_Alt", Qt::AlignRight);
    altitude_->setText("5000");
    altitude_->setAutoFillBackground(true);  // its back colour tells whether it holds a value
    altSpins_ = {new SpinButton(Indexed("SP_Altmin", 0), "100"),
                 new SpinButton(Indexed("SP_Altmin", 1), "1000")};
    altType_ = Named(new QComboBox, "C_AltTyp");
    wg->addWidget(new QLabel("ID"), 0, 0);
    wg->addWidget(fixId_, 0, 1);
    wg->addWidget(new QLabel("Waypoint Name"), 0, 2);
    // The name runs to the tab's right edge, over the altitude's spin buttons and its type:
    // the names the program gives ("Final Approach Fix") show whole.
    wg->addWidget(fixName_, 0, 3, 1, 4);
    wg->addWidget(new QLabel("Crs"), 1, 0);
    wg->addWidget(course_, 1, 1);
    wg->addWidget(new QLabel("Alt."), 1, 2);
    wg->addWidget(altitude_, 1, 3);
    wg->addWidget(altSpins_[1], 1, 4);
    wg->addWidget(altSpins_[0], 1, 5);
    wg->addWidget(altType_, 1, 6);
    auto* segType = Named(new QGroupBox("Segment Type"), "F_SegType");
    auto* sg = new QGridLayout(segType);
    sg->setVerticalSpacing(kWaypointRowSpacing);
    flyOver_ = Named(new QCheckBox("Fly Over Point of Entry"), "CHK_FlyOverWP1");
    sg->addWidget(flyOver_, 0, 0, 1, 4);
    const char* lineTexts[] = {"Standard", "Intercept Crs", "DME Arc"};
    for (int i = 0; i < 3; ++i) {
        // The array counts from 0, the object names and the types given to SetSegmentType from 1:
        // "DME Arc" is lineType_[2] and type 3.
        lineType_[static_cast<size_t>(i)] =
            Named(new QRadioButton(lineTexts[i]), Indexed("O_LineType", i + 1));
        sg->addWidget(lineType_[static_cast<size_t>(i)], 1 + i, 0);
    }
    icptSpins_ = {new SpinButton(Indexed("SP_Icpt", 0), "1"),
                  new SpinButton(Indexed("SP_Icpt", 10), "10")};
    icptRadSpins_ = {new SpinButton(Indexed("SP_IcptRad", 0), "1"),
                     new SpinButton(Indexed("SP_IcptRad", 10), "10")};
    icpt_ = Bordered("L_Icpt", Qt::AlignHCenter);
    icptRad_ = Bordered("L_IcptRad", Qt::AlignHCenter);
    segTypNav_ = Bordered("L_SegTypNav", Qt::AlignLeft);
    sg->addWidget(icptSpins_[1], 2, 1);
    sg->addWidget(icpt_, 2, 2);
    sg->addWidget(icptSpins_[0], 2, 3);
    sg->addWidget(new QLabel("Rad"), 3, 1);
    sg->addWidget(icptRadSpins_[1], 3, 2);
    sg->addWidget(icptRad_, 3, 3);
    sg->addWidget(icptRadSpins_[0], 3, 4);
    sg->addWidget(segTypNav_, 4, 0, 1, 5);
    wg->addWidget(segType, 2, 0, 1, 7);
    auto* rep = Named(new QGroupBox("Reporting Point"), "F_RepType");
    auto* rl = new QHBoxLayout(rep);
    for (int i = 0; i < 3; ++i) {
        repPoint_[static_cast<size_t>(i)] =
            Named(new QRadioButton(kReportingPointTexts[static_cast<size_t>(i)]),
                  Indexed("O_RepPoint", i));
        rl->addWidget(repPoint_[static_cast<size_t>(i)]);
    }
    wg->addWidget(rep, 3, 0, 1, 7);
    // The chart takes the id and the name as they are typed.
    auto* note = new StoredTextNote(wp);
    note->KeepOut(fixId_);
    note->KeepOut(fixName_);
    wg->addWidget(note, 4, 0, 1, 7);
    tabs_->addTab(wp, FromCp1252(config_.Tabs[0]));

    // "Na&vaids"
    auto* nav = new QWidget;
    auto* nl = new QVBoxLayout(nav);
    for (int slot = 0; slot < 2; ++slot) {
        const size_t s = static_cast<size_t>(slot);
        auto* frame =
            Named(new QGroupBox(QString("Navaid %1").arg(slot + 1)), Indexed("F_Navaid", slot));
        auto* g = new QGridLayout(frame);
        ref_[s] = Named(new QComboBox, Indexed("CB_Ref", slot));
        rad_[s] = Bordered(Indexed("L_Rad", slot).toLatin1().constData(), Qt::AlignHCenter);
        rad_[s]->setObjectName(Indexed("L_Rad", slot));
        dist_[s] = Bordered("", Qt::AlignRight);
        dist_[s]->setObjectName(Indexed("L_Dist", slot));
        // Four buttons share one array: entry s has the tag 1 and entry s + 2 the tag 10. The
        // distance buttons below follow the same layout with the tags of the configuration, and
        // SyncToWidgets relies on it to enable them in pairs.
        hdgSpins_[s] = new SpinButton(Indexed("SP_Hdg", slot), "1");
        hdgSpins_[s + 2] = new SpinButton(Indexed("SP_Hdg", slot + 10), "10");
        distSpins_[s] = new SpinButton(Indexed("SP_Dist", slot), config_.DistanceTags[0]);
        distSpins_[s + 2] = new SpinButton(Indexed("SP_Dist", slot + 10), config_.DistanceTags[1]);
        chkHdg_[s] = Named(new QCheckBox("fixed"), Indexed("CHK_Hdg", slot));
        chkDist_[s] = Named(new QCheckBox("fixed"), Indexed("CHK_Dist", slot));
        g->addWidget(ref_[s], 0, 0, 1, 5);
        g->addWidget(new QLabel("Radial"), 1, 0);
        g->addWidget(hdgSpins_[s + 2], 1, 1);
        g->addWidget(rad_[s], 1, 2);
        g->addWidget(hdgSpins_[s], 1, 3);
        g->addWidget(chkHdg_[s], 1, 4);
        g->addWidget(new QLabel("Dist"), 2, 0);
        g->addWidget(distSpins_[s + 2], 2, 1);
        g->addWidget(dist_[s], 2, 2);
        g->addWidget(distSpins_[s], 2, 3);
        g->addWidget(chkDist_[s], 2, 4);
        nl->addWidget(frame);
    }
    tabs_->addTab(nav, FromCp1252(config_.Tabs[1]));

    // "P&roc" (the en-route window's third tab is its own)
    auto* proc = new QWidget;
    auto* pl = new QVBoxLayout(proc);
    hold_ = Named(new QCheckBox("Holding Pattern"), "CHK_Hold");
    holdFrame_ = Named(new QGroupBox, "F_Hold");
    auto* hg = new QGridLayout(holdFrame_);
    holdCourse_ = Bordered("L_HoldCrs", Qt::AlignHCenter);
    holdSpins_ = {new SpinButton(Indexed("SP_HoldCrs", 0), "1"),
                  new SpinButton(Indexed("SP_HoldCrs", 1), "10")};
    holdMandatory_ = Named(new QCheckBox("Mandatory"), "CHK_HoldMandatory");
    // Radio buttons exclude each other among those with the same parent. The hold's pair lives in
    // holdFrame_ and the procedure turn's in procFrame_, which keeps the two choices independent;
    // in one common frame, choosing a side for one would clear the other.
    holdPattern_ = {Named(new QRadioButton("Left Hand"), Indexed("OPT_HoldPattern", 0)),
                    Named(new QRadioButton("Right Hand"), Indexed("OPT_HoldPattern", 1))};
    hg->addWidget(new QLabel("Inbound Course"), 0, 0);
    hg->addWidget(holdSpins_[1], 0, 1);
    hg->addWidget(holdCourse_, 0, 2);
    hg->addWidget(holdSpins_[0], 0, 3);
    hg->addWidget(holdMandatory_, 1, 0);
    hg->addWidget(holdPattern_[0], 1, 1);
    hg->addWidget(holdPattern_[1], 1, 2);
    proc_ = Named(new QCheckBox("Procedure Turn"), "CHK_Proc");
    procFrame_ = Named(new QGroupBox, "F_Proc");
    auto* prg = new QGridLayout(procFrame_);
    procAngle_ = Bordered("L_ProcIcptAngle", Qt::AlignHCenter);
    procSpins_ = {new SpinButton(Indexed("SP_ProcIcptAngle", 0), "1"),
                  new SpinButton(Indexed("SP_ProcIcptAngle", 1), "10")};
    procPattern_ = {Named(new QRadioButton("Left Hand"), Indexed("OPT_ProcPattern", 0)),
                    Named(new QRadioButton("Right Hand"), Indexed("OPT_ProcPattern", 1))};
    prg->addWidget(new QLabel("Interception Angle"), 0, 0);
    prg->addWidget(procSpins_[1], 0, 1);
    prg->addWidget(procAngle_, 0, 2);
    prg->addWidget(procSpins_[0], 0, 3);
    prg->addWidget(procPattern_[0], 1, 1);
    prg->addWidget(procPattern_[1], 1, 2);
    procFrame_->hide();
    for (QWidget* w : {static_cast<QWidget*>(hold_), static_cast<QWidget*>(holdFrame_),
                       static_cast<QWidget*>(proc_), static_cast<QWidget*>(procFrame_)})
        pl->addWidget(w);
    pl->addStretch(1);
    tabs_->addTab(proc, FromCp1252(config_.Tabs[2]));

    // "Ar&ea"
    auto* area = new QWidget;
    auto* arl = new QVBoxLayout(area);
    areas_ = Named(new QListWidget, "L_Area");
    scenAreaName_ = Named(new QLineEdit, "T_ScenAreaName");
    scenAreaName_->setReadOnly(true);
    scenAreaName_->setToolTip("Current Version and Description");
    loadArea_ = Named(new QPushButton("&Load"), "C_LoadArea");
    addArea_ = Named(new QPushButton("A&dd"), "C_AddArea");
    addArea_->hide();
    arl->addWidget(new QLabel("Chart Scenery Name, Version"));
    arl->addWidget(areas_);
    arl->addWidget(new QLabel("Current Scenery Name, Version"));
    arl->addWidget(scenAreaName_);
    auto* abl = new QHBoxLayout;
    abl->addWidget(loadArea_);
    abl->addWidget(addArea_);
    arl->addLayout(abl);
    tabs_->addTab(area, FromCp1252(config_.Tabs[3]));
    top->addWidget(tabs_);

    auto* bottom = new QHBoxLayout;
    exit_ = Named(new QPushButton("E&xit"), "CB_Exit");
    insert_ = Named(new QPushButton("&Insert"), "CB_Ins");
    delete_ = Named(new QPushButton("&Delete"), "CB_Del");
    insert_->setEnabled(false);
    delete_->setEnabled(false);
    for (QPushButton* b : {exit_, insert_, delete_}) bottom->addWidget(b);
    top->addLayout(bottom);

    spinTimer_ = new QTimer(this);
    spinTimer_->setObjectName("TIM_Spin");
    // One arming gives one expiry; a further expiry needs ArmSpinTimer or FormLoad to start the
    // timer again.
    spinTimer_->setSingleShot(true);
    popUp_ = Named(new QMenu(FromCp1252(config_.PopUpCaption), this), "MnuPopUp");
    stayOnTopItem_ = popUp_->addAction(FromCp1252(config_.StayOnTopText));
    stayOnTopItem_->setObjectName("MnuPopUpStayOnTop");
    stayOnTopItem_->setCheckable(true);
}

// Runs one user edit in a fixed order: f changes the chart or controls_, FollowChart reads the
// shown tab again from the chart, SyncToWidgets writes controls_ to the widgets. A value that
// stands in a widget alone would be overwritten by the last step, so handlers first store it in
// controls_ or hand it to the function that edits the chart.
template <typename F>
void DesignWindowBase::Handle(F&& f) {
    if (syncing_) return;  // programmatic filling raises no edits
    f();
    FollowChart();
    SyncToWidgets();
}

// Many operations change the chart alone and leave the window's copy of its controls as it
// was: the shown tab is read again from the chart, as a window opened afresh on the row shows
// it, so that no control is rewritten from a stale copy.
void DesignWindowBase::FollowChart() {
    const int32_t row = Row();
    if (row < 1 || row > RowIndex().UpperBound()) return;
    // The flag is put back to its former value instead of being cleared, so a call made while an
    // outer filling is under way does not end that filling.
    const int16_t filling = design_.DesignFormFilling;
    design_.DesignFormFilling = kTrue;
    FillDesignTab(*this, row);
    design_.DesignFormFilling = filling;
}

void DesignWindowBase::Connect() {
    // op is copied into the connection, which outlives this function; the inner lambda may refer
    // to op and step, as Handle runs it before returning.
    auto spin = [this](SpinButton* b, auto op) {
        connect(b, &SpinButton::Stepped, this,
                [this, op](float step) { Handle([&] { op(step); }); });
    };
    spin(altSpins_[0], [this](float s) { SpinRowAltitude(s); });
    spin(altSpins_[1], [this](float s) { SpinRowAltitude(s); });
    for (SpinButton* b : icptSpins_)
        spin(b, [this](float s) { SpinInterceptCourse(*this, Row(), s); });
    for (SpinButton* b : icptRadSpins_)
        spin(b, [this](float s) { SpinInterceptRadial(*this, Row(), s); });
    // Entries 0 and 2 belong to slot 0, entries 1 and 3 to slot 1, so i % 2 gives the slot for
    // either tag.
    for (size_t i = 0; i < 4; ++i) {
        const int slot = static_cast<int>(i % 2);
        spin(hdgSpins_[i], [this, slot](float s) { SpinNavaidRadial(*this, Row(), slot, s); });
        spin(distSpins_[i], [this, slot](float s) { SpinNavaidDistance(*this, Row(), slot, s); });
    }
    for (SpinButton* b : holdSpins_)
        spin(b, [this](float s) { SpinHoldCourse(*this, Row(), RoundHalfEven(s)); });
    for (SpinButton* b : procSpins_)
        spin(b, [this](float s) { SpinProcTurnAngle(*this, Row(), RoundHalfEven(s)); });

    // ShowChosenLeg is given no index and has to find the choice in controls_, so Selected is set
    // first. If no row is current afterwards, none is selected.
    connect(legs_, &QComboBox::activated, this, [this](int index) {
        Handle([&] {
            controls_.Legs.Selected = index;
            ShowChosenLeg(*this);
            if (Row() >= 1) SelectGridRow(*this, Row(), true);
        });
    });
    // The arrow keys move the current row and with it the whole selection.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        Handle([&] { GridSelectionChanged(row + 1, row + 1); });
    });
    // It shares controls_.Grid, so a selection it reports takes effect for it only once
    // GridSelectionChanged has written it there. Centring the map on a double click runs outside
    // Handle and so does not itself refresh the widgets.
    gridSelection_ = new DesignGridSelection(
        *grid_, controls_.Grid,
        [this](int32_t row, int32_t rowSel) { Handle([&] { GridSelectionChanged(row, rowSel); }); },
        [this](int32_t row) { CenterMapOnRow(*this, row); },
        [this](bool dragged) {
            // A drag leaves the rows where the pilot saw them; a click scrolls as it asked.
            if (dragged)
                DesignGridSelection::TakeView(*grid_, controls_.Grid);
            else
                ScrollGridToTopRow();
        });
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popUp_->popup(grid_->viewport()->mapToGlobal(p)); });
    connect(stayOnTopItem_, &QAction::triggered, this, [this] {
        ToggleStayOnTop(controls_, stayOnTop_);
        SetStaysOnTop(this, controls_.StayOnTop);
    });
    connect(insert_, &QPushButton::clicked, this, [this] {
        Handle([&] {
            InsertFixAtRow(*this, Row());
            // Row() is read again here, so the row selected is the one InsertFixAtRow left
            // current, which need not be the one the click started from.
            SelectGridRow(*this, Row(), true);
        });
    });
    connect(delete_, &QPushButton::clicked, this, [this] { CB_Del_Click(); });
    connect(exit_, &QPushButton::clicked, this, [this] { CB_Exit_Click(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        Handle([&] {
            // currentChanged tells only the new tab, so shownTab_ remembers the one being left; it
            // is saved before both members take the new value.
            const int before = shownTab_;
            shownTab_ = controls_.Tab = tab;
            SwitchDesignTab(*this, before, Row());
        });
    });
    // textEdited comes from typing and not from setText, so refreshing the box does not count as
    // an edit. The text is stored in controls_ before ApplyFixIdText, which is not given the text
    // itself.
    connect(fixId_, &QLineEdit::textEdited, this, [this](const QString& t) {
        Handle([&] {
            controls_.FixId = ToCp1252(t);
            ApplyFixIdText(*this, Row());
        });
    });
    connect(fixName_, &QLineEdit::textEdited, this, [this](const QString& t) {
        Handle([&] {
            controls_.FixName = ToCp1252(t);
            ApplyFixNameText(*this, Row());
        });
    });
    for (QLineEdit* box : {fixId_, fixName_}) box->installEventFilter(this);
    connect(altType_, &QComboBox::activated, this, [this](int index) {
        Handle([&] {
            controls_.AltitudeTypes.Selected = index;
            ChooseAltitudeType(controls_.AltitudeTypes.SelectedData());
        });
    });
    // clicked is not raised by setChecked, so SyncToWidgets may set the buttons without causing
    // edits. SetSegmentType takes the line type and the fly-over flag together, so each handler
    // adds the current state of the other control.
    for (int i = 0; i < 3; ++i)
        connect(lineType_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            Handle([&] {
                SetSegmentType(*this, Row(), i + 1, flyOver_->isChecked() ? 1 : 0,
                               design_.DesignFormFilling != kTrue);
            });
        });
    connect(flyOver_, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([&] {
            // A click on the fly-over box leaves the line type alone: the type is worked out from
            // the three buttons and passed along with the new flag.
            std::array<bool, 3> values{};
            for (size_t i = 0; i < 3; ++i) values[i] = lineType_[i]->isChecked();
            SetSegmentType(*this, Row(), SelectedLineType(values), checked ? 1 : 0,
                           design_.DesignFormFilling != kTrue);
        });
    });
    for (int i = 0; i < 3; ++i)
        connect(repPoint_[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Handle([&] { SetReportingPoint(*this, Row(), i); }); });
    for (int slot = 0; slot < 2; ++slot) {
        const size_t s = static_cast<size_t>(slot);
        connect(ref_[s], &QComboBox::activated, this, [this, slot, s](int index) {
            Handle([&] {
                controls_.Slots[s].Ref.Selected = index;
                ChooseSegmentNavaid(slot, controls_.Slots[s].Ref.SelectedData());
            });
        });
        // ToggleNavaidFix is told only the slot and which value is meant, true for the radial and
        // false for the distance, so the new tick must already be in controls_.
        connect(chkHdg_[s], &QCheckBox::clicked, this, [this, slot, s](bool checked) {
            Handle([&] {
                controls_.Slots[s].RadialLocked = checked;
                ToggleNavaidFix(*this, true, slot, Row());
            });
        });
        connect(chkDist_[s], &QCheckBox::clicked, this, [this, slot, s](bool checked) {
            Handle([&] {
                controls_.Slots[s].DistLocked = checked;
                ToggleNavaidFix(*this, false, slot, Row());
            });
        });
    }
    // Here and in the procedure-turn handlers the last argument is true while the form is being
    // filled; SetSegmentType above takes the opposite sense, so the two are not interchangeable.
    connect(hold_, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([&] {
            controls_.HoldChecked = checked;
            ToggleHoldingPattern(*this, Row(), design_.DesignFormFilling != 0);
        });
    });
    connect(holdMandatory_, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([&] {
            SetHoldMandatory(*this, Row(), checked ? 1 : 0, design_.DesignFormFilling != 0);
        });
    });
    connect(proc_, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([&] {
            controls_.ProcChecked = checked;
            ToggleProcedureTurn(*this, Row(), design_.DesignFormFilling != 0);
        });
    });
    for (int i = 0; i < 2; ++i) {
        connect(holdPattern_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            Handle([&] { SetHoldTurnDirection(*this, Row(), i, design_.DesignFormFilling != 0); });
        });
        connect(procPattern_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            Handle([&] { SetProcTurnDirection(*this, Row(), i, design_.DesignFormFilling != 0); });
        });
    }
    // Clearing and refilling the list can raise this signal too, with -1 when no row is left; the
    // syncing_ check in Handle keeps such a row out of AreaSelected.
    connect(areas_, &QListWidget::currentRowChanged, this, [this](int row) {
        Handle([&] {
            controls_.AreaSelected = row;
            if (shell_) ShowAreaVersion(controls_, shell_->Areas(), ChartOf());
        });
    });
    connect(areas_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // SyncToWidgets raises itemChanged while it sets data and ticks, hence the check. A tick
        // goes straight to controls_.Areas without Handle; it has to be stored there, since the
        // next refresh builds the list anew from that copy.
        if (syncing_) return;
        const int row = areas_->row(item);
        if (row >= 0 && row < static_cast<int>(controls_.Areas.size()))
            controls_.Areas[static_cast<size_t>(row)].Checked = item->checkState() == Qt::Checked;
    });
    connect(loadArea_, &QPushButton::clicked, this, [this] {
        if (shell_) LoadChartAreas(*shell_, controls_, ChartOf(), shell_->Areas());
    });
    connect(addArea_, &QPushButton::clicked, this, [this] {
        if (shell_) AddChartAreas(*shell_, controls_, ChartOf(), shell_->Areas());
    });
    connect(spinTimer_, &QTimer::timeout, this, [this] { SpinTimerExpired(); });
}

int32_t DesignWindowBase::Row() const {
    return controls_.Grid.Row;
}

void DesignWindowBase::GridSelectionChanged(int32_t row, int32_t rowSel) {
    // Refuses a row below 1, a row past the last one and calls made during a filling, so the row
    // given to SelectGridRow exists.
    if (design_.DesignFormFilling != 0 || row < 1 || row > RowIndex().UpperBound()) return;
    controls_.Grid.Row = row;
    // The other end is moved into the range instead of being refused: with 8 rows a rowSel of 9
    // becomes 8 and 0 becomes 1.
    controls_.Grid.RowSel = std::clamp(rowSel, 1, RowIndex().UpperBound());
    // Has to come before SelectGridRow: the state may still hold the top row of the last refresh,
    // and the pilot may have scrolled since.
    DesignGridSelection::TakeView(*grid_, controls_.Grid);
    SelectGridRow(*this, row, true);
    // The end the pilot moved (by a click, a shift-click or shift and an arrow key) is shown
    // whole, wherever the current row is.
    controls_.Grid.KeepInView(controls_.Grid.RowSel);
}

// Prepares the window for the chart already in the design state. With a file number other than 0
// the chart is shown at once; with 0 the window gives the chart its kind, marks that kind as
// awaiting an airport and lists the airports. Both paths meet again at the caption, the timer and
// one refresh.
void DesignWindowBase::FormLoad() {
    design_.NavaidTabShown = kFalse;
    // Turned off while this window is loaded; closeEvent decides it again from the number of
    // loaded areas.
    if (shell_) shell_->SetNewChartItem(Kind(), false);
    controls_.StayOnTop = stayOnTop_ != 0;
    SetStaysOnTop(this, controls_.StayOnTop);
    const QFontMetrics metrics(font());
    SetupWaypointGrid(controls_.Grid, [&](const std::string& sample) {
        // The grid state keeps column widths in twips, so the measured pixels are multiplied here;
        // DesignGridColumnWidths divides by the same factor when it sizes the columns.
        return metrics.horizontalAdvance(FromCp1252(sample)) * kTwipsPerPixel;
    });
    Chart& chart = ChartOf();
    if (chart.Header.FileNumber != 0) {
        FillChartAreaList(controls_, chart);
        ShowLoadedChart();
        design_.DesignAwaitingAirport[static_cast<size_t>(Kind())] = kFalse;
    } else {
        chart.Header.Kind = static_cast<int16_t>(Kind());
        design_.DesignAwaitingAirport[static_cast<size_t>(Kind())] = kTrue;
        controls_.Areas.clear();
        if (shell_) UpdateChartFileMenus(*shell_, Kind());
        ListAirports();
    }
    controls_.Caption = DesignWindowCaption(chart, kChartKindNames[static_cast<size_t>(Kind())]);
    // Loading starts the count of activations afresh; activateEvent hands this value to
    // ActivateDesignWindow.
    activatedOnce_ = 0;
    // controls_.Timer is told what was armed, while spinTimer_ measures the real time, so both
    // have to be started together.
    controls_.Timer.Arm("", kLoadTimerInterval);
    spinTimer_->start(kLoadTimerInterval);
    SyncToWidgets();
}

void DesignWindowBase::ShowLoadedChart() {
    Chart& chart = ChartOf();
    design_.DesignWindowOpen[static_cast<size_t>(Kind())] = kTrue;
    const int16_t filling = design_.DesignFormFilling;
    // While the flag is set GridSelectionChanged ignores selections, and several edit functions
    // are told that the form is being filled. It is put back before a leg and a row are chosen, so
    // it covers only the two list fillings.
    design_.DesignFormFilling = kTrue;
    FillNavaidCombos(controls_.Slots[0].Ref, controls_.Slots[1].Ref, chart.Navaids);
    FillLegCombo(controls_.Legs, chart, 1);
    design_.DesignFormFilling = filling;
    newLeg_->setEnabled(true);
    legProp_->setEnabled(true);
    ShowChosenLeg(*this);
    if (RowIndex().UpperBound() >= 1) SelectGridRow(*this, 1, true);
    if (shell_) UpdateChartFileMenus(*shell_, Kind());
}

// Scrolled only when the top row changes: rows stay under the pointer between clicks.
void DesignWindowBase::ScrollGridToTopRow() {
    // Rows() includes the header row, so the data rows are 1 to Rows() - 1 and TopRow 1 is the
    // widget's row 0. A TopRow outside that range leaves the grid where it is.
    const DesignGridState& g = controls_.Grid;
    if (g.TopRow >= 1 && g.TopRow < g.Rows() &&
        DesignGridSelection::TopWholeRow(*grid_) != g.TopRow)
        grid_->scrollToItem(grid_->item(g.TopRow - 1, 0), QAbstractItemView::PositionAtTop);
}

// Writes controls_ to the widgets, never the other way: a value entered in a widget but not yet in
// controls_ is lost here. syncing_ stays set for the whole run, because setting the current cell,
// the tab or the area row raises signals that the handlers would take for edits.
void DesignWindowBase::SyncToWidgets() {
    syncing_ = true;
    const DesignControls& c = controls_;
    setWindowTitle(FromCp1252(c.Caption));
    FillCombo(legs_, c.Legs);
    const DesignGridState& g = c.Grid;
    grid_->setRowCount(g.Rows() - 1);
    for (int col = 0; col < kGridColumns; ++col)
        grid_->setHorizontalHeaderItem(
            col, new QTableWidgetItem(FromCp1252(g.Headers[static_cast<size_t>(col)])));
    for (int r = 1; r < g.Rows(); ++r)
        for (int col = 0; col < kGridColumns; ++col) {
            auto* item = new QTableWidgetItem(FromCp1252(g.Text(r, col)));
            item->setTextAlignment((col == 0 || col == 4 ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
            grid_->setItem(r - 1, col, item);
        }
    FitDesignGridColumns(*grid_, g);
    if (g.Row >= 1) grid_->setCurrentCell(g.Row - 1, 1);
    DesignGridSelection::Show(*grid_, g);
    // While the button is held the rows must not move under the pointer; the release callback set
    // in Connect deals with the scrolling afterwards.
    if (!gridSelection_->Held()) ScrollGridToTopRow();
    grid_->setEnabled(g.Enabled);
    if (g.HighlightAlways) ShowSelectionWhenInactive(*grid_);
    insert_->setEnabled(c.InsertEnabled);
    delete_->setEnabled(c.DeleteEnabled);
    exit_->setEnabled(c.ExitEnabled);
    tabs_->setCurrentIndex(c.Tab);
    // The handler ignores the signal from setCurrentIndex during a refresh, so the remembered tab
    // is set here; otherwise the next switch could name the wrong tab as the one left.
    shownTab_ = c.Tab;
    ShowNameText(fixId_, FromCp1252(c.FixId));
    ShowNameText(fixName_, FromCp1252(c.FixName));
    for (QLineEdit* box : {fixId_, fixName_}) SetBackColour(box, QPalette::Base, c.FixTextBack);
    course_->setText(FromCp1252(c.Course));
    altitude_->setText(FromCp1252(c.Altitude));
    SetBackColour(altitude_, QPalette::Window, c.AltitudeBack);
    SetPair(altSpins_, c.AltitudeSpin);
    FillCombo(altType_, c.AltitudeTypes);
    for (size_t i = 0; i < 3; ++i) {
        // A radio button that is the checked one of its group ignores setChecked(false); it is
        // cleared when its neighbour is checked. Moving from the first to the second type thus
        // takes effect at i = 1, not at i = 0.
        lineType_[i]->setChecked(c.LineType[i]);
        lineType_[i]->setEnabled(c.LineTypeEnabled[i]);
        repPoint_[i]->setChecked(static_cast<int32_t>(i) == c.ReportingPoint);
    }
    flyOver_->setChecked(c.SegType.FlyOverChecked);
    flyOver_->setEnabled(c.SegType.FlyOverEnabled);
    SetPair(icptSpins_, c.SegType.InterceptCourse);
    SetPair(icptRadSpins_, c.SegType.InterceptRadial);
    SetLabel(icpt_, c.SegType.CourseLabel);
    SetLabel(icptRad_, c.SegType.RadialLabel);
    SetLabel(segTypNav_, c.SegType.NavaidLabel);
    for (size_t s = 0; s < 2; ++s) {
        const NavaidSlotControls& sc = c.Slots[s];
        FillCombo(ref_[s], sc.Ref);
        rad_[s]->setText(FromCp1252(sc.Radial));
        dist_[s]->setText(FromCp1252(sc.Dist));
        chkHdg_[s]->setChecked(sc.RadialLocked);
        chkDist_[s]->setChecked(sc.DistLocked);
        chkHdg_[s]->setEnabled(sc.RadialLockEnabled);
        chkDist_[s]->setEnabled(sc.DistLockEnabled);
        SetPair({hdgSpins_[s], hdgSpins_[s + 2]}, sc.RadialSpin);
        SetPair({distSpins_[s], distSpins_[s + 2]}, sc.DistSpin);
    }
    hold_->setChecked(c.HoldChecked);
    holdFrame_->setVisible(c.HoldVisible);
    holdCourse_->setText(FromCp1252(c.HoldCourse));
    // Checking one button clears the other, so only the chosen one is set; a value other than 1
    // selects the left hand.
    holdPattern_[c.HoldTurn == 1 ? 1 : 0]->setChecked(true);
    holdMandatory_->setChecked(c.HoldMandatory);
    proc_->setChecked(c.ProcChecked);
    procFrame_->setVisible(c.ProcVisible);
    procAngle_->setText(FromCp1252(c.ProcAngle));
    procPattern_[c.ProcSide == 1 ? 1 : 0]->setChecked(true);
    // The list is rebuilt in the order of controls_.Areas, since the itemChanged handler finds the
    // entry by its row.
    areas_->clear();
    for (const AreaListItem& a : c.Areas) {
        auto* item = new QListWidgetItem(FromCp1252(a.Text), areas_);
        item->setData(Qt::UserRole, a.ItemData);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(a.Checked ? Qt::Checked : Qt::Unchecked);
    }
    areas_->setCurrentRow(c.AreaSelected);
    ShowNameText(scenAreaName_, FromCp1252(c.ScenAreaName));
    stayOnTopItem_->setChecked(c.StayOnTop);
    // Derived windows refresh their own controls here, still under syncing_ and before the lists
    // are fitted to their texts.
    SyncKindControls();
    FitListsToTexts();
    // Has to be reached on every path: a return before it would leave syncing_ set, and Handle
    // would ignore all later edits.
    syncing_ = false;
}

// The samples are the names of all airports in the environment, not the entries the list holds at
// the moment, so the list may be refilled without new samples. icaoFirst should match the form in
// which the list shows its names.
void DesignWindowBase::SizeAirportList(const QComboBox* combo, bool icaoFirst) {
    const Table1<AirportRecord>& airports = Env().Airports();
    QStringList texts;
    texts.reserve(airports.UpperBound());
    for (int32_t i = 1; i <= airports.UpperBound(); ++i)
        texts.push_back(
            FromCp1252(FormatAirportName(airports[i].Name, airports[i].Icao, icaoFirst)));
    comboWidths_.SetSamples(combo, std::move(texts));
}

void DesignWindowBase::FitListsToTexts() {
    comboWidths_.Fit(*this);
}

// Virtual like the two choices below: the handlers made in Connect go through these methods, so
// ApproachDesignWindow can put its own rule in place without connecting anything again.
void DesignWindowBase::SpinRowAltitude(float step) {
    SpinFixAltitude(*this, Row(), step, 0);
}

void DesignWindowBase::ChooseSegmentNavaid(int slot, int32_t navaid) {
    SelectSegmentNavaid(*this, slot, navaid, Row());
}

void DesignWindowBase::ChooseAltitudeType(int32_t altitudeType) {
    SetAltitudeType(*this, Row(), altitudeType);
}

// A change reported during a refresh is dropped, which keeps the refresh from calling itself.
// Otherwise the widgets are rewritten from controls_ without reading the chart again.
void DesignWindowBase::ControlsChanged() {
    if (!syncing_) SyncToWidgets();
}

void DesignWindowBase::Beep() {
    SystemBeep();
}

// With an interval of 500, steps at 0 and 300 milliseconds end in a single expiry at 800, so a
// quick run of steps is followed by one expiry after the last.
void DesignWindowBase::ArmSpinTimer(const std::string& tag, int interval) {
    DesignWindow::ArmSpinTimer(tag, interval);
    spinTimer_->start(interval);  // each arming restarts the countdown
}

void DesignWindowBase::SpinTimerExpired() {
    spinTimer_->stop();
    if (controls_.Timer.Expire(config_.EnRoute)) RepaintMap();
}

// Each map function from here on is tested before its call, so the window can run with some or all
// of the services unset.
void DesignWindowBase::RepaintMap() {
    if (map_.Repaint) map_.Repaint();
}
void DesignWindowBase::DrawMap() {
    if (map_.DrawMap) map_.DrawMap();
}
void DesignWindowBase::CentreMap(float lon, float lat) {
    if (map_.Centre) map_.Centre(lon, lat);
}
void DesignWindowBase::DrawFixEditHandle(int32_t segment) {
    if (map_.EditHandle) map_.EditHandle(segment);
}
void DesignWindowBase::DrawFixReferenceLines(int32_t segment) {
    if (map_.ReferenceLines) map_.ReferenceLines(segment);
}
void DesignWindowBase::DrawDragFeedback(float lon, float lat) {
    if (map_.DragFeedback) map_.DragFeedback(lon, lat);
}
void DesignWindowBase::DrawHoldingPreview(int32_t segment) {
    if (map_.HoldingPreview) map_.HoldingPreview(segment);
}
void DesignWindowBase::DrawProcTurnPreview(int32_t segment, int32_t leg, int32_t position) {
    if (map_.ProcTurnPreview) map_.ProcTurnPreview(segment, leg, position);
}

// The deletion may leave no current row; Row() is then below 1 and the selection is skipped.
void DesignWindowBase::CB_Del_Click() {
    Handle([&] {
        DeleteGridRow(*this, Row(), true);
        if (Row() >= 1) SelectGridRow(*this, Row(), true);
    });
}

// Handle is a template defined in this source file; this wrapper gives code in other files the
// same sequence of edit, re-reading and refresh.
void DesignWindowBase::RunHandler(const std::function<void()>& f) {
    Handle(f);
}

// close() leads to closeEvent, so the button takes the same path as a close request from the
// window manager.
void DesignWindowBase::CB_Exit_Click() {
    close();
}

bool DesignWindowBase::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) activateEvent();
    return QWidget::event(e);
}

bool DesignWindowBase::eventFilter(QObject* watched, QEvent* e) {
    // The event is passed on afterwards, so the box handles its double click once the edit and the
    // refresh are done.
    if (e->type() == QEvent::MouseButtonDblClick && (watched == fixId_ || watched == fixName_))
        Handle([&] { RestoreAutoFixName(*this, Row()); });
    return QWidget::eventFilter(watched, e);
}

void DesignWindowBase::TakeFocus() {
    // The window system reports no activation for a window that is active already (another
    // design window closed without having been in front): it becomes the design window again.
    if (isActiveWindow()) activateEvent();
    // For a window not yet active the activation comes back as a WindowActivate event, and event()
    // then calls activateEvent, so the direct call above is needed only for the active one.
    activateWindow();
    raise();
}

void DesignWindowBase::activateEvent() {
    if (shell_) ActivateDesignWindow(*shell_, *this, Row(), activatedOnce_);
}

void DesignWindowBase::closeEvent(QCloseEvent* e) {
    // Without a shell there is no chart bookkeeping to do, and the default handling decides about
    // the close.
    if (!shell_) return QWidget::closeEvent(e);
    // A close request may reach a window that is not the active one (the window manager's close
    // on a window in the back): that one stays active. The window and the box that had the
    // keyboard get it back after the question and the save dialog, unless this window was in
    // front and closes.
    DesignWindow* const active = shell_->ActiveDesignForm;
    // The kind is compared as well, so a window whose kind is the active one counts as in front
    // even if ActiveDesignForm names another.
    const bool inFront = active == nullptr || active == this || design_.ActiveDesignKind == Kind();
    // Both are noted before a dialog can take the activation, and as guarded pointers because the
    // widgets may be destroyed before they are used again.
    const QPointer<QWidget> frontWindow = QApplication::activeWindow();
    const QPointer<QWidget> keyboard = QApplication::focusWidget();
    // CloseDesignWindow runs with this window as the active form. The former one comes back after
    // a cancel or when a window in the back closes; when the front window closes, the value left
    // by CloseDesignWindow stands.
    shell_->ActiveDesignForm = this;
    bool cancel = false;
    const AskingAbout asking(this);  // its save question opens over it, active or not
    CloseDesignWindow(*shell_, cancel, Kind(), ToCp1252(windowTitle()), inFront);
    if (cancel || !inFront) shell_->ActiveDesignForm = active;
    if (cancel) {
        e->ignore();
        GiveBackTheKeyboard(frontWindow, keyboard);
        return;
    }
    // The counterpart of the false in FormLoad: the item comes back only while at least one area
    // is loaded.
    shell_->SetNewChartItem(Kind(), shell_->LoadedAreaCount() > 0);
    e->accept();
    if (!inFront) GiveBackTheKeyboard(frontWindow, keyboard);
}

}  // namespace vp
