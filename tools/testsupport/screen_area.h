// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the tests' screen that windows may take (the screen less its panels).
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace vp::testing {

inline QRect AvailableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace vp::testing
