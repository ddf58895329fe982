#pragma once

#include <string>
#include <vector>

#include "engine/async/Tween.h"
#include "game/app/views/VOSKUIScreen.h"

class CanvasGroup;
class CatAgent;
class CatComposite;
class RawImage;
namespace Ombrel::UI {
class LocaliseSmartText;
class LocaliseTextBase;
}  // namespace Ombrel::UI
using Ombrel::UI::LocaliseTextBase;

/// A new player's first sight of the game: two cats meet, before the player is given a kitten. It plays once; the
/// skip button and the back key leave it at once.
class OpeningCinematicScreen : public VOSKUIScreen {
public:
    static void Describe(Type<OpeningCinematicScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void Trigger(const std::string& triggerName, const ViewParams& viewEnterParams = nullptr) override;
    void PerformCustomBackBehaviour() override;
    void SkipCinematic();
    void PlayIntroAudio();
    const Handle<CatAgent>& MaleCat() const { return m_maleCat; }

private:
    Routine Director();

    Handle<CatAgent> m_maleCat;
    Handle<CatAgent> m_femaleCat;
    Handle<SceneObject> m_camera;
    std::vector<Handle<CanvasGroup>> m_captions;
    float m_captionSeconds = 3.2f;
    std::string m_music;
    bool m_leaving = false;
};

/// Three kittens wake one after the other; the player picks one, which the server adds, and names it.
class KittenPickerScreen : public VOSKUIScreen {
public:
    static void Describe(Type<KittenPickerScreen>& type);
    static int GetPersonalityAnimIndex(int personalityID);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void _IntroduceCats();
    /// A touch during the introduction wakes every kitten at once and shows their labels, so that nobody waits.
    void HurryIntroduction();
    void SelectIndex(int index);
    void RevealKitten();
    bool LabelsShown() const { return m_showLabels; }

private:
    void SetShowLabels(bool show);
    void WakeKitten(size_t index);
    void FinishIntroduction();
    Routine IntroduceCatsRoutine();
    Routine SelectIndexRoutine(int index);
    Routine RevealKittenRoutine();
    Routine BackToSanctuary();

    std::vector<Handle<CatAgent>> m_catAgents;
    std::vector<Handle<CatComposite>> m_catComposites;
    std::vector<Handle<SceneObject>> m_disableWhenComplete;
    Handle<CanvasGroup> m_labels;
    Handle<LocaliseTextBase> m_prompt;
    /// Takes the touches of the whole screen while the kittens are introduced.
    Handle<SceneObject> m_hurry;
    float m_timeBeforeIntroduce = 1;
    float m_timeBetweenCats = 3;
    std::vector<std::string> m_kittenCatCustomIDs;
    int m_chosenCatID = -1;
    bool m_showLabels = false;
    bool m_choosing = false;
    Tween m_labelTween;
    RoutineHandle m_introduction;
};

/// The new player's first photo, shown whole before the way to the map. It is entered with the photo submit screen's
/// parameters, in its place ("GoToNUFPhotoSubmit"), and keeps the photo as one without a task, whose likes it shows
/// once the server has scored it. Continue leaves for the map.
class NUFPhotoSubmitScreen : public VOSKUIScreen {
public:
    static void Describe(Type<NUFPhotoSubmitScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override;
    void OnContinuePressed();

private:
    Routine ImageRoutine(ViewParams params);
    Routine KeepPhotoRoutine(ViewParams params);

    Handle<RawImage> m_image;
    Handle<SceneObject> m_likes;
    Handle<Ombrel::UI::LocaliseSmartText> m_likesText;
    bool m_leaving = false;
};
