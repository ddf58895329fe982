/*
 * Decides which cat sits where in the sanctuary. Agents come from a pool in which a null cat
 * record marks a free one, and a second list holds those at work in the room. ShuffleCats seats
 * that list anew, then RefreshHeroCat picks one cat for a hero spot and reseats those that had to
 * make room. OnUpdate watches the result and moves cats that the HUD covers. The seats are
 * recorded on the agents and points themselves, so cats leave their seats before others take them.
 */
#include "game/sanctuary/cats/placement/CatSpawnManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "game/app/ApplicationQuitDetection.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/placement/CatZerodOutSpawnPoint.h"
#include "game/sanctuary/cats/touch/CatTapVFX.h"
#include "game/sanctuary/cats/touch/VFXOnClick.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

Resettable<Event<>> s_onShuffleCats;

void SwitchOffHeroCamera(const CatSpawnPoint& spot) {
    const auto camera = spot.HeroCamera();
    if (!camera) return;
    // Clears the aim as well, so the camera does not keep a former hero as its target.
    camera->SetLookAt(nullptr);
    camera->Object().SetActive(false);
}

void EnableHeroPostProcess(bool enable) {
    if (const auto& screen = GameContext::Instance()->Sanctuary3DScreen)
        screen->EnableHeroCamPostProcessOverride(enable);
}

/// An outlying one only when there is no other.
Handle<CatSpawnPoint> RandomSeatInView(CatSpawnManager::Points points) {
    const auto isOutlying = [](const Handle<CatSpawnPoint>& point) { return point->IsOutlying(); };
    // With nothing but outlying seats the list stays whole; otherwise they are dropped before the
    // draw.
    if (!std::ranges::all_of(points, isOutlying)) std::erase_if(points, isOutlying);
    return ListUtils::RandomItem(points);
}

bool IsAtHome() {
    return FlowManager::Instance() && FlowManager::Instance()->CurrentView().As<SanctuaryScreen>();
}

}  // namespace

VELMORA_TYPE(CatSpawnManager)

void CatSpawnManager::Describe(Type<CatSpawnManager>& type) {
    type.Required("catTemplate", &CatSpawnManager::m_catTemplate)
        .Optional("camera", &CatSpawnManager::m_camera)
        .Optional("catTapVFX", &CatSpawnManager::m_catTapVFX)
        .Optional("maxPropInteractionAnims", &CatSpawnManager::m_maxPropInteractionAnims)
        .Optional("minimumSpawnPointDistance", &CatSpawnManager::m_minimumSpawnPointDistance);
}

Event<>& CatSpawnManager::OnShuffleCats() {
    return *s_onShuffleCats;
}

void CatSpawnManager::Initialise() {
    // CatIdleSpawnPoint registers its seat through this entry and skips it while the entry is
    // null.
    GameContext::Instance()->CatSpawnManager = this;
    if (const VOSKUser* user = VOSKUser::Current()) {
        while (m_agents.size() < user->OwnedCats().size()) CreateAgent();
    }
    if (!m_spawnPoints.empty()) RefreshHeroCat();
}

Handle<CatAgent> CatSpawnManager::CreateAgent() {
    const auto agent = Instantiate(m_catTemplate, &Object());
    // Leaves the new agent without a record, which is what SpawnFreeCatAgent looks for.
    agent->Despawn();
    m_agents.push_back(agent);
    return agent;
}

// Claims an agent by giving it a record and grows the pool when none is free. The agent is not
// added to m_activeAgentsInSanctuary; SpawnCat does that, so one taken directly from here stays
// out of shuffles and hero choices.
Handle<CatAgent> CatSpawnManager::SpawnFreeCatAgent(CatPtr data) {
    const auto free =
        std::ranges::find_if(m_agents, [](const Handle<CatAgent>& agent) { return agent && !agent->Data(); });
    const Handle<CatAgent> agent = free != m_agents.end() ? *free : CreateAgent();
    agent->Initialise(std::move(data));
    agent->SetCanPet(false);
    if (const auto& touch = agent->GetVFXOnClick()) {
        touch->SetCamera(m_camera);
        touch->SetCatTapVFX(m_catTapVFX);
    }
    agent->Object().SetActive(true);
    return agent;
}

Handle<CatAgent> CatSpawnManager::SpawnCat(CatPtr data, int positionIdx, int animationIdx, bool ensureMinimumDistance) {
    // An index of -1 asks for any seat. Any other index outside the list throws.
    Handle<CatSpawnPoint> point = positionIdx == -1 ? nullptr : m_spawnPoints.at(positionIdx);
    // A seat that is already taken is not cleared for the newcomer; a random free one is used
    // instead. With no free seat the agent is parked.
    if (!point || point->CurrentCat()) point = RandomSeatInView(GetFreeSpawnPoints(ensureMinimumDistance));

    const Handle<CatAgent> agent = SpawnFreeCatAgent(std::move(data));
    // Comes before the idle, because PlayValidSanctuaryIdle chooses among those the current point
    // allows.
    agent->SetSpawnPoint(point);
    if (animationIdx == -1) {
        agent->PlayValidSanctuaryIdle();
    } else {
        // A pooled agent still has the controller of the cat before.
        agent->PlaySanctuaryIdleByIndex(animationIdx);
        // Restarts the idle from its beginning, as the call before it starts at a random moment of
        // the loop.
        agent->PlaySpecificAnimation(animationIdx);
    }
    // Seated in the room, it answers a finger.
    agent->SetCanPet(true);
    m_activeAgentsInSanctuary.push_back(agent);
    return agent;
}

// Takes its own handle, because a reference into m_activeAgentsInSanctuary would change while the
// erase shifts the list. The agent stays in the pool for the next cat.
void CatSpawnManager::DespawnCat(Handle<CatAgent> agent) {
    agent->Despawn();
    std::erase(m_activeAgentsInSanctuary, agent);
}

// Appends to what the caller's list already holds.
void CatSpawnManager::GetActiveCats(Agents& activeCatAgents) const {
    activeCatAgents.insert(activeCatAgents.end(), m_activeAgentsInSanctuary.begin(), m_activeAgentsInSanctuary.end());
}

// Searches the whole pool, so it also finds cats that are not in the sanctuary's list.
Handle<CatAgent> CatSpawnManager::GetCatAgent(int catID) const {
    for (const auto& agent : m_agents) {
        if (agent && agent->Data() && agent->Data()->ID() == catID) return agent;
    }
    return nullptr;
}

// Lists the points that may be used now, best first, whether or not a cat sits there. It walks the
// list backwards and puts each priority seat at the front: of points 1 to 4 with 2 and 4 as
// priority, the order becomes 2, 4, 3, 1 if none is refused.
CatSpawnManager::Points CatSpawnManager::GetValidSpawnPoints(bool ensureMinimumDistance) const {
    std::vector<Vec3> accepted;
    // The hero's spot counts as taken from the start, so with spacing asked for no point near it
    // passes.
    if (m_heroSpot) accepted.push_back(m_heroSpot->Position());

    Points valid;
    int onFurniture = 0;
    for (auto next = m_spawnPoints.rbegin(); next != m_spawnPoints.rend(); ++next) {
        const Handle<CatSpawnPoint>& point = *next;
        if (!point || point->IsHeroSpawn() || !point->IsRoomForPointActive()) continue;
        if (ListUtils::ContainsValue(m_seatsUnderHud, point)) continue;
        const auto crowds = [&](const Vec3& other) { return AreTooClose(other, point->Position()); };
        if (ensureMinimumDistance && std::ranges::any_of(accepted, crowds)) continue;

        const auto seat = point.As<CatZerodOutSpawnPoint>();
        // Counts after the tests above, so a refused seat does not use up the limit. Priority
        // seats count too.
        if (seat && ++onFurniture > m_maxPropInteractionAnims) continue;
        if (seat && seat->IsPriority()) {
            // Not added to the accepted positions: a priority seat has to keep its distance from
            // those accepted before it, but pushes no later point away.
            valid.insert(valid.begin(), point);
        } else {
            valid.push_back(point);
            accepted.push_back(point->Position());
        }
    }
    // Callers take points from the front, so the outlying ones are used last. The stable partition
    // keeps the order made above within both groups.
    std::ranges::stable_partition(valid, [](const Handle<CatSpawnPoint>& point) { return !point->IsOutlying(); });
    return valid;
}

CatSpawnManager::Points CatSpawnManager::GetFreeSpawnPoints(bool ensureMinimumDistance) const {
    Points points = GetValidSpawnPoints(ensureMinimumDistance);
    // Done after the selection, so taken points still count towards the furniture limit and,
    // unless they are priority seats, towards the spacing.
    std::erase_if(points, [](const Handle<CatSpawnPoint>& point) { return static_cast<bool>(point->CurrentCat()); });
    return points;
}

void CatSpawnManager::ShuffleCats() {
    if (BlockCatShuffleScope::IsBlockingShuffle() || m_spawnPoints.empty()) return;
    OnShuffleCats().Raise();
    m_tutorialSeating = false;
    ListUtils::Shuffle(m_spawnPoints);
    // Forgotten before the new seating, or GetValidSpawnPoints would keep cats away from the old
    // hero's spot.
    m_heroSpot = nullptr;
    m_heroCat = nullptr;

    const Agents agents = m_activeAgentsInSanctuary;
    for (const auto& agent : agents) {
        // Everyone stands up before anyone is seated, so no cat is put on a point that another
        // still holds.
        if (agent) agent->SetSpawnPoint(nullptr);
    }
    SetAgentsToSpawnPositions(agents, GetValidSpawnPoints(true));
    // Comes last because it clears a hero spot and its surroundings among cats that already sit.
    RefreshHeroCat();
}

// Pairs agents and points by index. With five agents and three points, the last two agents are
// parked. A cat without an idle at its own point is parked too and is not tried at another. An
// empty list of points leaves the agents as they are.
void CatSpawnManager::SetAgentsToSpawnPositions(const Agents& agents, const Points& points) {
    if (points.empty()) return;
    for (size_t i = 0; i < agents.size(); ++i) {
        const Handle<CatAgent>& agent = agents[i];
        if (!agent) continue;
        const Handle<CatSpawnPoint> point = i < points.size() && agent->IsValidSpawn(*points[i]) ? points[i] : nullptr;
        agent->SetSpawnPoint(point);
        // The priority is spent once a cat has been given the seat, so the next selection treats
        // it like other furniture.
        if (const auto seat = point.As<CatZerodOutSpawnPoint>(); seat && seat->IsPriority()) seat->SetIsPriority(false);
        agent->Object().SetActive(true);
        agent->PlayValidSanctuaryIdle();
    }
}

// Draws from the whole pool and looks at the object's own active flag, so an agent that is parked
// but still active can be drawn.
Handle<CatAgent> CatSpawnManager::RandomVisibleAgent() const {
    Agents visible;
    for (const auto& agent : m_agents) {
        if (!agent) {
            Log::Exception(LogID::UI, "Found a null CatAgent when trying to find a cat to sit at a spawn point");
        } else if (agent->Object().IsActiveSelf()) {
            visible.push_back(agent);
        }
    }
    return ListUtils::RandomItem(visible);
}

// Seats the agent and finds another seat for the cat it displaces. Without an agent a free point
// gets a random visible one, while a taken point keeps its cat. Works in turn with
// MoveCatToValidUnusedSpawnPoint, which calls back with a free point, so the chain ends after one
// displaced cat.
void CatSpawnManager::SitCatHere(Handle<CatSpawnPoint> spawnPoint, Handle<CatAgent> agent) {
    if (!spawnPoint) return Log::Exception(LogID::UI, "CatSpawnPoint null when trying to sit cat there");
    const Handle<CatAgent> previous = spawnPoint->CurrentCat();
    if (!agent && !previous) agent = RandomVisibleAgent();
    if (!agent) return;

    if (agent != previous) {
        if (previous) previous->SetSpawnPoint(nullptr);
        agent->SetSpawnPoint(spawnPoint);
        // Runs once the new cat sits, so this point no longer counts as free for the one that
        // left.
        MoveCatToValidUnusedSpawnPoint(previous);
    }
    agent->Object().SetActive(true);
    agent->PlayEquipFX();
    agent->PlayValidSanctuaryIdle();
}

void CatSpawnManager::MoveCatToValidUnusedSpawnPoint(Handle<CatAgent> agent) {
    if (!agent) return;
    Points points = GetFreeSpawnPoints(true);
    // The seat it has now would be no move.
    std::erase(points, agent->CurrentSpawnPoint());
    if (points.empty()) return agent->SetSpawnPoint(nullptr);
    SitCatHere(points.front(), agent);
}

void CatSpawnManager::SwapAgentSpawnPoints(Handle<CatAgent> a, Handle<CatAgent> b) {
    if (!a || !b || !a->Object().IsActiveSelf() || !b->Object().IsActiveSelf()) return;
    const Handle<CatSpawnPoint> seatOfA = a->CurrentSpawnPoint(), seatOfB = b->CurrentSpawnPoint();
    // Both stand up first, so neither is put on a point that the other still holds. If one had no
    // seat, the other ends up parked.
    a->SetSpawnPoint(nullptr);
    b->SetSpawnPoint(nullptr);
    a->SetSpawnPoint(seatOfB);
    b->SetSpawnPoint(seatOfA);
    a->PlayValidSanctuaryIdle();
    b->PlayValidSanctuaryIdle();
}

void CatSpawnManager::ValidateCatSpawns() {
    for (const auto& agent : m_activeAgentsInSanctuary) {
        // Catches an agent whose point has since taken another occupant; the agent gives way and
        // the occupant stays.
        if (agent && agent->CurrentSpawnPoint() && !agent->HasValidSpawnPoint()) agent->SetSpawnPoint(nullptr);
    }
}

void CatSpawnManager::SetNUFPositions(std::vector<int> animations) {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    std::vector<CatPtr> cats;
    for (const auto& agent : m_agents) {
        if (!agent->Object().IsActiveSelf() || !agent->Data()) continue;
        // The record is kept before the cat is removed, since the loop below spawns the same cats
        // again.
        cats.push_back(agent->Data());
        sanctuary->RemoveCat(cats.back()->ID());
    }

    // The tutorial points at these cats where they sit, HUD or not.
    m_tutorialSeating = true;
    // Cats without a given animation get -1, which SpawnCat reads as any idle the seat allows: for
    // three cats, {5} becomes {5, -1, -1}. Surplus animations are dropped.
    animations.resize(cats.size(), -1);
    size_t seated = 0;
    // Ends when either the cats or the points run out; cats left over are not spawned again here.
    for (int index = 0; index < std::ssize(m_spawnPoints) && seated < cats.size(); ++index) {
        if (!m_spawnPoints[index]->NUFSpawnPoint()) continue;
        sanctuary->SpawnCat(cats[seated], index, animations[seated]);
        ++seated;
    }
}

CatSpawnManager::Points CatSpawnManager::GatherHeroCandidates() {
    Points candidates;
    for (const auto& point : m_spawnPoints) {
        if (!point || !point->IsHeroSpawn()) continue;
        // Done for inactive rooms too, so a camera left on by an earlier hero goes off once its
        // spot is empty.
        if (!point->CurrentCat()) SwitchOffHeroCamera(*point);
        if (point->IsRoomForPointActive()) candidates.push_back(point);
    }
    return candidates;
}

// Also clears the spot itself, so a hero who sits there has to get up.
void CatSpawnManager::ParkCatsNear(const CatSpawnPoint& spot) {
    for (const auto& agent : m_activeAgentsInSanctuary) {
        const Handle<CatSpawnPoint> seat = agent->CurrentSpawnPoint();
        if (seat && (seat.Get() == &spot || AreTooClose(seat->Position(), spot.Position())))
            agent->SetSpawnPoint(nullptr);
    }
}

void CatSpawnManager::RefreshHeroCat(Handle<CatAgent> setHeroCat) {
    if (BlockCatShuffleScope::IsBlockingShuffle()) return;
    const Points candidates = GatherHeroCandidates();
    Handle<CatSpawnPoint> spot = ListUtils::RandomItem(candidates);
    // Remembers who had a seat before any are cleared; the last loop finds seats for those who
    // lost theirs. Cats that were parked already stay parked.
    Agents seated = m_activeAgentsInSanctuary;
    std::erase_if(seated, [](const Handle<CatAgent>& agent) { return !agent->CurrentSpawnPoint(); });
    if (spot) ParkCatsNear(*spot);

    Handle<CatAgent> cat = setHeroCat ? setHeroCat : ListUtils::RandomItem(m_activeAgentsInSanctuary);
    bool staysPut = false;
    for (const auto& candidate : candidates) {
        // Unless the caller named a cat, a hero spot that still has an occupant replaces both
        // draws. Of several such spots the last one wins.
        if (setHeroCat || !candidate->CurrentCat()) continue;
        spot = candidate;
        cat = candidate->CurrentCat();
        staysPut |= cat->CurrentSpawnPoint() == candidate;
    }

    // A spot without a cat, or a cat without a spot, leaves no hero at all.
    SetHero(cat ? spot : nullptr, spot ? cat : nullptr);
    // A hero that kept its seat goes on with its idle and is not restarted.
    if (HeroCatActive() && !staysPut) cat->PlayValidSanctuaryIdle();

    // The cats that made room for the hero take other seats, or a small household would be left half empty.
    for (const auto& agent : seated) {
        if (agent->CurrentSpawnPoint()) continue;
        // SetHero has run by now, so these seats keep their distance from the new hero spot. With
        // none to be had the cat stays parked.
        agent->SetSpawnPoint(FindSpareSeat(*agent));
        agent->PlayValidSanctuaryIdle();
    }
}

Handle<CatSpawnPoint> CatSpawnManager::FindSpareSeat(const CatAgent& agent, bool spread) const {
    // The others were seated before the hero's spot was known, so theirs need not be among the valid points now.
    // Unspread, the free points are kept apart only from the cats that sit and from the hero's spot.
    for (const auto& point : GetFreeSpawnPoints(spread)) {
        const auto sitsNearby = [&](const Handle<CatAgent>& other) {
            return other.Get() != &agent && other->CurrentSpawnPoint() &&
                   AreTooClose(other->CurrentSpawnPoint()->Position(), point->Position());
        };
        // A spread selection has already measured from the hero's spot; an unspread one skips all
        // distances, so it is tested here.
        if (!spread && m_heroSpot && AreTooClose(m_heroSpot->Position(), point->Position())) continue;
        if (agent.IsValidSpawn(*point) && std::ranges::none_of(m_activeAgentsInSanctuary, sitsNearby)) return point;
    }
    return nullptr;
}

// Expects both or neither, as a spot's camera aims at the cat's target group. Passing null for
// both clears the hero and the post-processing.
void CatSpawnManager::SetHero(const Handle<CatSpawnPoint>& spot, const Handle<CatAgent>& cat) {
    if (cat) cat->SetSpawnPoint(spot);
    if (const auto camera = spot ? spot->HeroCamera() : nullptr) {
        camera->SetLookAt(cat->CameraTargetGroup());
        camera->Object().SetActive(true);
    }
    m_heroSpot = spot;
    m_heroCat = cat;
    EnableHeroPostProcess(cat && IsAtHome());
}

void CatSpawnManager::OnUpdate() {
    if (const PixelSize screen = Rendering::ScreenSize(); screen != m_screenSeen) {
        m_screenSeen = screen;
        // Seats are judged in screen space, so a new screen size makes the earlier verdicts void.
        m_seatsUnderHud.clear();
        m_seatingJudged = false;
    }
    decltype(m_seatingSeen) seating;
    for (const auto& agent : m_activeAgentsInSanctuary) {
        if (agent && agent->CurrentSpawnPoint()) seating.emplace_back(agent, agent->CurrentSpawnPoint());
    }
    if (seating != m_seatingSeen) {
        m_seatingSeen = std::move(seating);
        // The count starts over with each change of seats, and the check below lets through the
        // third frame after the last one.
        m_framesSinceSeatingChanged = 0;
        m_seatingJudged = false;
        return;
    }
    // A cat's bounds follow its bones, so a new idle is given a few frames to take its pose.
    constexpr int SettleFrames = 3;
    if (++m_framesSinceSeatingChanged < SettleFrames) return;
    if (m_tutorialSeating || BlockCatShuffleScope::IsBlockingShuffle() || TutorialGate::IsTutorialRunning()) return;
    if (!IsAtHome() || !AtHomeView()) return;
    // Reached only with the camera at rest on the home screen, so the frames that HudMoved counts
    // are those.
    if (HudMoved()) {
        m_seatsUnderHud.clear();
        m_seatingJudged = false;
    }
    if (m_seatingJudged) return;
    // Set before the move. A move changes the seating, which clears this on the next frame, so the
    // following cat gets its turn; when nobody has to move the checks rest.
    m_seatingJudged = true;
    MoveCatsClearOfHud();
}

bool CatSpawnManager::HudMoved() {
    // The HUD's controls change sides with the language and come and go with features, so they are looked at now and
    // then.
    constexpr int FramesBetweenLooks = 15;
    const auto& frame = GameContext::Instance()->Frame;
    if (!frame || ++m_framesSinceHudSeen < FramesBetweenLooks) return false;
    m_framesSinceHudSeen = 0;
    std::vector<Rect> controls = frame->ControlRectsAtRest();
    // Edges that differ by less than one unit count as unmoved: 100 to 100.6 is the same, 100 to
    // 101 is not.
    const auto near = [](const Rect& a, const Rect& b) {
        return glm::all(glm::lessThan(glm::abs(a.Min() - b.Min()), Vec2(1))) &&
               glm::all(glm::lessThan(glm::abs(a.Max() - b.Max()), Vec2(1)));
    };
    if (std::ranges::equal(controls, m_hudSeen, near)) return false;
    // Replaced only when a difference is found, so slow drift adds up against the old rectangles
    // until it is noticed.
    m_hudSeen = std::move(controls);
    return true;
}

// The cats' screen rectangles come from the live camera, so they describe the home view only while
// it stands at the home position with the home field of view.
bool CatSpawnManager::AtHomeView() const {
    const auto& home = GameContext::Instance()->Sanctuary3DScreen;
    if (!home || !home->SanctuaryReady() || Sanctuary3DScreen::CameraBlending()) return false;
    const auto& camera = home->GetCamera();
    const auto& framing = home->CameraAspectRatioComponent();
    if (!camera || !framing) return false;
    return glm::distance(camera->Object().Position(), framing->ActualCameraPos()) < 0.05f &&
           std::abs(camera->FieldOfView() - framing->ActualCameraFOV()) < 0.1f;
}

Rect CatSpawnManager::ScreenRectAtHome(const CatAgent& agent) const {
    const auto& home = GameContext::Instance()->Sanctuary3DScreen;
    const auto& seat = agent.CurrentSpawnPoint();
    if (!home || !home->GetCamera() || !seat) return {};
    // The cat as a finger finds it, down to its seat for the paws.
    Bounds bounds;
    // Gives the bounds a point to start from, even for a cat without colliders.
    bounds.Include(seat->Position());
    if (const auto& touch = agent.GetVFXOnClick()) {
        for (const auto& collider : touch->Colliders()) {
            if (collider) bounds.Include(collider->WorldBounds());
        }
    }
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    // Each bit of the number picks the minimum or maximum of one axis: 5, binary 101, is the
    // maximum x, minimum y and maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 world(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z);
        const Vec3 screen = home->GetCamera()->WorldToScreenPoint(world);
        // A corner behind the camera has no usable screen position, so the whole rectangle is
        // given up. ShareHiddenByHud takes an empty one as not hidden.
        if (screen.z <= 0) return {};
        min = glm::min(min, Vec2(screen));
        max = glm::max(max, Vec2(screen));
    }
    return Rect::FromMinMax(min, max);
}

float CatSpawnManager::ShareHiddenByHud(const CatAgent& agent) const {
    const auto& frame = GameContext::Instance()->Frame;
    const Rect cat = ScreenRectAtHome(agent);
    if (!frame || cat.IsEmpty()) return 0;
    const std::vector<Rect> controls = frame->ControlRectsAtRest();
    // Controls overlap one another (a badge on its button), so the share is sampled rather than summed.
    constexpr int Samples = 16;
    int hidden = 0;
    for (int row = 0; row < Samples; ++row) {
        for (int column = 0; column < Samples; ++column) {
            // Samples the middle of each cell: the first column lies at 0.5/16 of the width, the
            // last at 15.5/16.
            const Vec2 point = cat.Min() + cat.Size() * (Vec2(column, row) + 0.5f) / float(Samples);
            // Adds one for a covered point, however many controls lie over it.
            hidden += std::ranges::any_of(controls, [&](const Rect& control) { return control.Contains(point); });
        }
    }
    // With 64 of the 256 points covered, the share is 0.25.
    return static_cast<float>(hidden) / (Samples * Samples);
}

void CatSpawnManager::MoveCatsClearOfHud() {
    for (const auto& agent : m_activeAgentsInSanctuary) {
        const Handle<CatSpawnPoint> seat = agent ? agent->CurrentSpawnPoint() : nullptr;
        // The hero keeps its spot whatever covers it.
        if (!seat || seat == m_heroSpot) continue;
        const float hidden = ShareHiddenByHud(*agent);
        if (hidden <= MostHiddenByHud) continue;
        // Keeps the seat out of GetValidSpawnPoints until the screen or the HUD changes, so no
        // reseating or shuffle puts a cat back under the controls.
        m_seatsUnderHud.push_back(seat);
        // Unspread, because points that are merely close to one another would otherwise rule each
        // other out, though no cat sits there.
        const Handle<CatSpawnPoint> clear = FindSpareSeat(*agent, false);
        Log::Info(LogID::UI, "The HUD hides {0}% of the cat at {1}; it moves to {2}", static_cast<int>(hidden * 100),
                  seat->Object().Name(), clear ? clear->Object().Name() : "no seat");
        agent->SetSpawnPoint(clear);
        if (clear) agent->PlayValidSanctuaryIdle();
        // One at a time: the next is judged once this one has taken its pose.
        return;
    }
}

// Forgets the hero and switches its camera off, but leaves the cat on its seat.
void CatSpawnManager::ResetHeroCat() {
    if (m_heroSpot) SwitchOffHeroCamera(*m_heroSpot);
    m_heroSpot = nullptr;
    m_heroCat = nullptr;
}

void CatSpawnManager::SetupNUFWideShot() {
    ResetHeroCat();
    EnableHeroPostProcess(false);
}

void CatSpawnManager::SetExclusiveAgentActive(const Handle<CatAgent>& agent) {
    for (const auto& other : m_activeAgentsInSanctuary) {
        // The others are hidden but keep their seats. A null agent hides all of them.
        if (other) other->Object().SetActive(other == agent);
    }
}

void CatSpawnManager::SetAllCatsInSanctuaryActive() {
    ListUtils::SetActive(m_activeAgentsInSanctuary, true);
}

void CatSpawnManager::SetAllCatsInSanctuaryInactive() {
    ListUtils::SetActive(m_activeAgentsInSanctuary, false);
    // The seats are given up, so SetAllCatsInSanctuaryActive alone does not bring the cats back to
    // them.
    for (const auto& agent : m_activeAgentsInSanctuary) agent->SetSpawnPoint(nullptr);
}

void CatSpawnManager::AddSpawnPoint(const Handle<CatSpawnPoint>& spawnPoint) {
    if (ListUtils::ContainsValue(m_spawnPoints, spawnPoint)) return;
    // These points go to the front, where SetNUFPositions comes to them first and the backward
    // walk of GetValidSpawnPoints last, until a shuffle mixes the list.
    m_spawnPoints.insert(spawnPoint->NUFSpawnPoint() ? m_spawnPoints.begin() : m_spawnPoints.end(), spawnPoint);
}

// Holds its own handle, as the erase could otherwise change the one it was given.
void CatSpawnManager::RemoveSpawnPoint(Handle<CatSpawnPoint> spawnPoint, bool doShuffle) {
    // Nobody is reseated during shutdown or for a point that was not registered.
    if (VOSK::ApplicationQuitDetection::IsShuttingDown() || std::erase(m_spawnPoints, spawnPoint) == 0) return;
    const Handle<CatAgent> occupant = spawnPoint ? spawnPoint->CurrentCat() : nullptr;
    // A tutorial that runs after the new-user flow keeps the occupant where it shows it.
    if (!doShuffle || !occupant || (TutorialGate::IsTutorialRunning() && TutorialGate::IsFlowComplete())) return;
    spawnPoint->DeactivateSpawn();
    // The point has left the list by now, so it cannot be offered to its former occupant again.
    MoveCatToValidUnusedSpawnPoint(occupant);
}
