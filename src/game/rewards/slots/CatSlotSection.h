#pragma once

#include <optional>

#include "game/model/cats/CatData.h"
#include "game/rewards/slots/FOMOManager.h"
#include "game/rewards/store/StorePopupTabUI.h"

class CatComposite;
class ClipPlayer;
class CostContainerComposite;
class FOMOCat3DDisplayUI;
class NewGeneBadge;
class StorePopup;
class UI3DImage;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// An open cat slot: its cat live on its stage, its name and price, and an information side, flipped open by its
/// button, with the cat's genes and the badges of those the player never had.
class FOMOCatSlotDisplayUI : public Component {
public:
    static void Describe(Type<FOMOCatSlotDisplayUI>& type);

    /// Shows the slot's cat on `cat3DScene`. A cat that stands there already for the same offer keeps standing.
    void Init(std::shared_ptr<FOMOSlot> slot, Handle<FOMOCat3DDisplayUI> cat3DScene);
    /// The card and its stage together.
    void ToggleVisible(bool yes);
    /// A frozen picture keeps a still of the cat and lets its stage rest.
    void FreezeCat(bool frozen);

    /// Asks first in `ConfirmCatPurchasePopup`, with the same cat in the same idle; nothing while the slot waits for
    /// the player's level.
    void _OnBuyPressed();
    void _OnInfoButtonPressed();
    void _OnCloseInfoButtonPressed();
    /// The turn calls this once the information side shows: a badge out of sight would not play.
    void PlayNewGeneBadges();

    const std::shared_ptr<FOMOSlot>& Slot() const { return m_slot; }
    const Handle<FOMOCat3DDisplayUI>& Stage() const { return m_3dScene; }
    const CatPtr& Cat() const { return m_catData; }
    bool InfoPanelOpen() const { return m_infoPanelOpen; }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void PlayAnimation(const std::string& name);

    Handle<CatComposite> m_catComposite;
    Handle<CostContainerComposite> m_costComposite;
    Handle<ClipPlayer> m_animaton;
    Handle<UI3DImage> m_ui3DImage;
    std::vector<Handle<NewGeneBadge>> m_newGeneBadges;
    /// A slot below the player's level shows the level it waits for in place of its price and button.
    Handle<SceneObject> m_buyButton, m_locked;
    Handle<Ombrel::UI::LocaliseTextBase> m_lockedText;

    std::shared_ptr<FOMOSlot> m_slot;
    CatPtr m_catData;
    Handle<FOMOCat3DDisplayUI> m_3dScene;
    bool m_infoPanelOpen = false;
};

/// An adopted cat's slot: thanks to the player, by the cat's name.
class FOMOCatSlotClaimedUI : public Component {
public:
    static void Describe(Type<FOMOCatSlotClaimedUI>& type);

    /// Empties the slot's stage, which the card keeps as a single still.
    void Init(std::shared_ptr<FOMOSlot> slot, Handle<FOMOCat3DDisplayUI> cat3DScene);

    const std::shared_ptr<FOMOSlot>& Slot() const { return m_slot; }
    const CatPtr& Cat() const { return m_catData; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_thankYouPurchaseText;
    Handle<UI3DImage> m_ui3DImage;
    Handle<CatComposite> m_catComposite;

    std::shared_ptr<FOMOSlot> m_slot;
    Handle<FOMOCat3DDisplayUI> m_cat3DScene;
    CatPtr m_catData;
};

/// The store's cat section: a card for each cat slot of the set, open or adopted, each with a little 3D stage of its
/// own, and the set's countdown. Without cat slots the section and its toggle go.
class StorePopupCatTabUI : public StorePopupTabUI {
public:
    static void Describe(Type<StorePopupCatTabUI>& type);

    void Refresh() override;
    void SetVisibleState(bool visible) override;
    void OnPopupLaunchedOver(const Handle<Ombrel::FlatFlowManager::UIPopup>& popup) override;
    void OnFocusRegained() override;

    const std::vector<Handle<FOMOCatSlotDisplayUI>>& UnlockedCards() const { return m_unlockedUIPool; }
    const std::vector<Handle<FOMOCatSlotClaimedUI>>& ClaimedCards() const { return m_claimedUIPool; }
    const std::vector<Handle<FOMOCat3DDisplayUI>>& Stages() const { return m_3dPool; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void ReformatCountdown();

    /// The stage of the slot at position `k`, made on first need and set apart from the others.
    Handle<FOMOCat3DDisplayUI> StageAt(size_t k, const FOMOSlot& slot);
    /// Where the stages stand, with their lights.
    Handle<SceneObject> StagesRoot() const;

    float m_3DScenePadding = 10;
    Handle<FOMOCat3DDisplayUI> m_3dUIPrimaryTemplate, m_3dUISecondaryTemplate;
    Handle<FOMOCatSlotDisplayUI> m_unlockedUITemplate;
    Handle<FOMOCatSlotClaimedUI> m_claimedUITemplate;
    Handle<Ombrel::UI::LocaliseTextBase> m_expireTimerText;
    Handle<SceneObject> m_slotContainer;
    Handle<StorePopup> m_storePopup;

    std::vector<Handle<FOMOCatSlotDisplayUI>> m_unlockedUIPool;
    std::vector<Handle<FOMOCatSlotClaimedUI>> m_claimedUIPool;
    std::vector<Handle<FOMOCat3DDisplayUI>> m_3dPool;
    int64_t m_cachedDisplayedTimerSeconds = -1;
    std::optional<bool> m_previousVisible;
};
