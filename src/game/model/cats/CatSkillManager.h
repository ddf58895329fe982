#pragma once

#include <map>

#include "lib/core/Singleton.h"

class Sprite;

/// The icon of each cat skill.
class CatSkillManager : public Ombrel::Core::SceneSingleton<CatSkillManager> {
public:
    static void Describe(Type<CatSkillManager>& type);

    /// Null for a skill without one.
    std::shared_ptr<Sprite> GetCatSkillSprite(const std::string& skillID) const;

private:
    std::map<std::string, std::shared_ptr<Sprite>> m_catSkillSprites;
};
