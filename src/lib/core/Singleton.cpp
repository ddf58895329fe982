/*
 * Holds the part of the singleton logic that does not depend on the concrete class, which arrives
 * as a Kind with its flags and callbacks. FindOrCreate fills an empty handle on first access, and
 * Register claims the handle when a component is created.
 */
#include "lib/core/Singleton.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Core {

void ASingleton::FindOrCreate(Handle<ASingleton>& instance, const Kind& kind) {
    // Leaves the handle empty when the game is not playing, so Instance then returns an empty one.
    if (!Frame::IsPlaying()) return;
    const auto name = ShortTypeName(kind.type);

    if (HasFlag(kind.flags, CreationFlags::AllowFindObjects)) {
        auto found = Scenes::FindComponents<ASingleton>();
        // The search returns singletons of every class, so the others are dropped before counting.
        // One match is used, several throw, and none leads on to creation.
        std::erase_if(found, [&](const auto& singleton) { return !kind.isInstance(*singleton); });
        if (found.size() == 1) {
            instance = found.front();
            return;
        }
        if (!found.empty()) {
            std::vector<std::string> objects;
            for (const auto& singleton : found) objects.push_back(singleton->Object().Name());
            throw SingletonError(
                Format("Multiple instances of {0} attached to {1} objects: ", name, Strings::Join(objects, ", ")));
        }
    }

    if (!HasFlag(kind.flags, CreationFlags::AllowAutomaticCreation)) {
        throw SingletonError(
            Format("Creating Singleton: {0} these should be instantiated in the scene not at runtime", name));
    }
    const auto object = SceneObject::Create(name);
    kind.addTo(*object);
    instance = object->GetComponent<ASingleton>();
}

void ASingleton::Register(Handle<ASingleton>& instance, const Kind& kind) {
    // A handle that already points to this component is accepted, as after FindOrCreate has found
    // it.
    if (instance && instance.Get() != this) {
        // The duplicate is disabled and destroyed first, since nothing after the throw would run.
        SetEnabled(false);
        Destroy();
        throw SingletonError(
            Format("Multiple instances of singleton (type:{0}) detected! Very strange!", ShortTypeName(kind.type)));
    }
    instance = this;
    if (HasFlag(kind.flags, CreationFlags::DontDestroyOnLoad)) Object().KeepAcrossScenes();
}

void ThrowSingletonExists(const std::type_info& type) {
    throw SingletonError(Format("Singleton {0} already exist! Are you trying to instantiate it manually?",
                                TypeInfo::Of(type).FullName()));
}

}  // namespace Ombrel::Core
