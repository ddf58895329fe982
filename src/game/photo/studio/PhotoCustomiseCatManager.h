#pragma once

#include <map>

#include "engine/base/Event.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"

class Camera;
class CatAgent;
class CatData;
class CatSpawnPoint;
class PhotoCustomiseCatDragManager;
class ClipPlayer;
class PhotoCustomisePropManager;
class RectTransform;
class SanctuaryPropSpace;
namespace Balancing {
struct ItemData;
}

/// Which of the player's cats sit where in the photo. The photo's places are the sanctuary's own seats: those of the
/// props in the spot's furniture spots, and the room's floor seats, as the seats' photo-spot lists allow. A placed cat
/// is an ordinary sanctuary cat on one of them; at most three are placed.
class PhotoCustomiseCatManager : public Component {
public:
    using CatPtr = std::shared_ptr<const CatData>;
    using Points = std::vector<Handle<CatSpawnPoint>>;

    static constexpr int MAX_CATS_IN_PHOTO = 3;

    static void Describe(Type<PhotoCustomiseCatManager>& type);

    void Init(std::string photoSpotID);
    /// False when the cat has no agent, or the photo is full and the point free.
    bool EquipCat(const CatPtr& cat, Handle<CatSpawnPoint> spawnPoint, bool suppressEvents);
    bool RemoveCat(const CatPtr& cat, bool suppressEvents);
    /// On a free place that the screen shows well: the first cat on any, on the floor while one is free, the next ones
    /// near those before them.
    void SpawnCatInRandomFreeSpace(const CatPtr& cat, bool suppressEvents);
    void EquipCatInEmptySlot(const CatPtr& cat, bool suppressEvents) { SpawnCatInRandomFreeSpace(cat, suppressEvents); }
    void OnCatRemovedFromPhoto() { OnCatEquipped.Raise(); }
    void RefreshCatSpawnPoints();
    /// Seats a few cats in an empty photo, and brings any cat seated where the photo does not show it into view.
    void AutoSpawnCats();
    /// Whether the photo's frame shows a cat on this seat whole, from its seat to the top of its head.
    bool IsOnScreen(const CatSpawnPoint& point) const;

    std::vector<CatPtr> GetCatsEquippedInPhoto() const;
    std::vector<Handle<CatAgent>> GetCatAgentsEquippedInPhoto() const;
    bool IsCatEquippedForPhoto(int catID) const;
    const Points& SpawnPoints() const { return m_spawnPoints; }
    const Handle<PhotoCustomiseCatDragManager>& DragManager() const { return m_dragManager; }
    bool TooManyCatsNoticeShowing() const { return static_cast<bool>(m_tooManyCatsRoutine); }

    /// The placed cats may have changed.
    Event<> OnCatEquipped;
    Event<int> OnCatUnEquipped;
    /// The furniture spot of the seat, or -1, and the cat's id.
    Event<int, int> OnCatEquippedInSpot;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void AddValidSpawnsBasedOnPhotoSpot(const Points& points);
    /// Whether another prop of the spot stands between the camera and a cat on the seat.
    bool BehindAProp(const CatSpawnPoint& seat) const;
    /// The photo's frame, in shares of the camera's view.
    Rect FrameBounds(const Camera& camera) const;
    /// The free seat of the list, or beside a floor seat, that the frame shows nearest the place, on the floor where
    /// one is free, behind or before no cat of the photo where one is not, and never crowding one; or null.
    Handle<CatSpawnPoint> SeatNear(const Points& seats, Vec3 place) const;
    /// The first free seat of the list for a photo without cats; else the one nearest the middle of its cats.
    Handle<CatSpawnPoint> SeatForNextCat(const Points& seats) const;
    Handle<CatAgent> FindOrSpawnAgent(const CatPtr& cat) const;
    /// The studio's own chance for one choice, seeded by the spot, the player's cats and what is chosen:
    /// which cats the studio seats, and where, follows from what is staged alone, never from how many frames the game
    /// has run, which the machine's speed decides.
    Random StagingChance(std::string_view choice) const;
    Routine CollectFloorSpawns();
    Routine TooManyCats();
    void OnPropEquipStart(const Handle<SanctuaryPropSpace>& space, const std::shared_ptr<const Balancing::ItemData>&);
    void OnPropEquipped(const Handle<SanctuaryPropSpace>& space, const std::shared_ptr<const Balancing::ItemData>&);
    void ReplaceDisplacedCats(const Handle<SanctuaryPropSpace>& space);

    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatDragManager> m_dragManager;
    Handle<SceneObject> m_tooManyCatsPopup;
    Handle<ClipPlayer> m_tooManyCatsAnimation;
    bool m_autoPlace = false;
    std::string m_placeSound = "event:/UIGame/PhotoCustomise/CatPlace";
    Handle<RectTransform> m_autoPlaceBounds;
    float m_requiredBounds = 0.05f;

    std::vector<CatPtr> m_cats;
    Points m_spawnPoints;
    std::map<const SanctuaryPropSpace*, Points> m_spawnPointsBySpace;
    std::vector<Handle<CatAgent>> m_displacedCats;
    RoutineHandle m_tooManyCatsRoutine;
    std::string m_photoSpotID;
    Points m_floorSpawns;
    /// The places beside the floor seats, which never register themselves: the studio seats a cat there only to join
    /// others, never as the first of a photo.
    Points m_besideSpawns;
    /// Across the line from the camera, how near behind or before a cat's seat another seat hides one of the two, in
    /// world units.
    static constexpr float HidingSpan = 2.0f;
    /// The least distance between the seats of two staged cats that the studio seats by itself.
    static constexpr float NearestCats = 2;
    /// How many times farther from the camera, or nearer, than the photo's cats a seat may be and still count as
    /// beside them.
    static constexpr float DepthSpread = 1.3f;
};
