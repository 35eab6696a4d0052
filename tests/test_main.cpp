// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test binary: GoogleTest's, with a watch that each test leaves the process as
// it found it. A test that changes the working folder, the environment, a global service or the
// application's windows and settings and does not put them back makes the tests after it pass or
// fail by the order they run in. The test command runs every test once, in a few processes of
// its binary, so the watch is what tells a test that passes only after another from one that
// passes alone. It looks at every boundary where such a change can be made: each test (its
// fixture's SetUp and TearDown included), each suite (its SetUpTestSuite and TearDownTestSuite)
// and the global environments. It names what left the change, puts the process back for what
// runs after it, and fails the run.
// The application every window test needs is made before the first test: a test finds the
// process alike whether it runs first, after others or alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"

extern char** environ;

namespace {

std::map<std::string, std::string> Environment() {
    std::map<std::string, std::string> vars;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        vars[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    return vars;
}

std::string WorkingFolder() {
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? "(gone: " + ec.message() + ")" : path.string();
}

// The application's settings and windows, as a test may change them.
struct ApplicationState {
    std::string font;
    QPalette palette;
    std::string style;
    std::vector<int> overrideCursors;        // the shapes, innermost last
    std::vector<QPointer<QWidget>> windows;  // shown top-level windows (tool tips aside)
    QPointer<QWidget> mouseGrabber, keyboardGrabber;

    static ApplicationState Now() {
        ApplicationState state;
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return state;
        state.font = QApplication::font().toString().toStdString();
        state.palette = QApplication::palette();
        state.style = QApplication::style()->name().toStdString();
        // The override cursors are a stack: its shapes, read by taking them off and putting
        // them back.
        std::vector<QCursor> stack;
        while (const QCursor* c = QApplication::overrideCursor()) {
            stack.push_back(*c);
            QApplication::restoreOverrideCursor();
        }
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            QApplication::setOverrideCursor(*it);
            state.overrideCursors.push_back(it->shape());
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::ToolTip) state.windows.emplace_back(w);
        state.mouseGrabber = QWidget::mouseGrabber();
        state.keyboardGrabber = QWidget::keyboardGrabber();
        return state;
    }
};

std::string WindowName(const QWidget* w) {
    std::string name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    if (!w->windowTitle().isEmpty()) name += " \"" + w->windowTitle().toStdString() + "\"";
    return name;
}

// What one test may change only for itself, read before and after it.
struct ProcessState {
    std::string workingFolder;
    std::map<std::string, std::string> environment;
    vp::MessageService* messageService = nullptr;
    vp::FileChooser* fileChooser = nullptr;
    vp::OffThreadMessageHandler offThreadMessages = nullptr;
    bool endRequested = false;
    ApplicationState application;

    static ProcessState Now() {
        // The handler is read by putting it back.
        const auto offThread = vp::SetOffThreadMessageHandler(nullptr);
        vp::SetOffThreadMessageHandler(offThread);
        return {WorkingFolder(),        Environment(), &vp::Messages(),
                &vp::FileChoosers(),    offThread,     vp::ProgramEndRequested(),
                ApplicationState::Now()};
    }
};

std::vector<std::string> Differences(const ProcessState& before, const ProcessState& after) {
    std::vector<std::string> found;
    if (before.workingFolder != after.workingFolder)
        found.push_back("the working folder is " + after.workingFolder + ", was " +
                        before.workingFolder);
    for (const auto& [name, value] : after.environment) {
        const auto was = before.environment.find(name);
        if (was == before.environment.end())
            found.push_back("the environment gained " + name);
        else if (was->second != value)
            found.push_back("the environment's " + name + " changed");
    }
    for (const auto& [name, value] : before.environment)
        if (!after.environment.contains(name)) found.push_back("the environment lost " + name);
    if (before.messageService != after.messageService)
        found.push_back("another message service is installed");
    if (before.fileChooser != after.fileChooser)
        found.push_back("another file chooser is installed");
    if (before.offThreadMessages != after.offThreadMessages)
        found.push_back("another handler of messages off the message thread is installed");
    if (!before.endRequested && after.endRequested)
        found.push_back("the program's end is requested");
    const ApplicationState& was = before.application;
    const ApplicationState& is = after.application;
    if (was.font != is.font) found.push_back("the application's font is " + is.font);
    if (!(was.palette == is.palette)) found.push_back("the application's palette changed");
    if (was.style != is.style) found.push_back("the application's style is " + is.style);
    if (was.overrideCursors != is.overrideCursors)
        found.push_back("the application's override cursors are " +
                        std::to_string(is.overrideCursors.size()) + ", were " +
                        std::to_string(was.overrideCursors.size()));
    for (const QPointer<QWidget>& w : is.windows)
        if (w && std::find(was.windows.begin(), was.windows.end(), w) == was.windows.end())
            found.push_back("a window is left shown: " + WindowName(w));
    if (is.mouseGrabber && is.mouseGrabber != was.mouseGrabber)
        found.push_back("the mouse is grabbed by " + WindowName(is.mouseGrabber));
    if (is.keyboardGrabber && is.keyboardGrabber != was.keyboardGrabber)
        found.push_back("the keyboard is grabbed by " + WindowName(is.keyboardGrabber));
    return found;
}

void Restore(const ProcessState& state) {
    std::error_code ec;
    std::filesystem::current_path(state.workingFolder, ec);
    const auto now = Environment();
    for (const auto& [name, value] : now)
        if (!state.environment.contains(name)) ::unsetenv(name.c_str());
    for (const auto& [name, value] : state.environment) ::setenv(name.c_str(), value.c_str(), 1);
    vp::SetMessageService(state.messageService);
    vp::SetFileChooser(state.fileChooser);
    vp::SetOffThreadMessageHandler(state.offThreadMessages);
    if (!state.endRequested) vp::ClearProgramEndRequest();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const ApplicationState& was = state.application;
    const ApplicationState is = ApplicationState::Now();
    if (was.font != is.font) {
        QFont font;
        font.fromString(QString::fromStdString(was.font));
        QApplication::setFont(font);
    }
    if (!(was.palette == is.palette)) QApplication::setPalette(was.palette);
    if (was.style != is.style) QApplication::setStyle(QString::fromStdString(was.style));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    for (int shape : was.overrideCursors)
        QApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(shape)));
    for (const QPointer<QWidget>& w : is.windows)
        if (w && std::find(was.windows.begin(), was.windows.end(), w) == was.windows.end())
            w->hide();
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber != was.mouseGrabber)
        grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber(); grabber && grabber != was.keyboardGrabber)
        grabber->releaseKeyboard();
}

// A crash names the test it happened in: the whole-binary runs print only failures, and a
// process killed by a signal prints none. The name is copied when a test starts, so the handler
// only writes bytes it already holds.
char g_running[512] = "(before the first test)";

void NoteRunning(const std::string& what) {
    std::strncpy(g_running, what.c_str(), sizeof g_running - 1);
    g_running[sizeof g_running - 1] = '\0';
}

void NameTheCrashedTest(int signal) {
    const char* head = "\n*** fatal signal ";
    const char* at = " while running ";
    char number[4] = {static_cast<char>('0' + signal / 10 % 10),
                      static_cast<char>('0' + signal % 10), '\0', '\0'};
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, head, std::strlen(head));
    n = ::write(STDERR_FILENO, number, std::strlen(number));
    n = ::write(STDERR_FILENO, at, std::strlen(at));
    n = ::write(STDERR_FILENO, g_running, std::strlen(g_running));
    n = ::write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void NameCrashes() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, NameTheCrashedTest);
}

class ProcessStateWatch : public ::testing::EmptyTestEventListener {
  public:
    // Before the first test (never when the tests are only listed): the application, drawing
    // offscreen when the process names no display.
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        vp::testing::EnsureQtApplication();
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest&) override {
        program_ = ProcessState::Now();
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest&) override {
        Compare(program_, "A global environment's SetUp or TearDown");
    }
    void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_ = ProcessState::Now(); }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        Compare(suite_,
                "Suite " + std::string(suite.name()) + "'s SetUpTestSuite or TearDownTestSuite");
    }
    void OnTestStart(const ::testing::TestInfo& test) override {
        NoteRunning(std::string(test.test_suite_name()) + "." + test.name());
        test_ = ProcessState::Now();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        Compare(test_, std::string(test.test_suite_name()) + "." + test.name());
    }
    bool Clean() const { return offences_.empty(); }
    void Report() const {
        std::fprintf(stderr, "\n%zu change(s) left behind by tests:\n", offences_.size());
        for (const auto& o : offences_) std::fprintf(stderr, "  %s\n", o.c_str());
    }

  private:
    // The state now against the one before, what differs named and put back.
    void Compare(const ProcessState& before, const std::string& who) {
        const auto found = Differences(before, ProcessState::Now());
        if (found.empty()) return;
        for (const auto& what : found) {
            std::fprintf(stderr, "%s leaves the process changed: %s\n", who.c_str(), what.c_str());
            offences_.push_back(who + ": " + what);
        }
        Restore(before);
    }

    ProcessState program_, suite_, test_;
    std::vector<std::string> offences_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    auto* watch = new ProcessStateWatch;
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);
    NameCrashes();
    vp::testing::ModalWindowScript::FailuresSoFar = [] {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!test) return 0;
        const ::testing::TestResult* result = test->result();
        int failed = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).failed()) ++failed;
        return failed;
    };
    const int result = RUN_ALL_TESTS();
    NoteRunning("(after the last test: the program's end)");
    if (!watch->Clean()) {
        watch->Report();
        return 1;
    }
    return result;
}
