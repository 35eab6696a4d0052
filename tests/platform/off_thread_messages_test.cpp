// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes come from the program's first thread only: a box asked for on another thread is never
// built (neither by the scripted service nor by the Qt one), its refusal is told and the caller
// gets the answer of a box closed unanswered; a thread that holds its messages keeps them, in
// order, for the message thread to show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/held_messages.h"
#include "platform/message_service.h"
#include "platform/ui/qt_message_service.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

// The refusals told while it lives (from any thread).
class RefusalsTold {
  public:
    RefusalsTold() : previous_(SetOffThreadMessageHandler(Record)) { Texts().clear(); }
    ~RefusalsTold() { SetOffThreadMessageHandler(previous_); }
    static std::vector<std::string> Taken() {
        std::lock_guard lock(Mutex());
        return Texts();
    }

  private:
    static void Record(const std::string& text) {
        std::lock_guard lock(Mutex());
        Texts().push_back(text);
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    OffThreadMessageHandler previous_;
};

// f run on a thread of its own, to its end.
template <typename F>
void OnAnotherThread(F f) {
    std::thread t(f);
    t.join();
}

TEST(OffThreadMessages, AreRefusedWithTheAnswerOfABoxClosedUnanswered) {
    struct Row {
        MsgButtons buttons;
        MsgAnswer closed;
    };
    const Row rows[] = {{MsgButtons::Ok, MsgAnswer::Ok},
                        {MsgButtons::OkCancel, MsgAnswer::Cancel},
                        {MsgButtons::YesNo, MsgAnswer::No},
                        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
                        {MsgButtons::AbortRetryIgnore, MsgAnswer::Ignore},
                        {MsgButtons::RetryCancel, MsgAnswer::Cancel}};
    ScopedScriptedMessages messages;
    RefusalsTold refusals;
    for (const Row& row : rows) {
        MsgAnswer viaShowMessage = MsgAnswer::Ok, viaService = MsgAnswer::Ok;
        OnAnotherThread([&] {
            viaShowMessage = ShowMessage("from a worker", row.buttons, MsgIcon::Warning);
            viaService = Messages().Show("straight to the service", row.buttons, MsgIcon::Warning,
                                         kProgramTitle);
        });
        EXPECT_EQ(viaShowMessage, row.closed);
        EXPECT_EQ(viaService, row.closed);
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(RefusalsTold::Taken().size(), 2 * std::size(rows));
    EXPECT_EQ(RefusalsTold::Taken().front(), "from a worker");
    // On the message thread the same box is shown.
    EXPECT_EQ(ShowMessage("here", MsgButtons::YesNo), MsgAnswer::Yes);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "here");
}

// A box built on a worker would wait there for an answer no one gives. A task queued to the
// worker's own events runs only inside such a wait: it notes the box and closes it, while this
// thread keeps its own events going for the closing; so the fault fails the test at once instead
// of hanging it until the run's time limit.
TEST(OffThreadMessages, TheQtServiceBuildsNoBoxOffTheMessageThread) {
    testing::EnsureQtApplication();
    RefusalsTold refusals;
    // Shared with the worker, which outlives the test if it never ends.
    struct Call {
        QtMessageService service;
        MsgAnswer answer = MsgAnswer::Ok;
        std::atomic<bool> boxWaited = false, done = false;
    };
    auto call = std::make_shared<Call>();
    std::thread worker([call] {
        QObject onThisThread;
        QMetaObject::invokeMethod(
            &onThisThread,
            [&call] {
                call->boxWaited = true;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(0);
            },
            Qt::QueuedConnection);
        call->answer =
            call->service.Show("Reading a file", MsgButtons::YesNo, MsgIcon::Warning, "Title");
        call->done = true;
    });
    if (!testing::RunEventsUntil([&] { return call->done.load(); })) {
        worker.detach();
        FAIL() << "the service never came back from a box asked for on a worker";
    }
    worker.join();
    EXPECT_FALSE(call->boxWaited)
        << "a box was built on the worker and waited there for its answer";
    EXPECT_EQ(call->answer, MsgAnswer::No);
    EXPECT_EQ(RefusalsTold::Taken(), std::vector<std::string>{"Reading a file"});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(w), nullptr);
}

TEST(HeldMessages, AThreadHoldingItsMessagesKeepsThemForTheMessageThreadInOrder) {
    ScopedScriptedMessages messages;
    RefusalsTold refusals;
    HeldMessages first, second;
    MsgAnswer question = MsgAnswer::Yes;
    OnAnotherThread([&] {
        HoldingMessages holding(first);
        EXPECT_EQ(ShowMessage("one", MsgButtons::Ok, MsgIcon::Warning), MsgAnswer::Ok);
        EXPECT_EQ(ShowMessage("two", MsgButtons::Ok, MsgIcon::Error), MsgAnswer::Ok);
        // A question needs its answer where it is asked: it cannot wait.
        question = ShowMessage("go on?", MsgButtons::YesNo, MsgIcon::Question);
        holding.Into(second);
        ShowMessage("three", MsgButtons::Ok, MsgIcon::Information);
    });
    EXPECT_EQ(question, MsgAnswer::No);
    EXPECT_EQ(RefusalsTold::Taken(), std::vector<std::string>{"go on?"});
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(first.Held().size(), 2u);
    ASSERT_EQ(second.Held().size(), 1u);

    first.ShowAll();
    second.ShowAll();
    EXPECT_TRUE(first.Held().empty());
    const auto& shown = messages.shown();
    ASSERT_EQ(shown.size(), 3u);
    const std::pair<const char*, MsgIcon> expected[] = {
        {"one", MsgIcon::Warning}, {"two", MsgIcon::Error}, {"three", MsgIcon::Information}};
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].text, expected[k].first);
        EXPECT_EQ(shown[k].icon, expected[k].second);
        EXPECT_EQ(shown[k].buttons, MsgButtons::Ok);
    }
    // The holding ended with its thread: this thread shows its boxes.
    EXPECT_EQ(HeldMessagesOfThisThread(), nullptr);
}

TEST(HeldMessages, HoldingOnTheMessageThreadKeepsTheBoxesThereToo) {
    ScopedScriptedMessages messages;
    HeldMessages held;
    {
        HoldingMessages holding(held);
        ShowMessage("later", MsgButtons::Ok, MsgIcon::Warning);
    }
    EXPECT_TRUE(messages.shown().empty());
    ShowMessage("now");
    held.ShowAll();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "now");
    EXPECT_EQ(messages.shown()[1].text, "later");
}

}  // namespace
}  // namespace vp
