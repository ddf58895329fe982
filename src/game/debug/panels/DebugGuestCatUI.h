#pragma once

#include <memory>
#include <optional>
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
class DebugGuestCatUI : public DebugPage {
public:
    using Pair =
        std::pair<std::shared_ptr<const Balancing::CatGuestData>, std::shared_ptr<const Balancing::CatCustomData>>;

    /// What the new-guest grid shows: a row of the template for each pair; no pairs until it is given some.
    class GuestCatProvider : public Tracked, public IScrollGridProvider {
    public:
        /// Registers itself with the grid.
        GuestCatProvider(Handle<Ombrel::UI::ScrollGrid> scrollGrid, Handle<DebugGuestCatItemUI> rowTemplate,
                         std::optional<std::vector<Pair>> data = std::nullopt);

        /// Keeps the list and has the grid fill every row again.
        void UpdateData(std::vector<Pair> data);
        const std::vector<Pair>& Data() const;

        int ScrollGridObjectCount() override { return m_data ? static_cast<int>(m_data->size()) : 0; }
        Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_template; }
        void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;
        void ScrollGridObjectHidden(const Handle<ScrollGridObject>&) override {}

    private:
        Handle<Ombrel::UI::ScrollGrid> m_scrolLGrid;
        Handle<DebugGuestCatItemUI> m_template;
        std::optional<std::vector<Pair>> m_data;
    };

    static void Describe(Type<DebugGuestCatUI>& type);

    /// Sex by index: 1 males, 2 females, else all; rating by index: below 1 all, else that rating.
    static bool PassesFilters(const Balancing::CatCustomData& cat, int sexIndex, int ratingIndex);

    void ShowNewGuestCats();
    void ShowCurrentGuestCats();
    void RefreshNewGuests();
    void ExpireAll();

    const std::vector<Handle<DebugCurrentGuestCatItemUI>>& Cards() const { return m_currentGuestInfoCards; }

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
    std::unique_ptr<GuestCatProvider> m_newGuestCats;
    std::vector<Handle<DebugCurrentGuestCatItemUI>> m_currentGuestInfoCards;
    bool m_subscribed = false;
};
