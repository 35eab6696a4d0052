// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/export_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/start/settings_file.h"
#include "core/text/number_format.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/atc_page.h"
#include "platform/file_chooser.h"
#include "platform/paths.h"
#include "platform/system_beep.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/path_box.h"
#include "platform/ui/shown_path_text.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"

namespace vp {

namespace {

// Lets the pilot choose which external flight plans are generated and keeps the choices in the
// open plan's Targets. ShowExportTargets fills the controls from the plan; a click on a target's
// switch runs through ApplyTarget, which checks folder and name, stores the result and updates the
// boxes. Change stores a file chosen by hand and then joins the same path with a Tag that skips
// the check. Folder and Value of a target live in its TargetControls, from which Boxes collects
// them for generation. A target greyed on showing is marked Unsaved and reaches the plan through
// StoreShownTargets or the pilot's next action on it.
constexpr int kPilotVoices = 15;
// Voices 1 to 6 leave the "Pilot" label in the window's text colour, 7 to 15 turn it dark red.
constexpr int kLastNormalVoice = 6;
constexpr const char* kSeasons[] = {"Winter", "Spring", "Summer", "Fall"};
const QColor kDarkRed(128, 0, 0);

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Read only, on the button face's colour.
template <typename Box = QLineEdit>
Box* ReadOnlyBox() {
    auto* box = new Box;
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
    return box;
}

// Any value besides on and not found, not just 0, shows as an empty box.
Qt::CheckState StateOf(int32_t value) {
    if (value == kTargetOn) return Qt::Checked;
    if (value == kTargetNotFound) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

}  // namespace

namespace {

// Pixels between the rows of the page's frames.
constexpr int kExportRowSpacing = 2;

}  // namespace

ExportPage::ExportPage(MainState& state, QWidget* page, AtcPage* atc) : QWidget(page), s_(state) {
    if (page->layout())
        page->layout()->addWidget(this);
    else
        (new QVBoxLayout(page))->addWidget(this);
    BuildControls();
    // Set after the controls exist, because both handlers use them. The lambdas hold this page's
    // pointer, so the ATC page must not call them once this page is gone.
    if (atc) {
        atc->seams.CallsignChosen = [this](const std::string& text) { SelectAirlineByText(text); };
        atc->seams.FlightNumberTyped = [this](const std::string& text) { TakeFlightNumber(text); };
    }
}

void ExportPage::BuildControls() {
    // Rows close together, so that the four frames and the call sign's note fit the window's
    // height also under a taller desktop font.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(kExportRowSpacing);
    // The tab's page around it keeps the margins.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* own = new QGroupBox(QStringLiteral("Orvenstack Systems"));
    auto* ownGrid = new QGridLayout(own);
    ownGrid->setVerticalSpacing(kExportRowSpacing);
    T_OrvenstackFltPlnFile = ReadOnlyBox<PathBox>();
    C_OrvenstackSetName = new QPushButton(QStringLiteral("Set"));
    ownGrid->addWidget(new QLabel(QStringLiteral("Exported Flightplan Filename")), 0, 0);
    ownGrid->addWidget(T_OrvenstackFltPlnFile, 1, 0);
    ownGrid->addWidget(C_OrvenstackSetName, 1, 1);
    layout->addWidget(own);
    connect(C_OrvenstackSetName, &QPushButton::clicked, this,
            [this] { C_OrvenstackSetName_Click(); });

    layout->addWidget(
        BuildTarget(ExportTarget::Fs2000, "FS 2000", "Generate FS 2000 Flightplan named:"));
    layout->addWidget(
        BuildTarget(ExportTarget::Efis98, "EFIS 98 ", "Generate EFIS98 Flightplan named:"));
    layout->addWidget(
        BuildTarget(ExportTarget::ProFlight, "ProFlight", "Generate ProFlight Flightplan named:"));
    // The frames keep their heights; the room below them stays empty.
    layout->addStretch(1);
}

// Builds the frame the three targets have in common and keeps its controls in the target's slot of
// Targets. Row 0 holds the switch, row 1 the folder, name and "Change", row 2 the VFR/IFR pair and
// row 3 the ProFlight data, where the target has them. "Change" and the extra controls start
// disabled, which matches the initial Value of 0.
QWidget* ExportPage::BuildTarget(ExportTarget target, const char* frameCaption,
                                 const char* checkCaption) {
    TargetControls& t = Target(target);
    auto* frame = new QGroupBox(FromCp1252(frameCaption));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(kExportRowSpacing);
    t.Check = new QCheckBox(FromCp1252(checkCaption));
    t.File = ReadOnlyBox<PathBox>();
    t.Dir = ReadOnlyBox<PathBox>();
    // Wide enough for a whole file name, not only its extension.
    t.File->setMinimumWidth(t.File->fontMetrics().averageCharWidth() * 20);
    t.Change = new QPushButton(QStringLiteral("Change"));
    t.Change->setEnabled(false);
    // The switch above the file's folder and name: the frame stays as narrow as the window.
    grid->addWidget(t.Check, 0, 0, 1, 3);
    grid->addWidget(t.Dir, 1, 0);
    grid->addWidget(t.File, 1, 1);
    grid->addWidget(t.Change, 1, 2);
    // clicked comes only with a click, so SetTargetBox can set the check state without starting
    // this handler again.
    connect(t.Check, &QCheckBox::clicked, this, [this, target] { CHK_Target_Click(target); });
    connect(t.Change, &QPushButton::clicked, this, [this, target] { C_ChangeName_Click(target); });

    // The pair gets a parent widget of its own, within which Qt keeps just one radio button on.
    // The button's index is the stored value: VFR writes 0, IFR writes 1 into the given field. The
    // click handler copies field and i, as it runs long after this call has ended.
    auto addOptions = [&](std::array<QRadioButton*, 2>& options, int32_t ExportTargets::*field) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        options[0] = new QRadioButton(QStringLiteral("VFR"));
        options[1] = new QRadioButton(QStringLiteral("IFR"));
        for (int i = 0; i < 2; ++i) {
            row->addWidget(options[static_cast<size_t>(i)]);
            options[static_cast<size_t>(i)]->setEnabled(false);
            t.Others.push_back(options[static_cast<size_t>(i)]);
            connect(options[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                    [this, field, i] { PlanOf(s_).CurrentPlan.Targets.*field = i; });
        }
        options[1]->setChecked(true);
        grid->addWidget(box, 2, 0, 1, 3);
    };
    if (target == ExportTarget::Fs2000) addOptions(OPT_FS2000IFR_VFR, &ExportTargets::Fs2000Ifr);
    if (target == ExportTarget::ProFlight) {
        addOptions(OPT_PROFLTIFR_VFR, &ExportTargets::ProFlightIfr);
        grid->addWidget(BuildProFlightData(), 3, 0, 1, 3);
    }
    return frame;
}

// Builds the data that only ProFlight takes. Seven controls join the two radio buttons already in
// Others, so EnableTarget switches nine widgets for this target.
QWidget* ExportPage::BuildProFlightData() {
    TargetControls& t = Target(ExportTarget::ProFlight);
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kExportRowSpacing);
    CB_PROFLTAirCraft = new QComboBox;
    // Room for an airline's name, however long the longest in the list.
    CB_PROFLTAirCraft->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CB_PROFLTAirCraft->setMinimumContentsLength(20);
    T_PROFLTCallSignTxt = new QLineEdit;
    CB_PROFLTPilotInd = new QComboBox;
    // An item's position is the voice less one; the handler below and ShowExportTargets both count
    // on that.
    for (int v = 1; v <= kPilotVoices; ++v) CB_PROFLTPilotInd->addItem(QString::number(v));
    L_PROFLTPilotInd = new QLabel(QStringLiteral("Pilot"));
    T_PROFLTDepTime = ReadOnlyBox();
    // The whole time "hh:mm" shows.
    T_PROFLTDepTime->setMinimumWidth(T_PROFLTDepTime->fontMetrics().horizontalAdvance("00:00") +
                                     12);
    SP_PROFLTHr = MakeSpinArrows();
    SP_PROFLTMin = MakeSpinArrows();
    CB_PROFLTSeason = new QComboBox;
    for (int i = 0; i < 4; ++i) CB_PROFLTSeason->addItem(FromCp1252(kSeasons[i]), i);
    // Captions left of their boxes, the airline and the call sign a line each.
    grid->addWidget(new QLabel(QStringLiteral("Airline")), 0, 0);
    grid->addWidget(CB_PROFLTAirCraft, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Callsign / Flight Nr")), 1, 0);
    grid->addWidget(T_PROFLTCallSignTxt, 1, 1, 1, 3);
    grid->addWidget(L_PROFLTPilotInd, 2, 0);
    grid->addWidget(CB_PROFLTPilotInd, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Season")), 2, 2);
    grid->addWidget(CB_PROFLTSeason, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dept.")), 3, 0);
    auto* time = new QHBoxLayout;
    time->addWidget(SP_PROFLTHr.Box);
    time->addWidget(T_PROFLTDepTime);
    time->addWidget(SP_PROFLTMin.Box);
    time->addStretch(1);
    grid->addLayout(time, 3, 1, 1, 3);
    // The call sign goes into the plan as typed.
    auto* note = new StoredTextNote(box);
    note->KeepOut(T_PROFLTCallSignTxt);
    grid->addWidget(note, 4, 0, 1, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{
             CB_PROFLTAirCraft, T_PROFLTCallSignTxt, CB_PROFLTPilotInd, T_PROFLTDepTime,
             SP_PROFLTHr.Box, SP_PROFLTMin.Box, CB_PROFLTSeason}) {
        w->setEnabled(false);
        t.Others.push_back(w);
    }

    connect(CB_PROFLTAirCraft, &QComboBox::activated, this, [this](int item) {
        // The number is taken from the item's data, because the list is sorted by text and a
        // position says nothing about the airline's number.
        PlanOf(s_).CurrentPlan.Targets.ProFlightAirline = CB_PROFLTAirCraft->itemData(item).toInt();
    });
    connect(CB_PROFLTPilotInd, &QComboBox::activated, this, [this](int item) {
        // Item 5 gives voice 6 and the normal colour, item 6 gives voice 7 and dark red.
        const int voice = item + 1;
        PlanOf(s_).CurrentPlan.Targets.PilotVoice = voice;
        SetTextColour(L_PROFLTPilotInd,
                      voice <= kLastNormalVoice ? palette().color(QPalette::WindowText) : kDarkRed);
    });
    connect(CB_PROFLTSeason, &QComboBox::activated, this, [this](int item) {
        PlanOf(s_).CurrentPlan.Targets.Season = CB_PROFLTSeason->itemData(item).toInt();
    });
    connect(SP_PROFLTHr.Up, &QToolButton::clicked, this, [this] { SP_DepTime(true, 1); });
    connect(SP_PROFLTHr.Down, &QToolButton::clicked, this, [this] { SP_DepTime(true, -1); });
    connect(SP_PROFLTMin.Up, &QToolButton::clicked, this, [this] { SP_DepTime(false, 1); });
    connect(SP_PROFLTMin.Down, &QToolButton::clicked, this, [this] { SP_DepTime(false, -1); });
    // textEdited comes with typing but not with setText, so EditCallsign can write its result back
    // into the box without being called again.
    connect(T_PROFLTCallSignTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        EditCallsign(ToCp1252(text), T_PROFLTCallSignTxt->cursorPosition());
    });
    return box;
}

ExportFolders ExportPage::Folders() const {
    // The values go by position, so their order has to match the members of ExportFolders.
    return {s_.Core.Fs2000Folder, s_.Core.EfisFolder, s_.Core.ProFlightFolder,
            s_.Core.ChosenPlanFolders};
}

// Folder and the shown text are set together here. Boxes and the "Change" dialog read Folder, so
// writing to Dir alone would leave them with the old path.
void ExportPage::SetFolderBox(TargetControls& c, const std::string& folder) {
    c.Folder = folder;
    c.Dir->ShowPath(ShownPathText(folder));
}

// The folders come from TargetControls and not from the shown text. The own-format name has no
// such copy and is read from its box, so it stays empty until "Set" is pressed for the plan shown.
ExportPageBoxes ExportPage::Boxes() const {
    auto dir = [this](ExportTarget t) { return Targets[static_cast<size_t>(t)].Folder; };
    ExportPageBoxes boxes{ToCp1252(T_OrvenstackFltPlnFile->text()), dir(ExportTarget::Fs2000),
                          dir(ExportTarget::Efis98), dir(ExportTarget::ProFlight)};
    for (size_t i = 0; i < Targets.size(); ++i)
        boxes.NotFound[i] = Targets[i].Value == kTargetNotFound;
    return boxes;
}

// Value is the state the page decides by; the check box only mirrors it. The third state is
// allowed just while the target is greyed, otherwise a click could step an ordinary box into it.
void ExportPage::SetTargetBox(ExportTarget target, int32_t value) {
    TargetControls& t = Target(target);
    t.Value = value;
    t.Check->setTristate(value == kTargetNotFound);
    t.Check->setCheckState(StateOf(value));
}

// Others follow on alone, "Change" also looks at value: with on false, value 0 disables it and
// value 2 leaves it enabled.
void ExportPage::EnableTarget(ExportTarget target, bool on, int32_t value) {
    TargetControls& t = Target(target);
    for (QWidget* w : t.Others) w->setEnabled(on);
    // A target whose program was not found still takes a file chosen by hand.
    t.Change->setEnabled(on || value == kTargetNotFound);
}

// The combo is emptied first, so another call replaces the list. Sorting moves each number along
// with its text but leaves airlines_ in the order it was read, so a combo position must not be
// used as an index into airlines_.
void ExportPage::ReadAirlines() {
    airlines_ = ReadProFlightAirlines(s_.Core.HomeFolder);
    CB_PROFLTAirCraft->clear();
    for (const ProFlightAirline& a : airlines_)
        CB_PROFLTAirCraft->addItem(FromCp1252(a.Text), a.Number);
    CB_PROFLTAirCraft->model()->sort(0);
    // Set whatever the read gave, so that ShowExportTargets does not repeat it for each plan.
    airlinesRead_ = true;
}

// Works from the plan to the controls and leaves the plan alone, even where a target shows
// differently from what is stored. Each target goes one of three ways: stored on with its folder
// unknown, it is checked on a copy and greyed; with a changed value, its folder box and colours
// are set anew; with the same value, both stay.
void ExportPage::ShowExportTargets() {
    if (!airlinesRead_) ReadAirlines();
    const FlightPlan& plan = PlanOf(s_).CurrentPlan;
    const ExportTargets& t = plan.Targets;
    // This name is not part of the plan, so one made for the plan shown before has to go.
    T_OrvenstackFltPlnFile->clear();
    const ExportFolders folders = Folders();
    for (const ExportTargetRow& row : kExportTargetTable) {
        TargetControls& c = Target(row.Target);
        int32_t value = TargetOn(t, row.Target);
        std::string file = TargetFile(t, row.Target);
        c.Tag.clear();
        // Without this, a grey state left by the plan shown before would be written into this one
        // by StoreShownTargets.
        c.Unsaved = false;
        if (value == kTargetOn && !TargetFolderKnown(row.Target, folders)) {
            // Stored on where its program was: here the check handling greys it and says why.
            // It runs on a copy, so the open plan changes only when it is saved.
            ExportTargets shown = t;
            value = CheckExportTarget(shown, row.Target, kTargetOn, folders, plan.Route.Departure,
                                      plan.Route.Destination)
                        .On;
            // The name is read from the copy as well, so the box shows what the check made of it.
            file = TargetFile(shown, row.Target);
            c.Unsaved = true;
            SetFolderBox(c, std::string());
            SetTextColour(c.File, kDarkRed);
            SetTextColour(c.Dir, kDarkRed);
        } else if (value != c.Value) {
            // The folder box keeps its text unless the box's value changes.
            SetFolderBox(c, value == kTargetOn ? TargetFolder(row.Target, folders) : std::string());
            SetTextColour(c.File, Qt::black);
            SetTextColour(c.Dir, Qt::black);
        }
        // Has to follow the comparison with c.Value above, because it overwrites c.Value.
        SetTargetBox(row.Target, value);
        c.File->ShowPath(FromCp1252(file));
        EnableTarget(row.Target, value == kTargetOn, value);
    }
    // Any stored value but 0 selects IFR.
    OPT_FS2000IFR_VFR[t.Fs2000Ifr == 0 ? 0 : 1]->setChecked(true);
    OPT_PROFLTIFR_VFR[t.ProFlightIfr == 0 ? 0 : 1]->setChecked(true);
    // An airline number the list does not hold shows "(None)" and stays stored.
    const int airline = CB_PROFLTAirCraft->findData(
        airlines_[static_cast<size_t>(AirlineIndexOf(airlines_, t.ProFlightAirline))].Number);
    // findData gives -1 when nothing matches; the first item is selected then.
    CB_PROFLTAirCraft->setCurrentIndex(std::max(airline, 0));
    ShowNameText(T_PROFLTCallSignTxt, FromCp1252(t.ProFlightCallsign));
    // Voice 3 selects item 2, while 0 or 20 leaves the combo without a selection. The plan keeps
    // its number, as setCurrentIndex does not emit activated.
    CB_PROFLTPilotInd->setCurrentIndex(
        t.PilotVoice >= 1 && t.PilotVoice <= kPilotVoices ? t.PilotVoice - 1 : -1);
    SetTextColour(L_PROFLTPilotInd, t.PilotVoice <= kLastNormalVoice
                                        ? palette().color(QPalette::WindowText)
                                        : kDarkRed);
    ShowNameText(T_PROFLTDepTime, FromCp1252(t.DepartureTime));
    // A season that is not in the list gives -1 and leaves the combo without a selection.
    CB_PROFLTSeason->setCurrentIndex(CB_PROFLTSeason->findData(t.Season));
}

// Only targets marked Unsaved are written: their shown Value replaces the stored on, and the file
// name is emptied. The others already agree with the plan, since ApplyTarget stores at once.
// Clearing the mark leaves nothing to do for a second save.
void ExportPage::StoreShownTargets(FlightPlan& plan) {
    for (const ExportTargetRow& row : kExportTargetTable) {
        TargetControls& c = Target(row.Target);
        if (!c.Unsaved) continue;
        TargetOn(plan.Targets, row.Target) = c.Value;
        TargetFile(plan.Targets, row.Target).clear();
        c.Unsaved = false;
    }
}

// Stores the pilot's choice and brings the controls into line with it. With a Tag set, the state
// is stored as asked and folder and name stay. Without one, CheckExportTarget works on the open
// plan's own Targets, unlike in ShowExportTargets, and its answer decides what is shown.
void ExportPage::ApplyTarget(ExportTarget target, int32_t value) {
    TargetControls& c = Target(target);
    FlightPlan& plan = PlanOf(s_).CurrentPlan;
    c.Unsaved = false;  // the pilot's own choice is stored at once
    if (!c.Tag.empty()) {
        // Folder and name were chosen with "Change".
        c.Tag.clear();
        SetTargetBox(target, value);
        TargetOn(plan.Targets, target) = value;
        EnableTarget(target, value == kTargetOn, value);
        return;
    }
    const TargetCheck check = CheckExportTarget(plan.Targets, target, value, Folders(),
                                                plan.Route.Departure, plan.Route.Destination);
    // The box takes check.On and not value: a target asked to go on comes back as not found when
    // its program is missing.
    SetTargetBox(target, check.On);
    SetFolderBox(c, check.Folder);
    c.File->ShowPath(FromCp1252(TargetFile(plan.Targets, target)));
    const QColor colour = check.FolderKnown ? QColor(Qt::black) : kDarkRed;
    SetTextColour(c.File, colour);
    SetTextColour(c.Dir, colour);
    EnableTarget(target, check.Enabled, check.On);
}

// Qt has already moved the check mark when this runs, so the decision rests on Value, which still
// holds the state before the click.
void ExportPage::CHK_Target_Click(ExportTarget target) {
    // A click turns a checked or greyed box off, an empty one on.
    ApplyTarget(target, Target(target).Value == kTargetOff ? kTargetOn : kTargetOff);
}

// Takes a file chosen by hand: the name goes into the plan, the folder into the box and the
// program's settings. Switching the target on and dropping its Unsaved mark are left to
// ApplyTarget at the end.
void ExportPage::C_ChangeName_Click(ExportTarget target) {
    TargetControls& c = Target(target);
    FlightPlan& plan = PlanOf(s_).CurrentPlan;
    FileChoice choice;
    // It chooses where the generated plan is written: a save dialog, titled so.
    choice.Title = "Save As";
    choice.FileName = TargetFile(plan.Targets, target);
    choice.Filter = ExportTargetRowOf(target).Filter;
    choice.InitialFolder = NativePath(c.Folder);
    const std::filesystem::path chosen = FileChoosers().Choose(choice);
    // A cancelled dialog gives an empty path; nothing has been changed up to here, so plan and
    // boxes stay as they were.
    if (chosen.empty()) return;
    // The system's name as stored text, where it has one.
    const ChosenTargetFile file = SplitChosenFile(ProgramName(chosen));
    TargetFile(plan.Targets, target) = file.Title;
    c.File->ShowPath(FromCp1252(file.Title));
    SetFolderBox(c, file.Folder);
    // The chosen folder stays for every plan and after a restart.
    s_.Core.ChosenPlanFolders[static_cast<size_t>(target)] = file.Folder;
    if (target == ExportTarget::ProFlight)
        s_.Core.ProFlightFolder = ProFlightFolderOfChoice(file.Folder);
    // Comes after both folder settings are updated, so that it is handed the new ones.
    SaveChosenPlanFolders(s_.Core);
    // Removes the dark red of an unknown folder here, because ApplyTarget does not touch the
    // colours when a Tag is set.
    SetTextColour(c.File, Qt::black);
    SetTextColour(c.Dir, Qt::black);
    // Has to be set before the call: without it ApplyTarget would run the check and put that
    // check's folder over the chosen one. ApplyTarget clears it again, so it holds for one call.
    c.Tag = "X";
    ApplyTarget(target, kTargetOn);
}

// The name goes into the box alone, not into the plan, and each press makes it anew from the
// plan's departure, destination and name.
void ExportPage::C_OrvenstackSetName_Click() {
    const FlightPlan& plan = PlanOf(s_).CurrentPlan;
    T_OrvenstackFltPlnFile->ShowPath(FromCp1252(
        OwnFormatFileName(plan.Route.Departure, plan.Route.Destination, plan.Header.Name)));
}

void ExportPage::SP_DepTime(bool hours, int step) {
    const std::string now = ToCp1252(T_PROFLTDepTime->text());
    const std::string next = hours ? SpinDepartureHour(now, step) : SpinDepartureMinute(now, step);
    PlanOf(s_).CurrentPlan.Targets.DepartureTime = next;
    ShowNameText(T_PROFLTDepTime, FromCp1252(next));
    // Handles waiting events, so other handlers, such as the next arrow click, can run before this
    // returns. Plan and box are both up to date by then.
    QCoreApplication::processEvents();
}

// Serves typing as well as the ATC page's flight number. stored refers into the open plan: it
// gives the rule the text from before the edit and takes the new one only if that is accepted. The
// box gets the rule's text either way.
void ExportPage::EditCallsign(const std::string& typed, int caret) {
    std::string& stored = PlanOf(s_).CurrentPlan.Targets.ProFlightCallsign;
    const CallsignEdit edit = EditProFlightCallsign(typed, caret, stored);
    if (edit.Accepted)
        stored = edit.Text;
    else
        SystemBeep();
    T_PROFLTCallSignTxt->setText(FromCp1252(edit.Text));
    // setText moves the cursor to the end, so the caret is placed after it; otherwise typing in
    // the middle of the call sign would jump.
    T_PROFLTCallSignTxt->setCursorPosition(edit.Caret);
}

void ExportPage::SelectAirlineByText(const std::string& text) {
    const int item = CB_PROFLTAirCraft->findText(FromCp1252(text), Qt::MatchExactly);
    // Without an exact match, both the combo and the plan keep their airline.
    if (item < 0) return;
    CB_PROFLTAirCraft->setCurrentIndex(item);
    // Stored here because setCurrentIndex does not emit activated, so the combo's own handler does
    // not run.
    PlanOf(s_).CurrentPlan.Targets.ProFlightAirline = CB_PROFLTAirCraft->itemData(item).toInt();
}

// Follows the same rule as typing, with the caret at the end: "ABC1234" goes in as "ABC123" with
// the caret at 6, a shorter number goes in whole.
void ExportPage::TakeFlightNumber(const std::string& flightNumber) {
    const std::string first = flightNumber.substr(0, 6);
    EditCallsign(first, static_cast<int>(first.size()));
}

}  // namespace vp
