// SPDX-License-Identifier: GPL-3.0-or-later
// The scan options dialog "Set Scan Options": what a scan reads and keeps.
#pragma once

#include <QDialog>

#include "core/start/program_settings.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace vp {

class ScanOptionsDialog : public QDialog {
    Q_OBJECT
  public:
    // Edits the held options: the check boxes write through at once, the slider on Start.
    ScanOptionsDialog(ScanDefaults& options, QWidget* parent = nullptr);

    // True after Start, false after Cancel (the scan is then cancelled).
    bool started() const { return started_; }

    // The runway length shown for a slider value: rounded down to a multiple of 100.
    static int RoundedLength(int sliderValue) { return sliderValue / 100 * 100; }

    QCheckBox* CHK_ScanAP_RWY;
    QCheckBox* CHK_ScanRwy9Only;
    QCheckBox* CHK_ScanAPScen;
    QCheckBox* CHK_ScanNavaids;
    QCheckBox* CHK_ScanRoads;
    QCheckBox* CHK_ScanRivers;
    QSlider* SL_MinRwyLenFt;
    QLabel* L_MinRwyLenFt;

    void C_Start_Click();
    void C_Cancel_Click();

  protected:
    void reject() override { C_Cancel_Click(); }

  private:
    void ShowLength();
    ScanDefaults& options_;
    bool started_ = false;
};

}  // namespace vp
