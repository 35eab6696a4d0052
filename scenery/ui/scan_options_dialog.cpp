// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/scan_options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Builds a fixed-size modal dialog over a ScanDefaults that it holds by reference, so the caller's
// object must outlive it. The check boxes write into that object on each toggle, while the
// slider's length reaches it only in C_Start_Click. Both buttons end in done(), and started_ tells
// the caller which of them it was. A reject request such as Esc is routed to C_Cancel_Click.
constexpr int kLongestRunwayFt = 15000;

// The lambda keeps a reference to value, so it must be a field that lives as long as the dialog; a
// local would be left dangling. A non-zero value shows as checked but is not normalised here: a
// stored 5 stays 5 until a toggle or Start writes 0 or 1.
QCheckBox* Box(const char* text, int32_t& value, QWidget* parent) {
    auto* box = new QCheckBox(FromCp1252(text), parent);
    box->setChecked(value != 0);
    // Changes take effect at once, also when the dialog is left with Cancel.
    QObject::connect(box, &QCheckBox::toggled, parent, [&value](bool on) { value = on ? 1 : 0; });
    return box;
}

}  // namespace

ScanOptionsDialog::ScanOptionsDialog(ScanDefaults& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setWindowTitle(QStringLiteral("Set Scan Options"));
    setModal(true);

    auto* scanFor = new QGroupBox(QStringLiteral("Scan Options: Scan for .."), this);
    auto* grid = new QGridLayout(scanFor);
    CHK_ScanAP_RWY = Box("Airports and Runways", options_.INIScanAPTRWY, this);
    CHK_ScanRwy9Only =
        Box("Airports with Scenery Runways only", options_.INIScanAPWithRWY9Only, this);
    CHK_ScanAPScen = Box("Airport Scenery", options_.INIScanAPScenery, this);
    CHK_ScanNavaids = Box("Navaids", options_.INIScanNavaids, this);
    CHK_ScanRoads = Box("Roads", options_.INIScanRoads, this);
    CHK_ScanRivers = Box("Rivers", options_.INIScanRivers, this);
    grid->addWidget(CHK_ScanAP_RWY, 0, 0);
    grid->addWidget(CHK_ScanRwy9Only, 1, 0);
    grid->addWidget(CHK_ScanAPScen, 2, 0);
    grid->addWidget(CHK_ScanNavaids, 0, 1);
    grid->addWidget(CHK_ScanRoads, 1, 1);
    grid->addWidget(CHK_ScanRivers, 2, 1);

    auto* limits = new QGroupBox(QStringLiteral("Airport and Runway Restrictions:"), this);
    auto* row = new QHBoxLayout(limits);
    row->addWidget(new QLabel(QStringLiteral("Airports with minimum Runway Length only"), limits));
    SL_MinRwyLenFt = new QSlider(Qt::Horizontal, limits);
    SL_MinRwyLenFt->setRange(0, kLongestRunwayFt);
    SL_MinRwyLenFt->setSingleStep(100);
    SL_MinRwyLenFt->setPageStep(1000);
    // The range has to be set first, because the slider clamps its value to it: a stored 20000
    // becomes 15000, and Start then stores 15000.
    SL_MinRwyLenFt->setValue(options_.INIMinRwyLenFt);
    row->addWidget(SL_MinRwyLenFt, 1);
    L_MinRwyLenFt = new QLabel(limits);
    L_MinRwyLenFt->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    L_MinRwyLenFt->setMinimumWidth(50);
    L_MinRwyLenFt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(L_MinRwyLenFt);
    row->addWidget(new QLabel(QStringLiteral("ft."), limits));
    connect(SL_MinRwyLenFt, &QSlider::valueChanged, this, [this] { ShowLength(); });

    auto* start = new QPushButton(QStringLiteral("&Start Scanning"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    start->setObjectName(QStringLiteral("C_Start"));
    cancel->setObjectName(QStringLiteral("C_Cancel"));
    SetDefaultButton(start);
    connect(start, &QPushButton::clicked, this, [this] { C_Start_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    // No close box; a close request that still comes is Cancel.
    RemoveCloseBox(*this, *cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scanFor);
    layout->addWidget(limits);
    layout->addLayout(buttons);
    // A fixed dialog: as large as its controls, and the pilot cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The slider got its value before the label existed and before valueChanged was connected, so
    // the first text must be set here.
    ShowLength();
}

void ScanOptionsDialog::ShowLength() {
    // Dragging can stop between the steps: at 2780 the label reads 2700, the same figure that
    // Start stores.
    L_MinRwyLenFt->setText(QString::number(RoundedLength(SL_MinRwyLenFt->value())));
}

void ScanOptionsDialog::C_Start_Click() {
    options_.INIScanAPTRWY = CHK_ScanAP_RWY->isChecked() ? 1 : 0;
    options_.INIScanAPWithRWY9Only = CHK_ScanRwy9Only->isChecked() ? 1 : 0;
    options_.INIScanAPScenery = CHK_ScanAPScen->isChecked() ? 1 : 0;
    options_.INIScanNavaids = CHK_ScanNavaids->isChecked() ? 1 : 0;
    options_.INIScanRoads = CHK_ScanRoads->isChecked() ? 1 : 0;
    options_.INIScanRivers = CHK_ScanRivers->isChecked() ? 1 : 0;
    options_.INIMinRwyLenFt = RoundedLength(SL_MinRwyLenFt->value());
    // Set before done(), which emits the dialog's finished signals, so that a slot reading
    // started() gets the right answer.
    started_ = true;
    done(QDialog::Accepted);
}

// Only the slider's new length is dropped. This must call done() and not reject(), since reject()
// is overridden to come back here and would recurse without end.
void ScanOptionsDialog::C_Cancel_Click() {
    started_ = false;
    done(QDialog::Rejected);
}

}  // namespace vp
