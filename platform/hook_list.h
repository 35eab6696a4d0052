// SPDX-License-Identifier: GPL-3.0-or-later
// Hook structs list their members by name beside their definition (an overload of ForEachHook
// per struct), so that the program's wiring can be checked for a hook left empty. Each list is
// followed by VP_HOOKS_LISTED, which fails to compile when the struct gained a member the list
// does not hold: every hook is a std::function, and they all have one size. A list takes the
// struct as it is given, so a const one is read and a mutable one can have its hooks replaced
// (the tests wrap them to see which ones a pilot's road reaches).
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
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

}  // namespace vp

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

#define VP_HOOKS_LISTED(Hooks, count)              \
    static_assert(::vp::HookCountIs<Hooks>(count), \
                  #Hooks " has a hook its ForEachHook list does not name")

#define VP_SEAMS_LISTED(Seams, hooks, pointers, lists)              \
    static_assert(::vp::SeamCountIs<Seams>(hooks, pointers, lists), \
                  #Seams " has a seam its ForEachHook list does not name")
