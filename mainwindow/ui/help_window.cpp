// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/help_window.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/twips.h"

namespace vp {

namespace {
// The first size in twips, a page's width and most of its height.
constexpr int kHelpWidthTwips = 9000, kHelpHeightTwips = 8000;
const QString kHelpCaption = QStringLiteral("Vantorplanner Help");
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle(kHelpCaption);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpPage");
    // Links between the pages open here; links to the web go to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    // A desktop may give the window no title bar: it closes from its own button and on Escape.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName("HelpButtons");
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    auto* row = new QVBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    row->setContentsMargins(margin, 0, margin, margin);
    row->addWidget(buttons);
    layout->addLayout(row);
    resize(TwipsToPixels(kHelpWidthTwips, screen()), TwipsToPixels(kHelpHeightTwips, screen()));
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? kHelpCaption : kHelpCaption + " - " + title);
    });
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    // The page leaves Escape unused, so it reaches the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HelpWindow::ShowPage(const std::filesystem::path& page) {
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    show();
    raise();
    activateWindow();
}

}  // namespace vp
