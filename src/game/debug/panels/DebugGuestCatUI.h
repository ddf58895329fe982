#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Routine.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/debug/DebugPage.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class Button;
class CatPortraitComponent;
class CatRatingComponent;
class Dropdown;
class GuestCatData;
class InputField;

namespace Ombrel::UI {
class ScrollGrid;
class SmartText;
}  // namespace Ombrel::UI

/// A row of the new-guest grid: one guest of the guest table with its predefined cat.
class DebugGuestCatItemUI : public ScrollGridObject {
public:
    static void Describe(Type<DebugGuestCatItemUI>& type);

    void Populate(const Balancing::CatGuestData& guestCatData, const Balancing::CatCustomData& customCatData);
    void RequestGuestCat() {}

private:
    Handle<Ombrel::UI::SmartText> m_name, m_id, m_costsText, m_rawGeneString, m_sexIcon;
    Handle<InputField> m_timeInput;
    Handle<CatPortraitComponent> m_portrait;
    Handle<CatRatingComponent> m_catRating;
    std::shared_ptr<const Balancing::CatGuestData> m_guestCatData;
};

/// A card of one visiting guest: a countdown to its leaving, the server's time and the leaving time.
class DebugCurrentGuestCatItemUI : public Component {
public:
    static void Describe(Type<DebugCurrentGuestCatItemUI>& type);

    void Populate(CatPtr cat);
    void Clear() { m_cat = nullptr; }
    void ExpireGuestCat();
    void Delete() {}

    const CatPtr& Cat() const { return m_cat; }

protected:
    void OnUpdate() override;

private:
    Handle<Ombrel::UI::SmartText> m_name, m_timeRemaining, m_utc, m_expiry, m_sexIcon;
    Handle<CatPortraitComponent> m_portrait;
    CatPtr m_cat;
    std::shared_ptr<const GuestCatData> m_guestCatData;
    std::int64_t m_remainingSeconds = -1;
};

/// The guest cats page: every guest of the guest table, filtered by sex and rating, and the guests visiting now, whom
/// the server can send away.
class DebugGuestCatUI : public DebugPage, public IScrollGridProvider {
public:
    using Pair =
        std::pair<std::shared_ptr<const Balancing::CatGuestData>, std::shared_ptr<const Balancing::CatCustomData>>;

    static void Describe(Type<DebugGuestCatUI>& type);

    /// Sex by index: 1 males, 2 females, else all; rating by index: below 1 all, else that rating.
    static bool PassesFilters(const Balancing::CatCustomData& cat, int sexIndex, int ratingIndex);

    void ShowNewGuestCats();
    void ShowCurrentGuestCats();
    void RefreshNewGuests();
    void ExpireAll();

    const std::vector<Pair>& Guests() const { return m_data; }
    const std::vector<Handle<DebugCurrentGuestCatItemUI>>& Cards() const { return m_currentGuestInfoCards; }

    int ScrollGridObjectCount() override { return static_cast<int>(m_data.size()); }
    Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_template; }
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshCurrentGuests();
    void OnGuestCatUpdated();
    Routine ReleaseVisitorsAsync();

    Handle<DebugGuestCatItemUI> m_template;
    Handle<SceneObject> m_newGuestCatsPanel, m_currentGuestCatsPanel;
    Handle<Button> m_newGuestCatsButton, m_currentGuestCatsButton;
    Handle<Dropdown> m_genderDropdown, m_ratingDropdown, m_currentCatsDropdown;
    Handle<Ombrel::UI::ScrollGrid> m_newCatsScrollGrid;
    Handle<DebugCurrentGuestCatItemUI> m_currentGuestTemplate;
    std::vector<Pair> m_data;
    std::vector<Handle<DebugCurrentGuestCatItemUI>> m_currentGuestInfoCards;
    bool m_subscribed = false;
};
