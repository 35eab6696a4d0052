// SPDX-License-Identifier: GPL-3.0-or-later
// A window's close request run as its own command: granted when the command hides the window,
// refused when it leaves it open; a window without a close box asks for no close button and
// refuses the request, or clicks its Cancel while that is shown and enabled.
#include "platform/ui/close_request.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

TEST(CloseRequest, TheCommandDecidesWhetherTheWindowCloses) {
    testing::EnsureQtApplication();
    QWidget window;
    bool leave = false;
    int runs = 0;
    SetCloseCommand(window, [&] {
        ++runs;
        if (leave) window.hide();
    });
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    leave = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(runs, 2);
    // A hidden window has nothing to leave: its close runs no command.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(runs, 2);
}

TEST(CloseRequest, AWindowWithoutCloseBoxRefusesOrRunsItsCancel) {
    testing::EnsureQtApplication();
    QDialog plain;
    EXPECT_TRUE(AsksForCloseButton(plain));
    RemoveCloseBox(plain);
    EXPECT_FALSE(AsksForCloseButton(plain));
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    plain.show();
    EXPECT_FALSE(plain.close());
    EXPECT_TRUE(plain.isVisible());
    plain.hide();

    QDialog dialog;
    auto* cancel = new QPushButton("Cancel", &dialog);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        ++cancels;
        dialog.reject();
    });
    RemoveCloseBox(dialog, *cancel);
    EXPECT_FALSE(AsksForCloseButton(dialog));
    dialog.show();
    // While Cancel is disabled (a step that cannot be cancelled) the request changes nothing.
    cancel->setEnabled(false);
    EXPECT_FALSE(dialog.close());
    EXPECT_EQ(cancels, 0);
    cancel->setEnabled(true);
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vp
