// SPDX-License-Identifier: GPL-3.0-or-later
// The scan statistics window Form1 "Scenery Area Statistics": how often each opcode of the
// scenery code was met in the last scan, the sizes of the scenery tables, and the name of a
// clicked opcode. It reads the counts and tables once, when it opens.
#pragma once

#include <QDialog>
#include <array>

#include "core/records/scenery_tables.h"
#include "scenery/scan/scan_statistics.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vp {

class Form1 : public QDialog {
  public:
    Form1(const std::array<int64_t, 256>& opcodeCounts, const SceneryTables& tables,
          QWidget* parent = nullptr);

    QTableWidget* G_Stat = nullptr;
    QLineEdit* T_Cmd = nullptr;
    std::array<QLabel*, kStatisticsLabelCount> L_Anz{};

    void G_Stat_Click(int row, int column);
    void Command1_Click() { accept(); }
};

}  // namespace vp
