// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on the demo world with its main window shown, as the windows that place
// themselves by it (the aeronautical information list) need it.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "tests/app/demo_program_test.h"

namespace vp::testing {

class ShownDemoProgram : public DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
};

}  // namespace vp::testing
