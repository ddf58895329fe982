/*
 * Brings the frame's parts into line with a FrameState handed in by the caller. It works out once
 * whether the user's cats are all busy, refreshes the breeding badge if navigation calls for it,
 * runs through the table of simple flags, and then handles the buttons that need a setter or a
 * second flag. The table is local to this file, so a row added here does not reach the one in
 * FrameState.cpp.
 */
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

void FrameScreen::ApplyFrameState(const FrameState& state) {
    // Navigation goes off while every cat is busy.
    const bool allCatsBusy = VOSKUser::Current() && VOSKUser::Current()->AllCatsBusy();
    // Without a current user allCatsBusy is false, so the badge then depends on the navigation
    // flag and the section alone.
    if (state.EnableNav && !allCatsBusy && state.EnableNavSection == FrameSection::Breeding) RefreshBreedingBadge();
    // state.*flag reads the bool that the row's member pointer names, so a new simple flag needs a
    // row and no code here.
    for (const auto& [flag, part] : Switches) SetPartActive(part, state.*flag);

    // The store and the way home share a corner.
    SetStoreButtonActive(state.StoreButtonActive && !state.HomeButtonActive);
    SetStoreButtonInteractable(state.StoreButtonInteractable && !state.HomeButtonActive);
    SetHomeButtonInteractable(state.HomeButtonInteractable);

    SetStoragePopupInteractable(state.StorageButtonInteractable);
    SetLevelButtonInteractable(state.XpButtonInteractable);
    SetPhotoToggleActive(state.PhotoToggleActive);
    SetNoCatsObjectsActive(allCatsBusy);
    SetSettingsButtonActive(state.SettingsButtonActive);
    SetEventsButtonActive(state.EventsButtonActive);
    SetBreedingSectionButtonAllowed(state.BreedingButtonActive);
}
