// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/various_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/shown_path_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Lets the user change general options on a working copy and hands that copy over only when Exit
// is clicked. The constructor fills choices_ and the controls from the current state. The
// simulator list and the airport name buttons write to choices_ at once, while the check boxes are
// read together in C_Exit_Click. Until ApplyVariousOptions runs there, nothing here writes to
// MainState, so Cancel has nothing to undo.
constexpr double kVariousOptionsWidthTwips = 5415;
constexpr double kVariousOptionsHeightTwips = 6255;

// A stored value other than 0 shows as checked. Captions are given as Windows-1252 text and
// converted for Qt.
QCheckBox* Box(const char* name, const char* caption, int32_t value, QWidget* parent) {
    auto* box = new QCheckBox(FromCp1252(caption), parent);
    box->setObjectName(name);
    box->setChecked(value != 0);
    return box;
}

// Yields just 0 or 1, so a setting stored as 2 shows as checked in Box and is handed back as 1.
int32_t ValueOf(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

// Keeps a reference to state, which must therefore outlive the dialog; the hooks are moved into
// the dialog. choices_ starts from the current settings, so an option without a click keeps its
// value.
FOptionsVarious::FOptionsVarious(MainState& state, VariousOptionsHooks hooks, QWidget* parent)
    : QDialog(parent),
      state_(state),
      hooks_(std::move(hooks)),
      choices_(CurrentVariousChoices(state.Core)) {
    setObjectName("FOptionsVarious");
    setWindowTitle(QStringLiteral("Other Options"));
    setModal(true);

    auto* simFrame = new QGroupBox(QStringLiteral("Select preferred Flight Simulator"), this);
    auto* simGrid = new QGridLayout(simFrame);
    CB_PrimFlightSim = new QComboBox(simFrame);
    CB_PrimFlightSim->setObjectName("CB_PrimFlightSim");
    for (const SimulatorChoice& s : SimulatorChoices(state.Core)) {
        // The simulator's own index travels as item data, because the position in the list can
        // differ from it. With simulators 1 and 3 listed, the second entry has position 1 but data
        // 3.
        CB_PrimFlightSim->addItem(FromCp1252(s.Name), s.Index);
        // The entry just added is the last one, hence count() - 1.
        if (s.Index == state.Core.PreferredSimulator)
            CB_PrimFlightSim->setCurrentIndex(CB_PrimFlightSim->count() - 1);
    }
    // Qt selects the first entry by itself when an empty list gets one. If the preferred simulator
    // is not listed, that would show a choice nobody made, so the selection is cleared.
    if (CB_PrimFlightSim->count() > 0 &&
        CB_PrimFlightSim->findData(state.Core.PreferredSimulator) < 0)
        CB_PrimFlightSim->setCurrentIndex(-1);
    T_PrimFlightSimPath = new QLineEdit(simFrame);
    T_PrimFlightSimPath->setObjectName("T_PrimFlightSimPath");
    T_PrimFlightSimPath->setReadOnly(true);
    simGrid->addWidget(new QLabel(QStringLiteral("Simulator"), simFrame), 0, 0);
    simGrid->addWidget(CB_PrimFlightSim, 0, 1);
    simGrid->addWidget(new QLabel(QStringLiteral("Path"), simFrame), 1, 0);
    simGrid->addWidget(T_PrimFlightSimPath, 1, 1);
    // Connected after the list is filled, so that filling it does not run the handler and
    // overwrite choices_.
    connect(CB_PrimFlightSim, &QComboBox::currentIndexChanged, this,
            [this] { CB_PrimFlightSim_Click(); });
    // The handler has not run for the initial selection, so its path is shown here. With no
    // selection the box stays empty, as there is no item data to look up.
    if (CB_PrimFlightSim->currentIndex() >= 0) {
        const size_t i = static_cast<size_t>(CB_PrimFlightSim->currentData().toInt());
        ShowNameText(T_PrimFlightSimPath, ShownPathText(state.Core.SimulatorTable[i].InstallPath));
    }

    const VariousSettings& v = state.Core.Settings.Various;
    const ViewsSettings& views = state.Core.Settings.Views;
    auto* formats = new QGroupBox(QStringLiteral("Formats"), this);
    auto* fGrid = new QGridLayout(formats);
    CHK_LatLonMinDeg = Box("CHK_LatLonMinDeg", "Display Positions in Minutes and Degrees ",
                           v.LatLonMinDegree, formats);
    OPT_APNameType[0] = new QRadioButton(QStringLiteral("Names"), formats);
    OPT_APNameType[1] = new QRadioButton(QStringLiteral("ICAO Codes"), formats);
    for (int i = 0; i < 2; ++i) {
        OPT_APNameType[i]->setObjectName(QString("OPT_APNameType%1").arg(i));
        // The button's number is the stored value: 0 for names, 1 for ICAO codes. With any other
        // value neither button is checked, and choices_ keeps what it has until one is clicked.
        OPT_APNameType[i]->setChecked(v.ShowAptNamesType == i);
        // The clicked signal comes from the user and not from setChecked, so setting the initial
        // state does not count as a choice.
        connect(OPT_APNameType[i], &QRadioButton::clicked, this,
                [this, i] { OPT_APNameType_Click(i); });
    }
    CHK_UseWeatherMetricSclale =
        Box("CHK_UseWeatherMetricSclale", "Metric scales for Temp, QNH and Visibility",
            v.UseMetricWeatherScales, formats);
    fGrid->addWidget(new QLabel(QStringLiteral("Positions:"), formats), 0, 0);
    fGrid->addWidget(CHK_LatLonMinDeg, 0, 1, 1, 2);
    fGrid->addWidget(new QLabel(QStringLiteral("Airports:"), formats), 1, 0);
    fGrid->addWidget(OPT_APNameType[0], 1, 1);
    fGrid->addWidget(OPT_APNameType[1], 1, 2);
    fGrid->addWidget(new QLabel(QStringLiteral("Scales:"), formats), 2, 0);
    fGrid->addWidget(CHK_UseWeatherMetricSclale, 2, 1, 1, 2);

    auto* isc = new QGroupBox(QStringLiteral("Instersections"), this);
    auto* iscColumn = new QVBoxLayout(isc);
    CHK_ShowISCOnNav =
        Box("CHK_ShowISCOnNav", "Show Intersections on Navaids", views.ShowISCsOnNavaids, isc);
    CHK_ShowISCsOffAwys = Box("CHK_ShowISCsOffAwys", "Show Intersections which are not on Airways",
                              views.ShowISCsOffAirways, isc);
    iscColumn->addWidget(CHK_ShowISCOnNav);
    iscColumn->addWidget(CHK_ShowISCsOffAwys);

    auto* vor = new QGroupBox(QStringLiteral("VOR Magetic Variation"), this);
    auto* vorColumn = new QVBoxLayout(vor);
    CHL_VORMagVar = Box("CHL_VORMagVar", "Use Variation of VORs for Radials", v.UseVORMagVar, vor);
    vorColumn->addWidget(CHL_VORMagVar);

    auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
    exit->setObjectName("C_Exit");
    SetDefaultButton(exit);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName("C_Cancel");
    // Push buttons in a dialog are auto-default in Qt: with the focus on Cancel, it would take
    // over Enter from Exit.
    cancel->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    // No close box; a close request that still comes is Cancel.
    RemoveCloseBox(*this, *cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(simFrame);
    layout->addWidget(formats);
    layout->addWidget(isc);
    layout->addWidget(vor);
    layout->addLayout(buttons);
    // The size is designed in twips, 1440 to the inch, and converted for the dialog's screen. At
    // 96 pixels per inch a pixel is 15 twips, so 5415 by 6255 twips become 361 by 417 pixels.
    const QScreen* s = screen();
    FixDesignedSize(this, QSize(TwipsToPixels(kVariousOptionsWidthTwips, s),
                                TwipsToPixels(kVariousOptionsHeightTwips, s)));
}

// Runs on every change of the selection, by mouse, keyboard or code, and keeps the shown path and
// choices_.Simulator in step.
void FOptionsVarious::CB_PrimFlightSim_Click() {
    // An index of -1 means that nothing is selected. There is no item data then, so the path is
    // emptied and the simulator becomes 0 without a look into the table.
    if (CB_PrimFlightSim->currentIndex() < 0) {
        T_PrimFlightSimPath->clear();
        choices_.Simulator = 0;
        return;
    }
    // Stored first, because the lookup below uses it as the position in SimulatorTable. The item
    // data must therefore be valid table positions.
    choices_.Simulator = CB_PrimFlightSim->currentData().toInt();
    ShowNameText(
        T_PrimFlightSimPath,
        ShownPathText(
            state_.Core.SimulatorTable[static_cast<size_t>(choices_.Simulator)].InstallPath));
}

// Collects just the check boxes, since the simulator and the airport name type are already in
// choices_ from their own handlers.
void FOptionsVarious::C_Exit_Click() {
    choices_.LatLonMinDegree = ValueOf(CHK_LatLonMinDeg);
    choices_.UseMetricWeatherScales = ValueOf(CHK_UseWeatherMetricSclale);
    choices_.ShowISCsOnNavaids = ValueOf(CHK_ShowISCOnNav);
    choices_.ShowISCsOffAirways = ValueOf(CHK_ShowISCsOffAwys);
    choices_.UseVORMagVar = ValueOf(CHL_VORMagVar);
    // Applied before accept, so that a caller waiting in exec finds the new settings in place when
    // it returns.
    ApplyVariousOptions(state_, choices_, hooks_);
    accept();
}

}  // namespace vp
