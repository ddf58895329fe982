#pragma once

#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Badges;
class Button;
class TextGraphic;

namespace Ombrel::UI {
class LocaliseTextBase;
}

// A cat's level, and whether it can rise a level now.

/// The level, optionally against the highest level open to the player, with the button that opens the level-up popup.
class CatLevelComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatLevelComponent>& type);
    /// No further level exists, or the player's cap is reached.
    static bool IsMaxLevel(const CatData& cat);

    void Show(const CatPtr& cat) override;
    void LevelUpOnClick();

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_levelText;
    Handle<TextGraphic> m_curLevelText, m_maxLevelText;
    Handle<SceneObject> m_maxLevelUI;
    Handle<Button> m_levelUpButton;
    bool m_showMaxLevelInText = true;

    CatPtr m_cat;
    bool m_isMaxLevel = false;
};

/// An exclamation badge on a cat that can rise a level now.
class CatReadyToLevelBadgeComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatReadyToLevelBadgeComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<Badges> m_badges;
};

/// Its object is shown when whether the cat can rise a level equals `m_active`.
class CatReadyToLevelComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatReadyToLevelComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    bool m_active = true;
};
