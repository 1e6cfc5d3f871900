// Multicast callback owned by an interface element (a button's click, a scroll's valueChanged).
// Handlers run in the order added, on a snapshot. Component-method handlers survive copies of the
// element (a template's handlers point at the copy's components); plain callables do not.
#pragma once
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
  public:
    using Token = uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) { copyMethodsFrom(other); }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            entries_.reset();
            copyMethodsFrom(other);
        }
        return *this;
    }

    // Any callable; removed by the returned token.
    Token add(std::function<void(Args...)> fn) {
        Entry e;
        e.token = ++nextToken_;
        e.fn = std::move(fn);
        const Token token = e.token;
        append(std::move(e));
        return token;
    }
    // Identity is (component, method); skipped once the component is dead.
    template <class C>
    void add(C* owner, void (C::*method)(Args...)) {
        Entry e;
        e.owner = Handle<Component>(static_cast<Component*>(owner));
        e.method = methodKey(method);
        e.call = [method](Component& c, Args... a) { (static_cast<C&>(c).*method)(a...); };
        append(std::move(e));
    }
    void remove(Token token) {
        removeLast([&](const Entry& e) { return e.token != 0 && e.token == token; });
    }
    template <class C>
    void remove(C* owner, void (C::*method)(Args...)) {
        const auto key = methodKey(method);
        const int32_t id = owner->id();
        removeLast([&](const Entry& e) { return e.owner.id() == id && e.method == key; });
    }
    void clear() { entries_.reset(); }
    size_t size() const { return entries_ ? entries_->size() : 0; }

    void raise(Args... args) const {
        if (!entries_) return;
        auto snapshot = entries_;
        for (const Entry& e : *snapshot) {
            try {
                if (e.call) {
                    if (Component* c = e.owner.get()) e.call(*c, args...);
                } else if (e.fn) {
                    e.fn(args...);
                }
            } catch (const std::exception& ex) {
                Log::error(std::string("[ UI ] An interface handler threw: ") + ex.what());
            } catch (...) {
                Log::error("[ UI ] An interface handler threw an unknown exception");
            }
        }
    }

  private:
    using MethodKey = std::vector<unsigned char>;
    struct Entry {
        Token token = 0;
        std::function<void(Args...)> fn;
        Handle<Component> owner;
        MethodKey method;
        std::function<void(Component&, Args...)> call;
    };

    template <class M>
    static MethodKey methodKey(M m) {
        MethodKey k(sizeof(M));
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    void copyMethodsFrom(const UiEvent& other) {
        if (!other.entries_) return;
        for (const Entry& e : *other.entries_)
            if (e.call) append(Entry(e));
    }
    void append(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    template <class P>
    void removeLast(P&& pred) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!pred((*entries_)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            entries_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    Token nextToken_ = 0;
};

}  // namespace engine::ui
