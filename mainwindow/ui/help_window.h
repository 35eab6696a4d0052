// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own window for its help pages, used when the desktop opens no browser for
// them: the shipped HTML page in a text browser that follows the pages' links, closed by its
// Close button or Escape.
#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace vp {

class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a file of the Help folder) and brings the window to the front.
    void ShowPage(const std::filesystem::path& page);
    QTextBrowser* Browser() const { return browser_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace vp
