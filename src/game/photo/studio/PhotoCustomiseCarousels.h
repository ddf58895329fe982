#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Handle.h"
#include "game/sanctuary/cats/portraits/PortraitType.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class Animator;
class Badges;
class SimpleUnlockedEnabler;
class CatComposite;
class CatData;
class CatSkillData;
class ClipPlayer;
class FurnitureSpotComposite;
class InventoryItemData;
class ItemComposite;
class PhotoCustomiseCatManager;
struct PhotoRequirement;
class PhotoCustomisePropManager;
class PhotoCustomiseScreen;
class SanctuaryPropSpace;
namespace Balancing {
struct FurnitureSpotData;
struct ItemData;
}  // namespace Balancing

enum class PopInSettings { Never = 0, FirstTimeOnly = 1, EveryTime = 2 };
VELMORA_ENUM(PopInSettings, Never, FirstTimeOnly, EveryTime)

/// A card that shows one value and knows which one it shows.
template <class T>
class ICompositeForward {
public:
    virtual ~ICompositeForward() = default;
    virtual void Show(const T& value) = 0;
    virtual bool IsShowing(const T& value) const = 0;
};

/// A card with an animation for its reveal.
class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual void PlayAnimation() = 0;
};

/// A strip of cards over a scroll grid: fixed cells before and after the data, and optionally a reveal of the visible
/// cards one after another.
template <class TCarousel, class TData>
class APhotoCustomiseCarousel : public Component {
public:
    /// Refills every visible card.
    void Refresh();
    /// Re-shows the one visible card that shows this value.
    void Refresh(const TData& entryToRefresh);

protected:
    class CarouselProvider : public Tracked, public IScrollGridProvider {
    public:
        explicit CarouselProvider(APhotoCustomiseCarousel* parent) : m_parent(parent) {
            parent->m_scrollGrid->SetProvider(Handle<IScrollGridProvider>(this));
        }

        int ScrollGridObjectCount() override;
        Handle<ScrollGridObject> ScrollGridTemplate(int index) override;
        void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

    private:
        APhotoCustomiseCarousel* m_parent;
    };

    static void DescribeBase(auto& type);

    void OnEnable() override;
    void OnDisable() override;
    virtual void InitialiseCarouselEntry(TCarousel& /*entry*/) {}
    void UpdateData(std::shared_ptr<std::vector<TData>> newData);
    bool PopInPending() const {
        return m_popInSetting != PopInSettings::Never &&
               (m_popInSetting == PopInSettings::EveryTime || !m_hasAlreadyPoppedIn);
    }
    Routine PopIn();

    Handle<ScrollGrid> m_scrollGrid;
    Handle<TCarousel> m_carouselEntry;
    std::vector<Handle<TCarousel>> m_startBookends;
    std::vector<Handle<TCarousel>> m_finishBookends;
    PopInSettings m_popInSetting = PopInSettings::Never;
    float m_secondsBetweenEntry = 0.5f;
    bool m_hasAlreadyPoppedIn = false;
    std::unique_ptr<CarouselProvider> m_provider;
    std::shared_ptr<std::vector<TData>> m_scrollData = std::make_shared<std::vector<TData>>();
    RoutineHandle m_popIn;
};

using ItemPtr = std::shared_ptr<const Balancing::ItemData>;
using CatPtr = std::shared_ptr<const CatData>;

class PhotoCustomisePropCarousel;
class PhotoCustomiseCatCarousel;

/// A prop that fits the space being furnished.
class PhotoCustomisePropEntry : public ScrollGridObject, public ICompositeForward<ItemPtr>, public IAnimated {
public:
    static void Describe(Type<PhotoCustomisePropEntry>& type);

    void Show(const ItemPtr& item) override;
    void Show();
    bool IsShowing(const ItemPtr& item) const override;
    void PlayAnimation() override;
    void ToggleEquip();
    /// A level-up mark while the prop can be levelled up, else a new mark until the player has seen it.
    void UpdateBadging() const;
    void ShowDetails();
    void LevelUpItem() { ShowDetails(); }
    /// Opens the store at its furniture, once the limited-time slots are current.
    void GoToStore();
    /// The gain that the best prop for the photo would bring to its space, or none when there is no such hint.
    struct HintFacts {
        /// The prop's tag power for the photo, and the space's now and at its best.
        int Power = 0, SpaceCurrent = 0, SpaceBest = 0;
        bool Placed = false, CanLevelUp = false, NewUserFlowComplete = true, ForPhotoEvent = false;
    };
    static std::optional<int> HighestPowerGain(const HintFacts& facts);

    Handle<PhotoCustomisePropCarousel> ParentCarousel;

protected:
    /// The card animator forgets its parameters while hidden, as a pooled card or one that pops in is.
    void OnEnable() override;

private:
    bool IsPlaced() const;
    void SetPlacedLook(bool placed) const;
    Routine GoToStoreRoutine();

    Handle<ItemComposite> m_composite;
    /// Its integer "CardStates" is 1 while the prop stands in the photo, else 0.
    Handle<Animator> m_cardAnimator;
    Handle<SceneObject> m_levelUpIndicator;
    Handle<SceneObject> m_highestPowerIndicator;
    Handle<LocaliseTextBase> m_highestPowerText;
    Handle<Badges> m_badges;
    Handle<ClipPlayer> m_carouselPopInAnim;
    /// Parts of the card that show only while a feature is open or the task comes from some source.
    std::vector<Handle<SimpleUnlockedEnabler>> m_unlockedEnabler;
    ItemPtr m_currentItem;
    /// The player's entry for the shown item.
    std::shared_ptr<const InventoryItemData> m_ownedItem;
    bool m_storeRefreshInProgress = false;
};

/// One of the player's cats.
class PhotoCustomiseCatEntry : public ScrollGridObject, public ICompositeForward<CatPtr>, public IAnimated {
public:
    static void Describe(Type<PhotoCustomiseCatEntry>& type);

    void Show(const CatPtr& cat) override;
    bool IsShowing(const CatPtr& cat) const override;
    void PlayAnimation() override;
    void ToggleEquip();
    void LevelUpCat();
    void ShowDetails();
    void RefreshLevelUpButtonState();
    /// Shows the badge when the cat's active skill works on a tag that the active requirement asks for.
    void TurnOnSkillMatchBadges(const CatPtr& cat);
    /// Whether a levelled active skill names one of the required tags, or one of the optional ones once they are shown.
    static bool SkillMatchesRequirement(const CatSkillData* activeSkill, const PhotoRequirement* requirement);

    Handle<PhotoCustomiseCatCarousel> ParentCarousel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPlacedLook(bool placed) const;
    Routine RefreshAfterLevelUp(CatPtr cat);

    Handle<CatComposite> m_composite;
    Handle<LocaliseTextBase> m_name;
    /// Its integer "CardStates" is 1 while the cat is in the photo, else 0.
    Handle<Animator> m_cardAnimator;
    Handle<SceneObject> m_levelUpIndicator;
    Handle<SceneObject> m_catSkillMatchBadge;
    Handle<ClipPlayer> m_carouselPopInAnim;
    std::vector<Handle<SimpleUnlockedEnabler>> m_unlockedEnabler;
    CatPtr m_currentCat;
};

/// The props that fit the furniture spot that the player tapped.
class PhotoCustomisePropCarousel : public APhotoCustomiseCarousel<PhotoCustomisePropEntry, ItemPtr> {
public:
    static void Describe(Type<PhotoCustomisePropCarousel>& type);

    const Handle<SanctuaryPropSpace>& CurrentPropSpace() const { return m_propSpace; }
    const Handle<PhotoCustomisePropManager>& PropManager() const { return m_propManager; }
    void GetOwnedItems(bool rePopulate);
    void Populate(std::shared_ptr<const Balancing::FurnitureSpotData> furnitureSpot);
    /// Without an item it empties the space.
    void EquipItemInSlot(ItemPtr item);
    void EmptySpace() { EquipItemInSlot(nullptr); }
    void ClosePopup();
    /// As `ClosePopup`, unless the tutorial's hit area holds the touches.
    void ClosePopupEventTrigger();
    /// The tutorial's step that shows the placed furniture's tags calls it; the strip has nothing to change.
    void EnableNUFUI(bool /*show*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void InitialiseCarouselEntry(PhotoCustomisePropEntry& entry) override { entry.ParentCarousel = this; }

private:
    void OnInventoryUpdated();
    void OnPropEquipped(const Handle<SanctuaryPropSpace>& space, const ItemPtr& item);

    Handle<PhotoCustomiseScreen> m_screen;
    bool m_autoClose = true;
    /// Names the furniture spot being furnished.
    Handle<FurnitureSpotComposite> m_furnitureSpotComposite;
    Handle<PhotoCustomisePropManager> m_propManager;
    std::vector<ItemPtr> m_ownedItems;
    Handle<SanctuaryPropSpace> m_propSpace;
    std::shared_ptr<const Balancing::FurnitureSpotData> m_spotData;
};

/// The player's cats, best for the requirement first.
class PhotoCustomiseCatCarousel : public APhotoCustomiseCarousel<PhotoCustomiseCatEntry, CatPtr> {
public:
    static void Describe(Type<PhotoCustomiseCatCarousel>& type);

    const Handle<PhotoCustomiseCatManager>& CatManager() const { return m_catManager; }
    /// Fills the strip once the studio and its cat manager exist, while the strip itself may still be hidden.
    void Initialise();
    /// Sorts the player's own list of cats for the photo, and shows that order.
    void GetOwnedCats(bool rePopulate);
    void Populate() { UpdateData(m_ownedCats); }
    /// Renders the portrait that the cards show of every owned cat, so that the strip scrolls without waiting. The
    /// portraits stay in their cache for the run.
    void PreGeneratePortraits() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void InitialiseCarouselEntry(PhotoCustomiseCatEntry& entry) override { entry.ParentCarousel = this; }

private:
    static Routine InitialiseWhenReady(Handle<PhotoCustomiseCatCarousel> carousel);
    void OnCatEquippedInSpot(int spot, int cat);

    Handle<PhotoCustomiseCatManager> m_catManager;
    bool m_shouldPreGeneratePortraits = false;
    PortraitTypes m_catPortraitsToPreGenerate = PortraitTypes::Sitting;
    PortraitSizes m_portraitSize = PortraitSizes::Size250;
    std::shared_ptr<std::vector<CatPtr>> m_ownedCats = std::make_shared<std::vector<CatPtr>>();
};
