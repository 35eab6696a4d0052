// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/toolbar_strip.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "mainwindow/shell/main_layout.h"
#include "mainwindow/toolbar/zoom_scale.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Short glyphs drawn as button images.
struct ButtonGlyph {
    const char* Key;
    const char* Glyph;
};

constexpr ButtonGlyph kGlyphs[] = {
    {"ZoomIn", "+"},
    {"ZoomOut", "-"},
    {"MMSelRegion", "[ ]"},
    {"MMMeasure", "<>"},
    {"MMSelFix", "Fx"},
    {"ShowAP", "AP"},
    {"ShowRWY", "RW"},
    {"ShowILS", "IL"},
    {"ShowMRK", "MK"},
    {"ShowNDB", "ND"},
    {"ShowVOR", "VO"},
    {"ShowIntersections", "IS"},
    {"ShowAirwaysLower", "AL"},
    {"ShowAirwaysUpper", "AU"},
    {"ShowID", "ID"},
    {"ShowFR", "FR"},
    {"ShowFP", "FP"},
    {"ListDet", "lt"},
    {"ShowWX", "WX"},
};

QIcon GlyphIcon(const char* key) {
    const char* glyph = "?";
    for (const ButtonGlyph& g : kGlyphs)
        if (std::string(g.Key) == key) glyph = g.Glyph;
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, FromCp1252(glyph));
    return QIcon(pm);
}

constexpr int kVbKeyF1 = 112;

}  // namespace

int PlatformKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kVbKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return 13;
    if (qtKey >= 0x20 && qtKey <= 0x7E) return qtKey;
    return 0;
}

ToolbarStrip::ToolbarStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("P_Toolbar");
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);

    combo_ = new QComboBox(this);
    combo_->setObjectName("CB_Scale");
    combo_->setEditable(true);
    MarkTextNotStored(combo_);  // a scale, read as a number
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // A typed scale is taken as typed, not completed from the list.
    combo_->setCompleter(nullptr);
    combo_->installEventFilter(this);
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
    connect(combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (!applying_ && hooks.onScale)
            hooks.onScale(index, combo_->itemText(index).toStdString());
    });

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("TB_Main");
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    for (const ToolButtonEntry& b : ToolButtons()) {
        QAction* a = toolbar_->addAction(GlyphIcon(b.Key), FromCp1252(b.ToolTip));
        a->setObjectName(b.Key);
        a->setToolTip(FromCp1252(b.ToolTip));
        a->setStatusTip(FromCp1252(*b.Description ? b.Description : b.ToolTip));
        a->setCheckable(b.Kind != ToolButtonKind::Command);
        const std::string key = b.Key;
        connect(a, &QAction::triggered, this, [this, key] {
            if (!applying_ && hooks.onButton) hooks.onButton(key);
        });
        buttons_[key] = a;
    }
    Apply(ToolbarStates::Initial());
}

QAction* ToolbarStrip::Button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void ToolbarStrip::Apply(const ToolbarStates& states) {
    applying_ = true;
    for (const auto& [key, st] : states.All()) {
        QAction* a = Button(key);
        if (!a) continue;
        a->setEnabled(st.Enabled);
        if (a->isCheckable()) a->setChecked(st.Pressed);
    }
    applying_ = false;
}

void ToolbarStrip::FillScaleList() {
    applying_ = true;
    combo_->clear();
    for (const std::string& t : ScaleListTexts()) combo_->addItem(QString::fromStdString(t));
    combo_->setCurrentIndex(0);
    applying_ = false;
}

void ToolbarStrip::SetScaleText(const std::string& text) {
    applying_ = true;
    const QString t = QString::fromStdString(text);
    const int i = combo_->findText(t);
    if (i >= 0)
        combo_->setCurrentIndex(i);
    else
        combo_->setEditText(t);
    applying_ = false;
}

QSize ToolbarStrip::AlignToolbar() {
    const QScreen* s = screen();
    auto tw = [s](int px) { return static_cast<double>(PixelsToTwips(px, s)); };
    auto px = [s](double twips) { return TwipsToPixels(twips, s); };
    // Square buttons: as wide as high.
    int right = 0;
    for (QAction* a : toolbar_->actions()) {
        if (QWidget* w = toolbar_->widgetForAction(a)) {
            const int side = w->sizeHint().height();
            w->setFixedSize(side, side);
            right += side + toolbar_->layout()->spacing();
        }
    }
    const QMargins m = toolbar_->contentsMargins();
    toolbar_->layout()->activate();
    const QSize hint = toolbar_->sizeHint();
    const QSize tb(std::max(hint.width(), right + m.left() + m.right()), hint.height());
    // The toolbar ends at its last button, "ShowWX".
    const double lastRight = tw(tb.width());
    // The scale list is wide enough for its longest entry, "1:524288".
    TwipBox comboBox = kScaleComboBox;
    comboBox.Width = std::max(comboBox.Width, tw(combo_->sizeHint().width()));
    combo_->setFixedWidth(px(comboBox.Width));
    // A scale list grown past its designed width pushes the toolbar right, keeping the gap.
    const double gap = kToolbarLeft - (kScaleComboBox.Left + kScaleComboBox.Width);
    const double toolbarLeft = std::max(kToolbarLeft, comboBox.Left + comboBox.Width + gap);
    TwipBox toolbarBox{toolbarLeft, 0, tw(tb.width()), tw(tb.height())};
    comboBox.Height = tw(combo_->sizeHint().height());
    const ToolbarStripLayout l = AlignToolbarStrip(toolbarBox, lastRight, comboBox, 0);
    combo_->setGeometry(px(l.Combo.Left), px(l.Combo.Top), px(l.Combo.Width), px(l.Combo.Height));
    toolbar_->setGeometry(px(l.Toolbar.Left), px(l.Toolbar.Top), px(l.Toolbar.Width),
                          px(l.Toolbar.Height));
    const QSize size(px(l.StripWidth), px(l.StripHeight));
    setFixedSize(size);
    return size;
}

void ToolbarStrip::keyPressEvent(QKeyEvent* event) {
    if (hooks.onKey) hooks.onKey(PlatformKeyCode(event->key()));
    QWidget::keyPressEvent(event);
}

bool ToolbarStrip::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the combo applies the typed text as a scale.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && hooks.onScale) {
            hooks.onScale(-1, combo_->currentText().toStdString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vp
