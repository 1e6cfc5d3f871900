// A value an object keeps for itself, such as a cache of what it looked up: a copy or a move of the
// owner (an instantiated template) starts again from a default value and works its own out.
#pragma once

namespace engine {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy(FreshOnCopy&&) noexcept {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        value_ = T();
        return *this;
    }
    FreshOnCopy& operator=(FreshOnCopy&&) noexcept {
        value_ = T();
        return *this;
    }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine
