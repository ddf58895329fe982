#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class DebugPhotoEventsUI;
class UserEventPhoto;
class UserEventPhotoComposite;

namespace Ombrel::UI {
class ScrollGrid;
class SmartText;
}  // namespace Ombrel::UI

/// A cell of the photo-events page: one photo that the player entered in an event.
class DebugPhotoEventsEntry : public ScrollGridObject {
public:
    static void Describe(Type<DebugPhotoEventsEntry>& type);

    void Show(std::shared_ptr<UserEventPhoto> photo);

private:
    Handle<UserEventPhotoComposite> m_eventPhotoComposite;
    std::shared_ptr<UserEventPhoto> m_lastPhoto;
};

/// A control of the photo-events page that gives the player more of an item on the server (the event tickets), and
/// then has the page show the new count.
class DebugGiveItemsOnClick : public Component {
public:
    static void Describe(Type<DebugGiveItemsOnClick>& type);

    void Give();

private:
    Routine GiveRoutine(int item, int amount);

    int m_item = -1;
    int m_amount = 0;
};

/// The photo-events page: every photo that the player entered in photo events, and the player's event tickets; a
/// button opens the current event's ranked leaderboard.
class DebugPhotoEventsUI : public DebugPage {
public:
    /// Gives the page's grid its cells; the page makes a new one each time it is shown.
    class PhotoEventsProvider : public Tracked, public IScrollGridProvider {
    public:
        explicit PhotoEventsProvider(DebugPhotoEventsUI& parent);

        void UpdateData(const std::vector<std::shared_ptr<UserEventPhoto>>& photos);

        int ScrollGridObjectCount() override { return static_cast<int>(m_photosToDisplay.size()); }
        Handle<ScrollGridObject> ScrollGridTemplate(int) override;
        void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;
        void ScrollGridObjectHidden(const Handle<ScrollGridObject>&) override {}

    private:
        DebugPhotoEventsUI& m_parent;
        std::vector<std::shared_ptr<UserEventPhoto>> m_photosToDisplay;
    };

    static void Describe(Type<DebugPhotoEventsUI>& type);

    void RefreshEvents();
    void RefreshAmount();
    /// The current photo event's ranked leaderboard; nothing without a current event.
    void OpenLeaderboard();

    Handle<Ombrel::UI::ScrollGrid> Grid() const { return m_scrollGrid; }
    Handle<DebugPhotoEventsEntry> EntryTemplate() const { return m_scrollGridTemplate; }

protected:
    void OnEnable() override;

private:
    Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
    Handle<DebugPhotoEventsEntry> m_scrollGridTemplate;
    Handle<Ombrel::UI::SmartText> m_addTokensText;
    std::unique_ptr<PhotoEventsProvider> m_provider;
};
