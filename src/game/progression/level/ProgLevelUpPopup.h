#pragma once

#include "engine/async/Tween.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/RewardTables.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class Animator;
class Camera;
class CatPortraitComponent;
class PropDisplayAmountUI;
class RewardComposite;
class ScrollView;
class TextGraphic;
class UserLevelTierPopulator;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One thing that a level brings, in the row of the level-up popup.
class TrophyRoadMilestoneUnlockItemUI : public Component {
public:
    enum class MilestoneUnlockItemType {
        CatCapacity = 0,
        InventoryCapacity = 1,
        Gene = 2,
        Guest = 3,
        Trend = 4,
        CatMaxLevel = 5,
        FurnitureMaxLevel = 6
    };
    using LevelUnlocks = UserXPRequiredBalancingData::LevelUnlocks;

    static void Describe(Type<TrophyRoadMilestoneUnlockItemUI>& type);

    void Init(MilestoneUnlockItemType type, const LevelUnlocks& unlocks, int index);
    MilestoneUnlockItemType Kind() const { return m_rewardType; }
    int Index() const { return m_index; }

private:
    void SetupObjectStates();
    /// A gene shows off on its predefined preview cat, by the eyes for an eye colour and whole for the rest.
    void ShowGenePreview();

    Handle<SceneObject> m_catSpaces, m_storage, m_visitor, m_trends, m_catMaxLevel, m_furnitureMaxLevel;
    Handle<Ombrel::UI::LocaliseTextBase> m_header, m_description, m_catLevelText, m_furnitureLevelText;
    Handle<SceneObject> m_eyeColour, m_catBody;
    Handle<CatPortraitComponent> m_eyeColourCatPortrait, m_catBodyCatPortrait;

    MilestoneUnlockItemType m_rewardType = MilestoneUnlockItemType::InventoryCapacity;
    LevelUnlocks m_unlockInfo;
    int m_index = -1;
};
VELMORA_ENUM(TrophyRoadMilestoneUnlockItemUI::MilestoneUnlockItemType, CatCapacity, InventoryCapacity, Gene, Guest,
             Trend, CatMaxLevel, FurnitureMaxLevel)

/// The row of one level in a list of levels: its follower total, and a reward tip that opens beside it. It also lays
/// out the unlock items of a level, for whichever view shows them.
class TrophyRoadMilestoneUI : public ScrollGridObject {
public:
    using LevelUnlocks = UserXPRequiredBalancingData::LevelUnlocks;

    static void Describe(Type<TrophyRoadMilestoneUI>& type);

    void Init(UserXPRequiredBalancingData::RowPtr level);
    void SetFollowerText();
    /// Opens the tip with the level's reward, made once from its template as the row's next sibling.
    void RewardInfoOnClick();
    void CloseToolTip();
    Handle<RewardComposite> RewardInfo() const { return m_rewardInfo; }

    /// Reuses the items of the list in order and clones the template for more; each clone goes right after the
    /// template, before the older ones. The items beyond those filled are hidden.
    static void SetUpUnlockItems(const LevelUnlocks* unlocks,
                                 const Handle<TrophyRoadMilestoneUnlockItemUI>& itemTemplate,
                                 std::vector<Handle<TrophyRoadMilestoneUnlockItemUI>>& items);
    static Handle<TrophyRoadMilestoneUnlockItemUI> GetNewUnlockItem(
        const Handle<TrophyRoadMilestoneUnlockItemUI>& itemTemplate);

protected:
    void OnCreate() override;

private:
    Handle<TextGraphic> m_followerText;
    Handle<RewardComposite> m_rewardInfoTemplate, m_rewardInfo;
    const UserXPRequiredBalancingData* m_levels = nullptr;
    UserXPRequiredBalancingData::RowPtr m_level;
};

/// Celebrates a level-up: the new follower total and tier, the rewards of every level gained added up, and what the
/// new level unlocks. Continuing flies the currencies to the HUD, then closes. The level-up flow opens it with
/// "ProgLevelUpPopup".
class ProgLevelUpPopup : public VOSKUIPopup {
public:
    struct ProgLevelUpPopupParams : ViewEnterParams {
        ProgLevelUpPopupParams(int oldLevel, int newLevel) : OldLevel(oldLevel), NewLevel(newLevel) {}
        int OldLevel = 0;
        int NewLevel = 0;
    };
    enum class States { LevelUpFlow = 0, WaitingForFlyups = 1, Done = 2 };

    static void Describe(Type<ProgLevelUpPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override;

    void ContinueOnClick();
    void SetState(States state);
    bool AnyUnlocks() const;
    /// What the level brings against the old level's row, in one line of text; empty when nothing. It also becomes
    /// the popup's unlock record.
    std::string GetLevelUpUnlockDescription(int userLevel);

    States CurrentState() const { return m_currentState; }
    /// What was added up from the levels gained.
    const Balancing::RewardData& MergedReward() const { return m_newLevelUpReward; }
    /// "Regular", "Special" or "NoGift".
    const std::string& IntroTrigger() const { return m_introTrigger; }
    const std::vector<Handle<TrophyRoadMilestoneUnlockItemUI>>& UnlockItems() const { return m_unlockItems; }
    const Handle<TrophyRoadMilestoneUnlockItemUI>& UnlockItemTemplate() const { return m_unlockItemUITemplate; }
    /// The props among the rewards, one display each; those beyond the rewards are hidden.
    const std::vector<Handle<PropDisplayAmountUI>>& PropDisplays() const { return m_propDisplayPool; }

private:
    /// Joins the parts of an unlock description, four blanks apart.
    static void AppendToUnlockString(std::string& text, const std::string& part);
    void Flyup();
    void OnFlyUpsComplete();
    void SkipCurrentAnimation();
    void ShowPropDisplays(const std::vector<ItemQuantity>& props);
    /// A strip of rewards longer than its window starts at the first, on the side the language reads from.
    void ScrollRewardsToTheFirst();

    float m_delayBeforeShowingItems = 1;
    float m_specialDelayBeforeShowingItems = 2;
    Handle<Animator> m_animator;
    Handle<TrophyRoadMilestoneUnlockItemUI> m_unlockItemUITemplate;
    Handle<UserLevelTierPopulator> m_oldTierPopulator, m_newTierPopulator;
    Handle<SceneObject> m_unlockUI, m_continueButton, m_rewardArea;
    Handle<Ombrel::UI::LocaliseTextBase> m_unlockText, m_tierText;
    Handle<TextGraphic> m_followerText;
    Handle<RewardComposite> m_rewardComposite;
    Handle<ScrollView> m_rewardScroll;
    Handle<PropDisplayAmountUI> m_propDisplayTemplate;
    Handle<SceneObject> m_propDisplayContainer;
    Handle<SceneObject> m_scIcon, m_pcIcon, m_photoEnergyIcon;
    Handle<Camera> m_camera;

    States m_currentState = States::LevelUpFlow;
    std::optional<UserXPRequiredBalancingData::LevelUnlocks> m_rewardLevelUnlocks;
    UserXPRequiredBalancingData::RowPtr m_oldLevelBalancingData, m_newLevelBalancingData;
    Balancing::RewardData m_newLevelUpReward;
    std::string m_introTrigger;
    std::vector<Handle<TrophyRoadMilestoneUnlockItemUI>> m_unlockItems;
    std::vector<Tween> m_unlockItemTweens;
    std::vector<Handle<PropDisplayAmountUI>> m_propDisplayPool;
};
VELMORA_ENUM(ProgLevelUpPopup::States, LevelUpFlow, WaitingForFlyups, Done)
