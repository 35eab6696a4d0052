// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window's leg-name dialog ("Set Leg Name"): a modal tool window over the dialog's
// values; OK copies the ident and name back, the close box is Cancel.
#pragma once

#include <QDialog>

#include "chartdesign/approach_chart.h"

class QComboBox;
class QLineEdit;

namespace vp {

inline constexpr const char* kLegNameDialogCaption = "Set Leg Name";

class LegNameDialogWindow : public QDialog {
    Q_OBJECT
  public:
    LegNameDialogWindow(LegNameValues& values, const Chart& chart, QWidget* parent = nullptr);

  private:
    LegNameValues& v_;
    const Chart& chart_;
    QLineEdit *id_, *name_;
    QComboBox* names_;
};

}  // namespace vp
