#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

class Tracked;

/// Outlives a tracked object, to tell handles and events whether it is still there.
struct Lifetime {
    Tracked* object = nullptr;
};

/// The base of whatever a `Handle` may refer to, and of whatever subscribes to an `Event`.
class Tracked {
public:
    Tracked() = default;
    /// A copy is another object: it takes over neither handles nor subscriptions.
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { m_lifetime->object = nullptr; }

    const std::shared_ptr<Lifetime>& GetLifetime() const { return m_lifetime; }
    bool IsDestroyed() const { return m_lifetime->object == nullptr; }

protected:
    /// Makes handles false and drops subscriptions, ahead of the destructor.
    void EndLifetime() { m_lifetime->object = nullptr; }

private:
    std::shared_ptr<Lifetime> m_lifetime = std::make_shared<Lifetime>(this);
};

[[noreturn]] void ThrowEmptyHandle(bool destroyed);

/// Refers to a tracked object without owning it. It is false once the object is destroyed, and using it then throws.
/// `T` may be an interface of the object, and may be incomplete where the handle is only stored and tested.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(U* object) : m_pointer(object) {
        if (!object) return;
        if constexpr (std::is_base_of_v<Tracked, U>) {
            m_lifetime = object->GetLifetime();
        } else {
            m_lifetime = dynamic_cast<const Tracked&>(*object).GetLifetime();
        }
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Handle(const Handle<U>& other) : m_pointer(other.Get()), m_lifetime(other.m_lifetime) {}

    explicit operator bool() const { return m_lifetime && m_lifetime->object; }
    /// Null when the handle is false.
    T* Get() const { return *this ? m_pointer : nullptr; }
    Tracked* GetTracked() const { return m_lifetime ? m_lifetime->object : nullptr; }

    T* operator->() const {
        if (!*this) ThrowEmptyHandle(m_lifetime != nullptr);
        return m_pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another class or interface; false if it is not one.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// All false handles are equal, so a handle is no key for a map: use the object's id.
    friend bool operator==(const Handle& a, const Handle& b) { return a.GetTracked() == b.GetTracked(); }

private:
    template <class>
    friend class Handle;

    T* m_pointer = nullptr;
    std::shared_ptr<Lifetime> m_lifetime;
};

template <class T>
Handle(T*) -> Handle<T>;
