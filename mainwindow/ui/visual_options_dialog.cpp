// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/visual_options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "mainwindow/options/visual_options.h"
#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

constexpr double kVisualOptionsWidthTwips = 6795;
constexpr double kVisualOptionsHeightTwips = 3120;

}  // namespace

FVisualOptions::FVisualOptions(ViewsSettings& views, QWidget* parent) : QDialog(parent) {
    setObjectName("FVisualOptions");
    setWindowTitle(QStringLiteral("Select visible Items"));
    // A fixed tool window without control box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* frames = new QHBoxLayout;
    QGroupBox* frame = nullptr;
    QVBoxLayout* column = nullptr;
    for (size_t i = 0; i < kVisualSwitches.size(); ++i) {
        const VisualSwitch& s = kVisualSwitches[i];
        if (!frame || frame->title() != FromCp1252(s.Frame)) {
            frame = new QGroupBox(FromCp1252(s.Frame), this);
            column = new QVBoxLayout(frame);
            frames->addWidget(frame);
        }
        auto* box = new QCheckBox(FromCp1252(s.Caption), frame);
        box->setObjectName(s.Name);
        int32_t& setting = views.*(s.Setting);
        box->setChecked(setting != 0);
        // The setting follows the box at once; the map is drawn when the dialog has closed.
        connect(box, &QCheckBox::clicked, this, [&setting](bool on) { setting = on ? 1 : 0; });
        column->addWidget(box);
        boxes_[i] = box;
    }

    auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
    exit->setObjectName("CB_Exit");
    // Return closes the dialog, also where the keyboard would start on a check box.
    SetDefaultButton(exit);
    connect(exit, &QPushButton::clicked, this, [this] { CB_Exit_Click(); });
    // No control box; a close request that still comes is Exit, the one way out.
    RemoveCloseBox(*this, *exit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    const QScreen* s = screen();
    FixDesignedSize(this, QSize(TwipsToPixels(kVisualOptionsWidthTwips, s),
                                TwipsToPixels(kVisualOptionsHeightTwips, s)));
}

}  // namespace vp
