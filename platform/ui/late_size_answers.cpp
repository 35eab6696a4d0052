// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/late_size_answers.h"

#include <QSize>
#include <QVariant>
#include <QWidget>

namespace vp {

namespace {

// The sizes asked of the window system since it last reported the latest of them, oldest first.
constexpr const char* kSizesAsked = "vpSizesAsked";
// Enough for the requests of one fitting and growing under way; older ones are answered.
constexpr qsizetype kKept = 8;

QVariantList SizesAsked(const QWidget* window) {
    return window->property(kSizesAsked).toList();
}

}  // namespace

void NoteSizeAsked(QWidget* window) {
    if (!window) return;
    QVariantList asked = SizesAsked(window);
    if (!asked.isEmpty() && asked.last().toSize() == window->size()) return;
    asked.append(window->size());
    if (asked.size() > kKept) asked.removeFirst();
    window->setProperty(kSizesAsked, asked);
}

void NoteSizeReported(QWidget* window) {
    if (!window) return;
    QVariantList asked = SizesAsked(window);
    const qsizetype answered = asked.indexOf(QVariant(window->size()));
    // The answer to an earlier request: the later ones are still to come. Any other size (the
    // latest asked, or one the window manager or the pilot chose) leaves none awaited.
    if (answered >= 0 && answered < asked.size() - 1)
        asked.erase(asked.begin(), asked.begin() + answered + 1);
    else
        asked.clear();
    window->setProperty(kSizesAsked, asked.isEmpty() ? QVariant() : QVariant(asked));
}

bool AwaitsLaterSizeAnswer(const QWidget* window) {
    if (!window) return false;
    const QVariantList asked = SizesAsked(window);
    return !asked.isEmpty() && asked.last().toSize() != window->size();
}

void ForgetSizesAsked(QWidget* window) {
    if (window) window->setProperty(kSizesAsked, QVariant());
}

}  // namespace vp
