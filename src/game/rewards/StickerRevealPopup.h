#pragma once

#include "engine/base/Json.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/rewards/RewardViews.h"

class Animator;
class Badges;
class Camera;
class ItemComposite;

/// A sticker pulled from a pack. A duplicate turns into currency in front of the player.
class StickerRewardElement : public RewardReusableElement {
public:
    static void Describe(Type<StickerRewardElement>& type);

    void ShowReward(int pulledItemID, int replacementAmount, CurrencyType replacementType);
    /// Shows the currency that replaces a duplicate, if there is one.
    void ShowReplacement();
    int ReplacementAmount() const { return m_replacementAmount; }

private:
    Handle<SceneObject> m_currencyElements;
    Handle<Badges> m_badges;
    int m_replacementAmount = 0;
    CurrencyType m_replacementType = CurrencyType::Unknown;
};

/// Opens the sticker packs of a reward one after another and shows what each held. A tap moves it on: it opens the
/// pack, hurries the reveal, and goes to the next pack or closes after the last.
class StickerRevealPopup : public VOSKUIPopup {
public:
    struct StickerRevealParams : ViewEnterParams {
        /// One entry for each pack, with its "item_id" and "pulls", as the server sent them.
        Json::Array StickerPackResults;
    };

    enum class State { WaitingToOpen = 0, OpeningPack = 1, ViewingResults = 2, WaitingForNext = 3 };

    static void Describe(Type<StickerRevealPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override { Next(); }

    void Next();
    /// The pack's animation calls this when the pack has opened.
    void OnOpenAnimationFinished();

    State CurrentState() const { return m_state; }
    const std::vector<Handle<StickerRewardElement>>& StickerElements() const { return m_stickerElements; }

private:
    void ShowPack();
    void StartReveal();
    Routine Reveal();
    Routine NextPack();
    /// Ends at once while the player asks to skip.
    Routine WaitFor(float seconds);
    Handle<StickerRewardElement> ElementAt(size_t index);
    const Json& CurrentPack() const;

    Handle<Animator> m_packAnimator;
    Handle<ItemComposite> m_packComposite;
    Handle<SceneObject> m_stickerParent;
    Handle<StickerRewardElement> m_stickerTemplate;
    Handle<Camera> m_popupCamera;
    Handle<SceneObject> m_duplicateNotice;
    float m_timeBeforeStickers = 0.2f;
    float m_timeBetweenStickers = 1.5f;
    float m_timeBeforeConvertDuplicates = 0.5f;

    std::shared_ptr<StickerRevealParams> m_params;
    State m_state = State::WaitingToOpen;
    size_t m_packIndex = 0;
    size_t m_stickerIndex = 0;
    bool m_replacementsPending = false;
    bool m_skipRequested = false;
    bool m_nextPackRunning = false;
    std::vector<Handle<StickerRewardElement>> m_stickerElements;
};
