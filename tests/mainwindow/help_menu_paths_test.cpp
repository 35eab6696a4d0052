// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages lead the user through the menus as the main window shows them: every menu path
// a page names ("File > Open Chart ...") is a path of the real menu bar, and every item a menu's
// own page names is an item of that menu. The pages are read from the source Help folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/visual_options_dialog.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

const std::filesystem::path kHelpFolder =
    std::filesystem::path(VP_TEST_DATA_DIR) / ".." / ".." / "Help";

// A caption as the user reads it: no mnemonic marks, blanks run together, no trailing " ...".
QString Readable(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    text = text.simplified();
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return text.trimmed();
}

// Every visible path of the menu bar, "File > Open Chart", with each menu's own path too.
void CollectPaths(const QList<QAction*>& actions, const QString& prefix, std::set<QString>& out) {
    for (const QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString path =
            prefix.isEmpty() ? Readable(a->text()) : prefix + " > " + Readable(a->text());
        out.insert(path);
        if (a->menu()) CollectPaths(a->menu()->actions(), path, out);
    }
}

struct HelpPage {
    std::string file;
    QString title;
    QStringList bold;  // the texts in <b>...</b>, entities decoded, blanks run together
    QString textOutsideBold;
    QString plainText;  // what the reader sees: no tags, entities decoded, blanks run together
};

QString Decoded(QString html) {
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

std::vector<HelpPage> ReadHelpPages() {
    std::vector<HelpPage> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kHelpFolder)) {
        if (entry.path().extension() != ".htm") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const QString html = QString::fromLatin1(bytes.str());
        HelpPage page;
        page.file = entry.path().filename().string();
        const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"));
        page.title = title.match(html).captured(1);
        const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"),
                                      QRegularExpression::DotMatchesEverythingOption);
        for (auto it = bold.globalMatch(html); it.hasNext();)
            page.bold << Decoded(it.next().captured(1)).simplified();
        QString rest = html;
        rest.remove(bold);
        page.textOutsideBold = rest;
        QString body = html;
        body.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        page.plainText = Decoded(body).simplified();
        pages.push_back(page);
    }
    return pages;
}

class HelpMenuPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        ASSERT_TRUE(main->FormLoad());
        CollectPaths(main->menuBar()->actions(), QString(), paths);
        pages = ReadHelpPages();
        ASSERT_GE(pages.size(), 8u) << kHelpFolder;
    }
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    std::unique_ptr<Main> main;
    std::set<QString> paths;
    std::vector<HelpPage> pages;
};

TEST_F(HelpMenuPaths, EveryPathAPageNamesIsInTheMenus) {
    ASSERT_TRUE(paths.count("File > Open Chart"));
    ASSERT_FALSE(paths.count("File > Open"));
    int named = 0;
    for (const HelpPage& page : pages) {
        SCOPED_TRACE(page.file);
        // A path is written in bold, so that its ends are plain.
        EXPECT_FALSE(page.textOutsideBold.contains(QStringLiteral("&gt;")));
        for (const QString& b : page.bold) {
            if (!b.contains(QStringLiteral(" > "))) continue;
            ++named;
            EXPECT_TRUE(paths.count(Readable(b))) << "no menu path \"" << b.toStdString() << "\"";
        }
    }
    EXPECT_GE(named, 8);
}

TEST_F(HelpMenuPaths, EveryItemAMenusPageNamesIsInThatMenu) {
    int menuPages = 0;
    for (const HelpPage& page : pages) {
        if (!page.title.endsWith(QStringLiteral(" menu"))) continue;
        SCOPED_TRACE(page.file);
        ++menuPages;
        const QString menu = page.title.chopped(5);
        ASSERT_TRUE(paths.count(menu)) << "no menu \"" << menu.toStdString() << "\"";
        for (const QString& b : page.bold)
            EXPECT_TRUE(paths.count(menu + " > " + Readable(b)))
                << "no item \"" << b.toStdString() << "\" in the " << menu.toStdString() << " menu";
    }
    EXPECT_EQ(menuPages, 7);
}

// The View page says what View > Visuals opens: the window by its title, with each frame and
// check box of it as the window captions them.
TEST_F(HelpMenuPaths, TheViewPageNamesEveryItemOfTheVisualsWindow) {
    const auto view = std::find_if(pages.begin(), pages.end(), [](const HelpPage& p) {
        return p.title == QStringLiteral("View menu");
    });
    ASSERT_NE(view, pages.end());
    ViewsSettings views;
    FVisualOptions window(views);
    QStringList names{window.windowTitle()};
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        QString title = Readable(frame->title());
        if (title.endsWith(QLatin1Char(':'))) title.chop(1);
        names << title;
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) names << Readable(box->text());
    ASSERT_EQ(names.size(), 1 + 2 + 8);
    for (const QString& name : names)
        EXPECT_TRUE(view->plainText.contains(name)) << "not named: " << name.toStdString();
}

}  // namespace
}  // namespace vp
