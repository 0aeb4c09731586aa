// A list of listeners kept under keys, so that each owner removes exactly the
// one it added. Every keyed listener list of the engine is one of these.
//
// Listeners are called in the order their keys were first added. Changes made
// while the list is being dispatched (by a listener, or by anything it calls)
// follow one rule:
// - a listener added during a dispatch first runs on the next dispatch;
// - adding under a key already in the list replaces its function in place,
//   and the new function, too, first runs on the next dispatch;
// - a listener removed during a dispatch does not run again, not even later in
//   the same dispatch;
// - a dispatch started from inside a listener (of the same list) runs every
//   listener present when it starts, under the same rule.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

template <class Fn>
class Listeners {
public:
    // Adds `fn` under `key`, or replaces the function already there.
    void add(const std::string& key, Fn fn) {
        auto shared = std::make_shared<const Fn>(std::move(fn));
        const uint64_t stamp = ++stamps_;
        for (auto& e : entries_)
            if (e.live() && e.key == key) {
                e.fn = std::move(shared);
                e.stamp = stamp;
                return;
            }
        entries_.push_back({key, std::move(shared), stamp});
        ++live_;
    }

    // False when no listener had the key.
    bool remove(const std::string& key) {
        for (auto& e : entries_)
            if (e.live() && e.key == key) {
                drop(e);
                compactIfIdle();
                return true;
            }
        return false;
    }

    void clear() {
        for (auto& e : entries_)
            if (e.live()) drop(e);
        compactIfIdle();
    }

    bool has(const std::string& key) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.live() && e.key == key; });
    }
    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    // Calls every listener with `args`.
    template <class... A>
    void dispatch(A&&... args) {
        dispatchUntil([&](const Fn& fn) {
            fn(args...);
            return false;
        });
    }

    // Calls `call(fn)` for each listener until one call returns true (the event
    // is handled); says whether one did.
    template <class Call>
    bool dispatchUntil(Call&& call) {
        const uint64_t last = stamps_;
        bool handled = false;
        {
            Depth inside(depth_);
            // Entries are only appended or marked dead while a dispatch runs, so
            // the indices stay valid; the list grows, but the stamp skips newcomers.
            for (size_t i = 0; i < entries_.size() && !handled; ++i) {
                if (!entries_[i].live() || entries_[i].stamp > last) continue;
                // Our own reference: the listener may replace or remove itself.
                std::shared_ptr<const Fn> fn = entries_[i].fn;
                if (*fn) handled = call(*fn);
            }
        }
        compactIfIdle();
        return handled;
    }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Fn> fn;
        uint64_t stamp = 0;
        bool live() const { return fn != nullptr; }
    };

    // Counts a dispatch in progress, also when a listener throws.
    struct Depth {
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        int& d_;
    };

    void drop(Entry& e) {
        e.fn.reset();
        --live_;
        dead_ = true;
    }

    void compactIfIdle() {
        if (depth_ > 0 || !dead_) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live(); }),
                       entries_.end());
        dead_ = false;
    }

    std::vector<Entry> entries_;
    uint64_t stamps_ = 0;
    size_t live_ = 0;
    int depth_ = 0;
    bool dead_ = false;
};

}  // namespace eng
