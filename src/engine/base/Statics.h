#pragma once

namespace Statics {

/// Destroys the value of every `Resettable`, the newest first, so that the next test starts clean.
void Reset();

void Register(void* holder, void (*reset)(void*));

}  // namespace Statics

/// Mutable static state. The value is made on first use and made anew after `Statics::Reset`. It is not destroyed at
/// exit, so the order of static destructors never matters. First use must be on the main thread.
template <class T>
class Resettable {
public:
    constexpr Resettable() = default;
    Resettable(const Resettable&) = delete;

    T& operator*() {
        if (!m_value) Create();
        return *m_value;
    }
    T* operator->() { return &**this; }

private:
    void Create() {
        m_value = new T();
        Statics::Register(this, [](void* holder) {
            // Detached first: the destructor may come back here, and then finds a fresh value.
            T*& slot = static_cast<Resettable*>(holder)->m_value;
            T* value = slot;
            slot = nullptr;
            delete value;
        });
    }

    T* m_value = nullptr;
};
