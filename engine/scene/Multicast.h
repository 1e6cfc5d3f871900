// Multicast callback: handlers run in the order added, on a snapshot, so changes during a raise affect
// later raises only; nothing at all happens when there are no handlers. A component-method handler's
// identity is (component, method); it is skipped once the component is dead and survives copies of the
// owner (a template's handlers point at the copy's components). Plain callables are not copied.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds an ordered list of handlers and calls them with the raised arguments. The list is
// immutable once published: add and remove build a changed copy and swap entries_, while raise()
// keeps the old list alive through its own shared_ptr. An Entry is a component method when call is
// set, otherwise a plain function or callable in fn. Copying a Multicast carries over just the
// component methods, and their handles are redirected if a template copy is under way.
template <class... Args>
class Multicast {
public:
    using Token = uint64_t;

    explicit Multicast(std::string name = {}) : name_(std::move(name)) {}
    Multicast(const Multicast& other) : name_(other.name_) { copyMethodsFrom(other); }
    // Existing handlers are dropped, whatever their kind, but this object keeps its own name_.
    // nextToken_ also carries on, so a token from before the assignment cannot match a later
    // handler.
    Multicast& operator=(const Multicast& other) {
        if (this != &other) {
            entries_.reset();
            copyMethodsFrom(other);
        }
        return *this;
    }

    template <class C>
    void add(C* owner, void (C::*method)(Args...)) {
        Entry e;
        e.owner = Handle<Component>(static_cast<Component*>(owner));
        e.method = methodKey(method);
        e.call = [method](Component& c, Args... a) { (static_cast<C&>(c).*method)(a...); };
        append(std::move(e));
    }
    template <class C>
    void remove(C* owner, void (C::*method)(Args...)) {
        // Matching goes by id, so a handler can still be removed after its component was marked
        // dead.
        const auto key = methodKey(method);
        const int32_t id = owner->id();
        removeLast([&](const Entry& e) { return e.call && e.owner.id() == id && e.method == key; });
    }

    void add(void (*fn)(Args...)) {
        Entry e;
        e.free = fn;
        e.fn = fn;
        append(std::move(e));
    }
    void remove(void (*fn)(Args...)) {
        // Method and token entries have a null free pointer; the first test keeps a null fn from
        // matching them.
        removeLast([&](const Entry& e) { return e.free != nullptr && e.free == fn; });
    }

    // Any callable; removed by the returned token.
    Token add(std::function<void(Args...)> fn) {
        Entry e;
        // Tokens start at 1, leaving 0 for entries without one. They are unique within this object
        // only, so a token must go back to the Multicast that issued it.
        e.token = ++nextToken_;
        e.fn = std::move(fn);
        const Token token = e.token;
        append(std::move(e));
        return token;
    }
    Token listen(std::function<void(Args...)> fn) { return add(std::move(fn)); }
    void remove(Token token) {
        removeLast([&](const Entry& e) { return e.token != 0 && e.token == token; });
    }

    bool hasListeners() const { return entries_ && !entries_->empty(); }
    // Counts entries, not live targets: a handler whose component has died is included until it is
    // removed.
    size_t size() const { return entries_ ? entries_->size() : 0; }
    size_t listenerCount() const { return size(); }
    void clear() { entries_.reset(); }

    void raise(Args... args) const {
        if (!entries_) return;
        // Shares the list rather than copying it. A handler removed during the raise still runs in
        // it, and one added has to wait for the next.
        auto snapshot = entries_;
        for (const Entry& e : *snapshot) {
            try {
                if (e.call) {
                    // Resolved just before the call, so a component killed by an earlier handler
                    // in this same raise is skipped.
                    if (Component* c = e.owner.get()) e.call(*c, args...);
                } else if (e.fn) {
                    // The arguments are passed on as they are, not moved, because later handlers
                    // need them too.
                    e.fn(args...);
                }
            } catch (const std::exception& ex) {
                // Caught per handler, so one that throws does not stop those after it or reach the
                // raiser.
                Log::error("Handler of event " + name_ + " threw: " + ex.what());
            } catch (...) {
                Log::error("Handler of event " + name_ + " threw an unknown exception");
            }
        }
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    struct Entry {
        Token token = 0;
        void (*free)(Args...) = nullptr;
        std::function<void(Args...)> fn;
        Handle<Component> owner;
        MethodKey method{};
        std::function<void(Component&, Args...)> call;
    };

    // Pointers to methods of different classes have different types and can't be compared
    // directly, so their bytes serve as the key. The array is zeroed first so that bytes beyond a
    // shorter pointer compare equal.
    template <class M>
    static MethodKey methodKey(M m) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large");
        MethodKey k{};
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    void copyMethodsFrom(const Multicast& other) {
        if (!other.entries_) return;
        for (const Entry& e : *other.entries_)
            if (e.call) append(Entry(e));
    }
    // Copy on write: a raise in progress keeps iterating its own snapshot.
    void append(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    // Takes off one match, searching from the back: with A, B, A added, removing A leaves A, B. No
    // match leaves the list as it was.
    template <class P>
    void removeLast(P&& pred) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!pred((*entries_)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            // An emptied list becomes null, so raise() returns at once.
            entries_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::string name_;
    std::shared_ptr<const std::vector<Entry>> entries_;
    Token nextToken_ = 0;
};

}  // namespace engine
