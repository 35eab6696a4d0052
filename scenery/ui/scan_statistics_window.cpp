// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/scan_statistics_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "scenery/bgl/opcode_names.h"

namespace vp {

namespace {

// Shows a modal snapshot of opcode counts and table sizes. The constructor copies both into cell
// and label texts and keeps no reference to its arguments, so later changes do not appear.
// Choosing a cell leads to G_Stat_Click, which maps the position to an opcode and puts its name in
// the read-only line.
constexpr int kLabelColumns = 4;

// The item has no owner until setItem hands it to the table, which then deletes it.
QTableWidgetItem* Cell(const std::string& text, bool heading) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (heading) item->setBackground(QPalette().button());
    return item;
}

}  // namespace

Form1::Form1(const std::array<int64_t, 256>& opcodeCounts, const SceneryTables& tables,
             QWidget* parent)
    : QDialog(parent) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Scenery Area Statistics"));
    setModal(true);

    G_Stat = new QTableWidget(kStatisticsGridSize, kStatisticsGridSize, this);
    G_Stat->setObjectName("G_Stat");
    G_Stat->horizontalHeader()->hide();
    G_Stat->verticalHeader()->hide();
    G_Stat->setSelectionMode(QAbstractItemView::SingleSelection);
    G_Stat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row 0 and column 0 are ordinary cells used as headings, which is why the table's own headers
    // are hidden.
    for (int r = 0; r < kStatisticsGridSize; ++r)
        for (int c = 0; c < kStatisticsGridSize; ++c)
            G_Stat->setItem(r, c, Cell(StatisticsCellText(opcodeCounts, r, c), r == 0 || c == 0));
    G_Stat->resizeColumnsToContents();
    G_Stat->resizeRowsToContents();
    OnCurrentChoice(G_Stat, this, [this] {
        // currentRow() is -1 while no cell is current, and that position must not reach the opcode
        // lookup.
        if (G_Stat->currentRow() >= 0) G_Stat_Click(G_Stat->currentRow(), G_Stat->currentColumn());
    });

    T_Cmd = new QLineEdit(this);
    T_Cmd->setObjectName("T_Cmd");
    T_Cmd->setReadOnly(true);

    auto* labels = new QGridLayout;
    const auto texts = TableSizeTexts(tables);
    for (size_t i = 0; i < L_Anz.size(); ++i) {
        L_Anz[i] = new QLabel(QString::fromStdString(texts[i]), this);
        L_Anz[i]->setObjectName(QString("L_Anz%1").arg(i));
        const int n = static_cast<int>(i);
        // Four labels to a row: index 6 goes to row 6 / 4 = 1, column 6 % 4 = 2.
        labels->addWidget(L_Anz[i], n / kLabelColumns, n % kLabelColumns);
    }

    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName("Command1");
    SetDefaultButton(exit);
    connect(exit, &QPushButton::clicked, this, [this] { Command1_Click(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(G_Stat, 1);
    layout->addWidget(T_Cmd);
    layout->addLayout(labels);
    layout->addLayout(bottom);
    // Hidden headers still hold the section sizes, so their lengths give the grid's full extent.
    // This relies on the columns and rows having been fitted to their contents above.
    resize(G_Stat->horizontalHeader()->length() + 40, G_Stat->verticalHeader()->length() + 160);
}

void Form1::G_Stat_Click(int row, int column) {
    // A heading cell names no opcode.
    const std::optional<int> opcode = OpcodeOfCell(row, column);
    // A heading cell writes an empty text, so the name of the cell chosen before does not stay on
    // show.
    ShowNameText(T_Cmd, opcode ? FromCp1252(GetSdlOpcodeName(*opcode)) : QString());
}

}  // namespace vp
