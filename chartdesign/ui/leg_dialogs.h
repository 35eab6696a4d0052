// SPDX-License-Identifier: GPL-3.0-or-later
// The leg dialogs of the departure and arrival windows ("Set SID Properties", "Set STAR
// Properties"): modal windows over the dialogs' values; OK copies the controls back.
#pragma once

#include <QDialog>
#include <string>

#include "chartdesign/sid_leg_dialog.h"
#include "chartdesign/star_leg_dialog.h"
#include "platform/ui/combo_width.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace vp {

class SidLegDialogWindow : public QDialog {
    Q_OBJECT
  public:
    SidLegDialogWindow(SidLegValues& values, const Chart& chart, QWidget* parent = nullptr);

  private:
    void Show();
    void Read();
    SidLegValues& v_;
    const Chart& chart_;
    QTabWidget* tabs_;
    QLineEdit *idRwy_, *nameRwy_, *id_, *name_;
    QComboBox *rwy_, *entry_, *exit_, *nameTrans_;
    QRadioButton *sid_, *transition_;
    ComboWidthKeeper comboWidths_;
};

class StarLegDialogWindow : public QDialog {
    Q_OBJECT
  public:
    StarLegDialogWindow(StarLegValues& values, const Chart& chart, QWidget* parent = nullptr);

  private:
    void Show();
    void Read();
    StarLegValues& v_;
    const Chart& chart_;
    QTabWidget* tabs_;
    QWidget* mainFrame_;
    QLineEdit *idTrans_, *nameTrans_, *idVia_, *nameVia_, *idMain_, *nameMain_;
    QComboBox *transNames_, *entry_, *viaNames_, *exit_, *mainNames_;
    ComboWidthKeeper comboWidths_;
};

}  // namespace vp
