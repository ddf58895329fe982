#pragma once

#include <array>

#include "engine/assets/TypeInfo.h"
#include "game/app/views/FrameState.h"

class Camera;
class Component;
class FrameScreen;
class IBackdrop;
class IFrame;
class LoadingScreen;

/// What the game's screens and popups share: the settings, authored in a view's scene, that say which parts of the HUD
/// frame it shows and which 3D scene is behind it.
class AGameView {
public:
    static void Describe(Type<AGameView>& type);
    static Handle<FrameScreen> Frame();
    /// The same frame, through what the view kit needs of it.
    static Handle<IFrame> FrameView();

    virtual ~AGameView() = default;

    /// Sets the HUD as this view wants it, unless the tutorial has taken it over.
    virtual void RefreshNavigation() = 0;
    /// Animator states report these to whichever view is on top.
    virtual void OnIntroAnimFinished() = 0;
    virtual void OnOutroAnimFinished() = 0;

protected:
    /// One of the 3D scenes, as this view sees it.
    struct Backdrop {
        bool IsActive() const;
        /// Does nothing while it is not loaded.
        void SetActive(bool active) const;

        Handle<Component> Screen;  ///< False while it is not loaded.
        Handle<IBackdrop> Scene;
        Handle<::Camera> Camera;
        bool Wanted;
    };

    enum BackdropIndex { Sanctuary, Nursery, SagaMap, BackdropCount };

    std::array<Backdrop, BackdropCount> Backdrops() const;
    bool IsLive(const Backdrop& backdrop) const { return backdrop.Wanted && !m_useStillImageOf3DIfPossible; }

    FrameState BuildFrameState() const;
    /// Applies the tutorial's own frame state, if it has asked for that.
    static bool TakeForcedFrameRefresh();
    /// False unless the loading screen is showing.
    static Handle<LoadingScreen> ActiveLoadingScreen();

    bool m_sanctuary3DActive = false;
    bool m_nursery3DActive = false;
    bool m_sagaMap3DActive = false;
    /// Shows a picture of the 3D scene in its place, which is far cheaper to draw.
    bool m_useStillImageOf3DIfPossible = false;

    /// Off, it hides the buttons from the store to the missions whatever their own settings.
    bool m_showAnyNavigation = true;
    bool m_showTopBar = true;
    bool m_showBottomBar = false;
    bool m_showSagaMapButton = false;
    bool m_showFrameBacking = true;
    bool m_showStoreButton = true;
    bool m_tappableStoreButton = true;
    bool m_showHomeButton = true;
    bool m_tappableHomeButton = true;
    bool m_showPopLimitObject = false;
    bool m_tappablePopLimitButton = true;
    bool m_showStorageButton = false;
    bool m_tappableStorageButton = true;
    bool m_showXPBarButton = true;
    bool m_tappableXPLevelButton = true;
    bool m_showMissionsButton = true;
    bool m_tappableMissionsButton = true;
    bool m_showAllCounters = true;
    bool m_showPhotoEnergyCounter = true;
    bool m_tappablePhotoEnergyCounter = true;
    bool m_showCatXPCurrencyCounter = false;
    bool m_showBreedingCurrencyCounter = false;
    bool m_showEventEnergyCurrencyCounter = false;
    bool m_showCurrencies = true;
    bool m_tappableCurrencies = true;
    PhotoToggleState m_showCustomizePhotoToggle = PhotoToggleState::Off;
};
