// SPDX-License-Identifier: GPL-3.0-or-later
// Hook structs list their members by name beside their definition (an overload of ForEachHook
// per struct), so that the program's wiring can be checked for a hook left empty. Each list is
// followed by VP_HOOKS_LISTED, which fails to compile when the struct gained a member the list
// does not hold: every hook is a std::function, and they all have one size. A list takes the
// struct as it is given, so a const one is read and a mutable one can have its hooks replaced
// (the tests wrap them to see which ones a pilot's road reaches).
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vp {

// The struct a ForEachHook overload lists, const or not.
template <typename Hooks, typename Struct>
concept HooksOf = std::same_as<std::remove_const_t<Hooks>, Struct>;

template <typename Hooks>
constexpr bool HookCountIs(std::size_t count) {
    return sizeof(Hooks) == count * sizeof(std::function<void()>);
}

// A window's seams (hooks, the objects it borrows and the lists of listeners it tells) are kept
// in one struct with its ForEachHook list, checked like a hook struct by VP_SEAMS_LISTED. That
// no seam is kept beside the struct, on the window or its bases, is checked by
// scripts/check_window_seams.sh (a test of the suite).
template <typename Seams>
constexpr bool SeamCountIs(std::size_t hooks, std::size_t pointers, std::size_t lists) {
    return sizeof(Seams) == hooks * sizeof(std::function<void()>) + pointers * sizeof(void*) +
                                lists * sizeof(std::vector<std::function<void()>>);
}

// What is wrong with a struct's ForEachHook list, or "" when it names every member of the
// struct once: the members it visits, laid side by side, must cover the struct exactly. The
// size checks below see only a count, so a list naming one member twice and leaving another out
// would pass them.
template <typename Hooks>
std::string HookListProblem() {
    const auto hooks = std::make_unique<Hooks>();
    const auto* base = reinterpret_cast<const char*>(hooks.get());
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> members;
    ForEachHook(*hooks, [&](const char* name, const auto& member) {
        members.emplace_back(reinterpret_cast<const char*>(&member) - base, sizeof(member), name);
    });
    std::sort(members.begin(), members.end());
    std::set<std::string> names;
    std::size_t end = 0;
    for (const auto& [offset, size, name] : members) {
        if (!names.insert(name).second) return "names " + name + " twice";
        if (offset < end) return "visits the member at " + name + " twice";
        if (offset > end) return "leaves out the member before " + name;
        end = offset + size;
    }
    if (end != sizeof(Hooks)) return "leaves out its last member";
    return "";
}

// Every listed struct's check by name, filled as the program's files are initialised.
using HookListChecks = std::map<std::string, std::string (*)()>;
HookListChecks& ListedHookStructs();
inline bool RegisterHookList(const char* name, std::string (*check)()) {
    ListedHookStructs().emplace(name, check);
    return true;
}

}  // namespace vp

#define VP_HOOK_LIST_CONCAT_(a, b) a##b
#define VP_HOOK_LIST_CONCAT(a, b) VP_HOOK_LIST_CONCAT_(a, b)
// Registers the struct's list check (once a file including the list is initialised).
#define VP_HOOK_LIST_REGISTERED(Hooks)                                                  \
    namespace {                                                                         \
    [[maybe_unused]] const bool VP_HOOK_LIST_CONCAT(kHookListRegistered, __COUNTER__) = \
        ::vp::RegisterHookList(#Hooks, &::vp::HookListProblem<Hooks>);                  \
    }

// A window's seams (the setters the program fills) by name, const and mutable, over the
// window's own static VisitSeams(self, visit), which walks the window's seam struct.
#define VP_FOR_EACH_SEAM                    \
    template <typename Visit>               \
    void ForEachSeam(Visit&& visit) const { \
        VisitSeams(*this, visit);           \
    }                                       \
    template <typename Visit>               \
    void ForEachSeam(Visit&& visit) {       \
        VisitSeams(*this, visit);           \
    }

#define VP_HOOKS_LISTED(Hooks, count)                                       \
    static_assert(::vp::HookCountIs<Hooks>(count),                          \
                  #Hooks " has a hook its ForEachHook list does not name"); \
    VP_HOOK_LIST_REGISTERED(Hooks)

#define VP_SEAMS_LISTED(Seams, hooks, pointers, lists)                      \
    static_assert(::vp::SeamCountIs<Seams>(hooks, pointers, lists),         \
                  #Seams " has a seam its ForEachHook list does not name"); \
    VP_HOOK_LIST_REGISTERED(Seams)
