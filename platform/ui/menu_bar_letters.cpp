// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/menu_bar_letters.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QWindow>

namespace vp {

MenuBarLetters::MenuBarLetters(QMenuBar* bar) : QObject(bar), bar_(bar) {
    // The keyboard moves between windows: into a tool window of the bar's window the letters
    // go; back in the bar's window, they come again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ShowAll(); });
}

void MenuBarLetters::SetTitle(QAction* title, const QString& caption) {
    if (!captions_.contains(title)) {
        connect(title, &QAction::visibleChanged, this, [this, title] { Show(title); });
        connect(title, &QObject::destroyed, this, [this, title] { captions_.remove(title); });
    }
    captions_[title] = caption;
    Show(title);
}

void MenuBarLetters::ShowAll() {
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it) Show(it.key());
}

void MenuBarLetters::Show(QAction* title) {
    const QString& caption = captions_.value(title);
    const bool acts =
        title->isVisible() && !ToolWindowOf(QApplication::activeWindow(), bar_->window());
    const QString text = acts ? caption : CaptionWithoutLetter(caption);
    // The bar takes its letters anew from the titles' texts on every change.
    if (title->text() != text) title->setText(text);
}

QString CaptionWithoutLetter(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            // A doubled ampersand shows one: both are kept, and the next is not a mark.
            if (caption[i + 1] == QLatin1Char('&')) {
                text += QLatin1String("&&");
                ++i;
            }
            continue;
        }
        text += c;
    }
    return text;
}

bool ToolWindowOf(const QWidget* active, const QWidget* window) {
    return active && window && active != window && active->windowType() == Qt::Tool &&
           active->parentWidget() && active->parentWidget()->window() == window;
}

}  // namespace vp
