// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator link inside a real main window, for suites that drive it from the menus and
// the map: a test installation, the link window over a given data server (by default the
// socket of a temporary folder, named by VANTORPLANNER_SIMLINK), scripted message boxes, and
// mouse events on the pane at map positions. Start() builds the window; tests that need no
// window leave it out.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "simlink/ui/simulator_link_window.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/scoped_environment.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

class LinkWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    // The main window with its link over factory; without one, over the socket.
    void Start(SimDataServerFactory factory = {}) {
        EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
        socket = (folder.path() / "sim.sock").string();
        environment.Set("VANTORPLANNER_SIMLINK", socket);
        main = std::make_unique<Main>(home.str());
        link = &InstallSimulatorLink(*main, std::move(factory));
        ASSERT_TRUE(main->FormLoad());
    }

    // A press or release of button, or a move with it held, on the pane at a map position.
    void MouseAt(QEvent::Type type, float lon, float lat, Qt::MouseButton button) {
        const Canvas& c = main->Map()->Canvas();
        const QPointF at((lon - c.ScaleLeft()) * c.DrawingPixelsX() / c.ScaleWidth(),
                         (lat - c.ScaleTop()) * c.DrawingPixelsY() / c.ScaleHeight());
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent e(type, at, main->Map()->mapToGlobal(at), changed, held, Qt::NoModifier);
        QCoreApplication::sendEvent(main->Map(), &e);
    }
    void Click(float lon, float lat, Qt::MouseButton button) {
        MouseAt(QEvent::MouseButtonPress, lon, lat, button);
        MouseAt(QEvent::MouseButtonRelease, lon, lat, button);
    }
    bool Checked(const char* item) { return main->Menus().Action(item)->isChecked(); }
    bool TimerOn() { return main->TrackingTimer()->isActive(); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.text);
        return texts;
    }
    // Lets the window's timers run until done() holds.
    static bool RunUntil(const std::function<bool()>& done) {
        return testing::RunEventsUntil(done);
    }

    TempFolder home, sim, folder;
    ScopedEnvironment environment;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    CurrentFolderGuard folderGuard;
    std::string socket;
    std::unique_ptr<Main> main;
    SimulatorLinkWindow* link = nullptr;
};

}  // namespace vp::testing
