#pragma once

#include <climits>

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/cats/CatData.h"

class Graphic;
class ScrollView;
class Toggle;
class VOSKUser;

namespace Balancing {
struct GeneData;
}

namespace Ombrel::UI {
class LocaliseTextBase;
}

class AlmanacEntryUI;
class CatNameComponent;
class CatPortraitComponent;

/// The catalogue of the player's cats, owned and rehomed, and of the pattern, eye and body genes: which ones a cat of
/// theirs has carried, which their level allows, and at how many followers the rest unlock. Only the cells in view
/// exist; those that scroll away wait for reuse.
class AlmanacPopup : public VOSKUIPopup {
public:
    struct AlmanacEntryData {
        /// -1 for a gene.
        int CatID = -1;
        bool Rehomed = false;
        std::shared_ptr<const Balancing::GeneData> Gene;
        bool GeneFound = false;
        bool GeneUnlocked = false;
        int UnlockFollowerCount = 0;
    };

    /// Where the cells of one tab go, from the content's width and the cell's size.
    struct Layout {
        Vec2 CellSize{470, 200};
        Vec2 CellSpacing{32, 32};
        float PaddingTop = 32, PaddingBottom = 60, LeftOffset = 0;

        int EntriesPerRow(float contentWidth) const;
        float PaddingLeft(float contentWidth) const;
        float ContentHeight(float contentWidth, int entries) const;
        /// The top-left corner of entry `index`, from the content's top-left.
        Vec2 CellPosition(float contentWidth, int index) const;
        /// The entries that a viewport of that height shows at that offset from the top, or an empty range.
        std::pair<int, int> VisibleRange(float contentWidth, float offset, float viewportHeight, int entries) const;
    };

    static void Describe(Type<AlmanacPopup>& type);

    /// The player's owned cats, the highest id first, and then the rehomed ones likewise.
    static std::vector<AlmanacEntryData> CatEntries(const VOSKUser& user);
    /// The genes of the type, found first. A gene that no cat carries and no level reaches is left out.
    static std::vector<AlmanacEntryData> GeneEntries(GeneType type, const VOSKUser& user);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;

    void SetTab(int tab);
    int CurrentTab() const { return m_currentTab; }
    const std::vector<AlmanacEntryData>& Entries() const { return m_orderedEntries; }
    /// The cells that exist now.
    int LiveCellCount() const;

protected:
    void OnCreate() override;
    /// Places the cells again when the language's direction changes while the popup is open.
    void OnLateUpdate() override;

private:
    void SendTabCTAANX() const;
    void Populate(int tab);
    void UpdateContentSize();
    void PopulateCells(bool despawn);
    void SpawnEntry(int index);
    void PositionCell(AlmanacEntryUI& cell, int index) const;
    void DespawnVisibleCells();
    void OnScrollValueChanged(Vec2 value);
    float ContentWidth() const;

    Handle<Ombrel::UI::LocaliseTextBase> m_filterTitle, m_discoveredCountText;
    /// Shown with the count; the count's own object when not given.
    Handle<SceneObject> m_discoveredCountUI;
    Handle<Toggle> m_ownedCatsToggle;
    std::vector<Handle<Toggle>> m_tabToggles;
    Handle<ScrollView> m_scrollRect;
    Handle<SceneObject> m_entriesList;
    Handle<AlmanacEntryUI> m_cellTemplate;
    Vec2 m_cellSize{470, 200};
    Vec2 m_cellSpacing{32, 32};
    float m_paddingTop = 32, m_paddingBottom = 60, m_leftOffset = 0;
    Layout m_layout;

    int m_prevFirstVisibleIdx = INT_MAX, m_prevLastVisibleIdx = INT_MIN;
    std::vector<Handle<AlmanacEntryUI>> m_entriesArray;
    std::vector<Handle<AlmanacEntryUI>> m_reusableEntriesList;
    std::vector<AlmanacEntryData> m_orderedEntries;
    bool m_suppressTabCTAANX = false;
    bool m_placedRightToLeft = false;
    int m_currentTab = -1;
};

/// One cell of the almanac: a cat, which opens its family tree, or a gene with its state.
class AlmanacEntryUI : public Component {
public:
    static void Describe(Type<AlmanacEntryUI>& type);

    void Initialise(const AlmanacPopup::AlmanacEntryData& entry);
    void CatButtonOnClick();

private:
    void ShowCat(const AlmanacPopup::AlmanacEntryData& entry);
    void ShowGene(const AlmanacPopup::AlmanacEntryData& entry);
    /// Its short form has the language's decimal separator.
    void ShowUnlockFollowers();
    /// The gene's name is a text of its own inside the description, so each language asks for it again.
    void ShowGeneName();

    float m_unlockedImageAlpha = 0.8f, m_lockedImageAlpha = 0.5f;
    Handle<SceneObject> m_catUI;
    Handle<CatPortraitComponent> m_catPortrait;
    Handle<CatNameComponent> m_catNameComponent;
    Handle<SceneObject> m_rehomedUI;
    Handle<SceneObject> m_geneUI;
    Handle<Ombrel::UI::LocaliseTextBase> m_geneDescription;
    Handle<SceneObject> m_eyeColour, m_catBody;
    Handle<CatPortraitComponent> m_eyePortrait, m_bodyPortrait;
    Handle<Graphic> m_eyeImage, m_bodyImage;
    std::vector<Handle<SceneObject>> m_foundUI, m_unlockedUI, m_lockedUI;
    Handle<Ombrel::UI::LocaliseTextBase> m_unlocksAtFollowerCountText;
    Handle<SceneObject> m_tapEffect;

    int m_catID = -1;
    int m_unlockFollowers = 0;
    std::shared_ptr<const Balancing::GeneData> m_gene;
};
