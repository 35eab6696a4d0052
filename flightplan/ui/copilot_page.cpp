// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/copilot_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "flightplan/main_plan_state.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Ties each copilot and FMS check box to one int16_t flag of the open plan's CopilotSetup, through
// two tables of caption, tag and pointer to member. The constructor builds one frame per table,
// and a click writes 1 or 0 straight into the plan. ShowCopilotSetup goes the other way and has to
// be called again when another plan is to be shown, as nothing here watches the plan.
struct CopilotSwitch {
    const char* Caption;
    const char* Tag;
    int16_t CopilotSetup::*Field;
};
constexpr CopilotSwitch kCopilotSwitches[] = {
    {"Takeoff Announcements: Power set, V1, V2, Vr", "TakeOff",
     &CopilotSetup::TakeoffAnnouncements},
    {"Set COM Frequencies", "SetCOM", &CopilotSetup::SetCom},
    {"Communication with Controllers", "DoConfirm", &CopilotSetup::Communication},
    {"Altitude Announcements on Landing", "AltCnt", &CopilotSetup::AltitudeAnnouncements},
};
constexpr CopilotSwitch kFmsSwitches[] = {
    {"Set NAVs and ADF", "SetNAVADF", &CopilotSetup::SetNavAdf},
    {"Set OBI and/or COURSE", "SetOBIs", &CopilotSetup::SetObiCourse},
    {"Set Autopilot Heading", "SetAPHdg", &CopilotSetup::SetApHeading},
    {"Set Autopilot Altitude", "SetAPAlt", &CopilotSetup::SetApAltitude},
    {"Set Autopilot Mode", "SetAPAlt", &CopilotSetup::SetApMode},
};

// N is deduced from the table and from the box array alike, so a row added to a table without
// widening its array in the header does not compile.
template <size_t N>
void Build(QWidget* owner, MainState& s, const char* frameCaption, const CopilotSwitch (&table)[N],
           std::array<QCheckBox*, N>& boxes, QVBoxLayout* layout) {
    auto* frame = new QGroupBox(FromCp1252(frameCaption));
    auto* column = new QVBoxLayout(frame);
    for (size_t i = 0; i < N; ++i) {
        boxes[i] = new QCheckBox(FromCp1252(table[i].Caption));
        boxes[i]->setProperty("Tag", FromCp1252(table[i].Tag));
        column->addWidget(boxes[i]);
        const auto field = table[i].Field;
        // clicked comes from the user and not from setChecked, so showing a plan does not write to
        // it. PlanOf is asked at the time of the click.
        QObject::connect(boxes[i], &QCheckBox::clicked, owner, [&s, field](bool on) {
            PlanOf(s).CurrentPlan.Copilot.*field = on ? 1 : 0;
        });
    }
    layout->addWidget(frame);
}

template <size_t N>
void ShowBoxes(const CopilotSetup& c, const CopilotSwitch (&table)[N],
               const std::array<QCheckBox*, N>& boxes) {
    // Any value but 0 shows as checked and stays stored as it is until the box is clicked.
    for (size_t i = 0; i < N; ++i) boxes[i]->setChecked(c.*table[i].Field != 0);
}

}  // namespace

CopilotPage::CopilotPage(MainState& state, QWidget* page) : QWidget(page), s_(state) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);
    auto* layout = new QVBoxLayout(this);
    Build(this, s_, "Copilot Functions", kCopilotSwitches, CHK_Copilot, layout);
    Build(this, s_, "Flight Management System (FMS)", kFmsSwitches, CHK_FMS, layout);
}

void CopilotPage::ShowCopilotSetup() {
    const CopilotSetup& c = PlanOf(s_).CurrentPlan.Copilot;
    ShowBoxes(c, kCopilotSwitches, CHK_Copilot);
    ShowBoxes(c, kFmsSwitches, CHK_FMS);
}

}  // namespace vp
