// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/calculator_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

namespace {

// Builds the tab's boxes, labels and spin buttons and keeps them a plain view of the Calculator
// model. Typing and spinning hand the change to the model; Show then copies all texts, colours and
// units back, so nothing here has to know which results depend on which input. Around each such
// change the window's filling flag is lent to the model and then cleared. The constructor must
// make the boxes first, because the frames fetch them through Box.
struct BoxName {
    CalcBox box;
    const char* name;
    bool input;
};
// Each CalcBox that Box is asked for needs an entry, or its pointer stays null. The flag here
// decides whether a box can be typed into, not its column in kRows: SoundSpdMSL stands in the
// input column but is read-only.
constexpr BoxName kBoxes[] = {
    {CalcBox::AltFt, "T_Calc_AltFt", false},
    {CalcBox::TempAtMSL, "T_TempAtMSL", true},
    {CalcBox::TempAtAlt, "T_TempAtAlt", false},
    {CalcBox::SoundSpdMSL, "T_SoundSpdMSL", false},
    {CalcBox::SoundSpdAtAlt, "T_SoundSpdAtAlt", false},
    {CalcBox::PressAtMSL, "T_PressAtMSL", true},
    {CalcBox::PressAtAlt, "T_PressAtAlt", false},
    {CalcBox::Tas, "T_TAS", true},
    {CalcBox::Tas2Ias, "T_TAS2IAS", false},
    {CalcBox::Mach, "T_Mach", true},
    {CalcBox::Mach2Ias, "T_Mach2IAS", false},
    {CalcBox::IasAtAlt, "T_IASAtAlt", true},
    {CalcBox::TasAtAlt, "T_TASAtAlt", false},
    {CalcBox::MachAtAlt, "T_MachAtAlt", false},
};

// The rows of "Input and Results": caption, input box, result boxes.
struct CalcRow {
    const char* caption;
    CalcBox input;
    CalcBox result1;
    CalcBox result2;  // == result1 when the row has one
};
constexpr CalcRow kRows[] = {
    {"Temperature MSL -> Alt", CalcBox::TempAtMSL, CalcBox::TempAtAlt, CalcBox::TempAtAlt},
    {"Soundspeed at Tempr. MSL -> Alt", CalcBox::SoundSpdMSL, CalcBox::SoundSpdAtAlt,
     CalcBox::SoundSpdAtAlt},
    {"Pressure MSL -> Alt", CalcBox::PressAtMSL, CalcBox::PressAtAlt, CalcBox::PressAtAlt},
    {"TAS -> IAS", CalcBox::Tas, CalcBox::Tas2Ias, CalcBox::Tas2Ias},
    {"Mach -> IAS", CalcBox::Mach, CalcBox::Mach2Ias, CalcBox::Mach2Ias},
    {"Speed input as KTS IAS at Altitude", CalcBox::IasAtAlt, CalcBox::TasAtAlt,
     CalcBox::MachAtAlt},
};

constexpr int kSpinStepsFt[] = {10000, 1000};  // the spins' tags

// A caption longer than this breaks onto a second line at its middle blank, so that the tab
// stays as narrow as the flight-plan window.
constexpr int kCaptionLineChars = 24;

// Breaks at the blank nearest the middle, the earlier one on a tie. "Speed input as KTS IAS at
// Altitude" has 34 characters and its middle is 17; the blanks around it are at 14 and 18, so it
// breaks at 18, after "KTS". A long caption without a blank stays on one line.
QString CaptionLines(const char* caption) {
    QString text = QString::fromLatin1(caption);
    if (text.size() <= kCaptionLineChars) return text;
    const int middle = static_cast<int>(text.size()) / 2;
    const int before = static_cast<int>(text.lastIndexOf(' ', middle));
    const int after = static_cast<int>(text.indexOf(' ', middle));
    const int at = before < 0 || (after >= 0 && after - middle < middle - before) ? after : before;
    if (at >= 0) text[at] = '\n';
    return text;
}

}  // namespace

CalculatorTab::CalculatorTab(bool metric, QWidget* parent) : QWidget(parent), model_(metric) {
    setObjectName("Calculator");
    for (const BoxName& b : kBoxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(b.name);
        edit->setReadOnly(!b.input);
        MarkTextNotStored(edit);  // numbers to reckon with, kept nowhere
        // Wide enough for a whole number of the calculator's, sign and decimals included.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("-0000.00") + 8);
        const CalcBox box = b.box;
        // Read-only boxes get no handler. textEdited is not sent for text set by code, so Show
        // cannot set off another edit.
        if (b.input)
            connect(edit, &QLineEdit::textEdited, this,
                    [this, box](const QString& text) { Edited(box, text); });
        boxes_[static_cast<size_t>(b.box)] = edit;
    }
    // Taken before the first Show, which may turn boxes red. Show uses it to give a box its normal
    // colour back.
    textColour_ = Box(CalcBox::Tas)->palette().color(QPalette::Text);

    auto* base = new QGroupBox("Required base values", this);
    auto* baseRow = new QHBoxLayout(base);
    baseRow->addWidget(new QLabel("Altitude (1000 ft)", base), 0, Qt::AlignVCenter);
    baseRow->addWidget(Box(CalcBox::AltFt));
    for (int s = 0; s < 2; ++s) {
        auto* column = new QVBoxLayout;
        for (int d = 0; d < 2; ++d) {
            auto* b = new QToolButton(base);
            b->setObjectName(QString("SP_CalcAlt%1%2").arg(s).arg(d == 0 ? "Up" : "Down"));
            b->setArrowType(d == 0 ? Qt::UpArrow : Qt::DownArrow);
            // s picks the step and d its sign: s = 1, d = 1 is the button SP_CalcAlt1Down and
            // steps by -1000.
            const int step = d == 0 ? kSpinStepsFt[s] : -kSpinStepsFt[s];
            connect(b, &QToolButton::clicked, this, [this, step] { Spin(step); });
            spins_[static_cast<size_t>(s)][static_cast<size_t>(d)] = b;
            column->addWidget(b);
        }
        baseRow->addLayout(column);
    }

    auto* io = new QGroupBox("Input and Results", this);
    auto* grid = new QGridLayout(io);
    tempUnit_ = new QLabel(io);
    tempUnit_->setObjectName("L_CalcTempUnit");
    pressUnit_ = new QLabel(io);
    pressUnit_->setObjectName("L_CalcPressUnit");
    int r = 0;
    for (const CalcRow& row : kRows) {
        grid->addWidget(new QLabel(CaptionLines(row.caption), io), r, 0);
        grid->addWidget(Box(row.input), r, 1);
        grid->addWidget(Box(row.result1), r, 2);
        // Equal results mean one box. Adding it a second time would put the same widget into two
        // cells.
        if (row.result2 != row.result1) grid->addWidget(Box(row.result2), r, 3);
        ++r;
    }
    // Rows 0 and 2 are the temperature and pressure rows of kRows, where one result leaves column
    // 3 free. Changing the order of kRows means changing these numbers.
    grid->addWidget(tempUnit_, 0, 3);
    grid->addWidget(pressUnit_, 2, 3);
    // After the loop r is 6, the row below the last one, so these two labels stand under the two
    // results of the IAS row.
    grid->addWidget(new QLabel("TAS in KTS", io), r, 2);
    grid->addWidget(new QLabel("Mach Number", io), r, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(base);
    layout->addWidget(io);
    layout->addStretch();
    Show();
}

void CalculatorTab::Load() {
    model_.Load();
    Show();
}

void CalculatorTab::Load(bool metric) {
    model_.Load(metric);
    Show();
}

void CalculatorTab::ApplyWeatherScales(bool metric, const std::string& tempAtMsl,
                                       const std::string& pressAtMsl) {
    model_.ApplyWeatherScales(metric, tempAtMsl, pressAtMsl);
    Show();
}

void CalculatorTab::Edited(CalcBox box, const QString& text) {
    // Set before the text goes in, because the model's handlers run inside SetText. An unset hook
    // counts as not filling.
    model_.Filling = seams_.Filling && seams_.Filling();
    model_.SetText(box, ToCp1252(text));
    // Cleared at once, so that the window's flag does not linger in the model for later calls.
    model_.Filling = false;
    Show();
}

void CalculatorTab::Spin(int stepFt) {
    model_.Filling = seams_.Filling && seams_.Filling();
    model_.SpinAltitude(stepFt);
    model_.Filling = false;
    Show();
}

void CalculatorTab::Show() {
    for (const BoxName& b : kBoxes) {
        QLineEdit* edit = Box(b.box);
        const QString text = FromCp1252(model_.Text(b.box));
        // Keeps the caret where the user types.
        ShowNameText(edit, text);
        QPalette p = edit->palette();
        // Set for valid boxes too, as a box keeps its palette and would otherwise stay red after
        // its text is corrected.
        p.setColor(QPalette::Text, model_.Invalid(b.box) ? QColor(kCalcInvalidRgb) : textColour_);
        edit->setPalette(p);
    }
    tempUnit_->setText(FromCp1252(model_.TemperatureUnit()));
    pressUnit_->setText(FromCp1252(model_.PressureUnit()));
}

}  // namespace vp
