// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/leg_name_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vp {
namespace {

QString Q(const std::string& s) {
    return QString::fromLatin1(s.c_str());
}
std::string S(const QString& s) {
    return s.toLatin1().toStdString();
}

template <typename T>
T* Named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

}  // namespace

LegNameDialogWindow::LegNameDialogWindow(LegNameValues& values, const Chart& chart, QWidget* parent)
    : QDialog(parent), v_(values), chart_(chart) {
    setWindowTitle(kLegNameDialogCaption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Identification");
    auto* form = new QFormLayout(frame);
    id_ = Named(new QLineEdit(Q(v_.Ident)), "T_Id");
    name_ = Named(new QLineEdit(Q(v_.Name)), "T_Name");
    names_ = Named(new QComboBox, "CB_Name");
    for (const std::string& text : v_.Names.Texts) names_->addItem(Q(text));
    names_->setCurrentIndex(-1);
    form->addRow("Id:", id_);
    form->addRow("Name:", name_);
    form->addRow("Name like Waypoint", names_);
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    auto* ok = Named(new QPushButton("&OK"), "CB_OK");
    auto* cancel = Named(new QPushButton("&Cancel"), "CB_Cancel");
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    connect(names_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        v_.Names.Selected = index;
        LegNameFromFix(v_, chart_);
        id_->setText(Q(v_.Ident));
        name_->setText(Q(v_.Name));
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        v_.Ident = S(id_->text());
        v_.Name = S(name_->text());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace vp
