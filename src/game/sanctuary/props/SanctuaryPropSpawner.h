#pragma once

#include "engine/scene/Component.h"

class SanctuaryPropSpace;
class Shader;

/// The list of every furniture spot in the sanctuary, which the `RoomManager` fills room by room.
class SanctuaryPropSpawner : public Component {
public:
    using Spaces = std::vector<Handle<SanctuaryPropSpace>>;

    static void Describe(Type<SanctuaryPropSpawner>& type);

    /// The shader's twin with an outline; the shader itself when it has none.
    static std::shared_ptr<Shader> GetOutlineShader(const std::shared_ptr<Shader>& originalShader);
    /// Brings the spots that pass the filter in line with the layout, one after the other.
    static Routine SpawnProps(Spaces spaces, std::function<bool(const SanctuaryPropSpace&)> filter = {});

    Spaces& PropSpaces() { return m_propSpaces; }
    /// Logs a miss.
    Handle<SanctuaryPropSpace> GetPropSpace(int spaceID) const;

    /// In every unlocked room.
    Routine SpawnAllFurniture() const;
    void EnsureIntroAnimsFinished() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Spaces m_propSpaces;
};
