// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/multi_line_tabs.h"

#include <QTabBar>
#include <QTabWidget>

namespace vp {

namespace {

// The strip sizes a tab for one line of text; a caption of more lines gets their height too.
class MultiLineTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        const QFontMetrics& m = fontMetrics();
        const int extra = m.size(Qt::TextShowMnemonic, tabText(index)).height() - m.height();
        if (extra > 0) size.rheight() += extra;
        return size;
    }
};

// setTabBar is for the folder itself to call.
class MultiLineTabs : public QTabWidget {
  public:
    explicit MultiLineTabs(QWidget* parent) : QTabWidget(parent) {
        setTabBar(new MultiLineTabBar(this));
        // A caption is never shortened, nor a tab scrolled out of view.
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(false);
    }
};

}  // namespace

QTabWidget* NewMultiLineTabs(QWidget* parent) {
    return new MultiLineTabs(parent);
}

}  // namespace vp
