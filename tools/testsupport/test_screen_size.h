// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' offscreen screen changed in size under the program's windows, as a display's
// settings change it (xrandr): through the offscreen platform's own configuration, so that Qt
// tells every screen and window of the change as it does on a desktop. The size the screen had
// comes back when the object goes.
#pragma once

#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSize>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

class ScopedTestScreenSize {
  public:
    // The primary screen resized to size (in device pixels, as the platform's configuration
    // gives it); Changed() tells whether the platform took it.
    explicit ScopedTestScreenSize(const QSize& size) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (!native) return;
        get_ = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
        set_ = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"));
        if (!get_ || !set_) return;
        before_ = get_(native);
        changed_ = Apply(size);
    }
    ~ScopedTestScreenSize() {
        if (!set_ || before_.isEmpty()) return;
        set_(before_, QGuiApplication::platformNativeInterface());
        const QJsonObject screen = before_["screens"].toArray().first().toObject();
        const QSize size(screen["width"].toInt(), screen["height"].toInt());
        RunEventsUntil([size] { return ScreenDeviceSize() == size; });
    }
    ScopedTestScreenSize(const ScopedTestScreenSize&) = delete;
    ScopedTestScreenSize& operator=(const ScopedTestScreenSize&) = delete;

    bool Changed() const { return changed_; }

    // Another size while the object lives.
    bool Apply(const QSize& size) {
        if (!set_ || before_.isEmpty()) return false;
        QJsonObject configuration = before_;
        QJsonArray screens = configuration["screens"].toArray();
        if (screens.isEmpty()) return false;
        QJsonObject first = screens.first().toObject();
        first["width"] = size.width();
        first["height"] = size.height();
        screens[0] = first;
        configuration["screens"] = screens;
        set_(configuration, QGuiApplication::platformNativeInterface());
        // The platform's report of the change reaches the screen as an event.
        return RunEventsUntil([size] { return ScreenDeviceSize() == size; });
    }

  private:
    using Get = QJsonObject (*)(QPlatformNativeInterface*);
    using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);

    static QSize ScreenDeviceSize() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() * screen->devicePixelRatio() : QSize();
    }

    Get get_ = nullptr;
    Set set_ = nullptr;
    QJsonObject before_;
    bool changed_ = false;
};

}  // namespace vp::testing
