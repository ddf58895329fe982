/*
 * Copies a block of bool flags onto the HUD's frame, which it looks up through GameContext. Flags
 * that do no more than show or hide one part go through the Switches table, a list of member
 * pointers paired with parts. The rest are passed to setters one at a time, some of them combined
 * with a second flag or with the current user's cats. The state itself is left unchanged, so the
 * refresh can be repeated.
 */
#include "game/app/views/FrameState.h"

#include "game/app/GameContext.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"

namespace {

/// The flags that do nothing but switch one part.
constexpr std::pair<bool FrameState::*, FramePart> Switches[] = {
    {&FrameState::CountersActive, FramePart::AllCountersGroup},
    {&FrameState::CurrencyActive, FramePart::CurrencyBar},
    {&FrameState::CurrencyInteractable, FramePart::CurrencyButton},
    {&FrameState::EnergyPhotoCounterActive, FramePart::EnergyPhotoCounter},
    {&FrameState::EnergyPhotoCounterInteractable, FramePart::EnergyPhotoCounterButton},
    {&FrameState::CatXPCurrencyActive, FramePart::CatXPCurrencyCounter},
    {&FrameState::BreedingCurrencyActive, FramePart::BreedingCurrencyCounter},
    {&FrameState::EventEnergyCurrencyActive, FramePart::EventEnergyCurrencyCounter},
    {&FrameState::FrameBackingActive, FramePart::FrameBacking},
    {&FrameState::HomeButtonActive, FramePart::HomeButton},
    {&FrameState::StorageButtonActive, FramePart::StoragePopupObject},
    {&FrameState::PopLimitObjectActive, FramePart::PopLimitObject},
    {&FrameState::PopLimitButtonInteractable, FramePart::PopLimitButton},
    {&FrameState::XpButtonActive, FramePart::XPBarButton},
    {&FrameState::RightComponentsActive, FramePart::RightComponents},
    {&FrameState::TopBarActive, FramePart::TopBar},
    {&FrameState::BottomBarActive, FramePart::BottomBar},
    {&FrameState::SagaMapButtonActive, FramePart::SagaMapButton},
};

}  // namespace

void FrameState::RefreshNavigation() const {
    const auto& frame = GameContext::Instance()->Frame;
    if (!frame) return;

    if (EnableNav && EnableNavSection == FrameSection::Breeding) frame->RefreshBreedingBadge();
    // Three of the Interactable flags are in the table too: for those, the button part is switched
    // on or off as an object.
    for (const auto& [flag, part] : Switches) frame->SetPartActive(part, this->*flag);

    // The store and the way home share a corner.
    frame->SetStoreButtonActive(StoreButtonActive && !HomeButtonActive);
    // With StoreButtonInteractable and HomeButtonActive both true this passes true && !true, so
    // false: home wins the corner.
    frame->SetStoreButtonInteractable(StoreButtonInteractable && !HomeButtonActive);
    frame->SetHomeButtonInteractable(HomeButtonInteractable);

    frame->SetStoragePopupInteractable(StorageButtonInteractable);
    frame->SetLevelButtonInteractable(XpButtonInteractable);
    frame->SetPhotoToggleActive(PhotoToggleActive);
    // Without a current user this passes false, because && stops before AllCatsBusy is called.
    frame->SetNoCatsObjectsActive(VOSKUser::Current() && VOSKUser::Current()->AllCatsBusy());
    frame->SetSettingsButtonActive(SettingsButtonActive);
    frame->SetEventsButtonActive(EventsButtonActive);
    frame->SetBreedingSectionButtonAllowed(BreedingButtonActive);
}
