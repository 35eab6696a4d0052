// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/toolbar_strip.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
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

// A strip narrower than its buttons' row wraps them onto at most this many rows: so few that the
// map keeps most of a small screen's height, so many that the main window fits half of a small
// screen's width beside another window.
constexpr int kMostButtonRows = 4;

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

    toolbar_ = new QWidget(this);
    toolbar_->setObjectName("TB_Main");
    for (const ToolButtonEntry& b : ToolButtons()) {
        auto* a = new QAction(GlyphIcon(b.Key), FromCp1252(b.ToolTip), this);
        a->setObjectName(b.Key);
        a->setToolTip(FromCp1252(b.ToolTip));
        a->setStatusTip(FromCp1252(*b.Description ? b.Description : b.ToolTip));
        a->setCheckable(b.Kind != ToolButtonKind::Command);
        const std::string key = b.Key;
        connect(a, &QAction::triggered, this, [this, key] {
            if (!applying_ && hooks.onButton) hooks.onButton(key);
        });
        buttons_[key] = a;
        // A tool bar's button: its image only, raised under the pointer, taking no keyboard.
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(QString("%1Button").arg(b.Key));
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        buttonWidgets_.push_back(button);
    }
    perRow_ = static_cast<int>(buttonWidgets_.size());
    Apply(ToolbarStates::Initial());
}

QAction* ToolbarStrip::Button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QToolButton* ToolbarStrip::ButtonWidget(const std::string& key) const {
    for (QToolButton* b : buttonWidgets_)
        if (b->defaultAction() && b->defaultAction()->objectName().toStdString() == key) return b;
    return nullptr;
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
    // Square buttons: as wide as high.
    side_ = 0;
    for (QToolButton* b : buttonWidgets_) side_ = std::max(side_, b->sizeHint().height());
    for (QToolButton* b : buttonWidgets_) b->setFixedSize(side_, side_);
    // The scale list is wide enough for its longest entry, "1:524288".
    const double width = std::max(
        kScaleComboBox.Width, static_cast<double>(PixelsToTwips(combo_->sizeHint().width(), s)));
    combo_->setFixedWidth(TwipsToPixels(width, s));
    return LayOut(static_cast<int>(buttonWidgets_.size()));
}

double ToolbarStrip::ToolbarLeftTwips() const {
    const double comboWidth = PixelsToTwips(combo_->width(), screen());
    // A scale list grown past its designed width pushes the toolbar right, keeping the gap.
    const double gap = kToolbarLeft - (kScaleComboBox.Left + kScaleComboBox.Width);
    return std::max(kToolbarLeft, kScaleComboBox.Left + comboWidth + gap);
}

namespace {

// How a tool bar of the style spaces its buttons and frames them.
struct ButtonSpacing {
    int Between = 0, Margin = 0;
};
ButtonSpacing SpacingOf(const QStyle& style) {
    return {style.pixelMetric(QStyle::PM_ToolBarItemSpacing),
            style.pixelMetric(QStyle::PM_ToolBarItemMargin) +
                style.pixelMetric(QStyle::PM_ToolBarFrameWidth)};
}

// The toolbar's size with count buttons of side pixels, perRow to a row.
QSize ButtonRowsSize(const ButtonSpacing& spacing, int count, int side, int perRow) {
    const int rows = (count + perRow - 1) / perRow;
    const int columns = std::min(count, perRow);
    return {2 * spacing.Margin + columns * side + (columns - 1) * spacing.Between,
            2 * spacing.Margin + rows * side + (rows - 1) * spacing.Between};
}

int LeastButtonsPerRow(int count) {
    return std::max(1, (count + kMostButtonRows - 1) / kMostButtonRows);
}

}  // namespace

int ToolbarStrip::StripWidthFor(int perRow) const {
    const QScreen* s = screen();
    const QSize tb = ButtonRowsSize(SpacingOf(*toolbar_->style()),
                                    static_cast<int>(buttonWidgets_.size()), side_, perRow);
    return TwipsToPixels(ToolbarLeftTwips() + PixelsToTwips(tb.width(), s) + kScaleComboBox.Left,
                         s);
}

QSize ToolbarStrip::LayOut(int perRow) {
    const QScreen* s = screen();
    auto tw = [s](int px) { return static_cast<double>(PixelsToTwips(px, s)); };
    auto px = [s](double twips) { return TwipsToPixels(twips, s); };
    perRow_ = perRow;
    const int count = static_cast<int>(buttonWidgets_.size());
    const ButtonSpacing spacing = SpacingOf(*toolbar_->style());
    const int step = side_ + spacing.Between;
    for (int i = 0; i < count; ++i)
        buttonWidgets_[static_cast<size_t>(i)]->move(spacing.Margin + (i % perRow) * step,
                                                     spacing.Margin + (i / perRow) * step);
    const QSize tb = ButtonRowsSize(spacing, count, side_, perRow);
    // The toolbar ends at the last button of its rows, "ShowWX" in one row.
    const double lastRight = tw(tb.width());
    TwipBox comboBox = kScaleComboBox;
    comboBox.Width = tw(combo_->width());
    comboBox.Height = tw(combo_->sizeHint().height());
    const TwipBox toolbarBox{ToolbarLeftTwips(), 0, tw(tb.width()), tw(tb.height())};
    const ToolbarStripLayout l = AlignToolbarStrip(toolbarBox, lastRight, comboBox, 0);
    combo_->setGeometry(px(l.Combo.Left), px(l.Combo.Top), px(l.Combo.Width), px(l.Combo.Height));
    toolbar_->setGeometry(px(l.Toolbar.Left), px(l.Toolbar.Top), px(l.Toolbar.Width),
                          px(l.Toolbar.Height));
    const QSize size(px(l.StripWidth), px(l.StripHeight));
    setFixedSize(size);
    return size;
}

QSize ToolbarStrip::FitWidth(int width) {
    if (side_ == 0) return size();  // not aligned yet
    // The fewest rows whose strip is no wider than width, at most the most rows.
    const int count = static_cast<int>(buttonWidgets_.size());
    int perRow = count;
    while (perRow > LeastButtonsPerRow(count) && StripWidthFor(perRow) > width) --perRow;
    return perRow == perRow_ ? size() : LayOut(perRow);
}

int ToolbarStrip::LeastWidth() const {
    if (side_ == 0) return 0;
    return StripWidthFor(LeastButtonsPerRow(static_cast<int>(buttonWidgets_.size())));
}

int ToolbarStrip::OneRowWidth() const {
    if (side_ == 0) return 0;
    return StripWidthFor(static_cast<int>(buttonWidgets_.size()));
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
