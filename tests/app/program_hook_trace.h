// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the calls of every hook of a test's running program (the start's, those of the windows
// that live as long as the program, and those of each window the program makes as it opens), so
// that a test named in tests/app/hook_roads.cpp fails when its road no longer reaches a hook it
// is named for. The counting runs each hook itself: nothing stands in for one, unless
// VP_MUTE_HOOK names it (see tools/testsupport/hook_tracer.h and scripts/mute_each_road.sh).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/hook_roads.h"
#include "tests/app/program_hook_lists.h"
#include "tools/testsupport/hook_tracer.h"

namespace vp::testing {

// Wraps the hooks of each window the program makes, the first time it shows.
class WindowHookTrace : public QObject {
  public:
    explicit WindowHookTrace(HookTracer& tracer) : tracer_(tracer) {
        QApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(object);
        for (const QPointer<QWidget>& seen : traced_)
            if (seen == window) return false;
        ForEachWindowHookList(*window, [&](const std::string& where, auto walk) {
            auto visitor = tracer_.Visitor(where);
            walk(visitor);
            traced_.emplace_back(window);
        });
        return false;
    }

  private:
    HookTracer& tracer_;
    std::vector<QPointer<QWidget>> traced_;
};

class ProgramHookTrace {
  public:
    // The main window's load with the start's hooks counted; then every hook of the program.
    // The program's lists are wrapped before the load, for the hooks the start runs, and after
    // it, for those the load sets.
    bool Load(Main& main, ProgramWiring& wiring) {
        TraceProgramLists(main, wiring);
        StartSequenceHooks hooks = main.StartHooks();
        auto visitor = tracer_.Visitor("StartSequenceHooks");
        ForEachHook(hooks, visitor);
        tracing_ = true;
        windows_ = std::make_unique<WindowHookTrace>(tracer_);
        if (!main.FormLoad(hooks)) return false;
        TraceProgramLists(main, wiring);
        return true;
    }
    const HookTracer& Tracer() const { return tracer_; }

    // At the test's end, before the program goes: the hooks of the roads this test is named for
    // were reached.
    void Check() {
        windows_.reset();
        if (!tracing_) return;
        tracing_ = false;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = std::string(info->test_suite_name()) + "." + info->name();
        // With a hook muted, the hooks only it calls are not reached: only the muted one counts.
        const std::string& muted = tracer_.MutedHook();
        for (const HookRoad& road : HookRoads())
            if (test == road.test && (muted.empty() || muted == road.hook))
                EXPECT_GT(tracer_.CallsOf(road.hook), 0)
                    << "the road of this test no longer reaches " << road.hook;
        ReportMute();
        // The hooks listed and their calls, for finding a road for a new hook: a file per test
        // in the folder VP_HOOK_ROADS_DIR.
        if (const char* folder = std::getenv("VP_HOOK_ROADS_DIR")) {
            std::ofstream out(std::filesystem::path(folder) / (test + ".txt"));
            for (const auto& [hook, calls] : tracer_.Calls())
                out << hook << '\t' << test << '\t' << calls << '\n';
        }
    }

  private:
    // For scripts/mute_each_road.sh: whether the hook VP_MUTE_HOOK names was muted, and how
    // often this test called it.
    void ReportMute() const {
        const std::string& hook = tracer_.MutedHook();
        if (hook.empty()) return;
        if (tracer_.MuteRefused())
            std::cout << "[ mute ] " << hook << ": cannot be muted, its type has no default\n";
        else
            std::cout << "[ mute ] " << hook << ": muted, " << std::max(tracer_.CallsOf(hook), 0)
                      << " calls\n";
    }

    void TraceProgramLists(Main& main, ProgramWiring& wiring) {
        ForEachProgramHookList(main, wiring, [&](const std::string& where, auto walk) {
            auto visitor = tracer_.Visitor(where);
            walk(visitor);
        });
    }

    HookTracer tracer_;
    std::unique_ptr<WindowHookTrace> windows_;
    bool tracing_ = false;
};

}  // namespace vp::testing
