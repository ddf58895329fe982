#pragma once

#include "engine/scene/Component.h"

class VFXPlayer;

/// An object's effects by name.
class VFXMapper : public Component {
public:
    static void Describe(Type<VFXMapper>& type);

    /// An unknown key plays nothing.
    void PlayVFX(const std::string& key);

private:
    std::map<std::string, Handle<VFXPlayer>> m_vfxPlayers;
};
