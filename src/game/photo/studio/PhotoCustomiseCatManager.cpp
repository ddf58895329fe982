#include "game/photo/studio/PhotoCustomiseCatManager.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/Ray.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/photo/studio/PhotoCustomiseDragManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatIdleSpawnPoint.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(PhotoCustomiseCatManager)

namespace {

Handle<Camera> SanctuaryCamera() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    return sanctuary ? sanctuary->GetCamera() : nullptr;
}

bool Contains(const auto& list, const auto& item) {
    return std::ranges::find(list, item) != std::ranges::end(list);
}

}  // namespace

void PhotoCustomiseCatManager::Describe(Type<PhotoCustomiseCatManager>& type) {
    using Manager = PhotoCustomiseCatManager;
    type.Required("propManager", &Manager::m_propManager)
        .Optional("dragManager", &Manager::m_dragManager)
        .Optional("tooManyCatsPopup", &Manager::m_tooManyCatsPopup)
        .Optional("autoPlace", &Manager::m_autoPlace)
        .Optional("placeSound", &Manager::m_placeSound)
        .Names("sound")
        .Optional("autoPlaceBounds", &Manager::m_autoPlaceBounds)
        .Optional("requiredBounds", &Manager::m_requiredBounds);
}

void PhotoCustomiseCatManager::OnCreate() {
    if (m_tooManyCatsPopup) {
        m_tooManyCatsAnimation = m_tooManyCatsPopup->GetComponent<ClipPlayer>();
        m_tooManyCatsPopup->SetActive(false);
    }
}

void PhotoCustomiseCatManager::OnFirstFrame() {
    m_propManager->OnPropEquipStart.Subscribe(this, &PhotoCustomiseCatManager::OnPropEquipStart);
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomiseCatManager::OnPropEquipped);
}

void PhotoCustomiseCatManager::OnDestroy() {
    if (m_propManager) {
        m_propManager->OnPropEquipStart.Unsubscribe(this);
        m_propManager->OnPropEquipped.Unsubscribe(this);
    }
}

void PhotoCustomiseCatManager::Init(std::string photoSpotID) {
    m_photoSpotID = std::move(photoSpotID);
    const auto user = VOSKUser::Current();
    m_cats = user ? user->OwnedCats() : std::vector<CatPtr>{};
    if (m_dragManager) m_dragManager->Initialise();
    RefreshCatSpawnPoints();
    StartRoutine(CollectFloorSpawns());
}

Random PhotoCustomiseCatManager::StagingChance(std::string_view choice) const {
    std::string staging = fmt::format("{}/{}", choice, m_photoSpotID);
    std::vector<int> cats;
    for (const auto& cat : m_cats) {
        if (cat) cats.push_back(cat->ID());
    }
    std::ranges::sort(cats);
    for (const int cat : cats) staging += fmt::format(":{}", cat);
    return Random::Of(staging);
}

Routine PhotoCustomiseCatManager::CollectFloorSpawns() {
    // The spot's camera takes over on the next frame: the frame is judged from where the view settles.
    co_await NextFrame();
    co_await WaitWhile(Sanctuary3DScreen::CameraBlending);
    m_floorSpawns.clear();
    m_besideSpawns.clear();
    if (const auto& cats = GameContext::Instance()->CatSpawnManager) {
        for (const auto& point : cats->SpawnPoints()) {
            const auto seat = point.As<CatIdleSpawnPoint>();
            if (!seat || !seat->FloorSpawn() || !seat->IsRoomForPointActive()) continue;
            m_floorSpawns.push_back(point);
            // The places at its sides, which only the studio seats cats on.
            for (const auto& beside : seat->Object().GetComponentsInChildren<CatIdleSpawnPoint>()) {
                if (beside.Get() != seat.Get() && beside->ParentControlsThisSpawnPoint() && beside->FloorSpawn())
                    m_besideSpawns.push_back(beside);
            }
        }
    }
    // Gathered afresh, so that the floor seats of an earlier visit are not listed twice.
    RefreshCatSpawnPoints();
    AutoSpawnCats();
    OnCatEquipped.Raise();
}

void PhotoCustomiseCatManager::AddValidSpawnsBasedOnPhotoSpot(const Points& points) {
    for (const auto& point : points) {
        if (!point) continue;
        if (Contains(m_spawnPoints, point)) {
            Log::Warning(LogID::DATA, "Spawn Point {0} already in list, cannot add again", point->Object().Name());
            continue;
        }
        const auto& white = point->PhotoSpotWhiteList();
        const auto& black = point->PhotoSpotBlackList();
        const bool valid = !white.empty() ? Contains(white, m_photoSpotID) : !Contains(black, m_photoSpotID);
        if (valid) m_spawnPoints.push_back(point);
    }
}

void PhotoCustomiseCatManager::RefreshCatSpawnPoints() {
    m_spawnPoints.clear();
    m_spawnPointsBySpace.clear();
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (!space || !space->PropData()) continue;
        const auto visuals = space->PropVisuals();
        if (!visuals) continue;
        // A prop's own seats, which its picker offers to the sanctuary as well.
        Points seats;
        for (const auto& seat : visuals->GetComponentsInChildren<CatSpawnPoint>()) seats.push_back(seat);
        AddValidSpawnsBasedOnPhotoSpot(seats);
        m_spawnPointsBySpace[space.Get()] = std::move(seats);
    }
    AddValidSpawnsBasedOnPhotoSpot(m_floorSpawns);
    AddValidSpawnsBasedOnPhotoSpot(m_besideSpawns);
    if (m_dragManager) m_dragManager->RefreshSpawnPoints(m_spawnPoints);
}

Handle<CatAgent> PhotoCustomiseCatManager::FindOrSpawnAgent(const CatPtr& cat) const {
    const GameContext& context = *GameContext::Instance();
    if (!cat || !context.CatSpawnManager) return nullptr;
    auto agent = context.CatSpawnManager->GetCatAgent(cat->ID());
    if (!agent && context.Sanctuary3DScreen) {
        context.Sanctuary3DScreen->SpawnCat(cat);
        agent = context.CatSpawnManager->GetCatAgent(cat->ID());
    }
    if (!agent) {
        Log::Error(LogID::PHOTO, "Failed to find CatAgent for CatData: {0} - {1}", cat->ID(), cat->Name());
    }
    return agent;
}

bool PhotoCustomiseCatManager::EquipCat(const CatPtr& cat, Handle<CatSpawnPoint> spawnPoint, bool suppressEvents) {
    const auto agent = FindOrSpawnAgent(cat);
    if (!agent || !spawnPoint) return false;
    // Counted as the photo will stand once the seat's occupant has made room: it keeps its place in the photo.
    const auto placed = GetCatAgentsEquippedInPhoto();
    const auto others = std::ranges::count_if(placed, [&](const Handle<CatAgent>& other) { return other != agent; });
    if (others >= MAX_CATS_IN_PHOTO) {
        if (m_tooManyCatsRoutine) StopRoutine(m_tooManyCatsRoutine);
        m_tooManyCatsRoutine = StartRoutine(TooManyCats());
        return false;
    }
    if (agent->CurrentSpawnPoint()) RemoveCat(cat, true);
    if (const auto occupant = spawnPoint->CurrentCat(); occupant && occupant != agent) {
        SpawnCatInRandomFreeSpace(occupant->Data(), true);
        if (spawnPoint->CurrentCat() == occupant) RemoveCat(occupant->Data(), true);
    }

    if (const auto& cats = GameContext::Instance()->CatSpawnManager) cats->SitCatHere(spawnPoint, agent);
    if (!suppressEvents) {
        Log::Info(LogID::PHOTO, "{0} seated in the photo", cat->Name());
        OnCatEquipped.Raise();
        const auto space = spawnPoint->PropSpace();
        OnCatEquippedInSpot.Raise(space ? space->ID() : -1, cat->ID());
        AudioManager::Instance()->PlayOneShot(m_placeSound);
    }
    return true;
}

Routine PhotoCustomiseCatManager::TooManyCats() {
    if (!m_tooManyCatsPopup) co_return;
    m_tooManyCatsPopup->SetActive(true);
    if (m_tooManyCatsAnimation) m_tooManyCatsAnimation->Play("GuidePopupAppear");
    co_await WaitSeconds(3);
    if (m_tooManyCatsAnimation) m_tooManyCatsAnimation->Play("GuidePopupClose");
    co_await WaitSeconds(1);
    m_tooManyCatsPopup->SetActive(false);
    m_tooManyCatsRoutine = nullptr;
}

bool PhotoCustomiseCatManager::RemoveCat(const CatPtr& cat, bool suppressEvents) {
    const auto agent = FindOrSpawnAgent(cat);
    if (!agent) return false;
    agent->SetSpawnPoint(nullptr);
    if (!suppressEvents) {
        Log::Info(LogID::PHOTO, "{0} taken out of the photo", cat->Name());
        OnCatUnEquipped.Raise(cat->ID());
        OnCatEquipped.Raise();
    }
    return true;
}

bool PhotoCustomiseCatManager::IsOnScreen(const CatSpawnPoint& point) const {
    const auto camera = SanctuaryCamera();
    if (!camera) return false;
    const Rect bounds = FrameBounds(*camera);
    // The cat must stand whole in the frame: its seat and the top of its head, each with the margin.
    const Vec2 margin(m_requiredBounds);
    const auto inFrame = [&](Vec3 world) {
        const Vec3 seen = camera->WorldToViewportPoint(world);
        const Vec2 flat(seen);
        return seen.z > 0 && bounds.Contains(flat + margin) && bounds.Contains(flat - margin);
    };
    return inFrame(point.Position()) && inFrame(point.Position() + Maths::Up * CatSpawnPoint::FramingHeight);
}

bool PhotoCustomiseCatManager::BehindAProp(const CatSpawnPoint& seat) const {
    const auto camera = SanctuaryCamera();
    if (!camera) return false;
    // The line from the camera to the middle of a cat on the seat, through any other prop of the spot: the prop that
    // the seat belongs to carries the cat rather than hides it.
    const Vec3 eye = camera->Object().Position();
    const Ray sight{eye, seat.Position() + Maths::Up * (CatSpawnPoint::FramingHeight / 2) - eye};
    const auto own = seat.PropSpace();
    for (const auto& space : m_propManager->FurnitureSpots()) {
        const auto visuals = space && space != own ? space->PropVisuals() : nullptr;
        if (!visuals) continue;
        for (const auto& renderer : visuals->GetComponentsInChildren<Renderer>()) {
            // A prop whose box the line crosses stands before the cat only when its middle is nearer the camera: a
            // box is wider than an L-shaped prop, whose far side never hides a cat in front of it.
            const Bounds box = renderer->WorldBounds();
            const float middle =
                glm::dot(box.Centre() - eye, sight.direction) / glm::dot(sight.direction, sight.direction);
            if (const auto hit = sight.HitBox(box); hit && *hit > 0 && *hit < 1 && middle < 1) return true;
        }
    }
    return false;
}

Rect PhotoCustomiseCatManager::FrameBounds(const Camera& camera) const {
    if (!m_autoPlaceBounds) return Rect::FromMinMax({0, 0}, {1, 1});
    const Rect screen = m_autoPlaceBounds->ScreenRect();
    const Vec2 size = camera.Size().ToVec2();
    return Rect::FromMinMax(screen.Min() / size, screen.Max() / size);
}

Handle<CatSpawnPoint> PhotoCustomiseCatManager::SeatNear(const Points& seats, Vec3 place) const {
    // A seat straight behind a cat of the photo, or before it, as the camera sees it, would hide one of the two: one
    // whose line from the camera passes that cat's seat within a cat's width. The camera turns about the spot while
    // framing, so the width is measured across the floor rather than on the view.
    const auto camera = SanctuaryCamera();
    const auto flat = [](Vec3 point) { return Vec2(point.x, point.z); };
    const Vec2 eye = camera ? flat(camera->Object().Position()) : Vec2(0);
    std::vector<Vec2> staged;
    for (const auto& agent : GetCatAgentsEquippedInPhoto()) {
        if (camera && agent->HasValidSpawnPoint()) staged.push_back(flat(agent->CurrentSpawnPoint()->Position()));
    }
    const auto hidden = [&](const CatSpawnPoint& seat) {
        const Vec2 towards = flat(seat.Position()) - eye;
        const float far = glm::length(towards);
        if (!camera || far <= 0) return false;
        const Vec2 line = towards / far;
        return std::ranges::any_of(staged, [&](Vec2 cat) {
            const Vec2 offset = cat - eye;
            return std::abs(offset.x * line.y - offset.y * line.x) < HidingSpan;
        });
    };
    // Two cats never sit closer than the places beside a seat.
    const auto crowded = [this](const CatSpawnPoint& seat) {
        return std::ranges::any_of(GetCatAgentsEquippedInPhoto(), [&](const Handle<CatAgent>& agent) {
            return agent->HasValidSpawnPoint() &&
                   glm::length(agent->CurrentSpawnPoint()->Position() - seat.Position()) < NearestCats;
        });
    };
    // The places beside the seats are offered too, so that the cats sit together.
    Points offered = seats;
    for (const auto& beside : m_besideSpawns) {
        if (Contains(m_spawnPoints, beside) && !Contains(offered, beside)) offered.push_back(beside);
    }
    // A seat much nearer the camera than the cats of the photo, or much farther, shows a cat of another size, which
    // the frame around them all leaves small or partly behind the others.
    float depth = 0;
    for (const Vec2& cat : staged) depth += glm::length(cat - eye) / static_cast<float>(staged.size());
    const auto apart = [&](const CatSpawnPoint& seat) {
        const float far = glm::length(flat(seat.Position()) - eye);
        return depth > 0 && (far > depth * DepthSpread || far * DepthSpread < depth);
    };
    // On the floor while a seat there is free, where a cat can sit up and face the camera.
    Points free, floor;
    for (const int leniency : {0, 1, 2}) {
        for (const auto& point : offered) {
            if (!point || point->CurrentCat() || !IsOnScreen(*point) || crowded(*point) ||
                (leniency < 2 && (hidden(*point) || BehindAProp(*point))) || (leniency < 1 && apart(*point)))
                continue;
            free.push_back(point);
            if (Contains(m_floorSpawns, point) || Contains(m_besideSpawns, point)) floor.push_back(point);
        }
        if (!free.empty()) break;
    }
    if (free.empty()) return nullptr;
    return *std::ranges::min_element(floor.empty() ? free : floor, {}, [place](const Handle<CatSpawnPoint>& seat) {
        const Vec3 offset = seat->Position() - place;
        return glm::length(Vec2(offset.x, offset.z));
    });
}

Handle<CatSpawnPoint> PhotoCustomiseCatManager::SeatForNextCat(const Points& seats) const {
    Vec3 middle(0);
    int count = 0;
    for (const auto& agent : GetCatAgentsEquippedInPhoto()) {
        if (!agent->HasValidSpawnPoint()) continue;
        middle += agent->CurrentSpawnPoint()->Position();
        ++count;
    }
    if (count > 0) return SeatNear(seats, middle / static_cast<float>(count));
    // The free seat that the frame shows nearest the point that the spot's camera turns about, where the camera frames
    // a cat best: on the floor where one is free, and where no prop stands before the cat where one is.
    const auto camera = NodeCameraManager::GetCamera(m_photoSpotID);
    const Vec3 pivot = camera ? camera->PivotPoint() : Vec3(0);
    const auto away = [pivot](const Handle<CatSpawnPoint>& seat) {
        return glm::length(Vec2(seat->Position().x - pivot.x, seat->Position().z - pivot.z));
    };
    for (const bool propsToo : {false, true}) {
        Points free, floor;
        for (const auto& point : seats) {
            if (!point || point->CurrentCat() || !IsOnScreen(*point) || (!propsToo && BehindAProp(*point))) continue;
            free.push_back(point);
            if (Contains(m_floorSpawns, point)) floor.push_back(point);
        }
        if (!free.empty())
            return camera ? *std::ranges::min_element(floor.empty() ? free : floor, {}, away) : free.front();
    }
    return nullptr;
}

void PhotoCustomiseCatManager::SpawnCatInRandomFreeSpace(const CatPtr& cat, bool suppressEvents) {
    // The places beside the seats are left for the cats that join one.
    Points candidates, floor;
    for (const auto& point : m_spawnPoints) {
        if (!point || point->CurrentCat() || !IsOnScreen(*point) || Contains(m_besideSpawns, point)) continue;
        candidates.push_back(point);
        if (Contains(m_floorSpawns, point)) floor.push_back(point);
    }
    if (candidates.empty()) return;
    // Where a prop stands before a seat the cat would be half hidden: those seats are drawn only when all are.
    Points clear;
    std::ranges::copy_if(candidates, std::back_inserter(clear),
                         [this](const auto& point) { return !BehindAProp(*point); });
    if (!clear.empty()) {
        std::erase_if(floor, [&](const auto& point) { return !Contains(clear, point); });
        candidates = std::move(clear);
    }
    // The first cat where the spot's camera frames it best, on the floor while a seat there is free, and the next
    // ones beside it.
    EquipCat(cat, SeatForNextCat(floor.empty() ? candidates : floor), suppressEvents);
}

void PhotoCustomiseCatManager::AutoSpawnCats() {
    // While a tutorial runs the guide has the player add the cats, one after the other.
    if (!m_autoPlace || TutorialGate::IsTutorialRunning()) return;
    // Only free places that the photo shows well, so that every cat placed is seen: the floor first, then furniture.
    const auto shown = [this](const Handle<CatSpawnPoint>& point) { return point && IsOnScreen(*point); };
    const auto free = [&](const Handle<CatSpawnPoint>& point) { return shown(point) && !point->CurrentCat(); };
    auto chance = StagingChance("staged");
    Points furniture;
    for (const auto& point : m_spawnPoints) {
        const auto seat = point.As<CatIdleSpawnPoint>();
        if ((!seat || !seat->FloorSpawn()) && free(point)) furniture.push_back(point);
    }
    chance.Shuffle(furniture);
    Points candidates;
    for (const auto& point : m_floorSpawns) {
        if (Contains(m_spawnPoints, point) && free(point)) candidates.push_back(point);
    }
    chance.Shuffle(candidates);
    candidates.insert(candidates.end(), furniture.begin(), furniture.end());

    // A cat of the sanctuary that sits on one of the photo's seats counts as staged; where the frame does not show it,
    // it moves to a seat that the frame shows, or leaves the photo when none is free.
    for (const auto& agent : GetCatAgentsEquippedInPhoto()) {
        if (!agent->Data() || shown(agent->CurrentSpawnPoint())) continue;
        agent->SetSpawnPoint(nullptr);
        if (const auto seat = SeatForNextCat(candidates)) EquipCat(agent->Data(), seat, true);
    }

    // Only into an empty photo: coming back from a popup, or from the edit screen, keeps the cats where they were.
    // The first cat takes the first candidate, and each next one the free seat nearest those before it.
    if (!GetCatsEquippedInPhoto().empty()) return;
    // Drawn from the cats in the order of their ids, which no sorting of the player's list changes.
    std::vector<CatPtr> cats = m_cats;
    std::erase(cats, nullptr);
    std::ranges::sort(cats, {}, &CatData::ID);
    chance.Shuffle(cats);
    for (size_t i = 0; i < MAX_CATS_IN_PHOTO && i < cats.size(); ++i) {
        const auto seat = SeatForNextCat(candidates);
        if (!seat) break;
        EquipCat(cats[i], seat, true);
    }
}

std::vector<Handle<CatAgent>> PhotoCustomiseCatManager::GetCatAgentsEquippedInPhoto() const {
    std::vector<Handle<CatAgent>> agents;
    for (const auto& point : m_spawnPoints) {
        if (point && point->CurrentCat() && !Contains(agents, point->CurrentCat()))
            agents.push_back(point->CurrentCat());
    }
    return agents;
}

std::vector<PhotoCustomiseCatManager::CatPtr> PhotoCustomiseCatManager::GetCatsEquippedInPhoto() const {
    std::vector<CatPtr> cats;
    for (const auto& agent : GetCatAgentsEquippedInPhoto()) {
        if (agent->Data()) cats.push_back(agent->Data());
    }
    return cats;
}

bool PhotoCustomiseCatManager::IsCatEquippedForPhoto(int catID) const {
    return std::ranges::any_of(GetCatsEquippedInPhoto(), [catID](const CatPtr& cat) { return cat->ID() == catID; });
}

void PhotoCustomiseCatManager::OnPropEquipStart(const Handle<SanctuaryPropSpace>& space,
                                                const std::shared_ptr<const Balancing::ItemData>&) {
    m_displacedCats.clear();
    const auto seats = m_spawnPointsBySpace.find(space.Get());
    if (seats == m_spawnPointsBySpace.end()) return;
    for (const auto& point : seats->second) {
        if (point && point->CurrentCat()) {
            const auto agent = point->CurrentCat();
            m_displacedCats.push_back(agent);
            agent->SetSpawnPoint(nullptr);
        }
    }
}

void PhotoCustomiseCatManager::OnPropEquipped(const Handle<SanctuaryPropSpace>& space,
                                              const std::shared_ptr<const Balancing::ItemData>&) {
    RefreshCatSpawnPoints();
    ReplaceDisplacedCats(space);
}

void PhotoCustomiseCatManager::ReplaceDisplacedCats(const Handle<SanctuaryPropSpace>& space) {
    const auto seats = m_spawnPointsBySpace.find(space.Get());
    Points candidates;
    if (seats != m_spawnPointsBySpace.end()) {
        for (const auto& point : seats->second) {
            if (Contains(m_spawnPoints, point)) candidates.push_back(point);
        }
    }
    StagingChance(fmt::format("space {}", space ? space->ID() : -1)).Shuffle(candidates);
    for (const auto& agent : m_displacedCats) {
        if (!agent || !agent->Data()) continue;
        if (!candidates.empty()) {
            EquipCat(agent->Data(), ListUtils::PopLast(candidates), true);
        } else {
            SpawnCatInRandomFreeSpace(agent->Data(), true);
        }
    }
    OnCatEquipped.Raise();
    m_displacedCats.clear();
}
