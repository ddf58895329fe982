#pragma once

#include "engine/base/Event.h"
#include "game/app/params/CatProfileParams.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/VOSKUser.h"
#include "lib/content/audio/AudioManager.h"

class Animator;
class Button;
class CatAgent;
class CatComposite;
class CatLevelComponent;
class CatProfileQuickJumpUI;
class CatTagQuality;
class ReceivedReward;
class TextGraphic;
class VOSKButton;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One of the player's cats in full: in 3D, with its level, rating, genes, tag qualities, skills and personality. The
/// arrows step through a list of cats; from here the player levels the cat up, renames, rehomes it or sees its lineage.
class CatProfilePopup : public VOSKUIPopup {
public:
    using EnterParams = CatProfileParams;

    static void Describe(Type<CatProfilePopup>& type);

    static Event<CatPtr, std::shared_ptr<ReceivedReward>>& OnRehomeFinished();
    /// With "rename" or "rehome".
    static Event<CatPtr, std::string>& OnCTAButtonPressed();
    static Event<CatPtr>& OnPopupImpression();
    static Event<CatPtr>& OnCatChanged();
    /// The text key that says why a cat cannot be rehomed; empty for `None`.
    static std::string RehomeErrorKey(VOSKUser::RehomeError error);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void ChangeCatOnClick(int dir);
    void ChangeSelectedCat(CatPtr newCat);
    void _LevelUpCat();
    void RenameOnClick();
    void OnRehomeButtonClicked();
    void LineageButtonOnClick();
    void PlayFrameOutroAnim();
    void OnAnimationValueIncrease();
    /// A level-up happened while the popup was covered: its tag qualities count up when it is uncovered.
    void OnCatLevelUp() { m_levelUpAnimationPending = true; }

    const CatPtr& CurrentCat() const { return m_currentCat; }
    const std::vector<CatPtr>& Cats() const { return m_userCats; }

private:
    void RefreshUI();
    void RefreshArrowCatComposites();
    void RefreshRehoming();
    void SetPersonalitySentence();
    Routine LevelUpAnimation();
    static Routine Rehome(CatPtr cat);

    Handle<CatComposite> m_catComposite;
    Handle<Animator> m_profileAnimator;
    Handle<Button> m_rehomeButton;
    Handle<Ombrel::UI::LocaliseTextBase> m_cantRehomeCatText;
    Handle<SceneObject> m_rehomeTextBacking;
    Handle<TextGraphic> m_catCounterText;
    std::vector<Handle<Button>> m_arrows;
    Handle<CatComposite> m_leftArrowCatComposite, m_rightArrowCatComposite;
    std::string m_profileSnapshot;
    Handle<SceneObject> m_backButton;
    Handle<Animator> m_tagsAnimator;
    std::vector<Handle<CatTagQuality>> m_catTagQualities;
    Handle<CatLevelComponent> m_catLevelComponent;
    float m_lerpTime = 1;
    Handle<CatProfileQuickJumpUI> m_quickJump;
    Handle<TextGraphic> m_catPersonalityText;
    Handle<CatAgent> m_catAgent;

    std::vector<CatPtr> m_userCats;
    int m_currentCatIndex = -1;
    CatPtr m_currentCat;
    bool m_catChanged = false;
    bool m_levelUpAnimationPending = false;
    int m_targetCatTagQuality = 0;
    int m_completedAnimationLerps = 0;
    Audio::EventInstance m_profileSnapshotInstance;
};
