// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/start/settings_file.h"
#include "core/text/number_format.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Lets the user edit the flight-planner options on a working copy, so that the settings change
// only on Exit. The constructor builds the controls and then fills them from the settings; from
// there the handlers keep the early turn, message time and weather type in the working copy. The
// four limits stay in their sliders until Exit collects them, stores everything and saves the
// settings. The dialog is created anew for each menu call, so it starts from the settings as they
// are then.
QSlider* MakeSlider(int min, int max, int small, int large) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(min, max);
    s->setSingleStep(small);
    s->setPageStep(large);
    return s;
}

}  // namespace

// The controls have to exist before FormLoad, which sets them through their pointers.
FOptionsFltPln::FOptionsFltPln(CoreState& core, QWidget* parent) : QDialog(parent), core_(core) {
    setWindowTitle(QStringLiteral("Flighplan Options"));
    BuildControls();
    FormLoad();
}

// Controls are created without a parent; adding them to a layout that belongs to a group box or
// the dialog hands them over, and Qt deletes them with it.
void FOptionsFltPln::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* atc = new QGroupBox(QStringLiteral("ATC-Vectors and VFR-Legs"));
    auto* grid = new QGridLayout(atc);
    for (int k = 0; k < kPlanOptionSliders; ++k) {
        const PlanOptionSlider& row = kPlanOptionSliderTable[static_cast<size_t>(k)];
        SL_FlpOptATC[k] = MakeSlider(row.Min, row.Max, row.SmallStep, row.LargeStep);
        PNL_FlpOptATC[k] = new QLabel;
        grid->addWidget(new QLabel(FromCp1252(row.Caption)), k, 0);
        grid->addWidget(SL_FlpOptATC[k], k, 1);
        grid->addWidget(PNL_FlpOptATC[k], k, 2);
        grid->addWidget(new QLabel(FromCp1252(row.Unit)), k, 3);
        // The slot captures k by value, since the loop variable is gone when the slider moves. It
        // updates only the label; the limit itself is read on Exit.
        connect(SL_FlpOptATC[k], &QSlider::valueChanged, this, [this, k](int v) {
            PNL_FlpOptATC[k]->setText(QString::fromStdString(FormatWhole(v)));
        });
    }
    layout->addWidget(atc);

    auto* proflight = new QGroupBox(QStringLiteral("ProFlight"));
    auto* pf = new QGridLayout(proflight);
    CHK_PROFLTEarlyTurn =
        new QCheckBox(QStringLiteral("Support Early Turns at Waypoints ( EFIS 98 compatibility )"));
    pf->addWidget(CHK_PROFLTEarlyTurn, 0, 0, 1, 4);
    SL_PROFLTATCTime = MakeSlider(kAtcTimeMin, kAtcTimeMax, 1, 5);
    PNL_PROFLTATCTime = new QLabel;
    pf->addWidget(new QLabel(QStringLiteral("Send ATC Message ")), 1, 0);
    pf->addWidget(PNL_PROFLTATCTime, 1, 1);
    pf->addWidget(new QLabel(QStringLiteral("Sec. before Turn entry")), 1, 2);
    pf->addWidget(SL_PROFLTATCTime, 1, 3);
    layout->addWidget(proflight);
    connect(CHK_PROFLTEarlyTurn, &QCheckBox::toggled, this,
            [this](bool on) { working_.EarlyTurn = on ? 1 : 0; });
    connect(SL_PROFLTATCTime, &QSlider::valueChanged, this, [this](int v) {
        working_.AtcTime = v;
        PNL_PROFLTATCTime->setText(QString::fromStdString(FormatWhole(v)));
    });

    auto* weather = new QGroupBox(QStringLiteral("Default Weather Type"));
    auto* wl = new QHBoxLayout(weather);
    OPT_Weathertype[kWeatherFs98] = new QRadioButton(QStringLiteral("FS98 Weather"));
    OPT_Weathertype[kWeatherFs2000] = new QRadioButton(QStringLiteral("FS2000 Weather"));
    wl->addWidget(OPT_Weathertype[kWeatherFs2000]);
    wl->addWidget(OPT_Weathertype[kWeatherFs98]);
    for (int i : {kWeatherFs98, kWeatherFs2000})
        connect(OPT_Weathertype[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing the choice toggles both buttons, one off and one on; only the one going on
            // may write its index.
            if (on) working_.WeatherType = i;
        });
    layout->addWidget(weather);

    auto* buttons = new QHBoxLayout;
    C_Exit = new QPushButton(QStringLiteral("&Exit"));
    C_Cancel = new QPushButton(QStringLiteral("&Cancel"));
    SetDefaultButton(C_Exit);
    buttons->addWidget(C_Exit);
    buttons->addWidget(C_Cancel);
    layout->addLayout(buttons);
    connect(C_Exit, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // No close box; a close request that still comes is Cancel.
    RemoveCloseBox(*this, *C_Cancel);
}

// Settings edited by hand beyond a control's range show at its limit.
void FOptionsFltPln::FormLoad() {
    // The setters below fire the handlers, which write into working_, so the loaded values are
    // read from a separate copy.
    working_ = PlanOptionsOf(core_.Settings.FlightPlanner);
    const PlanOptionValues shown = working_;
    for (int k = 0; k < kPlanOptionSliders; ++k) {
        SL_FlpOptATC[k]->setValue(shown.Limits[static_cast<size_t>(k)]);
        // Set directly as well, because a slider already at the stored value, such as its minimum,
        // emits no valueChanged and would leave the label empty.
        PNL_FlpOptATC[k]->setText(
            QString::fromStdString(FormatWhole(shown.Limits[static_cast<size_t>(k)])));
    }
    CHK_PROFLTEarlyTurn->setChecked(shown.EarlyTurn != 0);
    SL_PROFLTATCTime->setValue(shown.AtcTime);
    PNL_PROFLTATCTime->setText(QString::fromStdString(FormatWhole(shown.AtcTime)));
    // The weather type indexes the button array directly, so it must be 0 or 1.
    OPT_Weathertype[static_cast<size_t>(shown.WeatherType)]->setChecked(true);
    // Undoes what the handlers wrote during loading: an EarlyTurn of 2 ticks the box, which writes
    // 1, and this puts the 2 back.
    working_ = shown;
}

// The limits must be collected before StorePlanOptions copies working_ into the settings, and the
// settings must be updated before they are saved.
void FOptionsFltPln::C_Exit_Click() {
    for (int k = 0; k < kPlanOptionSliders; ++k)
        working_.Limits[static_cast<size_t>(k)] = SL_FlpOptATC[k]->value();
    StorePlanOptions(core_.Settings.FlightPlanner, working_);
    SaveFlightPlannerSettings(core_);
    accept();
}

void InstallPlanOptionsDialog(Main& main) {
    // The lambda keeps a reference to main, which must outlive the menu target.
    main.SetMenuTarget("MnuExtrasOptionsFltPln", [&main] {
        FOptionsFltPln dialog(main.State().Core, &main);
        PlaceDialog(&main, &dialog, kPlaceCentreOnOwner, kNoDesignCascade);
        dialog.exec();
    });
}

}  // namespace vp
