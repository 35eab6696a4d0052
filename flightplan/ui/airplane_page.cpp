// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/airplane_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "platform/message_service.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/name_combo.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

namespace {

// Binds the open plan's airplane to a set of widgets: the constructor only builds and connects
// them, ShowAirplanePage fills them, and from then on edits go into the plan at once. Filling
// raises the same slider and text signals as editing, so filling_ is set during it and those
// handlers then store nothing. One slider number runs through the widget arrays, kPlaneSliderTable
// and the functions that read and store plane values. Templates hold whole copies of an airplane,
// and the combo carries their list indices as item data.
constexpr int kRunwayStepFeet = 100;

// The plane templates and their file.
Table1<PlaneTemplate>& Templates(MainState& s) {
    return TemplatesOf(s).PlaneTemplates;
}
bool StoreTemplates(MainState& s) {
    return WriteTemplates(s.Store, TemplatesOf(s));
}

}  // namespace

AirplanePage::AirplanePage(MainState& state, QTabWidget* tabs) : QWidget(tabs), s_(state) {
    auto* layout = new QVBoxLayout(this);
    // The frames' own box keeps the margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildCharacteristics());
    tabs->insertTab(0, this, QStringLiteral("Flight Characteristics"));
    FlightPhases = BuildPhases();
    tabs->insertTab(1, FlightPhases, QStringLiteral("Flight Phases"));
    // Qt keeps the formerly current tab current when others are inserted before it, so the first
    // tab has to be selected explicitly.
    tabs->setCurrentIndex(0);
    // The frame has no parent yet; the window's layout that takes it in gives it one, and with it
    // an owner that deletes it.
    F_PlaneTempl = BuildTemplates();
}

// Together the groups must name each slider from 0 to kPlaneSliders - 1 once: ShowAirplaneData
// goes through them all and would use a null pointer for one left out.
QWidget* AirplanePage::SliderGroup(const char* caption, std::initializer_list<int> sliders) {
    auto* frame = new QGroupBox(FromCp1252(caption));
    auto* grid = new QGridLayout(frame);
    int line = 0;
    for (int k : sliders) {
        const PlaneSliderRow& row = kPlaneSliderTable[static_cast<size_t>(k)];
        SL_PlVal[k] = new QSlider(Qt::Horizontal);
        SL_PlVal[k]->setRange(row.Min, row.Max);
        SL_PlVal[k]->setSingleStep(row.SmallStep);
        SL_PlVal[k]->setPageStep(row.LargeStep);
        PNL_PlVal[k] = new QLabel;
        PNL_PlVal[k]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        L_PlUnit[k] = new QLabel(FromCp1252(row.Unit));
        grid->addWidget(new QLabel(FromCp1252(row.Label)), line, 0);
        grid->addWidget(SL_PlVal[k], line, 1);
        grid->addWidget(PNL_PlVal[k], line, 2);
        grid->addWidget(L_PlUnit[k], line, 3);
        ++line;
        // Connected after setRange, which can move the value to the new minimum and would
        // otherwise store that into the plan.
        connect(SL_PlVal[k], &QSlider::valueChanged, this, [this, k] { SL_PlVal_Scroll(k); });
    }
    return frame;
}

QWidget* AirplanePage::BuildCharacteristics() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    auto* name = new QGroupBox(QStringLiteral("Name"));
    auto* nameRow = new QGridLayout(name);
    T_PlaneName = new QLineEdit;
    nameRow->addWidget(T_PlaneName, 0, 0);
    // The name goes into the plan as typed, and from there into the templates and the FMS.
    auto* note = new StoredTextNote(name);
    note->KeepOut(T_PlaneName);
    nameRow->addWidget(note, 1, 0);
    layout->addWidget(name);
    layout->addWidget(SliderGroup("General Information", {12, 13, 14, 15}));
    layout->addWidget(SliderGroup("Takeoff Speeds", {0, 1, 2}));

    auto* runways = new QGroupBox(QStringLiteral("Runway Requirements"));
    auto* grid = new QGridLayout(runways);
    const char* captions[] = {"Takeoff", "Landing"};
    for (int k = 0; k < 2; ++k) {
        PNL_PlMinRwyLen[static_cast<size_t>(k)] = new QLabel;
        PNL_PlMinRwyLen[static_cast<size_t>(k)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        grid->addWidget(new QLabel(FromCp1252(captions[k])), k, 0);
        grid->addWidget(PNL_PlMinRwyLen[static_cast<size_t>(k)], k, 2);
        grid->addWidget(new QLabel(QStringLiteral("Feet")), k, 4);
    }
    // Spins 0 and 1 serve Takeoff, 2 and 3 Landing. Spin 3 lands in row 3 / 2 = 1, column 1, left
    // of the length panel in column 2.
    for (int spin = 0; spin < 4; ++spin) {
        SP_RwyLen[static_cast<size_t>(spin)] = MakeSpinArrows();
        // Even spins step 100 ft (right of the panel), odd ones 1000 ft (left).
        grid->addWidget(SP_RwyLen[static_cast<size_t>(spin)].Box, spin / 2, spin % 2 ? 1 : 3);
        connect(SP_RwyLen[static_cast<size_t>(spin)].Up, &QToolButton::clicked, this,
                [this, spin] { SP_RwyLen_Spin(spin, true); });
        connect(SP_RwyLen[static_cast<size_t>(spin)].Down, &QToolButton::clicked, this,
                [this, spin] { SP_RwyLen_Spin(spin, false); });
    }
    layout->addWidget(runways);
    // The groups keep their heights; the room below them stays empty.
    layout->addStretch(1);

    // textChanged also fires when the program sets the text, hence the check of filling_.
    connect(T_PlaneName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_) PlanOf(s_).CurrentPlan.Airplane.Name = ToCp1252(text);
    });
    return box;
}

QGroupBox* AirplanePage::BuildTemplates() {
    auto* frame = new QGroupBox(QStringLiteral("Plane Templates"));
    frame->setObjectName(QStringLiteral("F_PlaneTempl"));
    auto* rows = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    CB_PlaneTemplate = new QComboBox;
    CB_PlaneTemplate->setObjectName(QStringLiteral("CB_PlaneTemplate"));
    MakeNameCombo(*CB_PlaneTemplate);
    C_PlaneTemplAdd = new QPushButton(QStringLiteral("Add"));
    C_PlaneTemplUse = new QPushButton(QStringLiteral("Apply"));
    C_PlaneTemplDelete = new QPushButton(QStringLiteral("Delete"));
    row->addWidget(CB_PlaneTemplate, 1);
    for (QPushButton* b : {C_PlaneTemplAdd, C_PlaneTemplUse, C_PlaneTemplDelete}) row->addWidget(b);
    L_PlaneTemplNote = new StoredTextNote(frame);
    L_PlaneTemplNote->Watch(CB_PlaneTemplate, {C_PlaneTemplAdd});
    rows->addWidget(L_PlaneTemplNote);
    // Typing leaves the current index alone, so without switching them off, Apply and Delete would
    // act on the template selected before while another name is shown. The combo must be editable
    // by now, as lineEdit() is null otherwise.
    connect(CB_PlaneTemplate->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        C_PlaneTemplAdd->setEnabled(!t.isEmpty() && IsStorable(t));
        C_PlaneTemplUse->setEnabled(false);
        C_PlaneTemplDelete->setEnabled(false);
    });
    // activated comes from user choices only, and also when the same entry is chosen again, which
    // turns Apply and Delete back on after typing.
    connect(CB_PlaneTemplate, &QComboBox::activated, this, [this] { CB_PlaneTemplate_Click(); });
    connect(C_PlaneTemplAdd, &QPushButton::clicked, this, [this] { C_PlaneTemplAdd_Click(); });
    connect(C_PlaneTemplUse, &QPushButton::clicked, this, [this] { C_PlaneTemplUse_Click(); });
    connect(C_PlaneTemplDelete, &QPushButton::clicked, this,
            [this] { C_PlaneTemplDelete_Click(); });
    return frame;
}

QWidget* AirplanePage::BuildPhases() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    CHK_ApSupersonic = new QCheckBox(QStringLiteral("Mach Speeds"));
    layout->addWidget(CHK_ApSupersonic);
    layout->addWidget(SliderGroup("Climb", {3, 4, 5}));
    layout->addWidget(SliderGroup("Cruise", {6, 7, 8}));
    layout->addWidget(SliderGroup("Descent", {9, 10, 11}));
    // clicked, unlike toggled, stays silent when ShowAirplaneData sets the box.
    connect(CHK_ApSupersonic, &QCheckBox::clicked, this, [this] { CHK_ApSupersonic_Click(); });
    return box;
}

void AirplanePage::ShowSlider(int index) {
    const PlaneSliderSetup setup = PlaneSlider(PlanOf(s_).CurrentPlan.Airplane, index);
    QSlider* slider = SL_PlVal[static_cast<size_t>(index)];
    // The range goes before the value, since a slider clamps to its current range: with 0 to 100
    // still set, a value of 250 would end at 100. Callers set filling_ first, or the clamping on
    // the way would be stored in the plane.
    slider->setRange(setup.Min, setup.Max);
    slider->setSingleStep(setup.SmallStep);
    slider->setPageStep(setup.LargeStep);
    slider->setValue(setup.Value);
    // Set here because SL_PlVal_Scroll, which otherwise updates the panel, returns early during
    // filling.
    PNL_PlVal[static_cast<size_t>(index)]->setText(FromCp1252(setup.Panel));
    L_PlUnit[static_cast<size_t>(index)]->setText(FromCp1252(setup.Unit));
}

void AirplanePage::ShowAirplanePage() {
    FillPlaneTemplateCombo(0);
    ShowAirplaneData();
}

void AirplanePage::ShowAirplaneData() {
    // Saved and restored rather than cleared, so a call made while filling is under way does not
    // end it early.
    const bool wasFilling = filling_;
    filling_ = true;
    const AirplaneData& plane = PlanOf(s_).CurrentPlan.Airplane;
    ShowNameText(T_PlaneName, FromCp1252(plane.Name));
    CHK_ApSupersonic->setChecked(plane.MachSpeeds != 0);
    PNL_PlMinRwyLen[0]->setText(FromCp1252(RunwayFeetText(plane.MinTakeoffRunway)));
    PNL_PlMinRwyLen[1]->setText(FromCp1252(RunwayFeetText(plane.MinLandingRunway)));
    for (int k = 0; k < kPlaneSliders; ++k) ShowSlider(k);
    filling_ = wasFilling;
}

void AirplanePage::SL_PlVal_Scroll(int index) {
    if (filling_) return;
    const std::string panel = StorePlaneSlider(PlanOf(s_).CurrentPlan.Airplane, index,
                                               SL_PlVal[static_cast<size_t>(index)]->value());
    PNL_PlVal[static_cast<size_t>(index)]->setText(FromCp1252(panel));
}

void AirplanePage::CHK_ApSupersonic_Click() {
    AirplaneData& plane = PlanOf(s_).CurrentPlan.Airplane;
    plane.MachSpeeds = CHK_ApSupersonic->isChecked() ? 1 : 0;
    filling_ = true;
    for (int k = 0; k < kPlaneSliders; ++k)
        if (kPlaneSliderTable[static_cast<size_t>(k)].MachAltitudeFactor != 0) ShowSlider(k);
    filling_ = false;
}

void AirplanePage::SP_RwyLen_Spin(int spin, bool up) {
    QLabel* panel = PNL_PlMinRwyLen[static_cast<size_t>(spin / 2)];
    // The spin number goes along with a plain step of 100 ft up or down; turning it into 1000 ft
    // for odd spins is left to SpinRunwayLength. The panel's present text is part of its input.
    panel->setText(FromCp1252(SpinRunwayLength(PlanOf(s_).CurrentPlan.Airplane, spin,
                                               up ? kRunwayStepFeet : -kRunwayStepFeet,
                                               ToCp1252(panel->text()))));
}

int AirplanePage::SelectedTemplate() const {
    const int item = CB_PlaneTemplate->currentIndex();
    // 0 stands for no selection, since templates count from 1; row 0 of the combo holds template
    // 1.
    return item < 0 ? 0 : CB_PlaneTemplate->itemData(item).toInt();
}

void AirplanePage::FillPlaneTemplateCombo(int index) {
    const Table1<PlaneTemplate>& templates = Templates(s_);
    CB_PlaneTemplate->clear();
    for (int i = 1; i <= templates.UpperBound(); ++i)
        CB_PlaneTemplate->addItem(FromCp1252(templates[static_cast<size_t>(i)].Name), i);
    // Index 0 is never among the item data, so findData then gives -1 and nothing is selected.
    const int item = CB_PlaneTemplate->findData(index);
    ShowChosenEntry(CB_PlaneTemplate, item);
    if (item < 0) CB_PlaneTemplate->setEditText(QString());
    // clear, addItem and setEditText do not raise activated or textEdited, so the buttons are
    // updated by a direct call.
    CB_PlaneTemplate_Click();
}

void AirplanePage::CB_PlaneTemplate_Click() {
    const QString typed = CB_PlaneTemplate->currentText();
    C_PlaneTemplAdd->setEnabled(!typed.isEmpty() && IsStorable(typed));
    const bool chosen = SelectedTemplate() > 0;
    C_PlaneTemplUse->setEnabled(chosen);
    C_PlaneTemplDelete->setEnabled(chosen);
}

void AirplanePage::C_PlaneTemplAdd_Click() {
    const std::string name = ToCp1252(CB_PlaneTemplate->currentText());
    if (name.empty()) return;
    const int index = AddPlaneTemplate(Templates(s_), name, PlanOf(s_).CurrentPlan.Airplane,
                                       [this] { return StoreTemplates(s_); });
    // With no index returned the combo is left alone, so the typed name is still there for another
    // try.
    if (index > 0) FillPlaneTemplateCombo(index);
}

void AirplanePage::C_PlaneTemplUse_Click() {
    const int index = SelectedTemplate();
    if (index <= 0 || index > Templates(s_).UpperBound()) {
        ShowMessage(kSelectTemplateText, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // Copies the whole airplane, its name and Mach mode included; later edits on the page change
    // the plan and not the template.
    PlanOf(s_).CurrentPlan.Airplane = Templates(s_)[static_cast<size_t>(index)].Airplane;
    ShowAirplaneData();
}

void AirplanePage::C_PlaneTemplDelete_Click() {
    // The combo is refilled after a deletion because its items carry list indices, which may no
    // longer match.
    if (DeletePlaneTemplate(Templates(s_), SelectedTemplate(),
                            [this] { return StoreTemplates(s_); }))
        FillPlaneTemplateCombo(0);
}

}  // namespace vp
