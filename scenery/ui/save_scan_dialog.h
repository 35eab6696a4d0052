// SPDX-License-Identifier: GPL-3.0-or-later
// The save-scan dialog "Save scanned Scenery": which kinds of scanned data the area file keeps.
#pragma once

#include <QDialog>
#include <array>

#include "core/areas/scenery_area.h"

class QCheckBox;
class QLineEdit;

namespace vp {

class SaveScanDialog : public QDialog {
    Q_OBJECT
  public:
    SaveScanDialog(SaveScanChoice& choice, SaveScanFlags& flags, QWidget* parent = nullptr);

    std::array<QCheckBox*, kSaveCategoryCount> CHK_Save{};
    QLineEdit* T_DiskRequired;

    void CHK_Save_Click(int index);
    void C_Save_Click();
    void C_DontSave_Click();

  protected:
    // Only the two buttons close the dialog.
    void reject() override {}

  private:
    void ShowTotal(bool afterClick);
    SaveScanChoice& choice_;
    SaveScanFlags& flags_;
};

}  // namespace vp
