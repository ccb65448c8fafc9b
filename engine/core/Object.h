#pragma once
// Base of everything a Ref<T> can point at: game objects and components.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Identity number unique for the whole run (never reused).
    std::uint64_t instanceId() const { return id_; }
    // False once the object has been destroyed at the end of a frame.
    bool alive() const { return static_cast<bool>(token_); }

    // Shared with every Ref to this object; reset when the object is destroyed.
    const std::shared_ptr<Object*>& lifeToken() const { return token_; }

protected:
    // Called by the scene's end-of-frame flush: every Ref reads null from here on.
    void markDead() { token_.reset(); }
    friend class Scene;

private:
    std::uint64_t id_;
    std::shared_ptr<Object*> token_;
};

// Weak reference that reads as null once its object is destroyed. Keep Refs across
// frames, never raw pointers: "if it still exists" is `if (ref)`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(T& p) { reset(&p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        if (p && p->alive()) {
            ptr_ = p;
            token_ = p->lifeToken();
        } else {
            ptr_ = nullptr;
            token_.reset();
        }
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Object*> token_;
};

}  // namespace engine
