// SPDX-License-Identifier: GPL-3.0-or-later
// A started main window for the option dialog tests: a test installation, scripted messages,
// a count of the full drawings, and a way to act in a modal dialog while it is open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/painter_canvas.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

class OptionsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    std::filesystem::path Settings() const { return home.path() / "Vantroplanner.ini"; }

    // Starts a main window and counts its full drawings from then on.
    std::unique_ptr<Main> Start() {
        auto main = std::make_unique<Main>(home.str());
        EXPECT_TRUE(main->FormLoad());
        auto& start = main->Renderer().Hooks().StartProgress;
        auto inner = start;
        start = [this, inner](int p, const std::string& c) {
            if (c == kDrawingCaption) ++drawings;
            if (inner) inner(p, c);
        };
        drawings = 0;
        return main;
    }

    // Runs act on the modal dialog of type D once it is open; a dialog act leaves open is
    // rejected so the test goes on.
    template <typename D>
    static void WhenOpen(std::function<void(D&)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the dialog is not open";
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            act(*dialog);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
        });
    }

    static QColor PixelAt(Main& main, QPoint p) {
        return main.Map()->Canvas().PersistentImage().pixelColor(p);
    }
    // The first pixel of the given colour on a coarse raster of the map; (-1, -1) when none.
    static QPoint FindPixel(Main& main, QColor colour) {
        const QImage img = main.Map()->Canvas().PersistentImage();
        for (int y = 4; y < img.height() - 4; y += 3)
            for (int x = 4; x < img.width() - 4; x += 3)
                if (img.pixelColor(x, y) == colour) return {x, y};
        return {-1, -1};
    }

    TempFolder home;
    TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    CurrentFolderGuard folderGuard;
    int drawings = 0;
};

}  // namespace vp::testing
