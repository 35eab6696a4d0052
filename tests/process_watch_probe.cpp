// SPDX-License-Identifier: GPL-3.0-or-later
// Suites that leave the process changed at each boundary the test main watches, for the checks
// that the watch names them (tests/CMakeLists.txt runs each one alone and reads the report).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/program_end.h"

namespace {

TEST(ProbeCleanSuite, LeavesNothing) {
    ::setenv("VP_PROBE_VARIABLE", "for the test only", 1);
    ::unsetenv("VP_PROBE_VARIABLE");
}

// The application is there before the first test; what a test shows, sets or asks for itself and
// takes back leaves nothing.
TEST(ProbeCleanSuite, TakesBackItsWindowCursorFontAndEnd) {
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    auto window = std::make_unique<QWidget>();
    window->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 5);
    QApplication::setFont(larger);
    QApplication::setFont(font);
    vp::RequestProgramEnd();
    vp::ClearProgramEndRequest();
}

// Each leaves one thing of the application or the program changed.
TEST(ProbeApplicationLeft, AWindowShown) {
    auto* window = new QWidget;  // never deleted: the watch names it and hides it
    window->setObjectName("probeWindow");
    window->show();
}
TEST(ProbeApplicationLeft, ABusyPointer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
TEST(ProbeApplicationLeft, ALargerFont) {
    QFont larger = QApplication::font();
    larger.setPointSize(larger.pointSize() + 5);
    QApplication::setFont(larger);
}
TEST(ProbeApplicationLeft, AnEndRequest) {
    vp::RequestProgramEnd();
}

TEST(ProbeTestLeaves, AVariable) {
    ::setenv("VP_PROBE_VARIABLE", "left by the test", 1);
}

class ProbeSuiteSetUpLeaves : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ::setenv("VP_PROBE_VARIABLE", "left by the suite set-up", 1); }
};
TEST_F(ProbeSuiteSetUpLeaves, NothingItself) {}

class ProbeSuiteTearDownLeaves : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { ::setenv("VP_PROBE_VARIABLE", "left by the tear-down", 1); }
};
TEST_F(ProbeSuiteTearDownLeaves, NothingItself) {}

// Registered only when asked for, so that the other probes run without it.
class LeavingEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ::setenv("VP_PROBE_VARIABLE", "left by the environment", 1); }
};
bool Asked() {
    const char* asked = std::getenv("VP_PROBE_ENVIRONMENT");
    return asked && *asked == '1';
}
const bool kEnvironment = Asked() && ::testing::AddGlobalTestEnvironment(new LeavingEnvironment);

TEST(ProbeEnvironmentLeaves, NothingItself) {}

}  // namespace
