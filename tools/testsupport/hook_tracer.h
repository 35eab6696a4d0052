// SPDX-License-Identifier: GPL-3.0-or-later
// Wraps the hooks of a list (see platform/hook_list.h) so that each call is counted by the
// hook's name before it runs the hook itself: a test sees which hooks its road reached without
// putting a stand-in in their place. Empty hooks and the pointers some lists name stay as they
// are; the listeners of a list are counted together.
//
// For finding roads that pass without their hook, one hook can be muted: the environment
// variable VP_MUTE_HOOK="where: name" makes that hook counted but not run (it returns its type's
// default value). A hook whose type has no default value cannot be muted: it keeps running and
// MuteRefused() says so.
#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vp::testing {

class HookTracer {
  public:
    using Counts = std::map<std::string, int>;

    // Whether a hook returning R can be muted: it needs a value to return in its place.
    template <typename R>
    static constexpr bool kMutable = std::is_void_v<R> || (std::is_default_constructible_v<R> &&
                                                           !std::is_reference_v<R>);

    // A hook with its count in front.
    template <typename R, typename... Args>
    struct Counted {
        std::function<R(Args...)> inner;
        std::shared_ptr<Counts> counts;
        std::string key;
        bool muted = false;
        R operator()(Args... args) const {
            ++(*counts)[key];
            if constexpr (kMutable<R>)
                if (muted) return R();
            return inner(std::forward<Args>(args)...);
        }
    };

    // What the tracer was asked to mute, and whether it could.
    struct Mute {
        std::string hook;  // empty: nothing muted
        bool refused = false;
    };

    HookTracer() : counts_(std::make_shared<Counts>()), mute_(std::make_shared<Mute>()) {
        if (const char* hook = std::getenv("VP_MUTE_HOOK")) mute_->hook = hook;
    }

    // The visitor of one list; names are counted as "where: name".
    class ListVisitor {
      public:
        ListVisitor(std::shared_ptr<Counts> counts, std::shared_ptr<Mute> mute, std::string where)
            : counts_(std::move(counts)), mute_(std::move(mute)), where_(std::move(where)) {}

        template <typename R, typename... Args>
        void operator()(const char* name, std::function<R(Args...)>& hook) {
            const std::string key = where_ + ": " + name;
            (*counts_)[key];  // listed, even when never called
            // A hook wrapped already (its list walked again) is counted once per call.
            if (!hook || hook.template target<Counted<R, Args...>>()) return;
            const bool mute = key == mute_->hook;
            if (mute && !kMutable<R>) mute_->refused = true;
            hook = Counted<R, Args...>{std::move(hook), counts_, key, mute && kMutable<R>};
        }
        // A list of listeners: each counted under the list's name.
        template <typename R, typename... Args>
        void operator()(const char* name, std::vector<std::function<R(Args...)>>& listeners) {
            (*counts_)[where_ + ": " + name];
            for (auto& listener : listeners) (*this)(name, listener);
        }
        template <typename Other>
        void operator()(const char*, Other&) {}

      private:
        std::shared_ptr<Counts> counts_;
        std::shared_ptr<Mute> mute_;
        std::string where_;
    };

    ListVisitor Visitor(std::string where) { return ListVisitor(counts_, mute_, std::move(where)); }
    // Calls of each wrapped hook so far (0 for a listed hook never called).
    const Counts& Calls() const { return *counts_; }
    int CallsOf(const std::string& key) const {
        auto it = counts_->find(key);
        return it == counts_->end() ? -1 : it->second;
    }

    // The hook muted by VP_MUTE_HOOK (empty when none), and whether its type refused the mute.
    const std::string& MutedHook() const { return mute_->hook; }
    bool MuteRefused() const { return mute_->refused; }

  private:
    std::shared_ptr<Counts> counts_;
    std::shared_ptr<Mute> mute_;
};

}  // namespace vp::testing
