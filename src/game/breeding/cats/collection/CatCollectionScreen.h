#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/hud/controls/SortOptionComponent.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/widgets/AInformationComposite.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class Animator;
class CatComposite;
class ReceivedReward;
class TextGraphic;
class ToggleSupervisor;
class VOSKButton;

namespace Ombrel::UI {
class LocaliseTextBase;
class ScrollGrid;
}  // namespace Ombrel::UI

/// All of the player's cats in a grid that makes only the cells in view, with a filter and sort panel whose choices
/// count once applied. A cat opens its profile, which steps through the cats in the order shown. In rehoming mode the
/// player picks several cats and rehomes exactly those that the confirmation listed, one request after another.
class CatCollectionScreen : public VOSKUIPopup, public IScrollGridProvider {
public:
    using SortOptions = SortOptionComponent::SortOptions;

    /// What the filter and sort panel chooses.
    struct Query {
        SortOptions Sort = SortOptions::Level;
        std::set<int> Genes;
        /// Bit n for the sex, or the rating, n.
        int SexMask = 0;
        int RarityMask = 0;

        bool AnyFilter() const { return RarityMask > 0 || SexMask > 0 || !Genes.empty(); }
    };

    static void Describe(Type<CatCollectionScreen>& type);
    /// Removes the cats that the query's filters leave out; personality genes are the only genes that filter.
    static void FilterCats(std::vector<CatPtr>& cats, const Query& query, const std::vector<int>& personalityGenes);
    static void SortCats(std::vector<CatPtr>& cats, SortOptions option);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    const std::vector<CatPtr>& Cats() const { return m_currentCats; }
    bool AnyFilter() const { return m_current.AnyFilter(); }
    bool InRehomingMode() const { return m_inRehomingMode; }
    bool IsSelected(int catID) const { return m_selectedCats.contains(catID); }
    bool CanRehome(const CatData& cat, VOSKUser::RehomeError& error) const;
    /// Whether the cat is selected now.
    bool ToggleSelected(const CatData& cat);
    /// The selected cats that the list shows, in its order: what the confirmation lists and what is rehomed.
    std::vector<CatPtr> SelectedInList() const;

    void _SetFilterSortPanelEnabled(bool enabled);
    void _SetSortOption(SortOptions option) { m_pending.Sort = option; }
    void _ToggleFilterGene(int gene);
    void _ToggleFilterSex(CatSex sex);
    void _ToggleFilterRarity(int rating);
    void _ApplyPendingFilterSort(bool shouldApply);
    void _ResetFilterSortToDefault();
    void _SetRehome(bool on);
    void _ClearSelected();
    void _RehomeSelected();

    int ScrollGridObjectCount() override { return static_cast<int>(m_currentCats.size()); }
    Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_catTemplate; }
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

protected:
    void OnCreate() override;

private:
    void UpdateScrollGrid(bool sortChanged, bool filterChanged);
    void RefreshUI();
    void UpdateToggleGroups();
    void SelectionChanged();
    Routine RehomeCats(std::vector<CatPtr> cats);

    Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
    Handle<ScrollGridObject> m_catTemplate;
    Handle<Ombrel::UI::LocaliseTextBase> m_collectionCount;
    Handle<SceneObject> m_noCatsObject;
    Handle<VOSKButton> m_filterButton;
    Handle<SceneObject> m_filterSortPanel;
    std::vector<Handle<ToggleSupervisor>> m_geneToggleGroups;
    Handle<ToggleSupervisor> m_sexToggleGroup, m_rarityToggleGroup, m_sortToggleGroup;
    Handle<SceneObject> m_normalHeader, m_rehomeHeader;
    Handle<Ombrel::UI::LocaliseTextBase> m_rehomeHeaderText;
    Handle<VOSKButton> m_confirmRehomeButton;

    std::vector<CatPtr> m_currentCats;
    Query m_current, m_pending;
    std::vector<int> m_personalityGenes;
    bool m_inRehomingMode = false;
    std::set<int> m_selectedCats;
    VOSKUser::Cats m_remainingCats;
    bool m_rehomeInProgress = false;
    float m_lastScrollValue = 0;
};

/// A cell of the collection.
class CatCollectionItem : public ScrollGridObject {
public:
    static void Describe(Type<CatCollectionItem>& type);

    void Show(const CatPtr& cat, Handle<CatCollectionScreen> screen);
    bool IsShowing(const CatData& cat) const { return m_currentCat && m_currentCat->ID() == cat.ID(); }
    void _OnCatClick();

private:
    void ShowSelection();

    Handle<CatComposite> m_catComposite;
    Handle<Animator> m_itemAnimator;
    Handle<Ombrel::UI::LocaliseTextBase> m_unavailableText;
    Handle<SceneObject> m_selectedMark, m_unselectableMark;

    CatPtr m_currentCat;
    Handle<CatCollectionScreen> m_screen;
};

/// The number of owned cats against the population limit.
class CatCountAndPopulationLimitComponent : public Component, public Ombrel::UI::IInformationView<VOSKUser> {
public:
    enum class CatCountType { Standard = 1, All = 2 };

    static void Describe(Type<CatCountAndPopulationLimitComponent>& type);
    /// A format and its numbers, for `TextGraphic::SetNumbers`; or a text without them.
    using Numbers = std::pair<std::string, std::vector<FormatArg>>;
    static Numbers CountText(int count, int limit, bool showCatCount, bool showPopulationCount, CatCountType type);

    void Show(const VOSKUser& user) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool m_showCatCount = true;
    bool m_showPopulationCount = true;
    CatCountType m_countType = CatCountType::All;
    /// Its own object's text when not given.
    Handle<TextGraphic> m_text;
};
VELMORA_ENUM(CatCountAndPopulationLimitComponent::CatCountType, Standard, All)
