#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/progression/FeatureManager.h"
#include "lib/ui/widgets/AInformationComposite.h"

namespace Balancing {
struct ChapterData;
struct PhotoNodeData;
struct SagaMapNodeData;
}  // namespace Balancing
class CatComposite;
class ItemComposite;
class Graphic;
class ProgressBar;
class VOSKButton;
namespace Ombrel::UI {
class LocaliseTextBase;
}

using ChapterPtr = std::shared_ptr<const Balancing::ChapterData>;

/// Hands a chapter's row to every chapter view beneath it.
class ChapterComposite : public Ombrel::UI::AInformationComposite<ChapterPtr> {};

class ChapterTitleComponent : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    static void Describe(Type<ChapterTitleComponent>& type);
    void Show(const ChapterPtr& chapter) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_title, m_subtitle;
};

/// How many nodes of the chapter have the top grade, of how many.
class ChapterMaxedNodeCountComponent : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    static void Describe(Type<ChapterMaxedNodeCountComponent>& type);
    void Show(const ChapterPtr& chapter) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<ProgressBar> m_bar;
};

/// Objects shown once the chapter is behind the player, or, inverted, until then.
class ChapterCompleteEnabledComponent : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    static void Describe(Type<ChapterCompleteEnabledComponent>& type);
    void Show(const ChapterPtr& chapter) override;

private:
    std::vector<Handle<SceneObject>> m_objectsToEnable;
    bool m_invert = false;
    bool m_checkForHighestCompleteIfNoHigherChapter = false;
};

/// The chapter's top reward, claimed once every one of its nodes has the top grade.
class ChapterMaxedNodeRewardComponent : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    static void Describe(Type<ChapterMaxedNodeRewardComponent>& type);
    void Show(const ChapterPtr& chapter) override;
    void ClaimReward();

    bool CanClaim() const;

private:
    Routine ClaimRewardRoutine(ChapterPtr chapter);

    Handle<VOSKButton> m_button;
    Handle<SceneObject> m_godrays;
    Handle<Graphic> m_icon;
    ChapterPtr m_chapter;
};

/// A mark on a chapter whose top reward waits to be claimed.
class ChapterRewardPendingBadge : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    static void Describe(Type<ChapterRewardPendingBadge>& type);
    void Show(const ChapterPtr& chapter) override;

private:
    Handle<SceneObject> m_badge;
};

/// What a chapter's last node gives the first time it is passed: a cat, a room that the next chapter opens, a feature
/// that waits for the node or the chapter, an item, or a plain gift.
class ChapterRewardComponent : public Component, public Ombrel::UI::IInformationView<ChapterPtr> {
public:
    struct FeatureUnlockReward {
        static void Describe(Type<FeatureUnlockReward>& type);
        Game::Features::Features Feature = Game::Features::Features::None;
        Handle<SceneObject> RewardDisplay;
    };
    struct RoomUnlockReward {
        static void Describe(Type<RoomUnlockReward>& type);
        int RoomID = -1;
        Handle<SceneObject> RoomDisplay;
    };

    static void Describe(Type<ChapterRewardComponent>& type);
    void Show(const ChapterPtr& chapter) override;
    void Show(const std::shared_ptr<const Balancing::SagaMapNodeData>& node);
    void Show(const std::shared_ptr<const Balancing::PhotoNodeData>& photoNode);
    void SetAllEnabled(bool enabled);

private:
    std::vector<FeatureUnlockReward> m_featureRewards;
    std::vector<RoomUnlockReward> m_roomRewards;
    Handle<CatComposite> m_catReward;
    Handle<ItemComposite> m_itemReward;
    Handle<SceneObject> m_genericReward;
};

namespace ChapterRules {
/// The arc of the highest playable node reaches the chapter's.
bool IsUnlocked(const Balancing::ChapterData& chapter);
bool IsClaimed(const Balancing::ChapterData& chapter);
/// Every node of the chapter has the top grade.
bool IsMaxed(const Balancing::ChapterData& chapter);
}  // namespace ChapterRules
