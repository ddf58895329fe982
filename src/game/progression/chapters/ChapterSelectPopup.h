#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/progression/chapters/ChapterViews.h"

class Animator;
class ItemComposite;
class RectTransform;

/// One chapter of the list: its views, locked or open, and the unlock of a chapter that has just opened.
class ChapterSelectItemUI : public Component {
public:
    static void Describe(Type<ChapterSelectItemUI>& type);

    void Init(ChapterPtr chapter);
    /// The item that the chapter puts forward, when it names one that exists.
    void InitHighlightedReward(const ChapterPtr& chapter);
    /// The way in, or the lock with the chapter to finish first; a chapter whose unlock is still to play is locked.
    void InitLockedUI(const ChapterPtr& chapter);
    void SetVisible(bool visible);
    void EnterOnClick();

    bool Unlocked() const { return m_unlocked; }
    const ChapterPtr& Chapter() const { return m_chapter; }

private:
    Routine ChapterUnlock();

    Handle<SceneObject> m_uiObject;
    Handle<ChapterComposite> m_chapterComposite;
    Handle<Animator> m_animation;
    Handle<ItemComposite> m_highlightedItemComposite;
    Handle<SceneObject> m_unlockedUI, m_lockedUI;
    Handle<Ombrel::UI::LocaliseTextBase> m_lockedButtonText;

    bool m_unlocked = false;
    bool m_pendingChapterUnlock = false;
    ChapterPtr m_chapter;
};

/// The chapters of the main saga. Entering one opens its nodes; the list opens on the furthest one unlocked.
class ChapterSelectPopup : public VOSKUIPopup {
public:
    static void Describe(Type<ChapterSelectPopup>& type);

    void OnCreate() override;
    void OnDestroy() override;
    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Routine SnapToLatestChapter();
    /// Where the content goes to bring that slot into view; the scroll view holds it within its range.
    static float SnapPosition(int slot);

    const std::vector<Handle<ChapterSelectItemUI>>& Slots() const { return m_chapterUI; }

private:
    /// The row reads from the right in right-to-left languages: the first chapter at the right, the scroll mirrored.
    void FollowReadingDirection();

    std::vector<Handle<ChapterSelectItemUI>> m_chapterUI;
    Handle<RectTransform> m_scrollRect;
    size_t m_filledSlots = 0;
    bool m_rightToLeft = false;
};
