#pragma once

#include <string>

#include "game/photo/edit/PhotoEditScreen.h"
#include "game/tutorial/engine/TutorialEngine.h"

// The steps that set what the photo screens and the cat reveal allow while the new player takes a first photo and
// breeds a first kitten. Each copies its setting
// into a process-wide flag that the screen reads, which keeps its value until another step changes it.

namespace Ombrel::Tutorial {

/// Opens the studio on one photo spot with the player's first kitten in its front seat, and goes straight on to
/// framing the photo.
class SetupPhotoAction : public ACoroutineAction {
public:
    enum class CatOptions { None = 0, NUFKitten = 1 };

    static void Describe(Type<SetupPhotoAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_cameraID = "LivingRoom_Camera01_NUF";
    bool m_ignoreRequirements = true;
    CatOptions m_catOptions = CatOptions::NUFKitten;
};
VELMORA_ENUM(SetupPhotoAction::CatOptions, None, NUFKitten)

/// Opens the studio for a task of the map, as a link to it would: the task becomes the map's current one and the
/// photo's requirement.
class DeeplinkPhotoCustomiseAction : public ACoroutineAction {
public:
    static void Describe(Type<DeeplinkPhotoCustomiseAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_nodeID;
};

/// Asks the server to start the timers of the new player's kittens, and waits for its answer, whatever it is.
class StartNUFKittenTimerAction : public ACoroutineAction {
public:
    static void Describe(Type<StartNUFKittenTimerAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    bool m_enableInput = true;
    bool m_showSpinner = false;
};

/// Whether the studio offers its furniture.
class EnableFurnitureCustomiseAction : public AInstantAction {
public:
    static void Describe(Type<EnableFurnitureCustomiseAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_furnitureEnabled = true;
};

/// Whether the studio lets the player go on without the photo's tags.
class EnableIgnoreRequirementsAction : public AInstantAction {
public:
    static void Describe(Type<EnableIgnoreRequirementsAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_ignoreRequirements = true;
};

/// Whether the edit screen's back action is held.
class BlockPhotoCustomiseAction : public AInstantAction {
public:
    static void Describe(Type<BlockPhotoCustomiseAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_shouldBlock = false;
};

/// Whether the edit screen hands its photo in on its own.
class ControlPhotoAutoSubmitAction : public AInstantAction {
public:
    static void Describe(Type<ControlPhotoAutoSubmitAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_shouldAutoSubmit = true;
};

/// Whether the submit screen ignores taps; the screen clears it when it is left.
class TogglePhotoSubmitAnimationDelayAction : public AInstantAction {
public:
    static void Describe(Type<TogglePhotoSubmitAnimationDelayAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_pause = true;
};

/// A text key that the score's guide says in place of her reaction to the grade; empty for her own reaction.
class OverridePhotoPostDialog : public AInstantAction {
public:
    static void Describe(Type<OverridePhotoPostDialog>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_overideStringID;
};

/// Whether the cat reveal presents the genes that a bred cat is the first to show.
class EnableShowNewGenes : public AInstantAction {
public:
    static void Describe(Type<EnableShowNewGenes>& type);

protected:
    void PerformInstant() override;

private:
    bool m_showGenesAllowed = true;
};

/// Asks the studio's prop strip to show the tags of the placed furniture, or not, when the studio is loaded.
class ShowNUFEquippedFurnitureTags : public AInstantAction {
public:
    static void Describe(Type<ShowNUFEquippedFurnitureTags>& type);

protected:
    void PerformInstant() override;

private:
    bool m_show = true;
};

/// Marks the studio's button for one furniture spot as the tutorial's target. Nothing without a studio.
class TargetFurnitureSpotAction : public AInstantAction {
public:
    static void Describe(Type<TargetFurnitureSpotAction>& type);

protected:
    void PerformInstant() override;

private:
    int m_furnitureSpotID = 0;
};

/// The current view is the photo edit screen, framing or showing the photo as wanted.
class IsInPhotoEditState : public ATutorialCondition {
public:
    static void Describe(Type<IsInPhotoEditState>& type);
    bool IsConditionMet() const override;

private:
    PhotoEditScreen::ScreenState m_desiredState = PhotoEditScreen::ScreenState::Capture;
};

}  // namespace Ombrel::Tutorial
