/*
 * Restarts play inside the running process: entering the screen copies two flags from its
 * parameters and starts one coroutine that does the rest. That coroutine flushes portraits,
 * optionally logs out and in again, refreshes the inbox, resets the tutorials and then loads the
 * game. Each awaited step finishes before the next begins, so the order of the lines is the order
 * of the reboot. The login comes before the inbox and the advertising ID because both belong to
 * the user who is logged in afterwards.
 */
#include "game/boot/RebootScreen.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/breeding/BreedingManager.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/events/inbox/InboxManager.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/rewards/UpsellQueueManager.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/tutorial/NUFManager.h"
#include "lib/advertising/Advertising.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/crosspromo/CrossPromo.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(RebootScreen)

void RebootScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    BaseBootScreen::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // The cast yields null for missing parameters or for another type, and both flags are then
    // false: a plain reboot without a login. Both are assigned on each entry, so nothing lingers
    // from an earlier reboot. The photo flag has an effect only together with the logout.
    m_logout = params && params->Logout;
    m_reloadPhotoCache = params && params->ReloadPhotoCache;
    StartRoutine(RebootCoroutine());
}

Routine RebootScreen::RebootCoroutine() {
    ShowStoredID();
    if (Ombrel::CrossPromo::CrossPromo::Exists()) Ombrel::CrossPromo::CrossPromo::Instance()->Object().Destroy();
    CatPortraitManager::Instance()->FlushPortraits();
    if (m_logout) {
        BeginStage(LoadingStage::LoggingInToVOSK, "boot.vosk_login");
        co_await LogOutAndInAgain(m_reloadPhotoCache);
    }

    PlayerProfile::SetInt(PlayerPrefKeys::NUF_FINISHED_OR_SKIPPED_INTRO_CINEMATIC, 1);
    if (const auto& inbox = GameContext::Instance()->InboxManager) {
        // Claiming waits for the refresh, so it works on the messages as they are after it.
        co_await inbox->RefreshMessagesAndWait(false);
        co_await inbox->ProcessAllAutoClaimableMessages();
    }
    // Read here, after a possible login, so that a changed ID is picked up. With no stored ID, the
    // text "0" is passed.
    Ombrel::Advertising::Advertising::SetUserId(
        std::to_string(PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID, 0)));
    NUFManager::SetAllowFrameUpdates(true);
    if (NUFManager* tutorials = NUFManager::Get()) {
        // A waiting step would otherwise go on into the new run.
        tutorials->StopAllRoutines();
        tutorials->Reset();
    }
    co_await NextFrame();
    BeginStage(LoadingStage::Ready, "boot.loading_game");
    BlockCatShuffleScope::ResetCounter();
    Log::Info(LogID::CORE, "BootCoroutine: Complete. Going to Sanctuary");
    co_await LoadGameCoroutine();
    // Comes after the load has finished, and is skipped while the helper is absent or not yet
    // initialised.
    if (VOSKCloudSaveHelper::Exists()) {
        const auto helper = VOSKCloudSaveHelper::Instance();
        if (helper->IsInitialised()) helper->AttemptSaveNow(true);
    }
}

Routine RebootScreen::LogOutAndInAgain(bool reloadPhotoCache) {
    GameContext& context = *GameContext::Instance();
    context.VOSKUserManager->Reboot();
    context.BreedingManager->ClearBreedingStalls();
    context.InventoryManager->ClearInventory();
    context.UpsellQueueManager->ClearQueue();
    // Follows the clearing above, so that assets held only by the cleared state can count as
    // unused.
    Assets::UnloadUnused();

    context.OnlineServicesManager->GetSolvaneService<Ombrel::Solvane::Services::UserService>()->Logout();
    co_await NextFrame();
    co_await context.OnlineServicesManager->Reboot();
    // Only a new login can have changed the list; the reboot goes on without it.
    if (reloadPhotoCache && context.PhotoFeedManager) context.PhotoFeedManager->ForceRedownloadPhotoFeed();
    EnableInputScope::FlushInputState();
}
