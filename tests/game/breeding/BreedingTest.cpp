/*
 * Plays breeding from end to end: choosing parents, the running breed in its stall, scents, the
 * reveal of a kitten, its naming and its growing up. Most tests drive the real screens with short
 * scripts, then read the managers, the scene objects and the requests that the fake server
 * received. Server messages are also handed straight to the dispatcher where a test needs an exact
 * stall or energy state. Time moves in two ways: "advance" moves the server's clock, which ends
 * breeds, and "wait" lets the game run, which plays animations and checks. Order matters around
 * the reveal, since the cache of new genes has to be set before the litter is met.
 */
#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/BreedRevealViews.h"
#include "game/breeding/BreedingCompare.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingSuccessScreen.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/GeneTagsComponent.h"
#include "game/breeding/KittenGrowUpScreen.h"
#include "game/breeding/KittenViews.h"
#include "game/breeding/ModifierSelectScreen.h"
#include "game/breeding/NameManager.h"
#include "game/breeding/NewGeneEntryUI.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/breeding/ParentSelectionScreen.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/photo/tags/StyledTagObject.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "lib/text/SmartText.h"
#include "lib/ui/widgets/buttons/SuperToggle.h"
#include "support/HeldVideos.h"

using testing::ElementsAre;

namespace {

// Shared steps for the tests below. They work on the manager's first stall, so those that read it
// need a breed to have been started.
class Breeding : public PlayerScreensTest {
protected:
    static BreedingManager& Manager() { return *GameContext::Instance()->BreedingManager; }

    // Delivers one stall's state as a server message, without any request from the game.
    static void Receive(const Json::Object& stall) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Object{{"breeding_stall", stall}});
    }

    // Builds a kitten as the server sends it. Kittens differ only in their id, and the genes are
    // JSON text inside the JSON, not a nested object.
    static Json Kitten(int id) {
        return Json::Object{{"id", id},
                            {"cat_type_id", 3},
                            {"sex", "female"},
                            {"is_kitten", true},
                            {"rating", 1},
                            {"level", 1},
                            {"tag_quality_distribution", "even"},
                            {"genes", R"({"pattern":1,"eyes":101,"body":201,"primary_colour":301,
                                         "secondary_colour":401,"personality":501})"}};
    }

    // Keeps the order in which the server lists its requests, so the back of the result is the
    // latest one to that path. Each body has to be JSON.
    std::vector<Json> Bodies(std::string_view path) const {
        std::vector<Json> bodies;
        for (const auto& request : m_gameServer.Requests(path)) bodies.push_back(Json::Parse(request.body));
        return bodies;
    }

    /// Opens the reveal of a finished breed's kitten, as if it showed no gene that the player never had.
    void MeetWithoutNewGenes() {
        // The clock has to pass the breed's end before the button to meet the litter can be
        // tapped.
        Play("advance 6\nwait 0.3");
        VOSKUser::Current()->ClearNewGeneCache();
        // An entry with an empty list says that this kitten has nothing new. It is written before
        // the tap, as the reveal takes its new genes from this cache.
        VOSKUser::Current()->CacheNewCatGene(Manager().FirstStall()->FirstLitterID(), {});
        Play("tap Meet\nwait-view CatReveal 8");
    }

    /// Some text on the screen counts the time until a kitten grows up.
    static bool GrowsUpShown() {
        // Only the start of the text is compared, as the time after it changes. The words are
        // English, so this works in that language alone.
        return std::ranges::any_of(Drive::Screen::Texts(),
                                   [](const std::string& text) { return text.starts_with("Grows up in "); });
    }

    // Follows the stall that is first at the moment of the call, and needs one to exist.
    std::string StallPath() const { return "/stalls/" + std::to_string(Manager().FirstStall()->ID()); }

    /// From the home screen to a started breed of the two starting cats.
    void StartBreed(const std::string& button) {
        Play(R"(tap BreedingSection
                wait-view NurseryScreen
                tap Breed
                wait-view BreedingSelect)");
        const auto screen = FlowManager::Instance()->CurrentScreen().As<ParentSelectionScreen>();
        // Another cat may be shown first, such as a visitor. Five steps at most keep the loop from
        // running for ever if Bella is not on offer; the assertion after it then fails.
        for (int step = 0; step < 5 && screen->CurrentFemale()->Name() != "Bella"; ++step)
            Play("tap Mother/Stage/Next");
        // A failed assertion leaves only this helper, and the test that called it carries on.
        ASSERT_EQ(screen->CurrentFemale()->Name(), "Bella");
        ASSERT_EQ(screen->CurrentMale()->Name(), "Hugo");
        // The caller picks the way to pay: "FreeBreed" uses the free breed and "Buttons/Breed" the
        // paid one.
        Play("tap " + button + "\nwait-view NurseryScreen");
    }
};

TEST_F(Breeding, StallMessagesUpdateInPlaceKeepWhatTheyLeaveOutAndAnnounceAReadyBreedOnce) {
    int announcements = 0;
    Manager().OnBreedReadyToCollect.Subscribe(nullptr, [&] { ++announcements; });
    // The player may already have stalls, so the new one is counted against this number.
    const size_t before = Manager().BreedingStalls().size();
    const auto now = Utils::GetServerTime().ToUnixSeconds();

    // This first message leaves out the litter's size, so the stall has to count the three kittens
    // itself.
    Receive({{"id", 50},
             {"mother_id", 1},
             {"father_id", 2},
             {"finish_time", now + 60},
             {"modifier_ids", Json::Array{2021}},
             {"litter", Json::Array{Kitten(900), Kitten(901), Kitten(902)}}});
    ASSERT_EQ(Manager().BreedingStalls().size(), before + 1);
    // Kept to show that later messages with the same id change this object and do not put another
    // in its place.
    const BreedingStallPtr stall = Manager().BreedingStalls().back();
    EXPECT_EQ(stall->LitterSize(), 3) << "counted from the litter";
    EXPECT_THAT(stall->LitterIDs(), ElementsAre(900, 901, 902));
    EXPECT_TRUE(VOSKUser::Current()->GetCat(901));

    // The size sent here disagrees with the list on purpose: 4 against three kittens. A size that
    // is sent wins over the count. The scent is left out, to see that it stays.
    Receive({{"id", 50},
             {"mother_id", 1},
             {"father_id", 2},
             {"finish_time", now},
             {"litter_size", 4},
             {"litter", Json::Array{Kitten(900), Kitten(901), Kitten(902)}}});
    EXPECT_EQ(Manager().BreedingStalls().back(), stall) << "updated in place";
    EXPECT_EQ(stall->LitterSize(), 4);
    EXPECT_EQ(stall->FirstModifierID(), 2021) << "kept when the message leaves them out";
    EXPECT_FALSE(stall->BreedReadyToCollect()) << "an end equal to the server's time is not past";
    EXPECT_EQ(announcements, 0);

    // One second takes the server's time past the end. The stall is then found by the regular
    // check, with no further message.
    Play("advance 1\nwait 0.3");
    EXPECT_EQ(announcements, 1) << "the ready check finds it within a quarter of a second";
    Play("wait 1");
    EXPECT_EQ(announcements, 1) << "and only once";

    // This end is already ten seconds past, so the announcement comes while the message is
    // handled, before any wait. Leaving out the litter empties it, unlike the scent, which is
    // kept.
    Receive({{"id", 50}, {"mother_id", 1}, {"father_id", 2}, {"finish_time", now - 10}});
    EXPECT_EQ(announcements, 2) << "a load announces a ready stall again at once";
    EXPECT_TRUE(stall->LitterIDs().empty()) << "without a litter the stall has none";
    Play("wait 1");
    EXPECT_EQ(announcements, 2);
    // With nothing but its id the stall counts as empty, and its breed is over.
    Receive({{"id", 50}});
    EXPECT_FALSE(stall->BreedInProgress());
}

TEST_F(Breeding, OnlyAFreeBreedAsksForEnergyAndNamesAreCountedUnlessTyped) {
    StartBreed("FreeBreed");
    MeetWithoutNewGenes();
    // The three taps on Randomise are the 3 that the first collection must report below.
    Play(R"(expect "Tiger"
            tap Randomise
            tap Randomise
            tap Randomise
            back
            wait 0.3
            tap Continue
            wait-view SanctuaryScreen 10)");
    StartBreed("Buttons/Breed");
    MeetWithoutNewGenes();
    // The suggested name is deleted first, with more key presses than it needs, so the typed one
    // stands alone. Once a name is typed, the count of generated names is no longer sent.
    Play(R"(tap Field
            key Backspace 20
            type Biscuit
            key Return
            back
            wait 0.3
            tap Continue
            wait-view SanctuaryScreen 10)");

    const auto starts = Bodies(StallPath());
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts.front()["use_free_breed_energy"], true);
    // Not every request to the stall starts a breed, so a start is known by its mother. The paid
    // one is the start that lacks the flag altogether, not one that sends it as false.
    const auto paid = std::ranges::find_if(
        starts, [](const Json& body) { return body.Contains("mother_id") && !body.Contains("use_free_breed_energy"); });
    EXPECT_NE(paid, starts.end()) << "the paid breed leaves the flag out";

    std::vector<Json> collections;
    for (const auto& request : m_gameServer.Requests()) {
        // Collecting a kitten posts to a path with its cat id, so the two breeds must give two
        // such requests, in the order they were played.
        if (request.method == "POST" && request.Path().find("/cats/") != std::string::npos) {
            collections.push_back(Json::Parse(request.body));
        }
    }
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[0]["num_names_generated"], 3);
    EXPECT_FALSE(collections[1].Contains("num_names_generated")) << collections[1].Dump();
    EXPECT_EQ(collections[1]["name"], "Biscuit");
}

TEST_F(Breeding, ASpentFreeBreedCountsDownToTheNextAndEachParentOpensItsFamilyTree) {
    Play("tap BreedingSection\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect");
    const auto screen = FlowManager::Instance()->CurrentScreen().As<ParentSelectionScreen>();
    // The handle is taken while the countdown is still hidden, so the same object can be watched
    // as it appears.
    const Handle<SceneObject> countdown = screen->Object().FindAll("FreeSoon").at(0);
    EXPECT_FALSE(countdown->IsActiveInHierarchy());

    // No energy is left, and it began to charge a minute ago. The next free breed takes half an
    // hour, so 30 minutes less that one minute leaves the "29m 0s" expected below.
    const Json::Object spent{{"energy_type_id", "Breeding"},
                             {"amount", 0},
                             {"charge_start_time", Utils::GetServerTime().ToUnixSeconds() - 60}};
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Object{{"user_energy", Json::Array{spent}}});
    Play("wait 0.2\nexpect \"Free breed soon\"");
    ASSERT_TRUE(countdown->IsActiveInHierarchy());
    Play("expect \"0/3\"");
    EXPECT_THAT(countdown->FindAll("Time").at(0)->GetComponent<SmartText>()->Text(), testing::EndsWith("29m 0s"))
        << "the time to the next free breed";
    ShootInEveryLanguage("breeding-free-soon");

    // Each family tree must name the parent it was opened from, so the father's name is read
    // before his popup covers the screen.
    const std::string father = screen->CurrentMale()->Name();
    Play("tap Father/Stage/Family\nwait-view LineagePopup\nexpect \"" + father + "\"\nback\nwait-view BreedingSelect");
    Play("tap Mother/Stage/Family\nwait-view LineagePopup\nexpect \"" + screen->CurrentFemale()->Name() + "\"");
}

// A pair read from the right starts with the mother on the right; each card's next cat is to its left.
TEST_F(Breeding, ReadFromTheRightTheMotherStandsOnTheRightAndHerNextCatIsToTheLeft) {
    Play("tap BreedingSection\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect");
    const auto screen = FlowManager::Instance()->CurrentScreen().As<ParentSelectionScreen>();
    // Measures centres on the screen, so the checks see where things end up after mirroring and
    // not how they were laid out.
    const auto x = [&](std::string_view part) {
        return RectTransform::Of(*screen->Object().FindAll(part).at(0)).ScreenRect().Centre().x;
    };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        const bool rtl = language == "arabic";
        // One comparison serves both directions: it must be false in English and true in Arabic.
        EXPECT_EQ(x("Cards/Mother") > x("Cards/Father"), rtl) << language;
        for (const std::string side : {"Mother", "Father"}) {
            EXPECT_EQ(x(side + "/Stage/Next") < x(side + "/Stage/Previous"), rtl) << language << " " << side;
            EXPECT_EQ(x(side + "/Stage/Family") < x(side + "/Stage/Picture"), rtl) << language << " " << side;
        }
    }
    const std::string first = screen->CurrentFemale()->Name();
    // The game is still in Arabic after the loop, so this taps the arrow that now stands on the
    // left.
    Play("tap Mother/Stage/Next\nwait 0.2");
    EXPECT_NE(screen->CurrentFemale()->Name(), first) << "the left arrow steps on";
    Play("language english");
}

// A new kitten's skills read from the right in Arabic: each icon on the right, its words beside it aligned to the
// right.
TEST_F(Breeding, ReadFromTheRightARevealedKittensSkillsStandWithTheirIconsOnTheRight) {
    StartBreed("Buttons/Breed");
    MeetWithoutNewGenes();
    const auto reveal = FlowManager::Instance()->CurrentView().As<CatRevealScreen>();
    // Finds a part by name at the moment of the call, so each check reads the layout of the
    // language just set.
    const auto part = [&](std::string_view name) { return reveal->Object().FindAll(name).at(0); };
    const auto x = [&](std::string_view name) { return RectTransform::Of(*part(name)).ScreenRect().Centre().x; };
    const auto alignedRight = [&](std::string_view name) {
        // Reads the horizontal side from the alignment's number: the values run in threes with the
        // right side last, so 2, 5 and 8 all count as right, whatever the vertical position.
        return EnumValue(part(name)->GetComponent<SmartText>()->GetAlignment()) % 3 == 2;
    };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        const bool rtl = language == "arabic";
        for (const std::string skill : {"Active", "Passive"}) {
            // The icon and its name swap sides with the language; the text's own alignment is
            // checked apart, since text could move across and still be aligned to the left.
            EXPECT_EQ(x(skill + "Icon") > x(skill + "Name"), rtl) << language << " " << skill;
            EXPECT_EQ(alignedRight(skill + "Name"), rtl) << language << " " << skill;
            EXPECT_EQ(alignedRight(skill + "Description"), rtl) << language << " " << skill;
        }
    }
    Play("language english");
}

// The switch beside a parent's genes follows them: to the hidden ones and, on the next way in, back.
TEST_F(Breeding, AParentsSwitchSlidesToItsHiddenGenesAndBackOnTheNextWayIn) {
    Play("tap BreedingSection\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect");
    const auto screen = FlowManager::Instance()->CurrentScreen().As<ParentSelectionScreen>();
    ASSERT_FALSE(screen->CurrentMale()->IsVisitorCat());
    const auto compare = screen->Object().FindAll("Father/Genes").at(0)->GetComponent<BreedingCompare>();
    // The switch's parts are looked up once and read again after the screen has been left and
    // entered once more, so they rely on the screen's object living on between visits.
    const auto& knob = RectTransform::Of(*screen->Object().FindAll("Father/Genes/Toggle/Lane/Knob").at(0));
    const auto& track = RectTransform::Of(*screen->Object().FindAll("Father/Genes/Toggle").at(0));
    // Compares the knob with the middle of its own track, so the answer does not depend on where
    // the switch stands on the screen.
    const auto knobOnTheRight = [&] { return knob.ScreenRect().Centre().x > track.ScreenRect().Centre().x; };
    ASSERT_TRUE(compare->VisibleTagsOn());
    EXPECT_FALSE(knobOnTheRight());

    // The wait lets the knob finish its slide; read earlier, it could still be on the left half.
    Play("tap Father/Genes/Toggle\nwait 0.6");
    EXPECT_FALSE(compare->VisibleTagsOn());
    EXPECT_TRUE(knobOnTheRight());
    // The hidden genes are still on here. Only the direction changes, and that alone has to move
    // the knob to the other end.
    Play("language arabic\nwait 0.1");
    EXPECT_FALSE(knobOnTheRight()) << "read from the right, the switch starts from the right";
    Play("language english\nwait 0.1");

    // The screen was left with the hidden genes showing, so a switch that merely kept its state
    // would fail here.
    Play("back\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect\nwait 0.6");
    EXPECT_TRUE(compare->VisibleTagsOn());
    EXPECT_FALSE(knobOnTheRight());
}

// Each tab shows its page alone; every way in starts on the first, whose "New" badge reads New again.
TEST_F(Breeding, TheBreedingHelpShowsOnePageATabAndOpensOnTheFirstWithItsBadgeAfresh) {
    Play("tap BreedingSection\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect");
    // Joins the names of all pages that are shown. Two at once would give "BreedingGenes", for
    // example, so comparing with one name also proves that the others are hidden.
    const auto pages = [] {
        const auto popup = FlowManager::Instance()->CurrentView();
        std::string shown;
        for (const char* page : {"Breeding", "Genes", "Hidden"}) {
            if (popup->Object().FindAll(std::string("Pages/") + page).at(0)->IsActiveSelf()) shown += page;
        }
        return shown;
    };
    // Works like the check of the pages, so a tab that stays on beside the chosen one is noticed.
    const auto tabsOn = [] {
        std::string on;
        for (const char* tab : {"Breeding", "Genes", "Hidden"}) {
            const auto toggle = FlowManager::Instance()->CurrentView()->Object().FindAll(std::string("Tabs/") + tab);
            if (toggle.at(0)->GetComponent<Ombrel::UI::SuperToggle>()->IsOn()) on += tab;
        }
        return on;
    };
    // The badge's word is an object of its own. When the badge shrinks, only the word goes, so its
    // active state tells the two looks apart.
    const auto label = [] {
        return FlowManager::Instance()->CurrentView()->Object().FindAll("NewLine/Badge/Label").at(0)->IsActiveSelf();
    };
    // The second visit is the real test of the reset, since the first one opens a popup that was
    // not used before.
    for (int visit = 0; visit < 2; ++visit) {
        Play("tap Help\nwait-view HelpBreedingPopup");
        EXPECT_EQ(pages(), "Breeding") << visit;
        EXPECT_TRUE(label()) << "the badge reads New on the way in";
        Play("wait 2.5");
        EXPECT_FALSE(label()) << "and then shrinks to its dot";
        // The last tab is not the first page, so the next visit cannot open on the right page just
        // because it was left there.
        for (const char* tab : {"Hidden", "Genes", "Breeding", "Genes"}) {
            Play(std::string("tap Tabs/") + tab + "\nwait 0.1");
            EXPECT_EQ(pages(), tab);
            EXPECT_EQ(tabsOn(), tab);
        }
        Play("back\nwait-view BreedingSelect");
    }
}

TEST_F(Breeding, AVisitorsNewGenesGreetThePlayerAgainOnlyOnTheWayBackFromTheStore) {
    // The long wait gives the badges time to shrink before their state is read.
    Play("tap BreedingSection\nwait-view NurseryScreen\ntap Breed\nwait-view BreedingSelect\nwait 3");
    const auto screen = FlowManager::Instance()->CurrentScreen().As<ParentSelectionScreen>();
    // The rest depends on the first mother on offer being a visitor, whose genes the player may
    // not have.
    ASSERT_TRUE(screen->CurrentFemale()->IsVisitorCat());
    const Handle<SceneObject> label =
        screen->Object().FindAll("Mother/Genes/Visible/PatternLine/PatternNew/Label").at(0);
    // The badge itself is the label's parent. It has to be showing, or a hidden label would say
    // nothing about its size.
    ASSERT_TRUE(label->Parent()->IsActiveInHierarchy()) << "the visitor's pattern is new to the player";
    EXPECT_FALSE(label->IsActiveSelf()) << "the badge has shrunk to its dot";

    // Going through the family tree also leaves and returns to this screen, which shows that the
    // return alone does not bring the word back.
    Play("tap Mother/Stage/Family\nwait-view LineagePopup\nback\nwait-view BreedingSelect");
    EXPECT_FALSE(label->IsActiveSelf()) << "another popup leaves the badge as it was";

    Play("tap MoreCurrency/Plus\nwait-view StorePopup\nback\nwait-view BreedingSelect");
    EXPECT_TRUE(label->IsActiveSelf()) << "it reads New again";
}

TEST_F(Breeding, AScentAppliedMidBreedRollsTheLitterAgainAndOneThatCanDoNothingIsRefused) {
    // Puts one of each scent into the inventory: one that these parents cannot use, and one that
    // works.
    Play(R"(admin POST debug_inventory {"items":{"2005":1,"2023":1}}
            wait 0.3)");
    StartBreed("Buttons/Breed");
    // Rolling the litter again makes new kittens with new ids, so a changed id shows that it
    // happened.
    const int before = Manager().FirstStall()->FirstLitterID();
    // The first scent is tried and refused because both parents already have the same build.
    // Closing that notice leads back to the choice, where the second scent is applied to the
    // running breed.
    Play(R"(tap Modifier
            wait-view ModifierSelect
            wait 1.6
            tap "Mother's Build"
            wait-view ModifierUnavailablePopup
            expect "same build"
            tap Button
            wait-view ModifierSelect
            tap "Pot of Catnip"
            tap ApplyButton
            wait-view NurseryScreen)");
    EXPECT_NE(Manager().FirstStall()->FirstLitterID(), before);
    EXPECT_EQ(Manager().FirstStall()->FirstModifierID(), 2023);
    const auto bodies = Bodies(StallPath());
    ASSERT_FALSE(bodies.empty());
    // The latest request to the stall must ask for both things at once, the new litter and the
    // scent that changes it.
    EXPECT_EQ(bodies.back()["reroll_litter"], true);
    EXPECT_EQ(bodies.back()["breeding_modifiers"], Json(Json::Array{2023}));
    // Either state is accepted after applying: nothing selected, or just the scent that was
    // applied.
    EXPECT_TRUE(ModifierSelectScreen::SelectedModifiers().empty() ||
                ModifierSelectScreen::SelectedModifiers() == std::vector<int>{2023});

    // Meeting the litter uses the scent up before the meeting begins.
    Play("advance 420\nwait 0.3");
    // Counted after the clock has moved and before the tap, so that only a request caused by the
    // tap can change it.
    const size_t asked = m_gameServer.Requests(StallPath()).size();
    Play("tap Meet\nwait 0.1");
    EXPECT_EQ(m_gameServer.Requests(StallPath()).size(), asked) << "the litter waits for the scent";
    const auto nursery = FlowManager::Instance()->CurrentScreen();
    ASSERT_EQ(nursery->ViewName(), "NurseryScreen");
    const auto animator = nursery->Object().GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // The scent's closing animation is running on the nursery. The litter is asked for after it,
    // so no request may have gone out yet.
    EXPECT_TRUE(animator->CurrentState(0).IsName("ModifierEnd"));
    Play("wait-view CatReveal 8");
    // By the time the reveal is open, the animation has moved on to its resting state for a used
    // scent.
    EXPECT_TRUE(animator->CurrentState(0).IsName("Used"));
}

// The scent popup's own breed button is one that no scene shows; a scene that did would lead here.
TEST_F(Breeding, ABreedStartedFromTheScentPopupIsCelebratedWithItsParentsAndTheLitterOnItsWay) {
    // The scent is chosen before any breed has started, so the popup still holds both parents and
    // is able to start the breed itself.
    Play(R"(admin POST debug_inventory {"items":{"2023":1}}
            wait 0.3
            tap BreedingSection
            wait-view NurseryScreen
            tap Breed
            wait-view BreedingSelect
            tap Modifier
            wait-view ModifierSelect
            wait 1.6
            tap "Pot of Catnip")");
    const auto popup = FlowManager::Instance()->CurrentView().As<ModifierSelectScreen>();
    ASSERT_TRUE(popup);
    const auto parents = popup->GetEnterParams();
    ASSERT_TRUE(parents && parents->Mother && parents->Father);
    // Every text is read once, and each parent's name may be part of a longer line.
    const auto texts = Drive::Screen::Texts();
    for (const auto& parent : {parents->Mother, parents->Father}) {
        EXPECT_TRUE(std::ranges::any_of(
            texts, [&](const std::string& text) { return text.find(parent->Name()) != std::string::npos; }))
            << parent->Name() << " is named on the popup";
    }
    // The button exists but is inactive, so it cannot be tapped; the test calls its action
    // directly instead.
    const auto breedNow = popup->Object().FindAll("BreedNow");
    ASSERT_EQ(breedNow.size(), 1u);
    EXPECT_FALSE(breedNow.front()->IsActiveSelf());

    popup->StartBreeding();
    Play("wait-view BreedingSuccess 5");
    const auto bodies = Bodies(StallPath());
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back()["mother_id"], parents->Mother->ID());
    EXPECT_EQ(bodies.back()["breeding_modifiers"], Json(Json::Array{2023}));
    const auto& nursery = GameContext::Instance()->Nursery3D;
    // Inactive objects are included so that the set-up is found whether or not it is showing.
    // Whether it shows is the next check.
    const auto setups = nursery->Object().GetComponentsInChildren<BreedingSuccessSetup>(Inactive::Include);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_TRUE(setups.front()->Object().IsActiveInHierarchy()) << "a new breed is celebrated";
    const auto screen = FlowManager::Instance()->CurrentScreen();
    const auto litter = screen->Object().GetComponentsInChildren<StallLitterSizeComponent>();
    ASSERT_EQ(litter.size(), 1u);
    // The number on the screen is compared with the stall's own, and the check after it rules out
    // that both are merely zero.
    EXPECT_EQ(litter.front()->Object().GetComponent<TextGraphic>()->VisibleText(),
              std::to_string(Manager().FirstStall()->LitterSize()));
    EXPECT_GT(Manager().FirstStall()->LitterSize(), 0);
    Play("tap OK\nwait-view NurseryScreen");
    EXPECT_FALSE(setups.front()->Object().IsActiveInHierarchy());
}

TEST_F(Breeding, AKittenStaysSmallOnceAndThenGrowsUp) {
    // The player watches the video that keeps a kitten small.
    HeldVideos::Use(std::make_shared<HeldVideos>(std::set<std::string>{KittenGrowUpScreen::VideoPlacement}, true));
    StartBreed("Buttons/Breed");
    MeetWithoutNewGenes();
    EXPECT_TRUE(GrowsUpShown()) << "the new kitten's whole time as a kitten";
    Play(R"(back
            wait 0.3
            tap Continue
            wait-view SanctuaryScreen 10)");
    // The kitten's profile counts down to its growing up; a grown cat's says nothing of it.
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
        // The profile is opened by the cat's id through the flow, with no need to find the cat in
        // the sanctuary first.
        auto params = std::make_shared<CatProfilePopup::EnterParams>();
        params->SelectedCatID = cat->ID();
        FlowManager::Instance()->Trigger("GoToCatProfilePopup", params);
        Play("wait-view CatProfilePopup\nwait 0.4");
        // One check covers both cases: the countdown must be there for a kitten and must be
        // missing for a grown cat.
        EXPECT_EQ(GrowsUpShown(), cat->IsKitten()) << cat->Name();
        if (cat->IsKitten()) ShootInEveryLanguage("cat-profile-kitten");
        Play("back\nwait-view SanctuaryScreen");
    }
    // Each advance of 1801 s, a second over half an hour, ends the kitten's time. The screen comes
    // up on the way home from the nursery. The first time it offers to keep the kitten small, and
    // Extend takes that offer; the second time the offer is gone.
    Play(R"(advance 1801
            tap BreedingSection
            wait-view NurseryScreen
            tap HomeSection
            wait-view KittenGrowUpScreen 10
            expect "Stay a kitten"
            tap Extend
            wait-view SanctuaryScreen 10
            advance 1801
            tap BreedingSection
            wait-view NurseryScreen
            tap HomeSection
            wait-view KittenGrowUpScreen 10
            expect-not "Stay a kitten")");
    const auto screen = FlowManager::Instance()->CurrentView().As<KittenGrowUpScreen>();
    ASSERT_TRUE(screen);
    const auto glows = screen->Object().FindAll("Glow");
    ASSERT_EQ(glows.size(), 1u);
    const auto& glow = glows.front();
    EXPECT_FALSE(glow->IsActiveSelf());
    // The id is noted while the cat is still a kitten, as afterwards nothing marks which one it
    // was. The -1 stays if there is none, and the assertion stops the test.
    int kitten = -1;
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
        if (cat->IsKitten()) kitten = cat->ID();
    }
    ASSERT_GE(kitten, 0);
    Play("tap GrowUp");
    // The morph starts once the server has answered, which a busy machine delays.
    ASSERT_TRUE(m_driver->StepUntil([&] { return glow->IsActiveSelf(); }, 10)) << "the morph is celebrated";
    Play("expect-not \"Grow up\"");
    // The morph takes 2.5 s, and the grown cat is shown for 3 s more before the screen leaves.
    Play("wait 3.2");
    // At 3.2 s the morph of 2.5 s is over, but the screen stays until about 5.5 s, so it must
    // still be open.
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "KittenGrowUpScreen");
    Play("wait-view SanctuaryScreen 10");
    const auto asks = Bodies("/cats/" + std::to_string(kitten));
    // Keeping the kitten small and growing it up both concern the same cat, but only one request
    // may ask the server to check the kitten.
    ASSERT_EQ(std::ranges::count_if(asks, [](const Json& body) { return body["check_kitten"] == true; }), 1);
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) EXPECT_FALSE(cat->IsKitten()) << cat->Name();
}

TEST_F(Breeding, TheNurserysVisitorsAnimateOnlyWhileItsSceneIsShown) {
    Play("tap BreedingSection\nwait-view NurseryScreen\nwait 0.5");
    const auto& nursery = GameContext::Instance()->Nursery3D;
    std::vector<Handle<Animator>> animators;
    // The special visitor has a place of its own outside the list, so its animator is added
    // separately.
    for (const auto& visitor : nursery->VisitorLocators()) animators.push_back(visitor->GetAnimator());
    animators.push_back(nursery->SpecialVisitorLocator()->GetAnimator());
    // At least one ordinary visitor must be there beside the special one, or the loops would prove
    // very little.
    ASSERT_GE(animators.size(), 2u);
    for (const auto& animator : animators) EXPECT_TRUE(animator->IsEnabled()) << animator->Object().Path();
    // The animators are the same ones as before: they are switched off when the nursery is left,
    // not destroyed.
    Play("back\nwait-view SanctuaryScreen\nwait 0.5");
    for (const auto& animator : animators) EXPECT_FALSE(animator->IsEnabled()) << animator->Object().Path();
}

TEST_F(Breeding, TheMeetButtonComesAtTheEndTimeWithoutAskingTheServer) {
    StartBreed("Buttons/Breed");
    const double remaining = (Manager().FirstStall()->BreedEndTime() - Utils::GetServerTime()).TotalSeconds();
    // Leaves room for the first step, which stops a second and a half early. With 6 s remaining,
    // the clock moves by 4.5 and then by 1.5, and so lands on the end.
    ASSERT_GT(remaining, 2);
    // The game counts the server's time in whole seconds, and its countdown ticks once a second from whenever it
    // was shown, which a busy machine moves: a second and a half before the end is before it, and the tick after
    // the end comes within two seconds.
    Play(fmt::format("advance {}\nexpect-not \"Meet the litter\"", remaining - 1.5));
    // Counted just before the end, so any request sent as the breed finishes would show up in the
    // last check.
    const size_t asked = m_gameServer.Requests().size();
    Play("advance 1.5\nwait 2");
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains("Meet the litter"))
        << "by the countdown's tick after the end";
    EXPECT_EQ(m_gameServer.Requests().size(), asked) << "the end time alone shows the button";
}

TEST_F(Breeding, TheNurseryMovesInOnTheBasketAndTheRevealSetUpTakesOverWithItsOwnCameraAndAnimator) {
    StartBreed("Buttons/Breed");
    Play("advance 420\nwait 0.3");
    const Handle<Nursery3DScreen> nursery = GameContext::Instance()->Nursery3D;
    ASSERT_TRUE(nursery);
    const auto set = nursery->Object().Find("Set");
    const auto nurseryCamera = set->Find("NurseryCamera");
    const auto revealSetup = set->Find("Reveal");
    const auto nurseryAnimator = nursery->Object().GetComponent<Animator>();
    const auto revealAnimator = revealSetup->GetComponent<Animator>();
    ASSERT_TRUE(nurseryAnimator && revealAnimator);
    // The litter's kittens are already among the player's cats before the litter is met, so the
    // reveal can be given one without a collection.
    const CatPtr kitten = VOSKUser::Current()->GetCat(Manager().FirstStall()->FirstLitterID());
    ASSERT_TRUE(kitten);
    // Agents take their cats' names, so the basket's is found by its kind.
    const auto revealCat = [&] { return revealSetup->GetComponentInChildren<CatAgent>(Inactive::Include)->Data(); };

    // The kitten is set before the camera moves, so the right cat is in place when the set-ups are
    // swapped.
    nursery->InitialiseBreedingRevealSetup(kitten);
    nursery->TransitionToCatReveal();
    // Stops partway through the transition: the swap must not have happened at 0.6 s, and must
    // have happened by 1.3 s.
    Play("wait 0.6");
    EXPECT_TRUE(nurseryAnimator->CurrentState().IsName("CatRevealTransition"));
    EXPECT_GT(nurseryCamera->LocalPosition().z, -20) << "moving in on the basket";
    EXPECT_FALSE(nursery->BreedingRevealSetup()) << "the transition's end swaps the set-ups, not its start";

    // Its end swaps them, well before the collection would give up waiting for the animation.
    Play("wait 0.7");
    // After the swap the two set-ups exclude each other: the nursery's camera and its finished
    // basket are off while the reveal shows its own cat.
    ASSERT_TRUE(nursery->BreedingRevealSetup());
    EXPECT_FALSE(nurseryCamera->IsActiveSelf()) << "the reveal set-up is seen through its own camera";
    EXPECT_FALSE(set->Find("Finished")->IsActiveSelf());
    EXPECT_EQ(revealCat(), kitten);
    EXPECT_TRUE(revealAnimator->CurrentState().IsName("InView"));
    Play("wait 0.5");
    EXPECT_TRUE(revealAnimator->CurrentState().IsName("MoveCamera")) << "its own event moved its camera in";

    // Hiding has to undo the whole swap, the camera and the animator's state included, or the next
    // reveal would start from the end of this one.
    nursery->HideBreedingRevealSetup();
    Play("wait 0.1");
    EXPECT_FALSE(nursery->BreedingRevealSetup());
    EXPECT_TRUE(nurseryCamera->IsActiveSelf());
    EXPECT_FALSE(nursery->IsTransitioningToCatReveal());
    EXPECT_TRUE(nurseryAnimator->CurrentState().IsName("Nursery")) << "back at rest";

    // Skipping jumps to the end of the transition, and the reveal set-up starts again from the top.
    Play("wait 2");
    nursery->SkipCatRevealAnimation();
    // Checked without any wait, as skipping swaps the set-ups within the call itself.
    EXPECT_TRUE(nursery->BreedingRevealSetup());
    Play("wait 0.1");
    // The reveal's animator had already reached "MoveCamera" in the first run, so finding it in
    // "InView" shows that it started over.
    EXPECT_TRUE(revealAnimator->CurrentState().IsName("InView"));
    // Puts the nursery back at rest, so that the real collection below begins from the same state
    // as in play.
    nursery->HideBreedingRevealSetup();

    // The collection shows the litter's first kitten in the basket, and the nursery is itself again behind the reveal.
    Play("wait 0.2\ntap Meet\nwait-view CatReveal 8");
    EXPECT_EQ(revealCat(), kitten);
    // When the reveal screen is up, its cat still belongs to the basket's agent, but the set-up is
    // hidden and the nursery has its own camera back.
    EXPECT_FALSE(nursery->BreedingRevealSetup());
    EXPECT_TRUE(nurseryCamera->IsActiveSelf());
}

TEST_F(Breeding, OnlyTheWayInFromTheHomeOrTheMissionsPlaysTheNurserysIntro) {
    const Handle<Nursery3DScreen> nursery = GameContext::Instance()->Nursery3D;
    ASSERT_TRUE(nursery);
    const auto animator = nursery->Object().GetComponent<Animator>();
    // The intro has an animator layer of its own, so it can be read apart from the nursery's main
    // state. A negative index would mean that the layer is missing.
    const int intro = animator->GetLayerIndex("Intro");
    ASSERT_GE(intro, 0);
    // Checked on every step, so the test stops as soon as the nursery is the current view and can
    // catch the intro while it plays.
    const auto arrived = [] { return FlowManager::Instance()->CurrentViewName() == "NurseryScreen"; };
    Play("tap BreedingSection");
    ASSERT_TRUE(m_driver->StepUntil(arrived, 5));
    EXPECT_TRUE(animator->CurrentState(intro).IsName("NurseryIntro"));
    // Lets the intro run out, so that the next arrival starts from "Still" and a replay would be
    // seen.
    Play("wait-view NurseryScreen\nwait 1.5");
    EXPECT_TRUE(animator->CurrentState(intro).IsName("Still"));

    Play("tap Breed\nwait-view BreedingSelect\ntap Buttons/Breed");
    ASSERT_TRUE(m_driver->StepUntil(arrived, 5));
    // A short moment for an intro to begin, if this way in wrongly played one.
    Play("wait 0.1");
    EXPECT_TRUE(animator->CurrentState(intro).IsName("Still")) << "not from the parents' selection";

    // A mission's link to a running breed comes in from afar too.
    Play("trigger GoToMissions\nwait-view Missions\ntrigger GoToNursery");
    ASSERT_TRUE(m_driver->StepUntil(arrived, 5));
    EXPECT_TRUE(animator->CurrentState(intro).IsName("NurseryIntro")) << "from the missions";
}

TEST(ParentSelection, StepsWrapBothWaysAndADirectionOfNoneGoesForwards) {
    // Takes the current index, the direction and the number of cats. From the last of three, 2 + 1
    // wraps to 0; from the first, 0 - 1 wraps to 2; a direction of 0 counts as 1, so 1 becomes 2.
    // With a single cat the result is 0 whatever the direction.
    EXPECT_EQ(ParentSelectionScreen::Step(2, 1, 3), 0);
    EXPECT_EQ(ParentSelectionScreen::Step(0, -1, 3), 2);
    EXPECT_EQ(ParentSelectionScreen::Step(1, 0, 3), 2);
    EXPECT_EQ(ParentSelectionScreen::Step(0, 5, 1), 0);
}

TEST_F(Breeding, TheRevealWalksTheKittenOnPopsItsNewGenesAndFliesThemInBeforeItsNameIsConfirmed) {
    StartBreed("Buttons/Breed");
    Play("advance 420\nwait 0.3");
    // As when the litter arrived with eyes that no cat of the player's has had.
    VOSKUser::Current()->ClearNewGeneCache();
    // Only the eyes are listed, so the screen must report that one gene as new and make its entry
    // for it alone.
    VOSKUser::Current()->CacheNewCatGene(Manager().FirstStall()->FirstLitterID(), {{GeneType::Eyes, 101}});
    Play("tap Meet\nwait-view CatReveal 8");
    const auto reveal = FlowManager::Instance()->CurrentView().As<CatRevealScreen>();
    ASSERT_EQ(reveal->NewGenes(), std::vector{GeneType::Eyes});
    // The cats are searched for in the reveal's whole scene, as they stand outside the screen's
    // own object.
    const auto agents = reveal->Object().GetScene().FindComponents<CatAgent>();
    EXPECT_EQ(agents.size(), 3u) << "the kitten between its parents";
    // Reads the animation of the revealed kitten alone, found by its id among the three cats.
    // Without such a cat it gives an empty state.
    const auto walking = [&] {
        for (const auto& agent : agents) {
            if (agent->Data() && agent->Data()->ID() == reveal->Cat()->ID())
                return agent->GetAnimator()->CurrentState();
        }
        return AnimatorStateInfo{};
    };
    EXPECT_TRUE(walking().IsName("cat_reveal_Walking_PART_01"));
    Play("expect-not \"Continue\"");

    // The badge pops once the kitten has sat down; the panel waits for the end of the intro.
    const auto badge = reveal->Object().Find("SafeArea/Window/Body/Row/Picture/Points/Eyes/Badge");
    // The waits add up from the opening: at 1.5 s the kitten is still walking, at 3.1 s it has sat
    // down, and at 4 s the intro has ended.
    Play("wait 1.5");
    EXPECT_FALSE(badge->IsActiveInHierarchy());
    Play("wait 1.6");
    EXPECT_TRUE(walking().IsName("cat_reveal_Walking_PART_02"));
    EXPECT_TRUE(badge->IsActiveInHierarchy());
    EXPECT_FALSE(reveal->AnimFinished());
    EXPECT_FALSE(reveal->NewGenePanelOpen());

    // Each entry's card starts at the point of the cat that shows its gene, and lands in its place on the panel.
    const auto& entry = *reveal->GenePopups().front();
    // Asked for by the type the entry shows, so that the flight is measured from the point where
    // the card really starts.
    const Vec3 spawn = reveal->GetSpawnPointForType(entry.DisplayType());
    Play("wait 0.9");
    ASSERT_TRUE(reveal->AnimFinished());
    ASSERT_TRUE(reveal->NewGenePanelOpen());
    const float early = glm::length(entry.MyDisplay()->Position() - spawn);
    const float span = glm::length(entry.Object().Position() - spawn);
    // Being still under nine tenths of the way out is enough, as the exact place depends on when
    // the panel opened. For a span of 100 the card must be less than 90 from the cat.
    EXPECT_LT(early, span * 0.9f) << "still on its way from the cat";
    Play("expect-not \"Continue\"\nwait 2\nexpect \"New genes found!\"");
    // Compares the card with its entry, whose place in the panel is where the flight ends. A
    // distance under one unit counts as landed.
    EXPECT_LT(glm::length(entry.MyDisplay()->Position() - entry.Object().Position()), 1.0f) << "landed";
    EXPECT_EQ(entry.MyDisplay()->LocalScale().x, 1.0f);
    EXPECT_EQ(badge->LocalScale().x, 0.0f) << "the card carries the mark, and the badge has left the kitten";

    // The new gene's card, and then the kitten's genes, are named again in another language.
    Play(
        "expect \"Green\"\nlanguage french\nwait 0.2\nexpect \"Vert\"\nexpect-not \"Green\"\nlanguage english\nwait "
        "0.2");
    Play("tap \"Great!\"\nwait 1.5");
    EXPECT_FALSE(reveal->NewGenePanelOpen());
    Play("language french\nwait 0.2");
    // The panel is closed by now, so these names come from the kitten's own list of genes. They
    // are looked up after the change of language, so the expected text is in French too.
    for (const GeneType type : {GeneType::Pattern, GeneType::Body}) {
        const GenePtr gene = reveal->Cat()->Genes().GetGene(type);
        ASSERT_TRUE(gene);
        EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(NewGeneEntryUI::GeneName(gene->ID))) << EnumName(type);
    }
    Play("language english\nwait 0.2");
    Play("tap Continue\nwait-view SanctuaryScreen 10");
}

TEST_F(Breeding, TheBackKeySkipsTheRevealToItsEndWithItsStarsAndPanelInPlace) {
    StartBreed("Buttons/Breed");
    Play("advance 420\nwait 0.3");
    VOSKUser::Current()->ClearNewGeneCache();
    // This time the pattern is the only new gene, which leaves the eyes as the example of one that
    // is not.
    VOSKUser::Current()->CacheNewCatGene(Manager().FirstStall()->FirstLitterID(), {{GeneType::Pattern, 1}});
    Play("tap Meet\nwait-view CatReveal 8\nwait 0.3");
    const auto reveal = FlowManager::Instance()->CurrentView().As<CatRevealScreen>();
    const auto genes = reveal->Object().Find("SafeArea/Window/Body/Row/Details/Genes");
    const auto surprise = genes->Find("Pattern/Main/Icon/Surprise");
    const auto normal = genes->Find("Eyes/Main/Icon/Normal");
    EXPECT_TRUE(surprise->IsActiveSelf()) << "a new pattern is a surprise";
    EXPECT_TRUE(normal->IsActiveSelf()) << "eyes the player has had are not";

    const auto badge = reveal->Object().Find("SafeArea/Window/Body/Row/Picture/Points/Pattern/Badge");
    // Only 0.3 s into the intro, long before the badge or the panel would come by themselves, so
    // what shows after this is due to the skip.
    Play("back\nwait 0.1");
    EXPECT_TRUE(reveal->AnimFinished());
    EXPECT_TRUE(badge->IsActiveInHierarchy()) << "the badge pops though the set jumped past its moment";
    ASSERT_TRUE(reveal->NewGenePanelOpen()) << "the panel opens at once, its entries in place";
    const auto& entry = *reveal->GenePopups().front();
    // The card is at its place within a tenth of a second, too soon for the flight that a played
    // intro would start.
    EXPECT_LT(glm::length(entry.MyDisplay()->Position() - entry.Object().Position()), 1.0f);
    // Each gene shows its rarity in stars at once.
    const auto ratings = genes->GetComponentsInChildren<BreedRevealGeneticInfo>();
    ASSERT_EQ(ratings.size(), 3u);
    for (const auto& info : ratings) {
        // The number of gold stars that are showing must match the count the component works out
        // for this cat. At least one is required, so a gene without stars fails as well.
        const int count = info->GetStarCount(reveal->Cat());
        EXPECT_GE(count, 1);
        EXPECT_EQ(std::ranges::count_if(info->Object().FindAll("Gold"), &SceneObject::IsActiveSelf), count)
            << EnumName(info->Gene());
    }
    Play("wait 0.8");
    // Looks again later, as an entry that started its flight late would have left its place by
    // now.
    EXPECT_LT(glm::length(entry.MyDisplay()->Position() - entry.Object().Position()), 1.0f) << "not flown in again";
    EXPECT_EQ(badge->LocalScale().x, 0.0f) << "gone from the cat, as the panel is open";
    Play("wait 0.2\ntap \"Great!\"\nwait 1.5\ntap Continue\nwait-view SanctuaryScreen 10");
}

TEST_F(Breeding, WithoutNewGenesTheNameIsConfirmedWhenTheRevealEndsOrIsSkipped) {
    // A cat that the player has had for long: no parents, no genes that are new, a name of its own.
    const CatPtr cat = VOSKUser::Current()->OwnedCats().front();
    ASSERT_FALSE(cat->Name().empty());
    // The same cat goes through both endings, once played to the end and once skipped, so the two
    // have to leave the same result.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played");
        VOSKUser::Current()->ClearNewGeneCache();
        // The cat gets an entry without genes in each round, as the cache was just cleared and the
        // last round must not matter.
        VOSKUser::Current()->CacheNewCatGene(cat->ID(), {});
        const auto params = std::make_shared<CatRevealScreenParams>(cat, false);
        // An id of -1 for both parents means that there are none, so the cat is shown alone and
        // the camera takes its path without them.
        params->MotherCatID = params->FatherCatID = -1;
        // The scene that was active before is kept, because the reveal makes its own scene active
        // while it is open and has to give this one back.
        const Handle<Scene> before = &Scenes::Active();
        FlowManager::Instance()->Trigger("GoToCatReveal", params);
        Play("wait-view CatReveal 8\nwait 0.5");
        const auto reveal = FlowManager::Instance()->CurrentView().As<CatRevealScreen>();
        EXPECT_EQ(&Scenes::Active(), &reveal->Object().GetScene()) << "what it makes goes into its own scene";
        ASSERT_TRUE(reveal->NewGenes().empty());
        EXPECT_EQ(reveal->CurrentName(), cat->Name());
        // The cat's own name is used, so no name was generated and the count stays at zero.
        EXPECT_EQ(NameManager::Instance()->NumNamesGenereated(), 0);
        const auto agents = reveal->Object().GetScene().FindComponents<CatAgent>();
        EXPECT_EQ(agents.size(), 1u) << "no parents beside it";
        const auto camera = reveal->Object().GetScene().FindComponents<UI3DCamera>().front();
        EXPECT_FALSE(camera->GetComponent<Animator>()->GetBool("HasParents"));
        EXPECT_FALSE(reveal->ConfirmNameButton()->Object().IsActiveSelf()) << "hidden while the cat walks on";
        EXPECT_FALSE(GrowsUpShown()) << "a grown cat is not a kitten for long";

        Play(skip ? "back\nwait 0.1" : "wait 3");
        EXPECT_TRUE(reveal->ConfirmNameButton()->Object().IsActiveSelf());
        EXPECT_TRUE(reveal->AnimFinished());
        // Waits past the end of the intro once more: after a skip, that moment must not open the
        // panel late.
        Play("wait 1");
        EXPECT_FALSE(reveal->NewGenePanelOpen()) << "the intro's end opens nothing";
        Play("tap Continue\nwait 1");
        // Confirming only marks the parameters as ready and stores the name. The screen stays on
        // top until whoever opened it closes it, which the test does here itself.
        EXPECT_TRUE(params->ReadyToExitScreen);
        EXPECT_EQ(params->SelectedName, cat->Name());
        EXPECT_EQ(FlowManager::Instance()->GetTopmostPopupName(), "CatReveal") << "its opener closes it";
        FlowManager::Instance()->ClosePopup();
        Play("wait 0.5");
        EXPECT_EQ(&Scenes::Active(), before.Get()) << "given back when it closes";
    }
}

TEST_F(Breeding, ClosingTheOpenRevealLeavesWhatOpenedOverIt) {
    const CatPtr cat = VOSKUser::Current()->OwnedCats().front();
    FlowManager::Instance()->Trigger("GoToCatReveal", std::make_shared<CatRevealScreenParams>(cat, false));
    Play("wait-view CatReveal 8\ntrigger GoToSettings\nwait-view SettingsPopup");
    // The reveal lies under the settings at this point, so it has to be taken out of the middle of
    // the stack; closing the topmost popup would remove the wrong one.
    CatRevealScreen::CloseOpenReveal();
    Play("wait 0.5");
    EXPECT_EQ(FlowManager::Instance()->GetTopmostPopupName(), "SettingsPopup");
    // The whole stack is searched, since the settings being on top does not show that the reveal
    // beneath them has gone.
    EXPECT_FALSE(std::ranges::any_of(FlowManager::Instance()->PopupStack(),
                                     [](const auto& popup) { return bool(popup.template As<CatRevealScreen>()); }));
}

TEST_F(Breeding, AGenesChipsShowItsTagsAndAHiddenGenesStayHiddenUntilRevealed) {
    const CatPtr cat = VOSKUser::Current()->OwnedCats().front();
    // The row is built from text with a single chip as its template, so the component can be
    // tested without a screen around it.
    const auto row = Build(R"(
        components: [GeneTagsComponent: {template: Tag, gene: Pattern}]
        children: [{name: Tag, prefab: hud/TagChip}])");
    auto& visible = *row->GetComponent<GeneTagsComponent>();
    visible.Show(cat);
    const auto tags = GeneTagsComponent::GetTags(cat->Genes(), GeneType::Pattern, false);
    // Guards the checks below, which read the first chip and would have none to read if the list
    // were empty.
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(visible.CachedTags(), tags);
    EXPECT_EQ(visible.Chips().front()->TagID(), tags.front());
    const auto styled = [](const TagsComponent& row) { return row.Chips().front().As<StyledTagObject>(); };
    EXPECT_EQ(styled(visible)->State(), TagObject::TagState::ThemeVisible);
    visible.Show(cat);
    // The second call with the same cat must change nothing, so the counter stays at 1.
    EXPECT_EQ(visible.Draws(), 1) << "the same cat under the same requirement is not drawn again";

    const auto hiddenRow = Build(R"(
        components: [GeneTagsComponent: {template: Tag, gene: Body, hidden: true}]
        children: [{name: Tag, prefab: hud/TagChip}])");
    auto& hidden = *hiddenRow->GetComponent<GeneTagsComponent>();
    // The hidden case depends on this: once a cat's hidden genes are unlocked, its chips would not
    // have to stay covered.
    ASSERT_FALSE(cat->Genes().HasUnlockedHiddenGenes);
    hidden.Show(cat);
    // The component knows the real tags even while they are hidden; it is the chip's state that
    // keeps them from the player.
    EXPECT_EQ(hidden.CachedTags(), GeneTagsComponent::GetTags(cat->Genes(), GeneType::Body, true));
    EXPECT_EQ(styled(hidden)->State(), TagObject::TagState::ThemeHidden);
    EXPECT_FALSE(styled(hidden)->Visible());

    // The message has to be allowed before the call that logs it. A gene type without tags gives
    // an empty list and a log entry, not a crash.
    Play("allow \"Invalid Gene ID 9\"");
    EXPECT_TRUE(GeneTagsComponent::GetTags(cat->Genes(), static_cast<GeneType>(9), false).empty());
    Logged("Invalid Gene ID 9");
}

TEST_F(Breeding, ANewGenesCardAndItsBadgeFitEveryGeneInEveryLanguage) {
    // The entry and the spot share one canvas, so a single search from the root covers the texts
    // of the card and of the badge.
    const auto root = Build(R"(
        components: [Canvas]
        children: [{name: Entry, prefab: breeding/NewGeneEntry}, {name: Spot, prefab: breeding/GeneSpot}])");
    auto& entry = *root->Find("Entry")->GetComponent<NewGeneEntryUI>();
    // Switched on by hand, as no reveal is running here to make the badge pop.
    root->Find("Spot/Badge")->SetActive(true);
    const CatPtr cat = VOSKUser::Current()->OwnedCats().front();
    for (const std::string language : {"english", "french", "arabic"}) {
        Play("language " + language);
        // Goes through every gene in the balancing data, so a name added there later is measured
        // as well. The same entry is filled again each time, as no fresh one is made.
        for (const auto& gene : BalancingData::InUse().Get<GeneBalancingData>().Data()) {
            entry.Initialise(cat, static_cast<GeneType>(gene->Type), gene->ID, false);
            // Puts the card in its final state without the flight, so the texts are measured as
            // the player reads them.
            entry.ShowAtOnce();
            Play("wait 0.05");
            for (const auto& text : root->GetComponentsInChildren<SmartText>())
                EXPECT_FALSE(text->IsSpilling()) << language << ": " << text->VisibleText();
            // A pattern or body shows the whole cat, eyes its face: the portrait shown is drawn, not left empty.
            for (const auto& portrait : root->GetComponentsInChildren<CatPortraitComponent>()) {
                // The entry holds more than one kind of portrait, and those not meant for this
                // gene are off. They never get ready, so they are passed over.
                if (!portrait->IsActiveAndEnabled()) continue;
                Play("wait 0.2");
                EXPECT_TRUE(portrait->Ready()) << EnumName(static_cast<GeneType>(gene->Type)) << " " << gene->ID;
            }
        }
    }
}

TEST(NewGenes, AGenesNameIsThePartAfterItsLastHash) {
    // A name without a hash is kept whole, and everything up to the hash is dropped otherwise. A
    // hash with nothing after it leaves an empty name.
    EXPECT_EQ(NewGeneEntryUI::GeneDescription("Tabby"), "Tabby");
    EXPECT_EQ(NewGeneEntryUI::GeneDescription("Coat#Tabby"), "Tabby");
    EXPECT_EQ(NewGeneEntryUI::GeneDescription("#"), "");
}

}  // namespace
