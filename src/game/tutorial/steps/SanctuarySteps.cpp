/*
 * Stages the sanctuary for the new-user flow: which cat is the hero, where cats stand, which
 * camera is used and which cats carry an effect. The instant steps act on what is there at the
 * moment they run. Most of the coroutine steps first poll GameContext until the screen, manager or
 * cats they need exist, then look them up again before acting, since these can go away during a
 * wait. The steps keep nothing in common except the shuffle block, which lives in a static so that
 * one step can set it and another release it.
 */
#include "game/tutorial/steps/SanctuarySteps.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/hud/effects/VFXMapper.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(SetHeroCatAction)
VELMORA_TYPE(ResetHeroCatAction)
VELMORA_TYPE(IntroCoroutineAction)
VELMORA_TYPE(CatAgentActiveByIndexAction)
VELMORA_TYPE(SetSanctuaryCameraAction)
VELMORA_TYPE(SetupSanctuaryWideShot)
VELMORA_TYPE(BlockSanctuaryCatShuffle)
VELMORA_TYPE(RefreshSpawnPoints)
VELMORA_TYPE(HighlightCatAgentAction)
VELMORA_TYPE(CTACatInteraction)

namespace {

// Asked for afresh inside each wait, because the manager may appear or go between two polls.
const Handle<CatSpawnManager>& Spawns() {
    return GameContext::Instance()->CatSpawnManager;
}

}  // namespace

void SetHeroCatAction::Describe(Type<SetHeroCatAction>& type) {
    type.Base<ACoroutineAction>();
}

// Finds the agent that stands for the user's first cat by comparing cat IDs, then swaps it in as
// hero. Without a user, a first cat or a matching agent the step ends and the present hero stays.
Routine SetHeroCatAction::PerformRoutine() {
    co_await WaitUntil([] { return static_cast<bool>(Spawns()); });
    // The handle is tested again on each poll, since having existed a moment ago does not mean
    // that it still does.
    co_await WaitUntil([] { return Spawns() && Spawns()->HeroCatActive(); });
    const auto& spawns = Spawns();
    const auto* user = VOSKUser::Current();
    const auto& first = user ? user->FirstCat() : nullptr;
    if (!spawns || !first) co_return;
    Handle<CatAgent> found;
    for (const auto& agent : spawns->CatAgents()) {
        if (agent && agent->Data() && agent->Data()->ID() == first->ID()) {
            found = agent;
            break;
        }
    }
    if (!found) co_return;
    // The old hero moves to a free spawn point before the first cat takes over, so the two do not
    // compete for the hero's place.
    if (const auto hero = spawns->HeroCat()) spawns->MoveCatToValidUnusedSpawnPoint(hero);
    spawns->RefreshHeroCat(found);
}

void ResetHeroCatAction::Describe(Type<ResetHeroCatAction>& type) {
    type.Base<ACoroutineAction>();
}

Routine ResetHeroCatAction::PerformRoutine() {
    if (const auto& home = GameContext::Instance()->Sanctuary3DScreen) home->RespawnSanctuary();
    // The step takes a frame even when there was no home screen to respawn.
    co_await NextFrame();
}

void IntroCoroutineAction::Describe(Type<IntroCoroutineAction>& type) {
    type.Base<ACoroutineAction>();
}

Routine IntroCoroutineAction::PerformRoutine() {
    // A lambda rather than a stored handle: each poll must see the screen that the context holds
    // at that time, not the one from when the step began.
    const auto home = [] { return GameContext::Instance()->Sanctuary3DScreen; };
    co_await WaitUntil([home] { return static_cast<bool>(home()); });
    co_await WaitUntil([home] { return home() && !home()->SanctuaryCats().empty(); });
    // One spawn point flagged for the new-user flow is enough to go on; until the manager lists
    // one, the step keeps waiting.
    co_await WaitUntil([] {
        if (!Spawns()) return false;
        const auto& points = Spawns()->SpawnPoints();
        return std::ranges::any_of(points, [](const auto& point) { return point && point->NUFSpawnPoint(); });
    });
    // The screen or its cats may have gone meanwhile: then there is nothing to place.
    if (const auto screen = home(); screen && screen->GetCatSpawnManager()) {
        screen->GetCatSpawnManager()->SetNUFPositions({-1});
    }
}

void CatAgentActiveByIndexAction::Describe(Type<CatAgentActiveByIndexAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("index", &CatAgentActiveByIndexAction::m_index)
        .Optional("activeState", &CatAgentActiveByIndexAction::m_activeState);
}

Routine CatAgentActiveByIndexAction::PerformRoutine() {
    // Tested ahead of the waits, so a step that leaves the index at its default of -1 ends at once
    // instead of waiting for a home.
    if (m_index < 0) co_return;
    // Both waits have to pass before the index is used: at least five spawn points, then at least
    // two cats.
    co_await WaitUntil([] { return Spawns() && Spawns()->SpawnPoints().size() >= 5; });
    const auto home = [] { return GameContext::Instance()->Sanctuary3DScreen; };
    co_await WaitUntil([home] { return home() && home()->SanctuaryCats().size() > 1; });
    const auto screen = home();
    if (!screen) co_return;
    const auto& cats = screen->SanctuaryCats();
    // The list is only known to hold two cats here, so the index is checked against its real size.
    // With two cats, index 1 passes (1 < 2), while index 2 changes nothing and reports nothing.
    if (m_index < static_cast<int>(cats.size()) && cats[m_index]) cats[m_index]->Object().SetActive(m_activeState);
}

void SetSanctuaryCameraAction::Describe(Type<SetSanctuaryCameraAction>& type) {
    type.Base<ACoroutineAction>().Optional("targetCamera", &SetSanctuaryCameraAction::m_targetCamera);
}

Routine SetSanctuaryCameraAction::PerformRoutine() {
    // The wait comes before the test, so the camera changes a frame after the step starts at the
    // earliest, even if the rooms are already there.
    do {
        co_await NextFrame();
    } while (!GameContext::Instance()->RoomManager);
    GameContext::Instance()->RoomManager->SwapCamera(m_targetCamera);
}

void SetupSanctuaryWideShot::Describe(Type<SetupSanctuaryWideShot>& type) {
    type.Base<AInstantAction>();
}

void SetupSanctuaryWideShot::PerformInstant() {
    if (Spawns()) Spawns()->SetupNUFWideShot();
}

void BlockSanctuaryCatShuffle::Describe(Type<BlockSanctuaryCatShuffle>& type) {
    type.Base<AInstantAction>().Optional("block", &BlockSanctuaryCatShuffle::m_block);
}

// A function-local static, so all steps of this type share one slot. The step that unblocks is a
// different object from the one that blocked and finds the scope here.
std::unique_ptr<BlockCatShuffleScope>& BlockSanctuaryCatShuffle::BlockScope() {
    static Resettable<std::unique_ptr<BlockCatShuffleScope>> scope;
    return *scope;
}

void BlockSanctuaryCatShuffle::PerformInstant() {
    auto& scope = BlockScope();
    if (m_block) {
        // Blocks do not nest: a second one logs an error and keeps the first scope, so a single
        // unblocking step is still enough to release it.
        if (scope) {
            Log::Error(LogID::NUF, "Already blocking Cat Shuffle");
            return;
        }
        scope = std::make_unique<BlockCatShuffleScope>();
    } else {
        if (!scope) {
            Log::Error(LogID::NUF, "No BlockCatShuffleScope set");
            return;
        }
        // Destroying the scope object is what ends the block; the emptied slot lets a later step
        // block again.
        scope.reset();
    }
}

void RefreshSpawnPoints::Describe(Type<RefreshSpawnPoints>& type) {
    type.Base<AInstantAction>();
}

void RefreshSpawnPoints::PerformInstant() {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    if (studio && studio->CatManager()) studio->CatManager()->RefreshCatSpawnPoints();
}

void HighlightCatAgentAction::Describe(Type<HighlightCatAgentAction>& type) {
    type.Base<AInstantAction>()
        .Optional("catToHighlight", &HighlightCatAgentAction::m_catToHighlight)
        .Optional("vfxToPlay", &HighlightCatAgentAction::m_vfxToPlay);
}

// Gathers the chosen agents first and plays the effect in one loop at the end. A choice whose
// manager, studio or user is absent leaves the list empty, so nothing plays.
void HighlightCatAgentAction::PerformInstant() {
    const auto& spawns = Spawns();
    std::vector<Handle<CatAgent>> agents;
    switch (m_catToHighlight) {
        case CatOptions::None: break;
        case CatOptions::NUFKitten:
            // The kitten's ID comes from the saved profile, with 0 when none was stored. The
            // lookup may yield an empty handle, which the loop below skips.
            if (spawns) agents.push_back(spawns->GetCatAgent(PlayerProfile::GetInt("tutorial:kitten", 0)));
            break;
        case CatOptions::AllCats:
            if (spawns) agents = spawns->CatAgents();
            break;
        case CatOptions::PhotoCustomiseEquippedCats:
            if (const auto& studio = GameContext::Instance()->PhotoCustomiseScreen; studio && studio->CatManager()) {
                agents = studio->CatManager()->GetCatAgentsEquippedInPhoto();
            }
            break;
        case CatOptions::FirstCat: {
            const auto* user = VOSKUser::Current();
            if (spawns && user && user->FirstCat()) agents.push_back(spawns->GetCatAgent(user->FirstCat()->ID()));
            break;
        }
    }
    for (const auto& agent : agents) {
        // A mapper without an effect of that name plays nothing.
        if (agent && agent->TriggerVFX()) agent->TriggerVFX()->PlayVFX(m_vfxToPlay);
    }
}

void CTACatInteraction::Describe(Type<CTACatInteraction>& type) {
    type.Base<ACoroutineAction>().Optional("catCTAEffect", &CTACatInteraction::m_catCTAEffect);
}

// Hands the marking to a second routine and waits on a flag that both share. The flag is held by
// shared_ptr because either routine may be the last to use it.
Routine CTACatInteraction::PerformRoutine() {
    co_await WaitUntil([] { return static_cast<bool>(GameContext::Instance()->Sanctuary3DScreen); });
    // On the shared runner: stopping the tutorial's routines leaves the marks to the screen's change.
    auto done = std::make_shared<bool>(false);
    // The pointer and the flag are passed as parameters, not captured: a coroutine copies its
    // parameters into its frame, whereas captures would belong to the temporary lambda, which is
    // gone before the routine resumes.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        [](CTACatInteraction* self, std::shared_ptr<bool> done) -> Routine {
            co_await self->EffectRoutine();
            *done = true;
        }(this, done));
    co_await WaitUntil([done] { return *done; });
}

Routine CTACatInteraction::EffectRoutine() {
    const auto flow = FlowManager::Instance();
    // Cleared at each run, or a step performed a second time would see the change that ended its
    // first run and remove its marks at once.
    m_changingScreen = false;
    const auto onChange = [this](const FlatFlowManager::UIScreenDefinition*,
                                 const FlatFlowManager::UIScreenDefinition*) { m_changingScreen = true; };
    // Subscribed before the copies are made, so that a change starting from here on is noticed.
    flow->OnChangeScreenStart.Subscribe(this, onChange);
    std::vector<Handle<SceneObject>> copies;
    // With no effect name, or no prefab for it, no marks appear, but the step still lasts until
    // the screen changes.
    const Handle<SceneObject> effect = m_catCTAEffect.empty() ? nullptr : Assets::LoadPrefab(m_catCTAEffect);
    const auto& home = GameContext::Instance()->Sanctuary3DScreen;
    if (effect && home) {
        for (const auto& agent : home->SanctuaryCats()) {
            // Cats that are switched off, as CatAgentActiveByIndexAction can do, get no mark.
            if (!agent || !agent->Object().IsActiveSelf()) continue;
            // Beside the cat, where the home's camera draws it.
            const Handle<SceneObject> copy = Instantiate(effect, agent->Object().Parent());
            copy->SetPosition(agent->Object().Position());
            copy->SetRotation(agent->Object().Rotation());
            copy->SetLayerRecursively(agent->Object().Layer());
            copies.push_back(copy);
        }
    }
    co_await WaitUntil([this] { return m_changingScreen; });
    // The callback holds this object's pointer, so it is removed as soon as the wait is over.
    flow->OnChangeScreenStart.Unsubscribe(this);
    for (const auto& copy : copies) {
        // The change of screen may already have destroyed a copy along with the parent it hangs
        // from.
        if (copy) copy->Destroy();
    }
}

}  // namespace Ombrel::Tutorial
