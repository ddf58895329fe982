#pragma once

#include <stdexcept>

#include "engine/base/Enum.h"
#include "engine/base/Statics.h"
#include "engine/scene/Component.h"

namespace Ombrel::Core {

enum class CreationFlags { None = 0, AllowAutomaticCreation = 1, AllowFindObjects = 2, DontDestroyOnLoad = 4 };
VELMORA_FLAGS(CreationFlags)

/// A singleton was asked for where it cannot be had, or exists twice.
class SingletonError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What `BaseSingleton` does for every class alike.
class ASingleton : public Component {
public:
    static constexpr int Order = -31998;

    int ExecutionOrder() const override { return Order; }

protected:
    struct Kind {
        const std::type_info& type;
        CreationFlags flags;
        bool (*isInstance)(const ASingleton&);
        void (*addTo)(SceneObject&);
    };

    static void FindOrCreate(Handle<ASingleton>& instance, const Kind& kind);
    void Register(Handle<ASingleton>& instance, const Kind& kind);
};

/// A component of which there is one, reached through `Instance`. Derive from one of the three aliases below. A class
/// that overrides `OnCreate` or `OnDestroy` calls the base's first: `BaseSingleton::OnCreate()`.
template <class T, CreationFlags Flags>
class BaseSingleton : public ASingleton {
public:
    /// Throws a SingletonError when the flags allow no way to get one. False only while the game shuts down.
    static Handle<T> Instance() {
        if (!Exists()) FindOrCreate(*s_instance, GetKind());
        return static_cast<T*>(s_instance->Get());
    }

    /// Never searches or creates.
    static bool Exists() { return static_cast<bool>(*s_instance); }

protected:
    /// A second one destroys itself, and throws.
    void OnCreate() override { Register(*s_instance, GetKind()); }

    void OnDestroy() override {
        if (s_instance->Get() == this) *s_instance = nullptr;
    }

private:
    static Kind GetKind() {
        const auto addTo = [](SceneObject& object) {
            if constexpr (HasFlag(Flags, CreationFlags::AllowAutomaticCreation)) object.AddComponent<T>();
        };
        return {typeid(T), Flags, [](const ASingleton& other) { return dynamic_cast<const T*>(&other) != nullptr; },
                addTo};
    }

    static inline Resettable<Handle<ASingleton>> s_instance;
};

/// Must be placed in a scene, and goes with it.
template <class T>
using SceneSingleton = BaseSingleton<T, CreationFlags::None>;

/// Created at first use unless it has registered already, and survives its scene.
template <class T>
using SingletonBehaviour = BaseSingleton<T, CreationFlags::AllowAutomaticCreation | CreationFlags::DontDestroyOnLoad>;

/// Found in the loaded scenes or else created at first use, and survives its scene.
template <class T>
using Singleton = BaseSingleton<T, CreationFlags::AllowAutomaticCreation | CreationFlags::AllowFindObjects |
                                       CreationFlags::DontDestroyOnLoad>;

}  // namespace Ombrel::Core
