// Multicast static event: handlers called in subscription order on a snapshot, so changes during a raise
// affect later raises only; nothing at all happens when there are no handlers.
#pragma once
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Component.h"

namespace engine {

// Entries live in a shared list that is replaced, not edited, whenever a handler is added or
// removed. An entry is known by one of three identities: component id with method bytes, free
// function pointer, or token. Adding the same handler twice gives two entries, and one remove
// takes away only the later one.
template <class... Args>
class StaticEvent {
public:
    using Token = uint64_t;

    explicit StaticEvent(std::string name = {}) : name_(std::move(name)) {
        // The registry keeps this pointer and offers no way to take it out, so an event must live
        // until the last resetStatics, as a static does.
        registerStaticReset([this] { clear(); });
    }
    StaticEvent(const StaticEvent&) = delete;

    // A component's member function: identity is (component, method); skipped once the component is dead.
    template <class C>
    void add(C* owner, void (C::*method)(Args...)) {
        Entry e;
        e.owner = Handle<Component>(static_cast<Component*>(owner));
        e.ownerId = owner->id();
        e.method = methodKey(method);
        // Holds the raw pointer; raise checks the handle before it calls this.
        e.fn = [owner, method](Args... a) { (owner->*method)(a...); };
        append(std::move(e));
    }
    template <class C>
    void remove(C* owner, void (C::*method)(Args...)) {
        auto key = methodKey(method);
        int32_t id = owner->id();
        // Matches by id, not through the handle. hasMethod keeps out entries that have no
        // component.
        removeLast([&](const Entry& e) { return e.hasMethod() && e.ownerId == id && e.method == key; });
    }

    void add(void (*fn)(Args...)) {
        Entry e;
        e.free = fn;
        e.fn = fn;
        append(std::move(e));
    }
    void remove(void (*fn)(Args...)) {
        removeLast([&](const Entry& e) { return e.free == fn; });
    }

    // Any callable; removed by the returned token.
    Token listen(std::function<void(Args...)> fn) {
        Entry e;
        // Tokens start at 1; 0 marks entries that were not added by listen.
        e.token = ++nextToken_;
        e.fn = std::move(fn);
        Token t = e.token;
        append(std::move(e));
        return t;
    }
    void remove(Token token) {
        removeLast([&](const Entry& e) { return e.token == token; });
    }

    bool hasListeners() const { return entries_ && !entries_->empty(); }
    size_t listenerCount() const { return entries_ ? entries_->size() : 0; }
    // Drops only the event's own reference, so a raise under way still finishes its list.
    void clear() { entries_.reset(); }

    void raise(Args... args) const {
        if (!hasListeners()) return;
        // This second reference keeps the list alive while handlers replace entries_.
        auto snapshot = entries_;
        for (const Entry& e : *snapshot) {
            // Tested right before the call, so a component killed by an earlier handler in this
            // raise is skipped. Free functions and listeners have id 0 and pass.
            if (e.ownerId != 0 && !e.owner) continue;
            // A throwing handler is logged and the ones after it still run.
            try {
                // The arguments are passed on without moving, since later handlers need them too.
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::error("Handler of event " + name_ + " threw: " + ex.what());
            } catch (...) {
                Log::error("Handler of event " + name_ + " threw an unknown exception");
            }
        }
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    struct Entry {
        Handle<Component> owner;
        int32_t ownerId = 0;
        MethodKey method{};
        void (*free)(Args...) = nullptr;
        Token token = 0;
        std::function<void(Args...)> fn;
        bool hasMethod() const { return ownerId != 0; }
    };

    // Turns a member pointer of any class into plain bytes, so methods of unrelated types can be
    // compared within one Entry type.
    template <class M>
    static MethodKey methodKey(M m) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large");
        // Zero filled, so bytes beyond a shorter pointer compare equal.
        MethodKey k{};
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    // Copy on write: a raise in progress keeps iterating its own snapshot.
    void append(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    template <class P>
    void removeLast(P&& pred) {
        if (!entries_) return;
        // Searches from the back: with A, B, A, removing A leaves A, B. The decrement inside the
        // test lets the unsigned index stop after 0.
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!pred((*entries_)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            // An emptied list becomes null, the same state as before the first add.
            entries_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::string name_;
    std::shared_ptr<std::vector<Entry>> entries_;
    Token nextToken_ = 0;
};

}  // namespace engine
