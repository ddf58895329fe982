/*
 * Runs the 3D home: it prepares the rooms and cameras, then keeps one agent for each owned cat.
 * OnCreate registers the screen, subscribes to cat and breeding events and starts SetUp, which
 * spans several frames. Events and set-up both go through SpawnCat, which skips a cat that already
 * has an agent, so they may overlap or repeat without doubling a cat. m_sanctuaryCats is the
 * shared list behind lookup, removal and visibility. Updates can be held back in a pending list,
 * and shuffles follow a due time in real seconds.
 */
#include "game/sanctuary/Sanctuary3DScreen.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/Quality.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/IBreedingNews.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/sanctuary/Visual3DSceneUtils.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(Sanctuary3DScreen)

void Sanctuary3DScreen::Describe(Type<Sanctuary3DScreen>& type) {
    type.Base<UIScreen>()
        .Required("camera", &Sanctuary3DScreen::m_camera)
        .Required("cameraBrain", &Sanctuary3DScreen::m_cameraBrain)
        .Required("cameraAspectRatioComponent", &Sanctuary3DScreen::m_cameraAspectRatioComponent)
        .Required("playerCameraController", &Sanctuary3DScreen::m_playerCameraController)
        .Required("catSpawnManager", &Sanctuary3DScreen::m_catSpawnManager)
        .Required("propSpawner", &Sanctuary3DScreen::m_propSpawner)
        .Optional("shuffleCatsTimeSeconds", &Sanctuary3DScreen::m_shuffleCatsTimeSeconds)
        .Required("enableNotifsSetup", &Sanctuary3DScreen::m_enableNotifsSetup)
        .Required("enableNotifsCat", &Sanctuary3DScreen::m_enableNotifsCat)
        .Required("newCatVFXParent", &Sanctuary3DScreen::m_newCatVFXParent)
        .Required("newCatVFX", &Sanctuary3DScreen::m_newCatVFX)
        .Optional("newCatSFX", &Sanctuary3DScreen::m_newCatSFX)
        .Names("sound")
        .Optional("firstExperience", &Sanctuary3DScreen::m_firstExperience)
        .Required("highPostProcessVolume", &Sanctuary3DScreen::m_highPostProcessVolume)
        .Required("postProcessOverrideProfileHero", &Sanctuary3DScreen::m_postProcessOverrideProfileHero);
}

// Falls back to a fixed name while no screen is registered.
std::string Sanctuary3DScreen::SceneName() {
    const auto& screen = GameContext::Instance()->Sanctuary3DScreen;
    return screen ? screen->Object().GetScene().Name() : "Sanctuary3D";
}

void Sanctuary3DScreen::OnCreate() {
    UIScreen::OnCreate();
    GameContext::Instance()->Sanctuary3DScreen = this;
    VOSKUser::OnCatUpdated().Subscribe(this, &Sanctuary3DScreen::OnCatUpdated);
    VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->OnCatRehomed.Subscribe(this,
                                                                                     &Sanctuary3DScreen::RemoveCat);
    // A cat that an inbox gift gives arrives as a cat update too.
    if (const auto breeding = AsInterface<IBreedingNews>(GameContext::Instance()->BreedingManager)) {
        // The event's last two arguments are dropped, as only the parents matter here.
        breeding->BreedStartedEvent().Subscribe(this, [this](int motherID, int fatherID, int, const std::vector<int>&) {
            OnBreedStarted(motherID, fatherID);
        });
        breeding->BreedCollectedEvent().Subscribe(this, &Sanctuary3DScreen::OnBreedCollectFinished);
    }

    if (m_firstExperience) m_firstExperience->SetActive(false);
    EnableHighPostProcessVolume(false);
    RespawnSanctuary();
}

void Sanctuary3DScreen::SetBackdropActive(bool active) {
    Visual3DSceneUtils::SetSanctuary3DSceneActiveState(active);
}

// Does nothing until there is a room manager with a default camera.
void Sanctuary3DScreen::HoldDefaultView(bool active) {
    const auto& rooms = GameContext::Instance()->RoomManager;
    if (const auto homeView = rooms ? rooms->SanctuaryDefaultVCam() : nullptr) homeView->Object().SetActive(active);
}

void Sanctuary3DScreen::OnEnable() {
    UIScreen::OnEnable();
    GameContext::Instance()->Sanctuary3DScreen = this;
    // The due time starts at -1, so the first enable already counts as due.
    if (Clock::RealSeconds() >= m_nextCatShuffleTime) ShuffleCats();
    m_propSpawner->EnsureIntroAnimsFinished();
}

void Sanctuary3DScreen::RespawnSanctuary() {
    // Not hosted here, as it must go on while the sanctuary is switched off.
    CoroutineManager::Instance()->StartRoutine(SetUp());
}

// The order matters: rooms first, then cameras built from them, then cats, then the hero. The
// camera brain is off throughout and comes back on only once the right camera has been chosen.
Routine Sanctuary3DScreen::SetUp() {
    m_sanctuaryReady = false;
    BlockCatShuffleScope blockShuffle;
    m_propSpawner->PropSpaces().clear();
    m_cameraBrain->SetEnabled(false);

    co_await GameContext::Instance()->RoomManager->Setup();
    // The routine is hosted elsewhere and can outlive this screen, so each wait is followed by
    // this test before members are touched again.
    if (IsDestroyed()) co_return;
    SetUpCameras();
    // The rooms and the furniture take this long to offer their seats.
    co_await WaitFrames(3);
    if (IsDestroyed()) co_return;

    SpawnCatAgents();
    // Ends the block on shuffling once the agents exist, without waiting for the routine to
    // finish.
    blockShuffle.Dispose();
    m_catSpawnManager->RefreshHeroCat();
    // The home screen may have been entered before the last room visited was made current.
    if (SanctuaryScreen::HasFocus()) GameContext::Instance()->RoomManager->SwapCamera(RoomManager::CameraType::DEFAULT);
    m_cameraBrain->SetEnabled(true);
    // Set last, because others wait on it, such as RenderTextureScreen before it takes its still.
    m_sanctuaryReady = true;
}

// The living room's main camera is passed on its own, and the other rooms give their default
// cameras. Without a living room nothing is set up.
void Sanctuary3DScreen::SetUpCameras() const {
    const RoomManager& rooms = *GameContext::Instance()->RoomManager;
    const auto livingRoom = rooms.GetLivingRoom();
    if (!livingRoom) return;
    std::vector<Handle<VirtualCamera>> others;
    for (const auto& room : rooms.Rooms()) {
        if (room->RoomID() != RoomManager::LivingRoomID) others.push_back(room->SanctuaryDefaultVCam());
    }
    m_cameraAspectRatioComponent->SetupAspectRatio(livingRoom->MainVirtualCamera(), std::move(others));
}

// On a rerun only cats without an agent are added. The shuffle time is pushed back as well: with
// the default 300 seconds, a spawn at 40 makes the next shuffle due at 340.
void Sanctuary3DScreen::SpawnCatAgents() {
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) SpawnCat(cat);
    m_nextCatShuffleTime = Clock::RealSeconds() + m_shuffleCatsTimeSeconds;
}

// Null, rehomed, not owned and already present cats are passed over silently, so callers need not
// check first.
void Sanctuary3DScreen::SpawnCat(const CatPtr& cat, int position, int anim) {
    if (!cat || cat->CatType() != CatData::Type::UserOwned || cat->Rehomed() || FindAgent(cat->ID())) return;
    m_sanctuaryCats.push_back(m_catSpawnManager->SpawnCat(cat, position, anim, true));
}

Handle<CatAgent> Sanctuary3DScreen::FindAgent(int catID) const {
    for (const auto& agent : m_sanctuaryCats) {
        // An entry may be an empty handle or an agent without data, so both are tested before the
        // id is read.
        if (agent && agent->Data() && agent->Data()->ID() == catID) return agent;
    }
    return nullptr;
}

// The local handle keeps the agent known after the despawn, so that its entry can still be matched
// and erased.
void Sanctuary3DScreen::RemoveCat(int catID) {
    const auto agent = FindAgent(catID);
    if (!agent) return;
    m_catSpawnManager->DespawnCat(agent);
    std::erase(m_sanctuaryCats, agent);
}

void Sanctuary3DScreen::SetCatVisible(int catID, bool isVisible) const {
    if (const auto agent = FindAgent(catID)) agent->Object().SetActive(isVisible);
}

void Sanctuary3DScreen::SetAllCatsVisible(bool isVisible) const {
    ListUtils::SetActive(m_sanctuaryCats, isVisible);
}

void Sanctuary3DScreen::ToggleSanctuaryRefresh(bool refreshAllowed) {
    m_sanctuaryRefreshBlocked = !refreshAllowed;
    if (!refreshAllowed) return;
    // The list is emptied before the loop, and the block is already lifted, so an update that
    // arrives during a spawn is handled at once and does not alter the list being walked. A cat
    // queued twice gets one agent.
    for (const CatPtr& cat : std::exchange(m_catsPendingRefresh, {})) SpawnCat(cat);
}

void Sanctuary3DScreen::OnCatUpdated(const CatPtr& cat) {
    // While blocked, neither the spawn nor the check of the spawns runs.
    if (m_sanctuaryRefreshBlocked) return m_catsPendingRefresh.push_back(cat);
    SpawnCat(cat);
    m_catSpawnManager->ValidateCatSpawns();
}

// Makes sure that both parents have agents; one that has its agent already is left as it is.
void Sanctuary3DScreen::OnBreedStarted(int motherID, int fatherID) {
    for (const int parentID : {motherID, fatherID}) SpawnCat(VOSKUser::Current()->GetCat(parentID));
}

// Does not spawn the kitten itself. The effect plays only if the kitten already has an agent, for
// instance from an earlier cat update.
void Sanctuary3DScreen::OnBreedCollectFinished(int selectedCatID, int motherID, int fatherID) {
    OnBreedStarted(motherID, fatherID);
    if (const auto kitten = FindAgent(selectedCatID)) PlayNewCatVFX(*kitten);
}

void Sanctuary3DScreen::ShuffleCats() {
    if (!Object().IsActiveInHierarchy()) {
        // A due time of 0 has always passed, so the next OnEnable shuffles at once.
        m_nextCatShuffleTime = 0;
        return;
    }
    m_nextCatShuffleTime = Clock::RealSeconds() + m_shuffleCatsTimeSeconds;
    m_catSpawnManager->ShuffleCats();
}

// The agent is looked up after the spawn, so the effect plays for a new agent and for one that was
// already there.
void Sanctuary3DScreen::WelcomeCat(const CatPtr& cat) {
    if (!cat) return;
    SpawnCat(cat);
    if (const auto agent = FindAgent(cat->ID())) PlayNewCatVFX(*agent);
}

void Sanctuary3DScreen::PlayNewCatVFX(const CatAgent& targetCat) const {
    // The effect's parent is moved before it plays, so that it starts at the cat's position.
    m_newCatVFXParent->SetPosition(targetCat.Object().Position());
    m_newCatVFX->Play();
    if (!m_newCatSFX.empty()) AudioManager::Instance()->PlayOneShot(m_newCatSFX);
}

void Sanctuary3DScreen::EnableHighPostProcessVolume(bool enable) const {
    m_highPostProcessVolume->SetActive(enable);
}

void Sanctuary3DScreen::EnableHeroCamPostProcessOverride(bool enable) const {
    // Matches any quality name that contains "Low", in exactly this case. Switching the override
    // off works at every quality.
    const bool isLow = Quality::Current().name.find("Low") != std::string_view::npos;
    m_postProcessOverrideProfileHero->SetActive(enable && !isLow);
}

// The cat staged here is a separate agent from the scene and not an entry of m_sanctuaryCats, so
// hiding or removing the home's cats does not affect it.
void Sanctuary3DScreen::ShowEnableNotifsSetup(CatPtr cat) const {
    RoomManager& rooms = *GameContext::Instance()->RoomManager;
    rooms.SetRoom(RoomManager::LivingRoomID, true);
    if (const auto room = rooms.GetLivingRoom(); room && room->CatFlapAnim()) room->CatFlapAnim()->PlayDefault();
    m_enableNotifsSetup->SetActive(true);
    m_enableNotifsCat->Initialise(std::move(cat));
}

void Sanctuary3DScreen::HideEnableNotifsSetup() const {
    m_enableNotifsSetup->SetActive(false);
}

// False when there is no sanctuary or it has no camera brain, so callers can ask at any time.
bool Sanctuary3DScreen::CameraBlending() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    return sanctuary && sanctuary->GetCameraBrain() && sanctuary->GetCameraBrain()->IsBlending();
}
