#pragma once

#include "lib/text/components/LocaliseTextBase.h"

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIScreen.h"

class Camera;
class CatAgent;

/// Asks, with one of the player's cats on stage, whether they enjoy the game: a yes leads to a request for a rating, a
/// no to an apology. Every answer ends in the sanctuary. Whoever opens it decides when it is due.
class RateGameScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        /// Without one, the newest cat is shown.
        int SelectedCatID = -1;
    };

    static void Describe(Type<RateGameScreen>& type);
    /// For analytics: the step that is shown, or the button that is pressed, and the screen that it is on.
    static Event<std::string, std::string>& OnImpression();
    static Event<std::string, std::string>& OnClick();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Task<> PreExitCoroutine() override;

    void OnThumbsUpPressed();
    void OnThumbsDownPressed();
    void OnRateNowPressed();
    void OnRateNowNoThanksPressed();
    void OnCustomerSupportPressed();
    void OnNoThanksPressed();

private:
    void ShowCat(int selectedCatID);
    void ShowStep(const Handle<SceneObject>& container, const std::string& step);
    void Leave() { Trigger("GoToSanctuary"); }

    /// Hides a step's outside link when its page has no address: the step then only thanks the player, and its other
    /// button reads as the way on.
    static void OfferLink(bool hasAddress, const Handle<SceneObject>& linkButton,
                          const Handle<Ombrel::UI::LocaliseTextBase>& message, const std::string& messageKey,
                          const Handle<Ombrel::UI::LocaliseTextBase>& otherLabel);

    Handle<SceneObject> m_havingFunContainer, m_rateNowContainer, m_thumbsDownPressedContainer;
    Handle<SceneObject> m_rateButton, m_contactButton;
    Handle<Ombrel::UI::LocaliseTextBase> m_rateMessage, m_rateNoThanksLabel, m_sorryMessage, m_sorryNoThanksLabel;
    Handle<CatAgent> m_catAgent;
    /// Looks at the room, for the still behind the cat.
    Handle<Camera> m_camera3d;
    std::string m_animationTrigger;
    int m_animationInt = -1;
};
