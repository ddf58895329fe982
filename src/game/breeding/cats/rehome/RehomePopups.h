#pragma once

#include <optional>

#include <functional>

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class CatComposite;
class CostContainerComposite;
class ReceivedReward;
class TextGraphic;
class VOSKUserComposite;

namespace Ombrel::UI {
class LocaliseTextBase;
}

// The popups around rehoming, which gives cats away for good, and the controls that send visitors home. The cat
// screens send the rehoming requests themselves, between the two popups.

/// Asks the player to confirm the rehoming of one or more cats.
class RehomePopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        /// At least one.
        std::vector<CatPtr> Cats;
        std::function<void()> OnRehome;
        /// Leads to the population upgrade instead.
        std::function<void()> OnIncrease;
    };

    static void Describe(Type<RehomePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnRehomeClicked();
    void OnIncreaseClicked();

private:
    std::vector<Handle<CatComposite>> m_catCompositeEntries;
    Handle<VOSKUserComposite> m_userComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_warningText;
    Handle<SceneObject> m_increaseButton;

    std::shared_ptr<EnterParams> m_enterParams;
};

/// Thanks the player for a rehomed cat with a sentence drawn at random, and pays the reward out.
class RehomeSuccessPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        CatPtr Cat;
        /// Taken from the reward when it has them.
        int SCEarned = 0;
        int UserXPEarned = 0;
        std::shared_ptr<::ReceivedReward> ReceivedReward;
    };

    static constexpr int MAX_HOME_VERB = 4;
    static constexpr int MAX_HOME_OBJECT = 9;
    static constexpr int MAX_TOTAL_PARAMS = 4;
    static constexpr int MAX_MESSAGE_PARAM1_TEXT = 4, MAX_MESSAGE_PARAM1_OBJECT = 11;
    static constexpr int MAX_MESSAGE_PARAM2_TEXT = 2, MAX_MESSAGE_PARAM2_OBJECT = 7;
    static constexpr int MAX_MESSAGE_PARAM3_TEXT = 1, MAX_MESSAGE_PARAM3_OBJECT = 3;
    static constexpr int MAX_THANKS = 5;
    static constexpr std::string_view HOME_VERB = "rehoming.home_verb_{0}";
    static constexpr std::string_view HOME_OBJECT = "rehoming.home_object_{0}";
    static constexpr std::string_view MESSAGE_THEY = "rehoming.message_they";
    static constexpr std::string_view MESSAGE_TEXT = "rehoming.message_{0}_text_{1}";
    static constexpr std::string_view MESSAGE_OBJECT = "rehoming.message_{0}_object_{1}";
    static constexpr std::string_view THANKS = "rehoming.thanks_{0}";
    static constexpr std::string_view NON_ENG_TOP = "rehoming.message_generic_01";
    static constexpr std::string_view NON_ENG_MID = "rehoming.message_generic_02";
    static constexpr std::string_view SENTENCE_FORMAT = "{0} {1} {2}";

    /// The keys of one composed message: its type and its text and object numbers.
    struct Message {
        int Type = 1, Text = 1, Object = 1;
    };

    static void Describe(Type<RehomeSuccessPopup>& type);
    /// A whole number from 1 up to, but not including, `bound`; 1 for a bound of 1.
    static int Draw(int bound);
    static Message DrawMessage();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    /// In the language of the moment, the sentence drawn once for this visit: a change of language says it again.
    void SetFlavourText();
    Routine CollectOnClick();

private:
    /// The numbers of the sentence's parts, drawn when the sentence is first said in a language that needs them.
    struct Flavour {
        int Verb = 1, Object = 1;
        Message Said;
    };

    Handle<CatComposite> m_catComposite;
    Handle<CostContainerComposite> m_costContainerComposite;
    Handle<TextGraphic> m_userXPRewardText;
    std::string m_onEnterViewSFX;
    Handle<TextGraphic> m_subtitleText, m_centralText, m_thanksText;
    Handle<SceneObject> m_portraitBGCamera;

    CatPtr m_cat;
    std::shared_ptr<::ReceivedReward> m_reward;
    std::optional<Flavour> m_flavour;
    std::optional<int> m_thanks;
};

/// Pays the "Release_Visitor" cost and sends every visitor home.
class ReleaseAllVisitorsButton : public Component {
public:
    static void Describe(Type<ReleaseAllVisitorsButton>& type);

    void ShowCost();
    void ReleaseVisitors();
    Routine ReleaseVisitors_Async();

protected:
    void OnEnable() override { ShowCost(); }

private:
    Handle<CostContainerComposite> m_costComposite;
    bool m_triggerBack = true;
};

/// Asks whether to send the visitors home; its release button is a `ReleaseAllVisitorsButton`.
class ReleaseVisitorPopup : public VOSKUIPopup {
public:
    static void Describe(Type<ReleaseVisitorPopup>& type);
};

/// Opens the release popup for the visitor it shows.
class ReleaseVisitorComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<ReleaseVisitorComponent>& type);

    void Show(const CatPtr& cat) override;
    void ReleaseCat();

private:
    CatPtr m_catData;
};
