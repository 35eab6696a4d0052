// SPDX-License-Identifier: GPL-3.0-or-later
// The export targets on the "&Generate" page of the flight-plan window: which external plan
// files generation writes and under which names (own format, FS 2000, EFIS 98, ProFlight with
// its extra data). Showing a plan fills the controls; only the user's actions store into the
// open plan. The folders and the own-format name live in the boxes, read at generation.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "flightplan/export_target_rules.h"
#include "flightplan/ui/spin_arrows.h"
#include "platform/ui/path_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vp {

class AtcPage;
struct MainState;

// What the plan-file writers read of the page.
struct ExportPageBoxes {
    std::string OwnFileName;
    std::string Fs2000Folder;
    std::string EfisFolder;
    std::string ProFlightFolder;
    // By target: shown greyed, its program not found here; no file is written for it.
    std::array<bool, kExportTargets> NotFound{};
};

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class ExportPage : public QWidget {
  public:
    // Joins page's layout (beside the page's buttons); follows the ATC page's call sign and
    // flight number when atc is given.
    ExportPage(MainState& state, QWidget* page, AtcPage* atc = nullptr);

    // The ProFlight airline list from its file into the combo (the window's load; warns when
    // the file is missing).
    void ReadAirlines();
    // ShowExportTargets of the open plan (the airline list read first if the load did not). A
    // target stored on whose program is not found here is shown greyed with its message; the
    // plan keeps it until it is saved.
    void ShowExportTargets();
    // Before a save: the targets shown greyed on showing go into the plan as they are shown.
    void StoreShownTargets(FlightPlan& plan);
    ExportPageBoxes Boxes() const;

    struct TargetControls {
        QCheckBox* Check = nullptr;
        PathBox* File = nullptr;
        PathBox* Dir = nullptr;
        QPushButton* Change = nullptr;
        std::vector<QWidget*> Others;  // enabled with the target
        std::string Folder;    // the program path Dir shows in this system's form; read by Boxes
        std::string Tag;       // "X" after "Change": the next check keeps folder and name
        int32_t Value = 0;     // 0 off, 1 on, 2 not found
        bool Unsaved = false;  // greyed on showing; the plan still holds it on
    };
    std::array<TargetControls, kExportTargets> Targets;
    TargetControls& Target(ExportTarget t) { return Targets[static_cast<size_t>(t)]; }

    PathBox* T_OrvenstackFltPlnFile = nullptr;
    QPushButton* C_OrvenstackSetName = nullptr;
    std::array<QRadioButton*, 2> OPT_FS2000IFR_VFR{};
    std::array<QRadioButton*, 2> OPT_PROFLTIFR_VFR{};
    QComboBox* CB_PROFLTAirCraft = nullptr;
    QLineEdit* T_PROFLTCallSignTxt = nullptr;
    QComboBox* CB_PROFLTPilotInd = nullptr;
    QLabel* L_PROFLTPilotInd = nullptr;
    QLineEdit* T_PROFLTDepTime = nullptr;
    SpinArrows SP_PROFLTHr;
    SpinArrows SP_PROFLTMin;
    QComboBox* CB_PROFLTSeason = nullptr;

    // The check box of a target as the user clicks it.
    void CHK_Target_Click(ExportTarget target);
    void C_ChangeName_Click(ExportTarget target);
    void C_OrvenstackSetName_Click();
    void SP_DepTime(bool hours, int step);
    // The ATC page's call sign chosen: the airline of the same text.
    void SelectAirlineByText(const std::string& text);
    // The ATC page's flight number: its first six characters as the ProFlight call sign.
    void TakeFlightNumber(const std::string& flightNumber);

  private:
    void BuildControls();
    QWidget* BuildTarget(ExportTarget target, const char* frame, const char* check);
    QWidget* BuildProFlightData();
    void ApplyTarget(ExportTarget target, int32_t value);
    void SetTargetBox(ExportTarget target, int32_t value);
    // The folder box: the program path kept, shown as the pilot reads paths.
    static void SetFolderBox(TargetControls& c, const std::string& folder);
    void EnableTarget(ExportTarget target, bool on, int32_t value);
    void EditCallsign(const std::string& typed, int caret);
    ExportFolders Folders() const;

    MainState& s_;
    std::vector<ProFlightAirline> airlines_;
    bool airlinesRead_ = false;
};

}  // namespace vp
