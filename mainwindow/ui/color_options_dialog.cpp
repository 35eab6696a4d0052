// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/color_options_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/start/settings_file.h"
#include "mainwindow/options/color_options.h"
#include "mainwindow/ui/color_picker.h"
#include "platform/ui/colour_number.h"
#include "platform/ui/default_button.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Edits the map colours directly in the core settings, so a pick shows in its sample and on the
// map before anything is written. Each row of kColorChoices gives a button, a sample and the
// settings member they share, and one index reaches all three. SetNewColor does the picking; the
// background has its own handler because the map pane must be recoloured before the redraw. Save
// and Exit store the colours, while Cancel loads the stored ones back over the live ones.
constexpr double kColourOptionsWidthTwips = 3750;
constexpr double kColourOptionsHeightTwips = 6450;
// The background must stay the first entry of kColorChoices, because row 0 is wired to
// C_MapBackGround_Click.
constexpr size_t kBackgroundRow = 0;
constexpr int kSampleSize = 24;  // pixels

// Calling an empty std::function throws, so a hook that is not set is passed over.
void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

FOptionsColor::FOptionsColor(CoreState& core, ColorPicker& picker, ColorOptionsHooks hooks,
                             QWidget* parent)
    : QDialog(parent), core_(core), picker_(picker), hooks_(std::move(hooks)) {
    setObjectName("FOptionsColor");
    setWindowTitle(QStringLiteral("Select Colors"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    for (size_t i = 0; i < kColorChoices.size(); ++i) {
        const ColorChoice& c = kColorChoices[i];
        // A new group box starts whenever the frame title differs from the row before, so rows of
        // one frame must stand together in kColorChoices.
        if (!frame || frame->title() != FromCp1252(c.Frame)) {
            frame = new QGroupBox(FromCp1252(c.Frame), this);
            grid = new QGridLayout(frame);
            layout->addWidget(frame);
        }
        auto* button = new QPushButton(FromCp1252(c.Caption), frame);
        button->setObjectName(c.Button);
        // Buttons in a QDialog are auto-default, and one with the focus would take over Enter;
        // switching this off leaves Enter to Exit.
        button->setAutoDefault(false);
        auto* sample = new QFrame(frame);
        sample->setObjectName(c.Sample);
        sample->setFrameShape(QFrame::Box);
        // Without this the frame would not paint the Window colour that ShowSample sets.
        sample->setAutoFillBackground(true);
        sample->setFixedSize(kSampleSize, kSampleSize);
        const int row = grid->rowCount();
        grid->addWidget(button, row, 0);
        grid->addWidget(sample, row, 1);
        buttons_[i] = button;
        samples_[i] = sample;
        if (i == kBackgroundRow)
            connect(button, &QPushButton::clicked, this, [this] { C_MapBackGround_Click(); });
        else
            connect(button, &QPushButton::clicked, this, [this, i] { SetNewColor(i, false); });
        ShowSample(i);
    }

    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName("C_Exit");
    SetDefaultButton(exit);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName("C_Save");
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("C_Cancel");
    cancel->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    const QScreen* s = screen();
    FixDesignedSize(this, QSize(TwipsToPixels(kColourOptionsWidthTwips, s),
                                TwipsToPixels(kColourOptionsHeightTwips, s)));
}

void FOptionsColor::ShowSample(size_t index) {
    QPalette pal = samples_[index]->palette();
    pal.setColor(QPalette::Window,
                 ColourFromNumber(core_.Settings.Colors.*(kColorChoices[index].Setting)));
    samples_[index]->setPalette(pal);
}

bool FOptionsColor::SetNewColor(size_t index, bool noRedraw) {
    // A reference into the live settings: the assignment below changes the colour for the map at
    // once, and a cancelled pick leaves it untouched.
    int32_t& colour = core_.Settings.Colors.*(kColorChoices[index].Setting);
    const std::optional<int32_t> chosen = picker_.Pick(colour, this);
    if (!chosen) return false;
    colour = *chosen;
    ShowSample(index);
    if (!noRedraw) Run(hooks_.DrawMap);
    return true;
}

void FOptionsColor::C_MapBackGround_Click() {
    // One drawing after the pane has its new colour, and none after a cancelled pick.
    if (!SetNewColor(kBackgroundRow, true)) return;
    if (hooks_.SetMapBackground) hooks_.SetMapBackground(core_.Settings.Colors.MapBackGround);
    Run(hooks_.DrawMap);
}

void FOptionsColor::C_Save_Click() {
    SaveColorSettings(core_);
}

void FOptionsColor::C_Exit_Click() {
    SaveColorSettings(core_);
    accept();
}

void FOptionsColor::C_Cancel_Click() {
    // The stored colours replace the live ones, so picks written earlier with Save survive a
    // Cancel. Samples, pane and map then follow in that order.
    LoadColorSettings(core_);
    for (size_t i = 0; i < samples_.size(); ++i) ShowSample(i);
    if (hooks_.SetMapBackground) hooks_.SetMapBackground(core_.Settings.Colors.MapBackGround);
    Run(hooks_.DrawMap);
    reject();
}

void FOptionsColor::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button; the close box only closes (QDialog::reject).
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps QDialog from handling Escape as well, which would reject without
        // restoring the colours.
        C_Cancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vp
