#pragma once

#include "engine/base/Event.h"
#include "game/hud/timers/ASkipPopup.h"

class Animator;
class Button;
class ImageGraphic;
class SkipTimerStackingValues;
class Sprite;

/// Offers two ways to shorten a timer: a rewarded video, which takes the next of a cycle of reductions off it, or
/// finishing it for premium currency. In a tutorial that is free.
class SkipConfirmationIVIPopup : public ASkipPopup {
public:
    /// How far the player has come with the video on offer.
    enum class CTAType { Impression, Click, Conversion };

    static void Describe(Type<SkipConfirmationIVIPopup>& type);

    /// With the timer's `GetANXName`; the analytics report them as offers of a video.
    static Event<CTAType, std::string>& OnVideoCTA();

    void OnViewExit() override;

    void _OnWatchIVIPressed();
    void _OnCompleteTimerPressed();

private:
    struct HeaderUIData {
        static void Describe(Type<HeaderUIData>& type);

        std::string LocalisedKey;
        std::shared_ptr<Sprite> Icon;
        std::shared_ptr<Sprite> FlavourImg;
    };

    void OnCreate() override;
    void Begin() override;
    void UpdateButtons() override;
    int Price() const override;

    void InitHeader();
    void UpdateVideoAvailable();
    void OnIVIPlayed(bool success);
    void SendVideoSkip();
    void HandleSkipTimerResponse(const Json::Object& response);
    Routine AnimateNewTime();
    void SendANX(CTAType type) const { OnVideoCTA().Raise(type, m_timer.GetANXName()); }

    std::map<SkipTimerTypes, HeaderUIData> m_headerUIData;
    Handle<ImageGraphic> m_headerIcon;
    Handle<ImageGraphic> m_flavourImage;
    Handle<SceneObject> m_standardButtonsContainer;
    Handle<Button> m_skipButton;
    Handle<Ombrel::UI::LocaliseTextBase> m_skipButtonText;
    Handle<Ombrel::UI::LocaliseTextBase> m_completeButtonText;
    /// Stands alone when the skip is free.
    Handle<SceneObject> m_completeButtonCTA;
    Handle<Ombrel::UI::LocaliseTextBase> m_completeButtonCTAText;
    Handle<Animator> m_animator;
    Handle<SkipTimerStackingValues> m_stackingValues;

    int m_iviWatchCount = 0;
    bool m_isVideoAvailable = false;
    bool m_sentImpressionANX = false;
    bool m_tryingToSkip = false;
    bool m_isAwaitingSkipTimerResponse = false;
};
