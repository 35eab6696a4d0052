// SPDX-License-Identifier: GPL-3.0-or-later
// The letters of a menu bar's titles (Alt+F for "&File") act in the bar's own window alone, and
// only for the titles shown. Qt lets a window's shortcuts act in its tool windows as well: there
// the bar's letters would meet the letters of the tool window's own buttons, and of a letter two
// controls share Qt only moves the keyboard to one of them. Qt also keeps the letter of a hidden
// title, which would open the hidden menu. So a title carries its letter only while it may act.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace vp {

// The titles of one bar, each shown with or without its letter; it lives as long as the bar.
class MenuBarLetters : public QObject {
  public:
    explicit MenuBarLetters(QMenuBar* bar);

    // Shows title (one of the bar's titles) with caption ("&File"): with its letter while the
    // title is visible and the keyboard is not in a tool window of the bar's window, else
    // without it; followed from then on as the title is shown or hidden and the keyboard moves.
    void SetTitle(QAction* title, const QString& caption);

  private:
    void ShowAll();
    void Show(QAction* title);

    QMenuBar* bar_;
    QHash<QAction*, QString> captions_;
};

// The caption with its letter's mark taken out ("&File" -> "File"); a doubled && stays, as it
// shows one ampersand.
QString CaptionWithoutLetter(const QString& caption);

// True when Qt lets the shortcuts of window act while active has the keyboard: active is a tool
// window whose owner is window.
bool ToolWindowOf(const QWidget* active, const QWidget* window);

}  // namespace vp
