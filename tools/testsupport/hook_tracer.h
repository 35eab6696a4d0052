// SPDX-License-Identifier: GPL-3.0-or-later
// Wraps the hooks of a list (see platform/hook_list.h) so that each call is counted by the
// hook's name before it runs the hook itself: a test sees which hooks its road reached without
// putting a stand-in in their place. Empty hooks and the pointers some lists name stay as they
// are; the listeners of a list are counted together.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vp::testing {

class HookTracer {
  public:
    using Counts = std::map<std::string, int>;

    // A hook with its count in front.
    template <typename R, typename... Args>
    struct Counted {
        std::function<R(Args...)> inner;
        std::shared_ptr<Counts> counts;
        std::string key;
        R operator()(Args... args) const {
            ++(*counts)[key];
            return inner(std::forward<Args>(args)...);
        }
    };

    HookTracer() : counts_(std::make_shared<Counts>()) {}

    // The visitor of one list; names are counted as "where: name".
    class ListVisitor {
      public:
        ListVisitor(std::shared_ptr<Counts> counts, std::string where)
            : counts_(std::move(counts)), where_(std::move(where)) {}

        template <typename R, typename... Args>
        void operator()(const char* name, std::function<R(Args...)>& hook) {
            const std::string key = where_ + ": " + name;
            (*counts_)[key];  // listed, even when never called
            // A hook wrapped already (its list walked again) is counted once per call.
            if (!hook || hook.template target<Counted<R, Args...>>()) return;
            hook = Counted<R, Args...>{std::move(hook), counts_, key};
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
        std::string where_;
    };

    ListVisitor Visitor(std::string where) { return ListVisitor(counts_, std::move(where)); }
    // Calls of each wrapped hook so far (0 for a listed hook never called).
    const Counts& Calls() const { return *counts_; }
    int CallsOf(const std::string& key) const {
        auto it = counts_->find(key);
        return it == counts_->end() ? -1 : it->second;
    }

  private:
    std::shared_ptr<Counts> counts_;
};

}  // namespace vp::testing
