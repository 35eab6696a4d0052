// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/late_size_answers.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace vp {

namespace {

// The bodies asked of the window system since it last reported the latest of them, oldest first.
constexpr const char* kBodiesAsked = "vpBodiesAsked";
// Enough for the requests of one fitting and growing under way; older ones are answered.
constexpr qsizetype kKept = 8;

QVariantList BodiesAsked(const QWidget* window) {
    return window->property(kBodiesAsked).toList();
}

}  // namespace

void NoteSizeAsked(QWidget* window) {
    if (!window) return;
    QVariantList asked = BodiesAsked(window);
    if (!asked.isEmpty() && asked.last().toRect().size() == window->size()) {
        asked.last() = window->geometry();
    } else {
        asked.append(window->geometry());
        if (asked.size() > kKept) asked.removeFirst();
    }
    window->setProperty(kBodiesAsked, asked);
}

void NoteSizeReported(QWidget* window) {
    if (!window) return;
    QVariantList asked = BodiesAsked(window);
    const auto answered = std::find_if(asked.begin(), asked.end(), [window](const QVariant& v) {
        return v.toRect().size() == window->size();
    });
    // The answer to an earlier request: the later ones are still to come. Any other size (the
    // latest asked, or one the window manager or the pilot chose) leaves none awaited.
    if (answered != asked.end() && answered + 1 != asked.end())
        asked.erase(asked.begin(), answered + 1);
    else
        asked.clear();
    window->setProperty(kBodiesAsked, asked.isEmpty() ? QVariant() : QVariant(asked));
}

QRect BodyAskedLast(const QWidget* window) {
    if (!window) return {};
    const QVariantList asked = BodiesAsked(window);
    if (asked.isEmpty() || asked.last().toRect().size() == window->size()) return {};
    return asked.last().toRect();
}

void ForgetSizesAsked(QWidget* window) {
    if (window) window->setProperty(kBodiesAsked, QVariant());
}

}  // namespace vp
