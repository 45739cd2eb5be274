#pragma once
// Non-owning object references: the back references of objects that point at each other both
// ways (a roster member's team, a fighter's roster member). Their owners are the object lists
// and the forward references; a back reference never keeps its object alive, so the pairs free
// when their lists let go of them.
//
// A reference reads like a plain one: it compares equal to the object it names (and to none
// once that object is gone), converts to a shared reference, and reaching through a reference
// to no object stops the program as any missing object does.
#include <cstddef>
#include <memory>

#include "platform/fatal.h"

template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(const std::shared_ptr<T>& p) : p_(p) {}

    // The object, or nullptr when there is none (any more).
    std::shared_ptr<T> lock() const { return p_.lock(); }
    operator std::shared_ptr<T>() const { return p_.lock(); }
    explicit operator bool() const { return !p_.expired(); }
    T* get() const { return p_.lock().get(); }

    // The shared reference keeps the object alive until the end of the full expression.
    std::shared_ptr<T> operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, const std::shared_ptr<T>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return !a; }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }

  private:
    std::shared_ptr<T> Checked() const {
        auto p = p_.lock();
        if (!p) NullError();
        return p;
    }
    std::weak_ptr<T> p_;
};
