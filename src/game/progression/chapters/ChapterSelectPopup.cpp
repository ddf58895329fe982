/*
 * Fills a row of chapter slots from the balancing data and lets the player enter a chapter from
 * it. On entry the popup sets the reading direction, hands a chapter to each filled slot, then
 * waits a frame and scrolls to the last unlocked one. Each slot works out its own locked or
 * unlocked look and, when the profile marks its chapter as newly opened, plays the unlock before
 * clearing that mark. Clicking a slot stores the choice in both the saga map manager and the
 * profile, then triggers the flow that leaves the popup.
 */
#include "game/progression/chapters/ChapterSelectPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/items/ItemViews.h"
#include "game/progression/SagaMapManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ChapterSelectItemUI)
VELMORA_TYPE(ChapterSelectPopup)

void ChapterSelectItemUI::Describe(Type<ChapterSelectItemUI>& type) {
    type.Required("uiObject", &ChapterSelectItemUI::m_uiObject)
        .Required("chapterComposite", &ChapterSelectItemUI::m_chapterComposite)
        .Optional("animation", &ChapterSelectItemUI::m_animation)
        .Optional("highlightedItemComposite", &ChapterSelectItemUI::m_highlightedItemComposite)
        .Required("unlockedUI", &ChapterSelectItemUI::m_unlockedUI)
        .Required("lockedUI", &ChapterSelectItemUI::m_lockedUI)
        .Optional("lockedButtonText", &ChapterSelectItemUI::m_lockedButtonText)
        .Method("EnterOnClick", &ChapterSelectItemUI::EnterOnClick);
}

void ChapterSelectItemUI::Init(ChapterPtr chapter) {
    m_chapter = std::move(chapter);
    m_chapterComposite->Show(m_chapter);
    // Must be set before InitLockedUI, which reads it to keep the locked look up while the unlock
    // is still to be played.
    m_pendingChapterUnlock = PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey, 0) == m_chapter->SagaArcID;

    InitHighlightedReward(m_chapter);
    InitLockedUI(m_chapter);
    if (m_pendingChapterUnlock) StartRoutine(ChapterUnlock());
}

void ChapterSelectItemUI::InitHighlightedReward(const ChapterPtr& chapter) {
    // The reward is optional twice over: a slot may have no composite for it, and an ID below 1
    // means the chapter highlights nothing.
    if (!m_highlightedItemComposite || chapter->HighlightPropID < 1) return;
    if (const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(chapter->HighlightPropID)) {
        m_highlightedItemComposite->Show(item);
    }
}

void ChapterSelectItemUI::InitLockedUI(const ChapterPtr& chapter) {
    m_unlocked = ChapterRules::IsUnlocked(*chapter);
    // A chapter whose unlock is still to be played shows its locked look until then.
    m_unlockedUI->SetActive(m_unlocked && !m_pendingChapterUnlock);
    m_lockedUI->SetActive(!m_unlocked || m_pendingChapterUnlock);
    if (m_lockedButtonText && (!m_unlocked || m_pendingChapterUnlock)) {
        // The index counts from 0, so it names the chapter before: the one to finish first.
        m_lockedButtonText->UpdateParameters(chapter->ChapterIndex);
    }
}

Routine ChapterSelectItemUI::ChapterUnlock() {
    // Lives in the routine's own frame, so the input block spans both waits, about three seconds,
    // and lifts when the routine ends.
    const EnableInputScope block(false, "Chapter unlock");
    co_await WaitSeconds(1);
    if (m_animation) m_animation->SetTrigger("ChapterUnlock");
    co_await WaitSeconds(2);
    // The pending keys are cleared only after the animation has had its time. If the routine is
    // cut short before this, they stay stored and the next Init plays the unlock again.
    PlayerProfile::SetString(SagaMapManager::PendingNodeCompleteKey, "");
    // -1 matches no slot, since OnViewEnter lists only chapters whose SagaArcID is 0 or more.
    PlayerProfile::SetInt(SagaMapManager::PendingChapterUnlockKey, -1);
    PlayerProfile::Save();
    m_pendingChapterUnlock = false;
    m_unlockedUI->SetActive(m_unlocked);
    m_lockedUI->SetActive(!m_unlocked);
}

void ChapterSelectItemUI::SetVisible(bool visible) {
    m_uiObject->SetActive(visible);
}

void ChapterSelectItemUI::EnterOnClick() {
    // A slot that was never given a chapter ignores the click.
    if (!m_chapter) return;
    // The chapter is recorded before the flow is triggered, so whatever opens next can already
    // read it.
    GameContext::Instance()->SagaMapManager->CurrentChapter = m_chapter;
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, m_chapter->ID);
    FlowManager::Instance()->Trigger("GoToPhotoNodeSelect");
}

void ChapterSelectPopup::Describe(Type<ChapterSelectPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("chapterUI", &ChapterSelectPopup::m_chapterUI)
        .Required("scrollRect", &ChapterSelectPopup::m_scrollRect);
}

void ChapterSelectPopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &ChapterSelectPopup::FollowReadingDirection);
}

void ChapterSelectPopup::OnDestroy() {
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
    VOSKUIPopup::OnDestroy();
}

void ChapterSelectPopup::FollowReadingDirection() {
    const bool rightToLeft = GridLayout::RightToLeft();
    // 0 is the left edge and 1 the right. Anchors and pivot share it, so the offset is measured
    // from the edge where reading starts, while the height stretches with the parent.
    const float side = rightToLeft ? 1.0f : 0.0f;
    m_scrollRect->SetAnchors({side, 0}, {side, 1});
    m_scrollRect->SetPivot({side, 0.5f});
    if (const auto row = m_scrollRect->GetComponent<LinearLayout>()) row->SetReversed(rightToLeft);
    // The same chapter stays in view: the scroll runs the other way from the other edge.
    if (std::exchange(m_rightToLeft, rightToLeft) != rightToLeft) {
        m_scrollRect->SetAnchoredPosition({-m_scrollRect->AnchoredPosition().x, 0});
    }
}

void ChapterSelectPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    FollowReadingDirection();
    std::vector<ChapterPtr> chapters;
    for (const auto& chapter : BalancingManager::Get<ChapterBalancingData>().Data()) {
        if (chapter->SagaArcID >= 0) chapters.push_back(chapter);
    }
    // Bounded by both lists: 5 chapters in 8 slots fill slots 0 to 4 and switch off the other
    // three.
    m_filledSlots = std::min(chapters.size(), m_chapterUI.size());
    for (size_t i = 0; i < m_chapterUI.size(); ++i) {
        m_chapterUI[i]->Object().SetActive(i < m_filledSlots);
        m_chapterUI[i]->SetVisible(i < m_filledSlots);
        if (i < m_filledSlots) m_chapterUI[i]->Init(chapters[i]);
    }
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, "");
    PlayerProfile::SetString(SagaMapManager::NodeToFocusKey, "");
    StartRoutine(SnapToLatestChapter());
}

float ChapterSelectPopup::SnapPosition(int slot) {
    // Each slot moves the row 600 further, and the cap at 0 keeps it from being pulled past its
    // start: slot 0 gives 350, cut to 0, slot 1 gives -250 and slot 2 gives -850.
    return std::min(350.0f - 600.0f * static_cast<float>(slot), 0.0f);
}

Routine ChapterSelectPopup::SnapToLatestChapter() {
    // Hidden for a frame, so that the row is laid out afresh.
    for (const auto& slot : m_chapterUI) slot->SetVisible(false);
    co_await NextFrame();
    for (size_t i = 0; i < m_chapterUI.size(); ++i) m_chapterUI[i]->SetVisible(i < m_filledSlots);
    // Searches backwards, so the first unlocked slot met is the furthest one. The signed index
    // lets the loop end below 0, and with no filled slots it never runs; if none is unlocked, the
    // scroll stays where it was.
    for (int j = static_cast<int>(m_filledSlots) - 1; j >= 0; --j) {
        if (m_chapterUI[static_cast<size_t>(j)]->Unlocked()) {
            const float x = SnapPosition(j);
            // Right to left, the row hangs from the other edge, so slot 2 scrolls to 850 instead
            // of -850.
            m_scrollRect->SetAnchoredPosition(Vec2(m_rightToLeft ? -x : x, 0));
            break;
        }
    }
}
