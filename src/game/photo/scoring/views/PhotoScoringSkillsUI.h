#pragma once

#include "engine/scene/Component.h"
#include "game/model/cats/CatData.h"

class CatComposite;
class CatSkillComponent;

/// The photo's cats on the submit screen, each with its active skill as a button that the player may press once while a
/// scoring tag waits. The cats stand in the order in which their passives apply.
class PhotoScoringSkillsUI : public Component {
public:
    static void Describe(Type<PhotoScoringSkillsUI>& type);

    /// Sorts `cats` in place, the cat whose active skill leads first, and shows cat i in slot i. The header shows while
    /// a shown cat has a skill that is not locked.
    void Init(std::vector<CatPtr>& cats);
    /// Hides every slot.
    void Clear();
    /// The skill buttons of the cats shown, in slot order.
    std::vector<Handle<CatSkillComponent>> Buttons() const;

private:
    std::vector<Handle<CatComposite>> m_catComposites;
    std::vector<Handle<SceneObject>> m_header;
};
