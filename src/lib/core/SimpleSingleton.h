#pragma once

#include <memory>
#include <typeinfo>

#include "engine/base/Handle.h"
#include "engine/base/Statics.h"

namespace Ombrel::Core {

[[noreturn]] void ThrowSingletonExists(const std::type_info& type);

/// A plain object of which there is one, made at first use. Its destructor is where it lets go of what it holds.
template <class T>
class SimpleSingleton : public Tracked {
public:
    /// Never null.
    static T* Instance() {
        if (!Exists()) *s_instance = std::make_shared<T>();
        return s_instance->get();
    }

    static bool Exists() { return *s_instance != nullptr; }
    static void Destroy() { s_instance->reset(); }

protected:
    SimpleSingleton() {
        if (Exists()) ThrowSingletonExists(typeid(T));
    }

private:
    static inline Resettable<std::shared_ptr<T>> s_instance;
};

}  // namespace Ombrel::Core
