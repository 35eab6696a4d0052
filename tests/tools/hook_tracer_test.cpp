// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/testsupport/hook_tracer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/testsupport/scoped_environment.h"

namespace vp::testing {
namespace {

// A list of hooks as the program's lists are walked.
struct SomeHooks {
    std::function<void()> Draw;
    std::function<int()> Count;
    // Returns a reference, so unlike Draw and Count there is no plain default value that could be
    // handed back in its place.
    std::function<int&()> Slot;
    // Hands over the hooks themselves, not copies, which lets the visitor wrap them. Only calls
    // made after the walk are counted.
    template <typename Visit>
    void Walk(Visit& visit) {
        visit("Draw", Draw);
        visit("Count", Count);
        visit("Slot", Slot);
    }
};

struct Calls {
    int draws = 0;
    int slot = 7;
};

// The functions keep a reference to calls, so it must outlive the hooks.
SomeHooks HooksOf(Calls& calls) {
    return {[&calls] { ++calls.draws; }, [] { return 42; },
            [&calls]() -> int& { return calls.slot; }};
}

TEST(HookTracer, CountsEachHookAndRunsIt) {
    ScopedEnvironment env;
    // Clears the variable so that a value inherited from the surrounding shell cannot mute a hook
    // here.
    env.Set("VP_MUTE_HOOK", std::nullopt);
    Calls calls;
    SomeHooks hooks = HooksOf(calls);
    HookTracer tracer;
    auto visitor = tracer.Visitor("Some");
    hooks.Walk(visitor);
    hooks.Draw();
    EXPECT_EQ(hooks.Count(), 42);
    EXPECT_EQ(calls.draws, 1);
    // The name to ask for is the visitor's label, a colon and a space, then the hook's name.
    EXPECT_EQ(tracer.CallsOf("Some: Draw"), 1);
    EXPECT_EQ(tracer.CallsOf("Some: Count"), 1);
    EXPECT_EQ(tracer.CallsOf("Some: Slot"), 0);
    EXPECT_TRUE(tracer.MutedHook().empty());
}

TEST(HookTracer, AMutedHookIsCountedButNotRun) {
    ScopedEnvironment env;
    for (const char* muted : {"Some: Draw", "Some: Count"}) {
        // Set before the tracer is created, and each pass takes a new tracer, so counts and muting
        // do not carry over.
        env.Set("VP_MUTE_HOOK", muted);
        Calls calls;
        SomeHooks hooks = HooksOf(calls);
        HookTracer tracer;
        auto visitor = tracer.Visitor("Some");
        hooks.Walk(visitor);
        hooks.Draw();
        const int count = hooks.Count();
        EXPECT_EQ(tracer.MutedHook(), muted);
        EXPECT_FALSE(tracer.MuteRefused());
        EXPECT_EQ(tracer.CallsOf(muted), 1);
        const bool drawMuted = std::string(muted) == "Some: Draw";
        EXPECT_EQ(calls.draws, drawMuted ? 0 : 1) << muted;
        // A muted Count yields 0, the default int, instead of 42, while the other hook runs as
        // usual.
        EXPECT_EQ(count, drawMuted ? 42 : 0) << muted;
    }
}

TEST(HookTracer, AHookWithNothingToReturnInItsPlaceKeepsRunning) {
    ScopedEnvironment env;
    env.Set("VP_MUTE_HOOK", "Some: Slot");
    Calls calls;
    SomeHooks hooks = HooksOf(calls);
    HookTracer tracer;
    auto visitor = tracer.Visitor("Some");
    hooks.Walk(visitor);
    // Comparing addresses shows that the real hook ran and returned the caller's own slot rather
    // than a copy. The refusal is reported, and the call is still counted.
    EXPECT_EQ(&hooks.Slot(), &calls.slot);
    EXPECT_TRUE(tracer.MuteRefused());
    EXPECT_EQ(tracer.CallsOf("Some: Slot"), 1);
}

}  // namespace
}  // namespace vp::testing
