// SPDX-License-Identifier: GPL-3.0-or-later
// The general options dialog FOptionsVarious "Other Options": the simulator in use, position and
// label formats, weather scales, intersection switches and the VOR variation. Exit applies and
// writes everything (ApplyVariousOptions); Cancel changes nothing.
#pragma once

#include <QDialog>

#include "mainwindow/options/various_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vp {

class FOptionsVarious : public QDialog {
  public:
    FOptionsVarious(MainState& state, VariousOptionsHooks hooks, QWidget* parent = nullptr);

    QComboBox* CB_PrimFlightSim = nullptr;
    QLineEdit* T_PrimFlightSimPath = nullptr;
    QCheckBox* CHK_LatLonMinDeg = nullptr;
    QRadioButton* OPT_APNameType[2] = {};
    QCheckBox* CHK_UseWeatherMetricSclale = nullptr;
    QCheckBox* CHK_ShowISCOnNav = nullptr;
    QCheckBox* CHK_ShowISCsOffAwys = nullptr;
    QCheckBox* CHL_VORMagVar = nullptr;

    void CB_PrimFlightSim_Click();
    void OPT_APNameType_Click(int index) { choices_.ShowAptNamesType = index; }
    void C_Exit_Click();
    void C_Cancel_Click() { QDialog::reject(); }

  protected:
    void reject() override { C_Cancel_Click(); }

  private:
    MainState& state_;
    VariousOptionsHooks hooks_;
    VariousChoices choices_;
};

}  // namespace vp
