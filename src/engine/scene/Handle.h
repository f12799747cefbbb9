#pragma once
// A reference to a scene object or component that reads null once its target is destroyed.
// Copying costs one (non-atomic) count; testing costs two loads. Main thread only.
//
//     Handle<Player> hero = level->Hero();
//     if (hero) hero->ManualUpdate(dt);

#include "engine/scene/Object.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : anchor_(target ? static_cast<Object*>(target)->Anchor() : nullptr) { Retain(); }
    Handle(const Handle& other) : anchor_(other.anchor_) { Retain(); }
    Handle(Handle&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get()))
    {
    }
    ~Handle() { Release(); }

    Handle& operator=(const Handle& other)
    {
        if (anchor_ != other.anchor_) {
            Release();
            anchor_ = other.anchor_;
            Retain();
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Release();
            anchor_ = other.anchor_;
            other.anchor_ = nullptr;
        }
        return *this;
    }

    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    void Retain()
    {
        if (anchor_) ++anchor_->refs;
    }
    void Release()
    {
        if (anchor_) ReleaseAnchor(std::exchange(anchor_, nullptr));
    }

    HandleAnchor* anchor_ = nullptr;
};

}  // namespace Engine
