#pragma once

#include "engine/base/Enum.h"

enum class FrameSection { Home, Breeding, PropEditor, PhotoMode };
VELMORA_ENUM(FrameSection, Home, Breeding, PropEditor, PhotoMode)

enum class PhotoToggleState { Off, Photo, Customize, Carousel };
VELMORA_ENUM(PhotoToggleState, Off, Photo, Customize, Carousel)

/// Which parts of the HUD frame show and can be tapped. Each view builds one from its settings, as does the tutorial.
struct FrameState {
    /// Applies it to the HUD, if that is loaded.
    void RefreshNavigation() const;

    bool TopBarActive = false;
    bool BottomBarActive = false;
    bool SagaMapButtonActive = false;
    /// The bottom bar's way into the nursery, shown from home unless the tutorial leaves it out.
    bool BreedingButtonActive = true;
    bool RightComponentsActive = true;
    bool SettingsButtonActive = false;
    bool StoreButtonActive = false;
    bool StoreButtonInteractable = false;
    bool HomeButtonActive = false;
    bool HomeButtonInteractable = false;
    bool StorageButtonActive = false;
    bool StorageButtonInteractable = false;
    bool PopLimitObjectActive = false;
    bool PopLimitButtonInteractable = false;
    bool MissionsButtonActive = false;
    bool MissionsButtonInteractable = false;
    bool PhotoShowNoCatsAvailable = false;
    bool XpButtonActive = false;
    bool XpButtonInteractable = false;
    bool CurrencyActive = true;
    bool CurrencyInteractable = true;
    bool CountersActive = true;
    bool EnergyPhotoCounterActive = false;
    bool EnergyPhotoCounterInteractable = false;
    bool CatXPCurrencyActive = false;
    bool BreedingCurrencyActive = false;
    bool EventEnergyCurrencyActive = false;
    bool EventsButtonActive = false;
    bool EnableNav = false;
    FrameSection EnableNavSection = FrameSection::Home;
    PhotoToggleState PhotoToggleActive = PhotoToggleState::Off;
    bool FrameBackingActive = false;
};
