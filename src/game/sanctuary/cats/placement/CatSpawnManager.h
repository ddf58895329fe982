#pragma once

#include "engine/base/Event.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"

class Camera;
class CatAgent;
class CatData;
class CatSpawnPoint;
class CatTapVFX;

/// Decides where the player's cats sit. It pools one agent for each cat, knows the seats that are on offer, and chooses
/// the hero: the cat on the seat that has a camera of its own. A cat for which there is no seat is parked out of sight
/// until the next shuffle. At home, a cat that the HUD's controls would hide moves to a seat clear of them, and the
/// seat is left alone at that screen size until the size changes.
class CatSpawnManager : public Component {
public:
    using Agents = std::vector<Handle<CatAgent>>;
    using Points = std::vector<Handle<CatSpawnPoint>>;

    static void Describe(Type<CatSpawnManager>& type);
    /// Raised at the start of every shuffle that is not blocked.
    static Event<>& OnShuffleCats();

    /// Registers the manager, and fills the pool for the cats that the player owns.
    void Initialise();

    /// `positionIdx` is an index into `SpawnPoints` and `animationIdx` an idle; -1 leaves either to chance.
    Handle<CatAgent> SpawnCat(std::shared_ptr<const CatData> data, int positionIdx, int animationIdx,
                              bool ensureMinimumDistance);
    /// An active agent that is neither seated nor counted among the sanctuary's cats.
    Handle<CatAgent> SpawnFreeCatAgent(std::shared_ptr<const CatData> data);
    void DespawnCat(Handle<CatAgent> agent);

    const Agents& CatAgents() const { return m_agents; }
    /// Appends the sanctuary's cats, seated or parked.
    void GetActiveCats(Agents& activeCatAgents) const;
    Handle<CatAgent> GetCatAgent(int catID) const;

    void ShuffleCats();
    /// Whoever sat there moves elsewhere. Without an agent, any cat takes the point if it is free.
    void SitCatHere(Handle<CatSpawnPoint> spawnPoint, Handle<CatAgent> agent);
    void MoveCatToValidUnusedSpawnPoint(Handle<CatAgent> agent);
    void SwapAgentSpawnPoints(Handle<CatAgent> a, Handle<CatAgent> b);
    /// Parks the cats whose seats have been given to others.
    void ValidateCatSpawns();
    /// Seats the first cats on the tutorial's points with these idles, and takes the rest out of the sanctuary.
    void SetNUFPositions(std::vector<int> animations);

    /// Without a cat, any may become the hero.
    void RefreshHeroCat(Handle<CatAgent> setHeroCat = nullptr);
    void ResetHeroCat();
    void SetupNUFWideShot();
    const Handle<CatAgent>& HeroCat() const { return m_heroCat; }
    bool HeroCatActive() const { return m_heroCat && m_heroSpot; }

    void SetExclusiveAgentActive(const Handle<CatAgent>& agent);
    void SetAllCatsInSanctuaryActive();
    /// Parks them too.
    void SetAllCatsInSanctuaryInactive();
    void SetCatsHidden(bool hideState) { Object().SetActive(!hideState); }

    const Points& SpawnPoints() const { return m_spawnPoints; }
    void AddSpawnPoint(const Handle<CatSpawnPoint>& spawnPoint);
    /// With `doShuffle`, its occupant moves elsewhere.
    void RemoveSpawnPoint(Handle<CatSpawnPoint> spawnPoint, bool doShuffle);

    /// The share of a cat's picture above which the HUD is said to hide it.
    static constexpr float MostHiddenByHud = 0.08f;
    /// Where the seated cat shows through the sanctuary's camera, in pixels; empty when it is not seated. The manager
    /// asks only while the camera is at the home's own view.
    Rect ScreenRectAtHome(const CatAgent& agent) const;
    /// How much of that the HUD's controls cover, from 0 to 1.
    float ShareHiddenByHud(const CatAgent& agent) const;
    /// The seats that the HUD covers at the current screen size, as found so far.
    const Points& SeatsUnderHud() const { return m_seatsUnderHud; }

protected:
    void OnEnable() override { Initialise(); }
    void OnUpdate() override;

private:
    Handle<CatAgent> CreateAgent();
    /// The furniture that no cat has tried comes first, and the outlying seats last.
    Points GetValidSpawnPoints(bool ensureMinimumDistance) const;
    Points GetFreeSpawnPoints(bool ensureMinimumDistance) const;
    bool AreTooClose(Vec3 a, Vec3 b) const { return glm::distance(a, b) < m_minimumSpawnPointDistance; }
    void SetAgentsToSpawnPositions(const Agents& agents, const Points& points);
    Handle<CatAgent> RandomVisibleAgent() const;
    Points GatherHeroCandidates();
    void ParkCatsNear(const CatSpawnPoint& spot);
    /// Spread, it takes only free points that keep their distance from one another too.
    Handle<CatSpawnPoint> FindSpareSeat(const CatAgent& agent, bool spread = true) const;
    void SetHero(const Handle<CatSpawnPoint>& spot, const Handle<CatAgent>& cat);
    /// Whether the camera shows the home as it starts, which is what the HUD's cover is judged against.
    bool AtHomeView() const;
    /// Whether the HUD's controls stand elsewhere than when last looked at.
    bool HudMoved();
    /// Moves the first cat that the HUD hides, if any, to a seat not known to be under it, or parks it.
    void MoveCatsClearOfHud();

    Points m_spawnPoints;
    Handle<CatAgent> m_catTemplate;
    Handle<Camera> m_camera;
    Handle<CatTapVFX> m_catTapVFX;
    Agents m_agents;
    Agents m_activeAgentsInSanctuary;
    int m_maxPropInteractionAnims = 3;
    float m_minimumSpawnPointDistance = 5;
    Handle<CatSpawnPoint> m_heroSpot;
    Handle<CatAgent> m_heroCat;

    Points m_seatsUnderHud;
    /// The seating and screen size that were last judged, or are waiting to be.
    std::vector<std::pair<Handle<CatAgent>, Handle<CatSpawnPoint>>> m_seatingSeen;
    PixelSize m_screenSeen;
    int m_framesSinceSeatingChanged = 0;
    std::vector<Rect> m_hudSeen;
    int m_framesSinceHudSeen = 0;
    bool m_seatingJudged = false;
    /// From the tutorial's seating until the next shuffle.
    bool m_tutorialSeating = false;
};
