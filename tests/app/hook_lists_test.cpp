// SPDX-License-Identifier: GPL-3.0-or-later
// Every hook and seam struct's ForEachHook list names each member of its struct once. The size
// check beside each list sees only a count; here the visited members must cover the struct.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/hook_list.h"
#include "tools/testsupport/source_tree.h"

namespace vp {
namespace {

// The structs the program's sources list with VP_HOOKS_LISTED or VP_SEAMS_LISTED.
std::set<std::string> ListedInTheSources() {
    static const char* const kFolders[] = {"platform", "core",        "scenery",  "mainwindow",
                                           "charts",   "chartdesign", "weather",  "flightplan",
                                           "output",   "simlink",     "packages", "app"};
    // At the start of a line: the macros' own definitions name their parameter.
    const std::regex listed(
        R"((?:^|\n)[ \t]*VP_(HOOKS|SEAMS)_LISTED\(\s*([A-Za-z_][A-Za-z0-9_:]*)\s*,)");
    std::set<std::string> names;
    for (const char* folder : kFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRepo / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            for (std::sregex_iterator m(body.begin(), body.end(), listed), end; m != end; ++m)
                names.insert((*m)[2]);
        }
    }
    return names;
}

TEST(HookLists, EveryListNamesEachMemberOfItsStructOnce) {
    const std::set<std::string> named = ListedInTheSources();
    ASSERT_GT(named.size(), 40u);
    const HookListChecks& checks = ListedHookStructs();
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const auto check = checks.find(name);
        ASSERT_NE(check, checks.end()) << "no file of the program registers the list";
        EXPECT_EQ(check->second(), "");
    }
}

// Small structs with lists that go wrong in each way the count check cannot see.
struct ThreeHooks {
    std::function<void()> First, Second, Third;
};
struct TwoHooksAndAPointer {
    std::function<void()> First;
    int* Pointer = nullptr;
    std::function<void()> Second;
};

enum class ListKind { Whole, NameTwice, MemberTwice, MiddleLeftOut, LastLeftOut };
ListKind g_list = ListKind::Whole;

template <HooksOf<ThreeHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("First", h.First);
    switch (g_list) {
        case ListKind::Whole:
            visit("Second", h.Second);
            visit("Third", h.Third);
            break;
        case ListKind::NameTwice:
            visit("Second", h.Second);
            visit("Second", h.Third);
            break;
        case ListKind::MemberTwice:
            visit("Second", h.Second);
            visit("Third", h.Second);
            break;
        case ListKind::MiddleLeftOut:
            visit("Third", h.Third);
            break;
        case ListKind::LastLeftOut:
            visit("Second", h.Second);
            break;
    }
}

template <HooksOf<TwoHooksAndAPointer> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("First", h.First);
    visit("Pointer", h.Pointer);
    visit("Second", h.Second);
}

TEST(HookLists, AListThatNamesAMemberTwiceOrLeavesOneOutIsFound) {
    const struct {
        ListKind list;
        std::string problem;
    } cases[] = {
        {ListKind::Whole, ""},
        {ListKind::NameTwice, "names Second twice"},
        {ListKind::MemberTwice, "visits the member at Third twice"},
        {ListKind::MiddleLeftOut, "leaves out the member before Third"},
        {ListKind::LastLeftOut, "leaves out its last member"},
    };
    for (const auto& c : cases) {
        g_list = c.list;
        EXPECT_EQ(HookListProblem<ThreeHooks>(), c.problem) << c.problem;
    }
    g_list = ListKind::Whole;
    EXPECT_EQ(HookListProblem<TwoHooksAndAPointer>(), "");
}

}  // namespace
}  // namespace vp
