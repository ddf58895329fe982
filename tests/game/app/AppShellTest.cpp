/*
 * Plays scripts against the running game and then checks the result through its singletons, the
 * texts on screen or the count of a logged line. AppShell tests start in the sanctuary and cover
 * popups, loading, settings, languages, the club profile, credits and the rating prompt.
 * SlowNameFilter puts a relay in front of the back end, so that a test decides when and how the
 * name filter answers. The last two tests need no game: they build a single widget from a text
 * description and call it directly.
 */
#include <gmock/gmock.h>

#include <future>

#include "device/desktop/DesktopPush.h"
#include "driver/Screen.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/app/helpers/OnScreenDebugLogScreen.h"
#include "game/app/helpers/PagingNav.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/loading/LoadingSpinnerPopup.h"
#include "game/boot/settings/OptionButtons.h"
#include "game/breeding/RateGameScreen.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/requests/RetryPopup.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/photo/social/EditClubProfilePopup.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "lib/backend/core/identity/User.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/CreditsData.h"
#include "support/BackEndRelay.h"
#include "support/PlayTest.h"

namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AppShell : public PlayTest {
protected:
    // Every script below may trigger a view at once, because the sanctuary is already up when the
    // test body starts.
    void SetUp() override { Play("wait-view SanctuaryScreen"); }

    // The popup and the caller share one params object. The player's choice is written into it, so
    // a test reads UserSelectedRetry from the pointer returned here, not from the params it passed
    // in.
    static std::shared_ptr<RetryPopup::EnterParams> ShowError(RetryPopup::EnterParams params) {
        const auto shared = std::make_shared<RetryPopup::EnterParams>(std::move(params));
        FlowManager::Instance()->Trigger("RetryPopup", shared);
        return shared;
    }

    // Gives a target's position as text for a later tap on a bare point. value() throws if the
    // target cannot be found, so call it while the target is on screen.
    static std::string PlaceOf(const std::string& target) {
        const Vec2 point = Drive::Screen::PointOf(target).value();
        return fmt::format("{},{}", point.x, point.y);
    }
};

TEST_F(AppShell, ABlockingCallIgnoresInputButItsRetryPopupCanBeTapped) {
    Play("trigger GoToSettings\nwait 0.5");
    const std::string close = PlaceOf("Close");
    const EnableInputScope call(false, "A slow call", true);

    // The tap and the back key both arrive while the scope blocks input, so the settings must stay
    // on top. The spinner must still be off after about 0.3 seconds and on after about 0.6.
    Play("tap " + close + "\nback\nwait 0.3");
    EXPECT_EQ(Drive::Screen::Views().back(), "SettingsPopup");
    EXPECT_FALSE(LoadingSpinnerPopup::Instance()->Enabled());
    Play("wait 0.3\nshot spinner.png");
    EXPECT_TRUE(LoadingSpinnerPopup::Instance()->Enabled());

    RetryPopup::EnterParams error;
    error.Error = VOSK::Online::Error::InvalidHash;
    error.CanRetry = error.CanContinue = true;
    const auto answer = ShowError(error);
    // The blocking scope is still alive, but an enabling one wins over it, and that lets the tap
    // on Retry at the end of this script through.
    const EnableInputScope popup(true, "Retry popup");
    Play(R"(expect "Something went wrong"
            expect "Player 1 · error 5002"
            wait 0.5
            shot retry.png
            language french
            wait 0.3
            shot retry-french.png
            language arabic
            wait 0.3
            shot retry-arabic.png
            tap Retry)");
    EXPECT_TRUE(answer->UserSelectedRetry);
}

TEST_F(AppShell, TheRetryPopupTakesItsMessageFromTheKeyTheCodeOrTheStatusAndAlwaysNamesTheCode) {
    // The last case has neither a code nor a status, which logs this line. The count at the end
    // wants it exactly once, so no other case may log it.
    Play("allow \"no Error code or HTTP error set\"");
    using VOSK::Online::Error;
    const auto params = [](std::string key, Error error, int http) {
        RetryPopup::EnterParams params;
        params.MessageStringKey = std::move(key);
        params.Error = error;
        params.HTTPError = http;
        params.CanContinue = true;
        return params;
    };
    // The fourth row shows the precedence: it has a key, a code and a status, and its message
    // comes from the key while its details name error 3000, not HTTP 503. An empty message means
    // that only the details may be shown.
    const struct {
        RetryPopup::EnterParams params;
        std::string message, details;
    } cases[] = {
        {params("", Error::NotEnoughSoftCurrency, 0), "You need more coins", "Player 1 · error 3000"},
        {params("", Error::InvalidHash, 0), "Something went wrong", "Player 1 · error 5002"},
        {params("", Error::None, 503), "The server is having trouble", "Player 1 · HTTP 503"},
        {params("error.server_in_maintenance", Error::NotEnoughSoftCurrency, 503), "tidying up",
         "Player 1 · error 3000"},
        {params("", Error::None, 0), "", "Player 1"},
    };
    for (const auto& [shown, message, details] : cases) {
        SCOPED_TRACE(details);
        const auto answer = ShowError(shown);
        Play("wait-view RetryPopup\nexpect \"" + details + "\"");
        const auto texts = Drive::Screen::Texts();
        if (message.empty()) {
            // There is no message to look for here, so the texts that begin with the player's name
            // are counted instead. A second one would mean that the details had also been put
            // where the message goes.
            EXPECT_EQ(std::ranges::count_if(texts, [](const auto& text) { return text.starts_with("Player"); }), 1);
        } else {
            EXPECT_THAT(texts, Contains(HasSubstr(message)));
        }
        // Only the third row's details end this way, as the fourth has the same status but shows
        // its code. English has to be restored because the next row looks for English text.
        if (details.ends_with("503")) Play("language french\nwait 0.3\nshot retry-http-french.png\nlanguage english");
        Play("tap Continue\nwait-view SanctuaryScreen");
        EXPECT_FALSE(answer->UserSelectedRetry);
    }
    EXPECT_EQ(Logged("RetryPopup launched with no Error code or HTTP error set"), 1);
}

TEST_F(AppShell, TheRoomStaysBehindOneErrorAfterAnotherHasClosedOverIt) {
    Utils::LaunchMessagePopup("links.missing");
    Play("wait-view RetryPopup\ntrigger ConnectionError\nwait-view ConnectionError\nback\nwait-view RetryPopup");
    // By now the second error has closed and the first is on top again. Closing one popup over
    // another must not switch off the room that both of them stand in front of.
    EXPECT_TRUE(GameContext::Instance()->Sanctuary3DScreen->Object().IsActiveSelf());
}

TEST_F(AppShell, TheLoadingScreenRotatesItsLinesUntilItFadesAway) {
    Play("wait 2");
    FlowManager::Instance()->EnableLoadingScreen(true);
    const auto loading = FlowManager::Instance()->GetUIScreen("Loading").As<LoadingScreen>();
    loading->DoCuteLoadingText();
    std::set<std::vector<std::string>> seen;
    // Each turn lasts 2.02 seconds and takes one reading, halfway through. The set drops repeats,
    // so with five different lines the sixth and seventh readings add nothing and its size stays
    // at five.
    for (int line = 0; line < 7; ++line) {
        Play("wait 1");
        seen.insert(Drive::Screen::Texts());
        Play("wait 1.02");
    }
    EXPECT_EQ(seen.size(), 5) << "one for each line, and then round again";
    Play(
        "shot loading.png\nlanguage french\nwait 0.3\nshot loading-french.png\nlanguage arabic\nwait 0.3\nshot "
        "loading-arabic.png");
    // The left edge on screen of an element in the safe area. The result of Find is dereferenced
    // unchecked, so the name must exist.
    const auto left = [&](const char* corner) {
        return RectTransform::Of(*loading->Object().Find(std::string("SafeArea/") + corner)).ScreenRect().x;
    };
    EXPECT_GT(left("PlayerID"), left("Version")) << "mirrored in Arabic";

    int outros = 0;
    // Counted rather than noted as a flag, so that an outro that reports its end twice fails as
    // well.
    loading->OnOutroFinished.Subscribe(nullptr, [&] { ++outros; });
    loading->PlayOutroAnim();
    Play("wait 2");
    EXPECT_EQ(outros, 1);
    EXPECT_FALSE(loading->Object().IsActiveInHierarchy());
}

TEST_F(AppShell, MaintenanceOffersOnlyRetry) {
    RetryPopup::EnterParams maintenance;
    maintenance.MessageStringKey = "error.server_in_maintenance";
    // CanContinue is left at its default, and the script below makes sure that no such button is
    // offered.
    maintenance.CanRetry = true;
    ShowError(maintenance);
    Play(R"(expect "tidying up"
            expect "Retry"
            expect-not "Continue"
            wait 1.5
            shot maintenance.png
            language french
            wait 0.3
            shot maintenance-french.png
            language arabic
            wait 0.3
            shot maintenance-arabic.png)");
}

TEST_F(AppShell, DraggingAMutedSliderUnmutesAndVolumesSurviveARestart) {
    // Both channels are muted, but only the music slider is dragged afterwards. The effects must
    // therefore still be muted at the end, which shows that a drag unmutes its own channel alone.
    Play("trigger GoToSettings\ntap Tabs/Game\ntap Music/Mute/Audible\ntap Effects/Mute/Audible");
    EXPECT_TRUE(AudioManager::Instance()->MusicMuted());

    // Dropping the knob on the slider as a whole puts it near the middle, hence the volume of 0.5
    // below, where anything from 0.48 to 0.52 passes. The restart makes the checks read stored
    // settings.
    Play("drag Music/Slider/Track/Knob Music/Slider\ntap Close\nrestart\nwait-view SanctuaryScreen");

    EXPECT_FALSE(AudioManager::Instance()->MusicMuted());
    EXPECT_NEAR(AudioManager::Instance()->MusicVolume(), 0.5, 0.02);
    EXPECT_TRUE(AudioManager::Instance()->SFXMuted());
}

TEST_F(AppShell, TheSystemsNotificationQuestionKeepsItsEnglishButtonsLeftToRightInArabic) {
    Play("language arabic\nwait 1");
    Device::DesktopNotificationPermission::Instance().Request([](auto) {});
    Play("wait 0.5\nexpect \"Don't allow, don't ask again\"");

    int checked = 0;
    for (const auto& text : Scenes::FindObjects("SystemDialog").at(0)->GetComponentsInChildren<SmartText>()) {
        const std::string& label = text->Text();
        // The dialog holds other texts too. Two labels begin this way, the short one and the one
        // that goes on after a comma.
        if (!label.starts_with("Don't allow")) continue;
        // Where each character ends, as drawn: the words left to right, and the comma after them, not before.
        const size_t allow = std::string_view("Don't allow").size();
        // Carets that move right as the index grows prove left-to-right order. The variable allow
        // is 11, so in the longer label the caret at 12 is the one after the comma, and it must
        // lie further right still.
        EXPECT_LT(text->CaretX(1), text->CaretX(allow)) << label;
        if (label.size() > allow) EXPECT_LT(text->CaretX(allow), text->CaretX(allow + 1)) << label;
        ++checked;
    }
    // Without this the test would pass if no label matched and the loop checked nothing.
    EXPECT_EQ(checked, 2);
    Play("tap First");
}

TEST_F(AppShell, ALanguageThatDoesNotLoadLeavesTheCurrentOneSelected) {
    Play("trigger GoToSettings\ntap Tabs/Game\ntap ChooseLanguage");
    // The button keeps its object name, so the script still taps french, but it now asks for thai,
    // which does not load.
    Scenes::FindObjects("french").at(0)->GetComponent<LanguageOptionButton>()->ShowLanguageOptionButton("thai");

    Play("tap french\nwait 1\nexpect \"Language: English\"");

    EXPECT_TRUE(Scenes::FindObjects("english").at(0)->FindAll("Selected").at(0)->IsActiveSelf());
    // A load holds input off while it runs, and a failed one has to give it back just as a good
    // one does.
    EXPECT_TRUE(Drive::Screen::TakesInput());
}

TEST_F(AppShell, TheLanguageMenuNamesNoLanguageWhileOneLoads) {
    Play("trigger GoToSettings\ntap Tabs/Game\ntap ChooseLanguage");
    std::vector<std::string> whileLoading;
    // The texts are copied inside the change event, as they are gone by the time the script
    // returns. Each firing overwrites the copy, so the last one is what gets checked.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(nullptr, [&] { whileLoading = Drive::Screen::Texts(); });

    Play("tap french\nwait 1\nexpect \"Langue\u00A0: Français\"");

    // This has to be an assertion made first: an empty copy, from an event that never fired, would
    // pass the next check. That check looks for both spellings of the label, since French puts a
    // no-break space before the colon.
    ASSERT_THAT(whileLoading, Contains("Français"));
    EXPECT_THAT(whileLoading, Not(Contains(AnyOf(HasSubstr("Language:"), HasSubstr("Langue\u00A0:")))));
}

TEST_F(AppShell, AClubNameIsCutTrimmedMaskedAndStoredEvenWhenSavedAtOnce) {
    // Save follows the tap on Calico with no wait between them, so the name has to be dealt with
    // in the save itself. The restart makes the checks read what was stored, not what the popup
    // still held.
    Play(R"(trigger EditProfilePopup
            tap Window/Body/Naming/Name
            key Backspace 20
            type "  Damn fine kitties and more"
            tap Calico
            tap Save
            wait-view SanctuaryScreen
            wait 1
            restart
            wait-view SanctuaryScreen
            trigger EditProfilePopup
            wait 1
            shot profile.png)");

    const VOSKUser& user = *GameContext::Instance()->VOSKUser;
    // The two leading spaces and everything after kitties are gone, and Damn has become four
    // stars, which leaves 17 characters.
    EXPECT_EQ(user.SocialProfileName(), "**** fine kitties");
    EXPECT_EQ(user.SocialProfileIconIndex(), 4);
    EXPECT_EQ(GameContext::Instance()->OnlineServicesManager->SolvaneUser()->Alias, "**** fine kitties");

    // The first save has already been logged, so the count is taken now and only a rise after the
    // second save would show another report.
    const int renames = Logged("social_profile_details");
    Play("tap Save\nwait-view SanctuaryScreen");
    EXPECT_EQ(Logged("social_profile_details"), renames) << "an unchanged profile sends nothing";
}

TEST_F(AppShell, ARefusedRenameChangesNothingAndLeavesThePopupOpen) {
    const std::string alias = GameContext::Instance()->OnlineServicesManager->SolvaneUser()->Alias;
    int changes = 0;
    VOSKUserManager::OnProfileChanged().Subscribe(nullptr, [&] { ++changes; });
    Play("trigger EditProfilePopup\ntap Window/Body/Naming/Name\ntype \" club\"");
    // An icon index that no button offers, set directly on the popup, gets the save refused
    // although the typed name is fine.
    GameContext::Instance()->EditClubProfilePopup->SetProfileIcon(-7);

    Play("tap Save\nwait-view RetryPopup\ntap Continue\nwait 1\nwait-view EditClubProfilePopup");

    // Neither the change event nor the new alias may appear before the server has agreed.
    // Otherwise a refusal would leave the game showing a name that was not stored.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(GameContext::Instance()->OnlineServicesManager->SolvaneUser()->Alias, alias);
}

/// The game against its real server, with the back end's answers passing through a relay, where a test can hold one.
class SlowNameFilter : public PlayTest {
protected:
    // The relay and the server are members, so both exist before this body runs and the file can
    // point the game at the relay.
    SlowNameFilter() { m_options.launch.connection = m_backEnd.WriteConnectionFile(m_folder / "connection.json"); }
    // The game has to stop first. Members of this class are destroyed before those of the base, so
    // a driver left to the base would outlive the servers that the game talks to.
    ~SlowNameFilter() override { m_driver.reset(); }

    // Clears the field with 20 backspaces, so a longer name would leave a remainder in front of
    // the new one.
    void Rename(std::string_view name) {
        Play(fmt::format("tap Window/Body/Naming/Name\nkey Backspace 20\ntype \"{}\"\ntap Calico\nwait 0.2", name));
    }

    // Must stay above the relay, which is built from it: members are made in this order and
    // destroyed in reverse. The clock stands still at StartTime.
    const Server::LocalServer m_server{{.dataDir = m_folder / "server",
                                        .clock = [] { return StartTime; },
                                        .quietNewPlayers = true,
                                        .consentUserActionType = "opt_out"}};
    BackEndRelay m_backEnd{m_server};
};

TEST_F(SlowNameFilter, AnAnswerAboutAnEarlierNameOrWithoutATextLeavesTheNameAsTyped) {
    Play("wait-view SanctuaryScreen\ntrigger EditProfilePopup\nwait-view EditClubProfilePopup");
    // Holds back the filter's answer. The handler waits on a shared future, which can be copied
    // into it and waited on by any number of requests; once the promise is kept, later requests
    // pass without a pause.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    m_backEnd.relay.Reply("/purify/v1/string", [this, released](const Server::RawRequest& request) {
        released.wait();
        return m_backEnd.Forward(request);
    });
    Rename("Damn one");
    Play("tap Window/Body/Naming/Name\nkey Backspace 20\ntype \"Damn two\"");
    // The field already holds Damn two when the answer about Damn one is let go. If the late
    // answer were applied, the player's newer name would be overwritten, which the script checks
    // after a second.
    release.set_value();
    Play("wait 1\nexpect \"Damn two\"\ntap Save\nwait-view SanctuaryScreen");
    EXPECT_EQ(VOSKUser::Current()->SocialProfileName(), "**** two");

    // From now on the filter answers with an object that has no text in it, which must not empty
    // the field.
    m_backEnd.relay.Reply("/purify/v1/string", "{}");
    Play("trigger EditProfilePopup\nwait-view EditClubProfilePopup");
    Rename("Crap three");
    Play("expect \"Crap three\"\ntap Save\nwait-view SanctuaryScreen");
    // Sent as typed; the server masks what the filter left, as others see the name.
    EXPECT_EQ(VOSKUser::Current()->SocialProfileName(), "**** three");
}

TEST_F(AppShell, TheCreditsAreNotListedTwiceOnASecondVisit) {
    Play("trigger GoToSettings\ntap About\ntap Links/Credits\nwait-view Credits");
    // The first visit sets the number to expect. A list that was filled again without being
    // cleared would show twice as many on the second.
    const size_t lines = Scenes::FindObjects("Person").size();
    Play("tap Done\nwait-view SettingsPopup\ntap Links/Credits\nwait-view Credits");
    EXPECT_EQ(Scenes::FindObjects("Person").size(), lines);
}

TEST_F(AppShell, ACreditsGroupWithoutNamesAndARatePromptWithoutCatsLeaveThemOut) {
    const auto credits = Ombrel::UI::Credits::CreditsData::LoadFromResources();
    // The screen reads the same loaded data, so emptying the group here is enough to change what
    // it lists. The names are kept in support and must be put back before anything else needs
    // them.
    const auto support = std::exchange(credits->SupportAndPublishing, {});
    Play("trigger GoToSettings\ntap About\ntap Links/Credits\nwait-view Credits");
    EXPECT_FALSE(Scenes::FindObjects("Credits").at(0)->FindAll("Support").at(0)->IsActiveSelf());
    EXPECT_TRUE(Scenes::FindObjects("Credits").at(0)->FindAll("Management").at(0)->IsActiveSelf());
    credits->SupportAndPublishing = support;

    // Delivered as if the server had sent it: an empty list of cats, which leaves the rating
    // prompt with none to show.
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Object{{"cat_list", Json::Array()}});
    Play(
        "tap Done\nwait-view SettingsPopup\nback\nwait-view SanctuaryScreen\ntrigger GoToRateGame\nwait-view "
        "RateGameScreen");
    EXPECT_FALSE(Scenes::FindObjects("RateGameScreen").at(0)->FindAll("Cat").at(0)->IsActiveSelf());
    Play("tap ThumbsDown\ntap NoThanks\nwait-view SanctuaryScreen");
}

TEST_F(AppShell, TheRatePromptReportsEachStepAndEndsAtHome) {
    std::vector<std::string> reports;
    // Both events write to the same list, so the final check covers their order relative to each
    // other. The prefix tells a step that was seen from a button that was pressed.
    RateGameScreen::OnImpression().Subscribe(
        nullptr, [&](const std::string& step, const std::string&) { reports.push_back("saw " + step); });
    RateGameScreen::OnClick().Subscribe(
        nullptr, [&](const std::string& button, const std::string&) { reports.push_back(button); });

    Play(R"(trigger GoToRateGame
            wait-view RateGameScreen
            wait 1
            shot rate.png
            tap ThumbsUp
            language arabic
            wait 0.5
            shot rate-arabic.png
            tap NoThanks
            wait-view SanctuaryScreen
            wait 1
            shot after-rate.png)");

    // The thumbs up leads on to the second question, so its impression falls between the two
    // clicks.
    EXPECT_THAT(reports, ElementsAre("saw likeGame", "thumbsUp", "saw rateNow", "noThanks"));
}

using Paging = EngineTest;

TEST_F(Paging, WrapsBothWaysAndHidesForASinglePage) {
    const auto nav =
        Build(R"({components: [PagingNav: {counter: Counter, selectedPip: Lit, pips: [A, B, C]}], children: [
        {name: Counter, style: Body}, {children: [name: Lit, name: A, name: B, name: C]}]})")
            ->GetComponent<PagingNav>();
    int turns = 0;
    nav->Init(0, 3, [&] { ++turns; });

    // From page 0 of 3 this wraps to page 2. The lit pip moves to the third place and stands in
    // for C, which is hidden so that three pips still show.
    nav->Prev();
    EXPECT_EQ(nav->Object().FindAll("Lit").at(0)->SiblingIndex(), 2);
    EXPECT_FALSE(nav->Object().FindAll("C").at(0)->IsActiveSelf());
    nav->Next();
    // Next wraps from 2 back to 0. Two turns are counted, one for each call, so Init does not
    // report one itself.
    EXPECT_EQ(std::pair(nav->Index(), turns), std::pair(0, 2));

    // With one page there is nothing to turn, so the whole control hides. The callback is empty
    // here, and Init has to accept that.
    nav->Init(0, 1, {});
    EXPECT_FALSE(nav->Object().IsActiveSelf());
}

using DebugLogPanel = EngineTest;

TEST_F(DebugLogPanel, TakesTheSelectionWhileItShowsAndGivesItBack) {
    const auto root = Build(R"({components: [EventSystem], children: [
        {components: [OnScreenDebugLogScreen: {content: Content, initialSelection: Content/Clear}],
         children: [{name: Content, children: [name: Clear]}]},
        name: Elsewhere]})");
    const auto input = root->GetComponent<EventSystem>();
    const auto content = root->FindAll("Content").at(0), elsewhere = root->FindAll("Elsewhere").at(0);
    input->SetSelected(elsewhere);
    // The description does not mark the content as inactive, so the panel must have hidden it on
    // its own when it was created.
    EXPECT_FALSE(content->IsActiveSelf());

    OnScreenDebugLogScreen::Instance()->Show(true);
    EXPECT_TRUE(content->IsActiveSelf());
    EXPECT_EQ(input->Selected(), root->FindAll("Clear").at(0));

    OnScreenDebugLogScreen::Instance()->Close();
    EXPECT_FALSE(content->IsActiveSelf());
    // Closing must return the selection to the object that had it before Show, not just clear it.
    EXPECT_EQ(input->Selected(), elsewhere);
}

}  // namespace
