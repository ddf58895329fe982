/*
 * Turns the settings authored on a view into what the rest of the game needs: a FrameState for the
 * HUD, and a list of the 3D scenes with a mark on those the view wants. The frame and the scenes
 * are looked up in GameContext at each call and not kept, so one that loads later is picked up by
 * the next call. Nothing here applies the view's own state; deriving views do that in
 * RefreshNavigation, where TakeForcedFrameRefresh lets the tutorial's state go first.
 */
#include "game/app/views/AGameView.h"

#include "engine/assets/Type.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/views/IBackdrop.h"
#include "game/app/views/IFrame.h"
#include "lib/ui/flow/FlowManager.h"

// Each setting is optional, and its default is the initialiser in the header, so a change there
// also reaches the scenes that leave the setting out.
void AGameView::Describe(Type<AGameView>& type) {
    type.Optional("sanctuary3DActive", &AGameView::m_sanctuary3DActive)
        .Optional("nursery3DActive", &AGameView::m_nursery3DActive)
        .Optional("sagaMap3DActive", &AGameView::m_sagaMap3DActive)
        .Optional("useStillImageOf3DIfPossible", &AGameView::m_useStillImageOf3DIfPossible)
        .Optional("showAnyNavigation", &AGameView::m_showAnyNavigation)
        .Optional("showTopBar", &AGameView::m_showTopBar)
        .Optional("showBottomBar", &AGameView::m_showBottomBar)
        .Optional("showSagaMapButton", &AGameView::m_showSagaMapButton)
        .Optional("showFrameBacking", &AGameView::m_showFrameBacking)
        .Optional("showStoreButton", &AGameView::m_showStoreButton)
        .Optional("tappableStoreButton", &AGameView::m_tappableStoreButton)
        .Optional("showHomeButton", &AGameView::m_showHomeButton)
        .Optional("tappableHomeButton", &AGameView::m_tappableHomeButton)
        .Optional("showPopLimitObject", &AGameView::m_showPopLimitObject)
        .Optional("tappablePopLimitButton", &AGameView::m_tappablePopLimitButton)
        .Optional("showStorageButton", &AGameView::m_showStorageButton)
        .Optional("tappableStorageButton", &AGameView::m_tappableStorageButton)
        .Optional("showXPBarButton", &AGameView::m_showXPBarButton)
        .Optional("tappableXPLevelButton", &AGameView::m_tappableXPLevelButton)
        .Optional("showMissionsButton", &AGameView::m_showMissionsButton)
        .Optional("tappableMissionsButton", &AGameView::m_tappableMissionsButton)
        .Optional("showAllCounters", &AGameView::m_showAllCounters)
        .Optional("showPhotoEnergyCounter", &AGameView::m_showPhotoEnergyCounter)
        .Optional("tappablePhotoEnergyCounter", &AGameView::m_tappablePhotoEnergyCounter)
        .Optional("showCatXPCurrencyCounter", &AGameView::m_showCatXPCurrencyCounter)
        .Optional("showBreedingCurrencyCounter", &AGameView::m_showBreedingCurrencyCounter)
        .Optional("showEventEnergyCurrencyCounter", &AGameView::m_showEventEnergyCurrencyCounter)
        .Optional("showCurrencies", &AGameView::m_showCurrencies)
        .Optional("tappableCurrencies", &AGameView::m_tappableCurrencies)
        .Optional("showCustomizePhotoToggle", &AGameView::m_showCustomizePhotoToggle);
}

Handle<FrameScreen> AGameView::Frame() {
    return GameContext::Instance()->Frame;
}

// Reads the same context slot as Frame(), so both refer to one object; this one spares the caller
// the full type of the screen.
Handle<IFrame> AGameView::FrameView() {
    return AsInterface<IFrame>(GameContext::Instance()->Frame);
}

bool AGameView::Backdrop::IsActive() const {
    // Asks for the object's own flag, so a scene that is switched on under an inactive parent
    // still counts as active.
    return Screen && Screen->Object().IsActiveSelf();
}

void AGameView::Backdrop::SetActive(bool active) const {
    if (Scene) Scene->SetBackdropActive(active);
}

// The order of the entries must match BackdropIndex, since the array is indexed with Sanctuary,
// Nursery and SagaMap. A new scene needs an entry in both, at the same position.
std::array<AGameView::Backdrop, AGameView::BackdropCount> AGameView::Backdrops() const {
    // Generic because the context's slots differ in type. For a scene that is not loaded, the
    // screen, scene and camera are all empty but Wanted keeps its value, so a view can still tell
    // that it is waiting for that scene.
    const auto backdrop = [](const auto& slot, bool wanted) {
        const auto scene = AsInterface<IBackdrop>(slot);
        return Backdrop{scene.template As<Component>(), scene, scene ? scene->BackdropCamera() : nullptr, wanted};
    };
    const GameContext& context = *GameContext::Instance();
    return {{
        backdrop(context.Sanctuary3DScreen, m_sanctuary3DActive),
        backdrop(context.Nursery3D, m_nursery3DActive),
        backdrop(context.SagaMapScreen, m_sagaMap3DActive),
    }};
}

FrameState AGameView::BuildFrameState() const {
    // Combined with the settings of the store, home, storage, population, missions and XP buttons,
    // both for showing and for tapping. With navigation off and m_showStoreButton on, the store
    // button is neither active nor interactable. The bars, the saga map button, the currencies,
    // the counters and the photo toggle ignore it.
    const bool navigation = m_showAnyNavigation;
    // Designated initialisers must follow the order in which FrameState declares its members, so a
    // new entry goes in at its declared place. Showing and tapping are passed on separately: by
    // default the population object is inactive while its button is interactable. The right-hand
    // components and the navigation section are the same for every view that uses this state.
    return {
        .TopBarActive = m_showTopBar,
        .BottomBarActive = m_showBottomBar,
        .SagaMapButtonActive = m_showSagaMapButton,
        .RightComponentsActive = false,
        .StoreButtonActive = navigation && m_showStoreButton,
        .StoreButtonInteractable = navigation && m_tappableStoreButton,
        .HomeButtonActive = navigation && m_showHomeButton,
        .HomeButtonInteractable = navigation && m_tappableHomeButton,
        .StorageButtonActive = navigation && m_showStorageButton,
        .StorageButtonInteractable = navigation && m_tappableStorageButton,
        .PopLimitObjectActive = navigation && m_showPopLimitObject,
        .PopLimitButtonInteractable = navigation && m_tappablePopLimitButton,
        .MissionsButtonActive = navigation && m_showMissionsButton,
        .MissionsButtonInteractable = navigation && m_tappableMissionsButton,
        .XpButtonActive = navigation && m_showXPBarButton,
        .XpButtonInteractable = navigation && m_tappableXPLevelButton,
        .CurrencyActive = m_showCurrencies,
        .CurrencyInteractable = m_tappableCurrencies,
        .CountersActive = m_showAllCounters,
        .EnergyPhotoCounterActive = m_showPhotoEnergyCounter,
        .EnergyPhotoCounterInteractable = m_tappablePhotoEnergyCounter,
        .CatXPCurrencyActive = m_showCatXPCurrencyCounter,
        .BreedingCurrencyActive = m_showBreedingCurrencyCounter,
        .EventEnergyCurrencyActive = m_showEventEnergyCurrencyCounter,
        .EnableNav = navigation,
        .EnableNavSection = FrameSection::PhotoMode,
        .PhotoToggleActive = m_showCustomizePhotoToggle,
        .FrameBackingActive = m_showFrameBacking,
    };
}

bool AGameView::TakeForcedFrameRefresh() {
    // False leaves the frame untouched, and the caller goes on to apply its own state. After true,
    // applying that state as well would overwrite the tutorial's.
    if (!TutorialGate::ForceNextRefreshFrame()) return false;
    TutorialGate::ForceRefreshFrame();
    return true;
}

Handle<LoadingScreen> AGameView::ActiveLoadingScreen() {
    const auto loading = FlowManager::Instance()->GetUIScreen("Loading").As<LoadingScreen>();
    // Checks the whole hierarchy, unlike Backdrop::IsActive, so a loading screen under an inactive
    // parent does not count. One that is fading out normally still does, because it asks to be
    // hidden only in the frame after its fade ends; use OutroAnimPlaying to tell the two apart.
    return loading && loading->Object().IsActiveInHierarchy() ? loading : nullptr;
}
