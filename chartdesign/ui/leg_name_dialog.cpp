// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/leg_name_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "chartdesign/ui/leg_dialog_parts.h"
#include "platform/ui/name_box_text.h"

namespace vp {

// Lets the user set a leg's ident and name, either typed or taken from a listed waypoint. Both
// boxes start with the stored values, and OK writes them back. A pick from the list already works
// on the values before OK, so the caller has to go by the dialog's answer. values and chart are
// references and must outlive the window.
LegNameDialogWindow::LegNameDialogWindow(LegNameValues& values, const Chart& chart, QWidget* parent)
    : QDialog(parent), v_(values), chart_(chart) {
    ToolWindow(this, kLegNameDialogCaption);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Identification");
    auto* form = new QFormLayout(frame);
    id_ = Named(new QLineEdit, "T_Id");
    name_ = Named(new QLineEdit, "T_Name");
    ShowNameText(id_, FromCp1252(v_.Ident));
    ShowNameText(name_, FromCp1252(v_.Name));
    names_ = Named(new QComboBox, "CB_Name");
    for (const std::string& text : v_.Names.Texts) names_->addItem(FromCp1252(text));
    // Qt selects the first entry added to an empty combo by itself; this clears it, so no waypoint
    // seems chosen.
    names_->setCurrentIndex(-1);
    form->addRow("Id:", id_);
    form->addRow("Name:", name_);
    form->addRow("Name like Waypoint", names_);
    layout->addWidget(frame);
    OkCancelRow(this, layout,
                [this] {
                    v_.Ident = ToCp1252(id_->text());
                    v_.Name = ToCp1252(name_->text());
                },
                {id_, name_});

    connect(names_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        v_.Names.Selected = index;
        LegNameFromFix(v_, chart_);
        ShowNameText(id_, FromCp1252(v_.Ident));
        ShowNameText(name_, FromCp1252(v_.Name));
    });
}

}  // namespace vp
