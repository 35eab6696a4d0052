// States of the subsystems above the main window (the flight plan, its templates), owned by
// the main window's state for the whole run without the main window knowing their types. Each
// is made on first use.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace vp {

class AttachedStates {
  public:
    AttachedStates() = default;
    AttachedStates(const AttachedStates&) = delete;
    AttachedStates& operator=(const AttachedStates&) = delete;

    template <typename T>
    T& Get() {
        std::unique_ptr<Slot>& slot = slots_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).Value;
    }

  private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <typename T>
    struct Holder final : Slot {
        T Value{};
    };
    std::map<std::type_index, std::unique_ptr<Slot>> slots_;
};

}  // namespace vp
