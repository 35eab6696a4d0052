// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/own_size.h"

#include <QVariant>
#include <QWidget>

namespace vp {

namespace {

// The size noted, and the size the window had when it was noted.
constexpr const char* kOwnSize = "vpOwnSize";
constexpr const char* kNotedAt = "vpOwnSizeNotedAt";

}  // namespace

QSize OwnSize(const QWidget* window) {
    if (!window) return {};
    const QVariant own = window->property(kOwnSize);
    const bool fixed = window->minimumSize() == window->maximumSize();
    // Noted 800x600 while at 640x480: at 640x480 this gives 800x600; at 700x500 it gives 700x500,
    // unless the size is fixed.
    if (own.isValid() && (fixed || window->property(kNotedAt).toSize() == window->size()))
        return own.toSize();
    return window->size();
}

void NoteOwnSize(QWidget* window, const QSize& own) {
    if (!window) return;
    const bool smaller = own.isValid() && own != window->size();
    // An invalid QVariant removes a dynamic property, so OwnSize then falls back to the present
    // size.
    window->setProperty(kOwnSize, smaller ? QVariant(own) : QVariant());
    window->setProperty(kNotedAt, smaller ? QVariant(window->size()) : QVariant());
}

void ForgetOwnSize(QWidget* window) {
    // The empty braces make a QSize of -1 by -1, which is invalid, so both properties are removed.
    NoteOwnSize(window, {});
}

}  // namespace vp
