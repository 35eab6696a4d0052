// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/enroute_design_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "chartdesign/enroute_rules.h"
#include "charts/chart_segments.h"
#include "platform/message_service.h"

namespace vp {
namespace {

// The route leg of an en-route chart.
constexpr int32_t kRouteLeg = 2;

template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The clock of the long-search question.
double SecondsSinceStart() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

}  // namespace

EnRouteDesignWindow::EnRouteDesignWindow(DesignWindowConfig config, ChartDesignState& design,
                                         ChartEnv env, DesignMapServices map, DesignShell* shell,
                                         int32_t& stayOnTop,
                                         std::function<void(const std::string&)> status,
                                         QWidget* parent)
    : DesignWindowBase(std::move(config), design, env, std::move(map), shell, stayOnTop, parent),
      statusPanel_(std::move(status)) {
    BuildRouteTab();
    connect(buildRoute_, &QPushButton::clicked, this, [this] { CB_BuildAutoRoute_Click(); });
    connect(delRoute_, &QPushButton::clicked, this, [this] { CB_DelRoute_Click(); });
}

void EnRouteDesignWindow::BuildRouteTab() {
    QTabWidget* tabs = TabsWidget();
    QWidget* page = tabs->widget(2);
    auto* box = new QWidget(page);
    auto* grid = new QGridLayout(box);
    routeFrom_ = Named(new QLineEdit, "T_AutoRouteFrom");
    routeTo_ = Named(new QLineEdit, "T_AutoRouteTo");
    routeFrom_->setReadOnly(true);
    routeTo_->setReadOnly(true);
    grid->addWidget(Named(new QLabel("Route:"), "L_AutoRouteFrom"), 0, 0);
    grid->addWidget(routeFrom_, 0, 1);
    grid->addWidget(Named(new QLabel("To"), "L_AutoRouteTo"), 0, 2);
    grid->addWidget(routeTo_, 0, 3);
    routeMode_ = Named(new QComboBox, "CB_AutoRouteMode");
    for (const auto& [text, mode] :
         {std::pair{"All Airways", kRouteBoth}, std::pair{"Lower Airways", kRouteLower},
          std::pair{"Upper Airways", kRouteUpper}})
        routeMode_->addItem(QString::fromLatin1(text), static_cast<int>(mode));
    routeMode_->setCurrentIndex(0);
    grid->addWidget(Named(new QLabel("Mode"), "L_AutoRouteMode"), 1, 0);
    grid->addWidget(routeMode_, 1, 1, 1, 3);
    buildRoute_ = Named(new QPushButton("Build Route"), "CB_BuildAutoRoute");
    delRoute_ = Named(new QPushButton("Remove Route"), "CB_DelRoute");
    buildRoute_->setEnabled(false);
    delRoute_->setEnabled(false);
    grid->addWidget(buildRoute_, 2, 0, 1, 2);
    grid->addWidget(delRoute_, 2, 2, 1, 2);

    auto* usage = Named(new QGroupBox("Set Navaids for IFR:"), "F_IFRNavaidUsage");
    auto* ul = new QHBoxLayout(usage);
    ifrVor_ = Named(new QCheckBox("VOR"), "CHK_IFRVOR");
    ifrNdb_ = Named(new QCheckBox("NDB"), "CHK_IFRNDB");
    ul->addWidget(new QLabel("Utilize:"));
    ul->addWidget(ifrVor_);
    ul->addWidget(ifrNdb_);
    auto* source = Named(new QGroupBox("IFR Navaids provided by: "), "F_IFRNavaidSource");
    auto* sl = new QHBoxLayout(source);
    ifrChart_ = Named(new QCheckBox("Chart Navaids"), "CHK_IFRChart");
    ifrScenery_ = Named(new QCheckBox("Current Scenery"), "CHK_IFRScenery");
    ifrChart_->setChecked(true);  // only the chart's own navaids when the window opens
    sl->addWidget(ifrChart_);
    sl->addWidget(ifrScenery_);
    grid->addWidget(usage, 3, 0, 1, 4);
    grid->addWidget(source, 4, 0, 1, 4);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) layout->insertWidget(0, box);
}

void EnRouteDesignWindow::SyncKindControls() {
    if (!buildRoute_) return;  // the base fills before this window's tab exists
    const DesignGridState& g = Controls().Grid;
    const RouteButtons b = EnRouteRouteButtons(g.Row, g.RowSel, RowIndex().UpperBound());
    buildRoute_->setEnabled(b.Build);
    delRoute_->setEnabled(b.Remove);
    const bool show = b.Build && g.Row >= 2 && g.Row < g.Rows();
    routeFrom_->setText(show ? QString::fromLatin1(g.Text(g.Row - 1, 0).c_str()) : QString());
    routeTo_->setText(show ? QString::fromLatin1(g.Text(g.Row, 0).c_str()) : QString());
}

void EnRouteDesignWindow::CB_BuildAutoRoute_Click() {
    if (routeMode_->currentIndex() < 0) return;
    const int mode = routeMode_->currentData().toInt();
    RouteNavaidChoice choice;
    choice.Vor = ifrVor_->isChecked();
    choice.Ndb = ifrNdb_->isChecked();
    choice.Scenery = ifrScenery_->isChecked();
    choice.ChartNavaids = ifrChart_->isChecked();
    RunHandler([&] {
        const int32_t row = Row();
        if (row < 1 || row > RowIndex().UpperBound() || mode <= 0) return;
        const int32_t position = RowIndex()[row].Position;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Chart& chart = ChartOf();
        const AirwayRouteResult r =
            RunBuildRoute(chart, kRouteLeg, position, mode, choice, *this, Env());
        QApplication::restoreOverrideCursor();
        const int32_t n = r.Edges;
        if (n > 0) {
            RenameLegFixes(chart, kRouteLeg);
            FillGridForLeg(*this, RowIndex()[1].Leg);
            SelectGridRow(*this, row + n, true);
            Controls().Grid.Row = row + n;
            Controls().Grid.RowSel = row;
            Controls().Grid.ColSel = 4;
            RepaintMap();
        }
    });
}

void EnRouteDesignWindow::CB_DelRoute_Click() {
    RunHandler([&] {
        DesignGridState& g = Controls().Grid;
        const int32_t first = std::min(g.Row, g.RowSel), last = std::max(g.Row, g.RowSel);
        if (first < 1) return;
        // The later rows move up after each deletion.
        for (int32_t i = first; i <= last; ++i) DeleteGridRow(*this, first, i == last);
        g.Row = g.RowSel = first;
        g.ColSel = 4;
    });
}

void EnRouteDesignWindow::SetStatusText(const std::string& text) {
    status_ = text;
    if (statusPanel_) statusPanel_(text);
}

bool EnRouteDesignWindow::AskYesNo(const std::string& text) {
    return ShowMessage(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

double EnRouteDesignWindow::NowSeconds() {
    return SecondsSinceStart();
}

void EnRouteDesignWindow::ShowWarning(const std::string& text) {
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

int32_t EnRouteDesignWindow::AddNavaid(const ChartNavaid& navaid) {
    return AddNavaidToChart(navaid, *this);
}

}  // namespace vp
