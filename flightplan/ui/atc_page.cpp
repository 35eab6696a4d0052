// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/atc_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "core/start/settings_file.h"
#include "core/store/number_text.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "platform/message_service.h"
#include "platform/text_compare.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/name_combo.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

namespace {

// Builds the page's widgets in code and carries values between them and the open plan. ShowAtcPage
// fills the boxes from the plan without storing; the click, spin and typing handlers write into
// the plan as they run. Frequency boxes are written through SetFreqText, which shows a text,
// colours it by its source and stores it if asked. The text in a box is also the working value,
// since the spins read it back through FreqText. SetFreqText needs the defaults that ShowAtcPage
// reads, so the page has to be shown before its frequency handlers are used.
constexpr int kLowSpinBase = 100;

// The predefined call signs and their file.
std::vector<std::string>& CallSigns(MainState& s) {
    return TemplatesOf(s).CallsignList;
}
// The file is written from the list held in the state, not from a list passed in, so that list
// must hold the new entries before the call.
bool StoreCallSigns(MainState& s) {
    return WriteCallSigns(s.Store, TemplatesOf(s));
}

// Red sits in the lowest byte and blue in the third, the reverse of Qt's own packed RGB: 0x0080FF
// gives red 255, green 128, blue 0. The top byte is dropped.
QColor ColourOf(int32_t platform) {
    return QColor(platform & 0xFF, (platform >> 8) & 0xFF, (platform >> 16) & 0xFF);
}

// Changes a copy of the box's own palette, so its other colour roles stay. The background is black
// for every source, and the text alone tells them apart.
void SetFrequencyBoxColours(QLineEdit* box, int32_t platform) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, ColourOf(platform));
    box->setPalette(p);
}

// The frequency frames in two columns: the departure's beside the destination's, the en-route
// frame below the destination's, so that the page stays as narrow as its window.
struct AtcFramePlace {
    const char* Frame;
    int Row;
    int Column;
    int Rows;
};
// The names must equal the Frame texts of kAtcSlots to the character, including the two blanks in
// the departure's. A name that differs in one blank is not found and its frame lands in the row
// below.
constexpr AtcFramePlace kAtcFramePlaces[] = {
    {"Departure  Airport", 0, 0, 2}, {"Destination Airport", 0, 1, 1}, {"En Route", 1, 1, 1}};

// Returns a reference, which stays valid because both the table and the fallback place are static.
const AtcFramePlace& AtcFramePlaceOf(const std::string& frame) {
    // A frame of no place goes below the others.
    static constexpr AtcFramePlace kBelow{"", 2, 0, 1};
    for (const AtcFramePlace& p : kAtcFramePlaces)
        if (frame == p.Frame) return p;
    return kBelow;
}

constexpr const char* kSpacingQuestion =
    "This action might permanenetly destroy some golden frequencies !\r\n\r\n"
    "Do you really want to do this ?";

}  // namespace

// Two layouts are at work: this one sits on the tab page and lets the widget fill it, while
// BuildControls sets another on the widget itself.
AtcPage::AtcPage(MainState& state, QWidget* page) : QWidget(page), s_(state) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    BuildControls();
}

void AtcPage::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildCallSign());
    layout->addWidget(BuildFrequencies());
    // The frames keep their heights; the room left stays above the buttons.
    layout->addStretch(1);
    // Two by two, so that the page stays as narrow as its window.
    auto* buttons = new QGridLayout;
    // The buttons are made without a parent. They get this widget as parent once their grid joins
    // its layout, and Qt then deletes them with it.
    C_ATCReset = new QPushButton(QStringLiteral("Reset all frequencies"));
    C_ATCSetDefault = new QPushButton(QStringLiteral("Set as default Frequencies"));
    C_ATCRestoreSystemDef = new QPushButton(QStringLiteral("Restore system defaults"));
    CHK_Use025Incremet = new QCheckBox(QStringLiteral("Use 0.025 Incement"));
    buttons->addWidget(C_ATCReset, 0, 0);
    buttons->addWidget(C_ATCSetDefault, 0, 1);
    buttons->addWidget(C_ATCRestoreSystemDef, 1, 0);
    buttons->addWidget(CHK_Use025Incremet, 1, 1);
    layout->addLayout(buttons);
    connect(C_ATCReset, &QPushButton::clicked, this, [this] { C_ATCReset_Click(); });
    connect(C_ATCSetDefault, &QPushButton::clicked, this, [this] { C_ATCSetDefault_Click(); });
    connect(C_ATCRestoreSystemDef, &QPushButton::clicked, this,
            [this] { C_ATCRestoreSystemDef_Click(); });
    // Connected to clicked, which setChecked does not send, so filling the box from the setting
    // does not ask the question.
    connect(CHK_Use025Incremet, &QCheckBox::clicked, this, [this] { CHK_Use025Incremet_Click(); });
}

QWidget* AtcPage::BuildCallSign() {
    auto* frame = new QGroupBox(QStringLiteral("Callsign"));
    auto* grid = new QGridLayout(frame);
    CB_CallSign = new QComboBox;
    CB_CallSign->setObjectName(QStringLiteral("CB_CallSign"));
    MakeNameCombo(*CB_CallSign);
    T_CallSign = new QLineEdit;
    C_AddCallSign = new QPushButton(QStringLiteral("Add"));
    C_DelCallSign = new QPushButton(QStringLiteral("Delete"));
    CHK_ApHeavy = new QCheckBox(QStringLiteral("Heavy"));
    CHK_HashIn = new QCheckBox(QStringLiteral("Hash on incoming transmissions"));
    CHK_HashOut = new QCheckBox(QStringLiteral("Hash on outgoing transmissions"));
    // The two hash boxes are hidden, but ShowAtcPage still sets them from the plan.
    CHK_HashIn->setVisible(false);
    CHK_HashOut->setVisible(false);
    grid->addWidget(CB_CallSign, 0, 0);
    grid->addWidget(C_AddCallSign, 0, 1);
    grid->addWidget(C_DelCallSign, 0, 2);
    grid->addWidget(CHK_ApHeavy, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Flight Nr. /  Registration")), 1, 0);
    grid->addWidget(T_CallSign, 1, 1, 1, 2);
    grid->addWidget(CHK_HashIn, 2, 0);
    grid->addWidget(CHK_HashOut, 2, 1);
    // Both go into the plan as typed, the call sign also into the list Add keeps.
    auto* note = new StoredTextNote(frame);
    note->KeepOut(CB_CallSign);
    note->KeepOut(T_CallSign);
    grid->addWidget(note, 3, 0, 1, 4);

    // textEdited comes from typing and not from setText, so filling the box cannot write back into
    // the plan. Typed text is not yet an entry of the list, hence Add is enabled and Delete is
    // not.
    connect(CB_CallSign->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        PlanOf(s_).CurrentPlan.Atc.Callsign = ToCp1252(text);
        C_AddCallSign->setEnabled(true);
        C_DelCallSign->setEnabled(false);
    });
    // activated is sent for the user's choice, not when FillCallSigns changes the current row.
    connect(CB_CallSign, &QComboBox::activated, this,
            [this](int item) { CB_CallSign_Click(item); });
    connect(C_AddCallSign, &QPushButton::clicked, this, [this] { C_AddCallSign_Click(); });
    connect(C_DelCallSign, &QPushButton::clicked, this, [this] { C_DelCallSign_Click(); });
    connect(T_CallSign, &QLineEdit::textEdited, this, [this](const QString& text) {
        PlanOf(s_).CurrentPlan.Atc.FlightNumber = ToCp1252(text);
        // The hook may be unset, and calling an empty std::function throws.
        if (seams.FlightNumberTyped) seams.FlightNumberTyped(ToCp1252(text));
    });
    connect(CHK_ApHeavy, &QCheckBox::clicked, this,
            [this](bool on) { PlanOf(s_).CurrentPlan.Airplane.Heavy = on ? 1 : 0; });
    connect(CHK_HashIn, &QCheckBox::clicked, this,
            [this](bool on) { PlanOf(s_).CurrentPlan.Atc.HashIn = on ? 1 : 0; });
    connect(CHK_HashOut, &QCheckBox::clicked, this,
            [this](bool on) { PlanOf(s_).CurrentPlan.Atc.HashOut = on ? 1 : 0; });
    return frame;
}

QWidget* AtcPage::BuildFrequencies() {
    auto* box = new QWidget;
    auto* frameGrid = new QGridLayout(box);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    std::map<std::string, QGridLayout*> frames;
    for (const AtcSlot& slot : kAtcSlots) {
        // A reference into the map: a frame name met for the first time gets a null pointer, which
        // makes its group box below, and the assignment to grid fills the map's entry for the
        // slots that follow.
        QGridLayout*& grid = frames[slot.Frame];
        if (!grid) {
            auto* frame = new QGroupBox(FromCp1252(slot.Frame));
            grid = new QGridLayout(frame);
            const AtcFramePlace& place = AtcFramePlaceOf(slot.Frame);
            frameGrid->addWidget(frame, place.Row, place.Column, place.Rows, 1, Qt::AlignTop);
        }
        // Taken before this slot's widgets are added. Adding the label raises the row count, so
        // the four widgets have to share this one value.
        const int line = grid->rowCount();
        auto* edit = new QLineEdit;
        edit->setReadOnly(true);
        QFont bold = edit->font();
        bold.setBold(true);
        edit->setFont(bold);
        // QLineEdit has no signal for a double click, so eventFilter catches it. The box is
        // read-only, which leaves the arrows and the resets as the user's ways to change it.
        edit->installEventFilter(this);
        T_Freq[slot.Slot] = edit;
        SP_Freq[slot.Slot] = MakeSpinArrows();
        SP_FreqLow[slot.Slot] = MakeSpinArrows();
        grid->addWidget(new QLabel(FromCp1252(slot.Label)), line, 0);
        grid->addWidget(SP_Freq[slot.Slot].Box, line, 1);
        grid->addWidget(edit, line, 2);
        grid->addWidget(SP_FreqLow[slot.Slot].Box, line, 3);
        // Each lambda keeps its own copy of the slot number, as it runs long after the loop has
        // ended.
        const int n = slot.Slot;
        connect(SP_Freq[n].Up, &QToolButton::clicked, this, [this, n] { SP_Freq_Spin(n, true); });
        connect(SP_Freq[n].Down, &QToolButton::clicked, this,
                [this, n] { SP_Freq_Spin(n, false); });
        connect(SP_FreqLow[n].Up, &QToolButton::clicked, this,
                [this, n] { SP_Freq_Spin(kLowSpinBase + n, true); });
        connect(SP_FreqLow[n].Down, &QToolButton::clicked, this,
                [this, n] { SP_Freq_Spin(kLowSpinBase + n, false); });
    }
    return box;
}

// Finds the slot by looking for the watched box among T_Freq. A double click resets the slot and
// is swallowed, so the line edit does not select the word under the mouse; other events go on to
// the box.
bool AtcPage::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& [slot, box] : T_Freq) {
        if (box != watched) continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            T_Freq_DblClick(slot);
            return true;
        }
        // A click leaves no text selected.
        if (event->type() == QEvent::MouseButtonRelease) box->deselect();
    }
    return QWidget::eventFilter(watched, event);
}

// The raw setting, read anew on each call so that a change applies at once.
// CHK_Use025Incremet_Click writes -1 for on and 0 for off, and any nonzero value shows as on.
int32_t AtcPage::Spacing() const {
    return s_.Core.Settings.Various.Use025ATCIncrement;
}

// The slot must be one of kAtcSlots: at() throws for a slot that has no box, here and in
// SetFreqText.
std::string AtcPage::FreqText(int slot) const {
    return ToCp1252(T_Freq.at(slot)->text());
}

void AtcPage::SetFreqText(int slot, const std::string& text, bool store) {
    QLineEdit* box = T_Freq.at(slot);
    ShowNameText(box, FromCp1252(text));
    box->deselect();
    const FlightPlan& plan = PlanOf(s_).CurrentPlan;
    // The check weighs the text against both airports and the user's defaults under the present
    // spacing, and gives the source for the colour and the number for the plan.
    const AtcFreqCheck check = CheckAtcFrequency(
        slot, text, {plan.Route.Departure, plan.Route.Destination}, Defaults(), Spacing());
    SetFrequencyBoxColours(box, AtcFreqColour(check.Source));
    // The plan receives the number from the check, not the text, and the slot number is the index
    // into its array.
    if (store) PlanOf(s_).CurrentPlan.Atc.Freq[static_cast<size_t>(slot)] = check.Value;
}

// Sorts positions instead of the list itself, and keeps each position as the item's data. With the
// list "(none)", "ZULU", "ALFA" the rows carry 0, 2, 1: ALFA is in row 1 but is entry 2 of the
// list. Choosing and deleting rely on that number, not on the row.
void AtcPage::FillCallSigns(int selectIndex) {
    const std::vector<std::string>& list = CallSigns(s_);
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // A sorted list box: text order without regard to case.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ToUpperAscii(list[size_t(a)]) < ToUpperAscii(list[size_t(b)]);
    });
    CB_CallSign->clear();
    for (int i : order) CB_CallSign->addItem(FromCp1252(list[static_cast<size_t>(i)]), i);
    // findData turns the list position back into a row, or -1 when no row carries it.
    ShowChosenEntry(CB_CallSign, CB_CallSign->findData(selectIndex));
    // Entry 0 stands for no call sign and cannot be deleted; a negative index disables the button
    // too.
    C_DelCallSign->setEnabled(selectIndex > 0);
    C_AddCallSign->setEnabled(false);
}

void AtcPage::ShowAtcPage() {
    filling_ = true;
    // Read first, because SetFreqText below compares each frequency with these defaults.
    defaults_ = ReadAtcComDefaults(SettingsFilePath(s_.Core));
    // Gives the list an entry 0 for the search to fall back on. It is added in memory and not
    // written to the file here.
    if (CallSigns(s_).empty()) CallSigns(s_).assign(1, kNoCallsign);
    const AtcSetup& atc = PlanOf(s_).CurrentPlan.Atc;
    // "(none)" and an empty call sign both mean none.
    FillCallSigns(FindListItemOrZero(CallSigns(s_), atc.Callsign));
    ShowNameText(T_CallSign, FromCp1252(FlightNumberText(atc.FlightNumber)));
    // Passes false for store, so showing a plan does not change its frequencies.
    for (const AtcSlot& slot : kAtcSlots)
        SetFreqText(slot.Slot,
                    FormatComFrequency(atc.Freq[static_cast<size_t>(slot.Slot)], 0, Spacing()),
                    false);
    CHK_HashIn->setChecked(atc.HashIn != 0);
    CHK_HashOut->setChecked(atc.HashOut != 0);
    CHK_ApHeavy->setChecked(PlanOf(s_).CurrentPlan.Airplane.Heavy != 0);
    filling_ = false;
    ShowFrequencySpacing();
}

// Works from the text in the box, so repeated clicks add up, and each step is stored. Index 3
// moves slot 3 by one megahertz; index 103 gives 103 % 100 = 3 and moves the same slot by one
// channel step.
void AtcPage::SP_Freq_Spin(int index, bool up) {
    const int sign = up ? 1 : -1;
    if (index < kLowSpinBase) {
        SetFreqText(index, SpinFreqHigh(FreqText(index), static_cast<float>(sign), Spacing()),
                    true);
        return;
    }
    const int slot = index % kLowSpinBase;
    SetFreqText(slot, SpinFreqLow(FreqText(slot), sign * AtcChannelStep(Spacing()), Spacing()),
                true);
}

void AtcPage::T_Freq_DblClick(int slot) {
    const FlightPlan& plan = PlanOf(s_).CurrentPlan;
    SetFreqText(slot,
                ResetAtcFrequencyText(slot, {plan.Route.Departure, plan.Route.Destination},
                                      Defaults(), Spacing()),
                true);
}

// Each slot takes the same path as a double click, so it is coloured and stored as well.
void AtcPage::C_ATCReset_Click() {
    for (const AtcSlot& slot : kAtcSlots) T_Freq_DblClick(slot.Slot);
}

void AtcPage::C_ATCSetDefault_Click() {
    // Collects the texts as shown in the boxes. They must be written before ShowAtcPage, which
    // reads the defaults back from the settings file and recolours the boxes by them.
    AtcComDefaults texts;
    for (const AtcSlot& slot : kAtcSlots) texts[slot.Slot] = FreqText(slot.Slot);
    WriteAtcComDefaults(SettingsFilePath(s_.Core), texts);
    ShowAtcPage();
}

// Showing the page again loads the restored defaults and recolours the boxes. The plan keeps its
// frequencies until they are reset.
void AtcPage::C_ATCRestoreSystemDef_Click() {
    RestoreSystemAtcDefaults(SettingsFilePath(s_.Core));
    ShowAtcPage();
}

void AtcPage::ShowFrequencySpacing() {
    // While this is set, CHK_Use025Incremet_Click returns without asking or saving.
    filling_ = true;
    CHK_Use025Incremet->setChecked(Spacing() != 0);
    filling_ = false;
}

void AtcPage::CHK_Use025Incremet_Click() {
    if (filling_) return;
    const bool on = CHK_Use025Incremet->isChecked();
    // Asked only when switching off. The box has already changed by the time clicked arrives, so a
    // refusal has to put the tick back.
    if (!on &&
        ShowMessage(kSpacingQuestion, MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes) {
        CHK_Use025Incremet->setChecked(true);
        return;
    }
    // Set before the loop, since Spacing() reads it for each frequency formatted there.
    s_.Core.Settings.Various.Use025ATCIncrement = on ? -1 : 0;
    SaveUse025ATCIncrement(s_.Core);
    for (const AtcSlot& slot : kAtcSlots) {
        double value = 0;
        ParseNumberText(FreqText(slot.Slot), &value);
        const std::string text = FormatComFrequency(static_cast<float>(value), 0, Spacing());
        // A channel moved onto the new grid is stored.
        SetFreqText(slot.Slot, text, text != FreqText(slot.Slot));
    }
}

void AtcPage::CB_CallSign_Click(int item) {
    C_AddCallSign->setEnabled(false);
    if (item < 0) {
        ShowMessage("Callsign not found! ", MsgButtons::Ok, MsgIcon::Warning);
        C_DelCallSign->setEnabled(false);
        return;
    }
    // The row is a place in sorted order; the item's data is the entry's position in the list.
    const int index = CB_CallSign->itemData(item).toInt();
    AtcSetup& atc = PlanOf(s_).CurrentPlan.Atc;
    if (index > 0) {
        atc.Callsign = ToCp1252(CB_CallSign->itemText(item));
        C_DelCallSign->setEnabled(true);
        // The hook runs for a real call sign chosen from the list, not for the none entry.
        if (seams.CallsignChosen) seams.CallsignChosen(atc.Callsign);
    } else {
        atc.Callsign = kNoCallsign;
        C_DelCallSign->setEnabled(false);
    }
}

void AtcPage::C_AddCallSign_Click() {
    const std::string text = ToCp1252(CB_CallSign->currentText());
    const CallSignChange change =
        AddCallSign(CallSigns(s_), text,
                    [this](const std::vector<std::string>&) { return StoreCallSigns(s_); });
    // A negative selection means there is no entry to show: the box is left without a chosen row
    // and the plan is not touched.
    if (change.Select < 0) {
        CB_CallSign->setCurrentIndex(-1);
        return;
    }
    // When the list did not change, the entry is selected but the plan's call sign is left alone.
    if (change.Changed) PlanOf(s_).CurrentPlan.Atc.Callsign = text;
    FillCallSigns(change.Select);
}

void AtcPage::C_DelCallSign_Click() {
    const int item = CB_CallSign->currentIndex();
    // Without a current row, -1 is handed on in place of a list position.
    const int index = item < 0 ? -1 : CB_CallSign->itemData(item).toInt();
    const CallSignChange change =
        DeleteCallSign(CallSigns(s_), index,
                       [this](const std::vector<std::string>&) { return StoreCallSigns(s_); });
    // A deletion can shift the positions of later entries, so the box is refilled to renew the
    // numbers its items carry.
    if (change.Changed) FillCallSigns(0);
}

}  // namespace vp
