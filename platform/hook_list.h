// SPDX-License-Identifier: GPL-3.0-or-later
// Hook structs list their members by name beside their definition (an overload of ForEachHook
// per struct), so that the program's wiring can be checked for a hook left empty. Each list is
// followed by VP_HOOKS_LISTED, which fails to compile when the struct gained a member the list
// does not hold: every hook is a std::function, and they all have one size.
#pragma once

#include <cstddef>
#include <functional>

namespace vp {

template <typename Hooks>
constexpr bool HookCountIs(std::size_t count) {
    return sizeof(Hooks) == count * sizeof(std::function<void()>);
}

}  // namespace vp

#define VP_HOOKS_LISTED(Hooks, count)              \
    static_assert(::vp::HookCountIs<Hooks>(count), \
                  #Hooks " has a hook its ForEachHook list does not name")
