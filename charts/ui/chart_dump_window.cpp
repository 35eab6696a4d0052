// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/chart_dump_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "charts/chart_dump.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Layout in twips: the form and its controls.
constexpr int kFormWidth = 9840, kFormHeight = 7065;
struct ControlPlace {
    int left, top, width, height;
};
// The text box ends at 90 + 9615 = 9705 twips and so does Refresh at 8610 + 1095, so their right
// edges line up; Form_Resize keeps that alignment.
constexpr ControlPlace kText{90, 90, 9615, 6375};
constexpr ControlPlace kExit{120, 6630, 1005, 315};
constexpr ControlPlace kRefreshPlan{1260, 6630, 2115, 315};
constexpr ControlPlace kRefresh{8610, 6630, 1095, 315};

// The conversion goes by the screen the widget is on, so the same twips can give different pixel
// counts on different screens.
int Px(int twips, const QWidget* w) {
    return TwipsToPixels(twips, w->screen());
}

void Place(QWidget* control, const ControlPlace& p) {
    control->setGeometry(Px(p.left, control), Px(p.top, control), Px(p.width, control),
                         Px(p.height, control));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(FromCp1252(caption), parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// The dump is filled in last, by Form_Load: Dump writes into text_, so the box has to exist by
// then. The lambdas on the buttons capture this and are tied to it as context object, so Qt drops
// the connections together with the window.
FDebugDumpChart::FDebugDumpChart(ChartDumpSources sources, QWidget* parent)
    : QWidget(parent, Qt::Window), sources_(std::move(sources)) {
    setObjectName("FDebugDumpChart");
    setWindowTitle(QStringLiteral("Dump Chart for Debug"));
    // Closing destroys the window. The QPointer that ShowChartDump keeps then turns null, and the
    // next call builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("T_Ch");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    MarkTextNotStored(text_);  // a dump to read; Refresh writes it anew
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    exit_ = Button(this, "C_Exit", "Exit");
    refreshPlan_ = Button(this, "C_RefreshFP", "Refresh from FlightPlan");
    refresh_ = Button(this, "C_Refresh", "Refresh");
    connect(exit_, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(refreshPlan_, &QPushButton::clicked, this, [this] { C_RefreshFP_Click(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { C_Refresh_Click(); });
    // Form_Resize reads its margins and the button height back from the controls, so they need
    // their designed places before the first resize event arrives.
    Place(text_, kText);
    Place(exit_, kExit);
    Place(refreshPlan_, kRefreshPlan);
    Place(refresh_, kRefresh);
    resize(Px(kFormWidth, this), Px(kFormHeight, this));
    Form_Load();
}

void FDebugDumpChart::Form_Load() {
    C_Refresh_Click();
}

void FDebugDumpChart::C_Refresh_Click() {
    // Without a hook the text already shown stays as it is.
    if (sources_.DesignChart) Dump(sources_.DesignChart());
}

void FDebugDumpChart::C_RefreshFP_Click() {
    if (sources_.PlanChart) Dump(sources_.PlanChart());
}

void FDebugDumpChart::C_Exit_Click() {
    close();
}

// The chart is formatted completely before the box is touched, and setPlainText replaces the
// earlier dump instead of adding to it. The text is Cp1252 and is converted for Qt here.
void FDebugDumpChart::Dump(const Chart& chart) {
    ShowBusyPointer(true);
    const std::string text = ChartDumpText(chart);
    text_->setPlainText(FromCp1252(text));
    ShowBusyPointer(false);
}

// The layout follows from the text box's own position: its x is the margin on both sides, its y
// the gap above it, between box and buttons, and below the buttons. At the designed size, in
// twips, the box gets 9840 - 180 = 9660 by 7065 - 270 - 315 = 6480; the buttons then start at 180
// + 6480 = 6660, which leaves 90 below them.
void FDebugDumpChart::Form_Resize() {
    // A window made too small keeps the last layout that fitted.
    const int width = this->width() - 2 * text_->x();
    const int height = this->height() - 3 * text_->y() - refresh_->height();
    if (width <= 0 || height <= 0) return;
    text_->resize(width, height);
    const int top = 2 * text_->y() + text_->height();
    // Refresh sticks to the right edge of the text box, while the other two buttons keep their x
    // and only follow the height.
    refresh_->move(text_->x() + text_->width() - refresh_->width(), top);
    refreshPlan_->move(refreshPlan_->x(), top);
    exit_->move(exit_->x(), top);
}

void FDebugDumpChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

FDebugDumpChart* ShowChartDump(QPointer<FDebugDumpChart>& window, const ChartDumpSources& sources,
                               QWidget* owner) {
    // The sources and the owner count only when a window is created; one that is still open keeps
    // those it was built with.
    if (!window) window = new FDebugDumpChart(sources, owner);
    window->show();
    // An already visible window is not changed by show(), so raise() is what brings it to the
    // front.
    window->raise();
    return window;
}

}  // namespace vp
