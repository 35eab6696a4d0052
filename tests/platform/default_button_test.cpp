// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog with a default button opens with the keyboard where Return gives its default answer,
// whatever control comes first in it, also on a desktop whose theme makes Return press the
// focused button or check box (GNOME's). CTest runs this suite once more under such a theme
// (tools/buttonkeystheme), where Return on a check box first in the dialog would tick it.
#include "platform/ui/default_button.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/theme_keys.h"

namespace vp {
namespace {

// The theme the ctest run names is in force: else the run would pass without meeting it.
TEST(DefaultButton, TheThemeOfTheRunIsInForce) {
    testing::EnsureQtApplication();
    const char* theme = std::getenv("QT_QPA_PLATFORMTHEME");
    const bool gnomeKeys = theme && std::string(theme) == "vp-return-presses";
    EXPECT_EQ(testing::ReturnPressesTheFocusedButton(), gnomeKeys)
        << (theme ? theme : "no theme named");
}

// A dialog whose first control is made by first (inside a frame when framed), then a row of a
// default button "Save" and a button "Don't save".
struct SaveDialog {
    explicit SaveDialog(const std::function<QWidget*(QDialog&)>& first, bool framed = false) {
        auto* layout = new QVBoxLayout(&dialog);
        control = first(dialog);
        if (framed) {
            auto* frame = new QGroupBox(QStringLiteral("Navaids:"), &dialog);
            (new QVBoxLayout(frame))->addWidget(control);
            layout->addWidget(frame);
        } else {
            layout->addWidget(control);
        }
        auto* other = new QCheckBox(QStringLiteral("VOR"), &dialog);
        other->setChecked(true);
        layout->addWidget(other);
        auto* row = new QHBoxLayout;
        // Made without a parent, as a row of buttons often is, and placed by the layout.
        save = new QPushButton(QStringLiteral("Save"));
        dontSave = new QPushButton(QStringLiteral("Don't save"));
        row->addWidget(save);
        row->addWidget(dontSave);
        layout->addLayout(row);
        SetDefaultButton(save);
        QObject::connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(dontSave, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    // Opens the dialog as the program does and types Return where the keyboard is; the
    // dialog's answer (-1 while it stays open).
    int OpenAndReturn(QWidget** keyboard = nullptr) {
        int answer = -1;
        QObject::connect(&dialog, &QDialog::finished, [&answer](int r) { answer = r; });
        dialog.open();
        dialog.activateWindow();
        EXPECT_TRUE(testing::RunEventsUntil(
            [&] { return dialog.isActiveWindow() && QApplication::focusWidget(); }));
        QWidget* focused = QApplication::focusWidget();
        if (keyboard) *keyboard = focused;
        if (focused) QTest::keyClick(focused, Qt::Key_Return);
        QApplication::processEvents();
        if (dialog.isVisible()) dialog.reject();
        QObject::disconnect(&dialog, &QDialog::finished, nullptr, nullptr);
        return answer;
    }
    QDialog dialog;
    QWidget* control = nullptr;
    QPushButton* save = nullptr;
    QPushButton* dontSave = nullptr;
};

QWidget* CheckBox(QDialog& d) {
    auto* box = new QCheckBox(QStringLiteral("7099 NDB"), &d);
    box->setChecked(true);
    return box;
}

struct FirstControl {
    const char* name;
    std::function<QWidget*(QDialog&)> make;
    bool keyboardOnSave;  // else the keyboard stays on the first control
    // The first control as it is after Return, in words: its value must be as it was.
    std::function<std::string(QWidget*)> value;
    bool framed = false;
};

std::string Checked(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w)->isChecked() ? "checked" : "unchecked";
}

const FirstControl kFirstControls[] = {
    {"a check box", CheckBox, true, Checked},
    {"a radio button",
     [](QDialog& d) {
         auto* r = new QRadioButton(QStringLiteral("Feet"), &d);
         return r;
     },
     true, Checked},
    {"a push button",
     [](QDialog& d) {
         auto* b = new QPushButton(QStringLiteral("Browse ..."), &d);
         b->setAutoDefault(false);
         return b;
     },
     true, [](QWidget*) { return std::string("-"); }},
    {"a text box", [](QDialog& d) { return new QLineEdit(QStringLiteral("Zurich"), &d); }, false,
     [](QWidget* w) { return qobject_cast<QLineEdit*>(w)->text().toStdString(); }},
    // Under a theme whose Return presses buttons, Return opens a drop-down's list.
    {"a drop-down",
     [](QDialog& d) {
         auto* c = new QComboBox(&d);
         c->addItems({QStringLiteral("FS 2000"), QStringLiteral("FS 98")});
         return c;
     },
     true, [](QWidget* w) { return qobject_cast<QComboBox*>(w)->currentText().toStdString(); }},
    {"a drop-down one types in",
     [](QDialog& d) {
         auto* c = new QComboBox(&d);
         c->setEditable(true);
         c->addItems({QStringLiteral("Cessna"), QStringLiteral("Learjet")});
         return c;
     },
     false, [](QWidget* w) { return qobject_cast<QComboBox*>(w)->currentText().toStdString(); }},
    {"a text of several lines",
     [](QDialog& d) { return new QPlainTextEdit(QStringLiteral("Demo World"), &d); }, true,
     [](QWidget* w) { return qobject_cast<QPlainTextEdit*>(w)->toPlainText().toStdString(); }},
    {"a list",
     [](QDialog& d) {
         auto* l = new QListWidget(&d);
         l->addItems({QStringLiteral("LSZH"), QStringLiteral("EDDM")});
         l->setCurrentRow(1);
         return l;
     },
     false, [](QWidget* w) { return std::to_string(qobject_cast<QListWidget*>(w)->currentRow()); }},
    // Such a theme's frame would keep Return from the dialog.
    {"a text box in a frame",
     [](QDialog& d) { return new QLineEdit(QStringLiteral("Zurich"), &d); }, false,
     [](QWidget* w) { return qobject_cast<QLineEdit*>(w)->text().toStdString(); }, true},
    {"a slider in a frame",
     [](QDialog& d) {
         auto* s = new QSlider(Qt::Horizontal, &d);
         s->setRange(0, 100);
         s->setValue(40);
         return s;
     },
     false, [](QWidget* w) { return std::to_string(qobject_cast<QSlider*>(w)->value()); }, true},
    {"a check box in a frame", CheckBox, true, Checked, true},
    {"a check box the program gave the keyboard",
     [](QDialog& d) {
         QWidget* box = CheckBox(d);
         box->setFocus();
         return box;
     },
     true, Checked},
};

TEST(DefaultButton, TheDialogOpensWhereReturnGivesItsDefaultAnswer) {
    testing::EnsureQtApplication();
    for (const FirstControl& c : kFirstControls) {
        SCOPED_TRACE(c.name);
        SaveDialog d(c.make, c.framed);
        const std::string before = c.value(d.control);
        QWidget* keyboard = nullptr;
        EXPECT_EQ(d.OpenAndReturn(&keyboard), QDialog::Accepted);
        EXPECT_EQ(keyboard, c.keyboardOnSave ? static_cast<QWidget*>(d.save) : d.control);
        EXPECT_EQ(c.value(d.control), before);
    }
}

// Opened again after the pilot had moved the keyboard to a check box, the dialog opens on its
// default button again; a dialog whose default has become another button opens on that one.
TEST(DefaultButton, EachOpeningStartsOnTheDefaultButton) {
    testing::EnsureQtApplication();
    SaveDialog d(CheckBox);
    EXPECT_EQ(d.OpenAndReturn(), QDialog::Accepted);
    d.control->setFocus();
    EXPECT_EQ(d.OpenAndReturn(), QDialog::Accepted);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(d.control)->isChecked());

    SetDefaultButton(d.dontSave);
    EXPECT_FALSE(d.save->isDefault());
    QWidget* keyboard = nullptr;
    EXPECT_EQ(d.OpenAndReturn(&keyboard), QDialog::Rejected);
    EXPECT_EQ(keyboard, d.dontSave);
}

}  // namespace
}  // namespace vp
