/*
 * Plays the game up to the sanctuary and checks how conversation speakers appear: in the left and
 * right panels, in floating bubbles at their anchors, and as sprites elsewhere. The fixture brings
 * up both conversation views, after which a test either drives a panel directly or launches a
 * whole conversation. Typed text, exits and layout need game time, so checks that depend on them
 * follow a Play that waits. The conversation manager, the anchor registry and the character
 * sprites are reached through static accessors rather than held by the fixture.
 */
#include <set>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "game/app/CoroutineManager.h"
#include "game/balancing/presentation/CharacterSpriteDatabase.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "game/tutorial/conversations/ConversationPopulator.h"
#include "game/tutorial/conversations/FloatingConversationLocator.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "support/PlayTest.h"

namespace {

class SpeakerPanels : public PlayTest {
protected:
    void SetUp() override {
        Play("wait-view SanctuaryScreen\nwait 1");
        // Both views come up through coroutines, so the wait below gives them time to finish.
        // InPerson and the bubble tests dereference them straight away and would have nothing to
        // work on without it.
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            TutorialViews::Ensure(TutorialViews::InPersonConversation));
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            TutorialViews::Ensure(TutorialViews::FloatingConversation));
        Play("wait 0.5");
    }

    // The side is the name of an object under SafeArea/Speakers, "Left" or "Right". The lookup is
    // dereferenced unchecked, so another name is not allowed.
    static InPersonConversationPopulator& InPerson(const char* side) {
        const auto& screen = ConversationManager::Get()->InPersonConversation->Object();
        return *screen.Find(std::string("SafeArea/Speakers/") + side)->GetComponent<InPersonConversationPopulator>();
    }

    // Reads the key and not the translated text, which keeps the checks independent of the
    // language.
    static std::string NameKey(const ConversationPopulator& panel) {
        return panel.Object().Find("Box/Name/Label")->GetComponent<LocaliseTextBase>()->Key();
    }

    /// The pictures of the character's poses that show.
    static std::vector<std::string> PosesShown(const ConversationCharacter& character) {
        std::vector<std::string> shown;
        for (const auto& image : character.Object().GetComponentsInChildren<ImageGraphic>()) {
            // Activity is taken over the whole hierarchy, so a picture hidden by a parent is left
            // out too. Comparing the result with a list of one name therefore also proves that no
            // second pose shows.
            if (image->Object().IsActiveInHierarchy()) shown.push_back(image->GetSprite()->Name());
        }
        return shown;
    }
};

TEST_F(SpeakerPanels, TheNameKeyPutsAZeroBeforeTheIdAndEachCharacterIsMadeOnceAndReused) {
    auto& panel = InPerson("Left");
    panel.Init(true);
    panel.SetCharacter(3, 0, false);
    EXPECT_EQ(NameKey(panel), "character.name.03");
    const auto juno = panel.ShownCharacter();
    ASSERT_TRUE(juno);

    panel.SetCharacter(12, 0, false);
    // The zero is a fixed prefix and not padding to two digits: 3 gives "03" and 12 gives "012".
    // The name key changes even though no character is found for the id.
    EXPECT_EQ(NameKey(panel), "character.name.012");
    EXPECT_FALSE(panel.ShownCharacter()) << "no character has the id 12";
    EXPECT_FALSE(juno->Object().IsActiveSelf()) << "the character before is hidden";

    // Shows another character in between, so that going back to 3 has to find the copy made
    // earlier. Asking for a different pose must not cause a new copy either.
    panel.SetCharacter(1, 0, false);
    panel.SetCharacter(3, 1, false);
    EXPECT_EQ(panel.ShownCharacter().Get(), juno.Get()) << "the copy made first is used again";
    EXPECT_TRUE(juno->Object().IsActiveSelf());
    // Two entries, for 3 and 1: the failed request for 12 left none behind.
    EXPECT_EQ(panel.Characters().size(), 2u);
}

TEST_F(SpeakerPanels, OnePoseShowsAtATimeAndAnUnknownPoseShowsTheFirst) {
    auto& panel = InPerson("Left");
    panel.Init(true);
    panel.SetCharacter(2, 1, false);
    auto& alder = *panel.ShownCharacter();
    EXPECT_EQ(PosesShown(alder), std::vector<std::string>{"alder-figure-1"});
    // Asking for the pose already showing must leave it showing, not switch it off.
    alder.SetPose(1);
    EXPECT_EQ(PosesShown(alder), std::vector<std::string>{"alder-figure-1"});
    alder.SetPose(9);
    EXPECT_EQ(PosesShown(alder), std::vector<std::string>{"alder-figure-0"});
    // Three poses means that 0 to 2 are valid; 9 is logged once and falls back to pose 0.
    EXPECT_EQ(Logged("Invalid pose ID 9, Char only has 3 poses"), 1);
    // The first pose, shown in place of the unknown one, goes when another is asked for.
    alder.SetPose(2);
    EXPECT_EQ(PosesShown(alder), std::vector<std::string>{"alder-figure-2"});
    alder.SetPose(0);
    EXPECT_EQ(PosesShown(alder), std::vector<std::string>{"alder-figure-0"});
}

TEST_F(SpeakerPanels, AListenerHasNoBoxAndItsCameraDrawsBeforeTheSpeakersAndNoCharacterClosesThePanel) {
    auto& left = InPerson("Left");
    auto& right = InPerson("Right");
    left.Init(true);
    right.Init(true);
    struct Case {
        int leftCharacter;
        std::string leftLine;
        int rightCharacter;
        std::string rightLine;
    };
    // The same panels go through both cases without a new Init, so the left one changes from
    // speaker to listener and the right one the other way. An empty line is what makes a panel a
    // listener.
    for (const Case& line : {Case{1, "convo.welcome_1", 4, ""}, Case{1, "", 4, "convo.welcome_2"}}) {
        left.ShowText(line.leftCharacter, 0, 0, line.leftLine, false);
        right.ShowText(line.rightCharacter, 0, 0, line.rightLine, false);
        Play("wait 0.1");
        for (const auto* panel : {&left, &right}) {
            const bool speaking = panel == &left ? !line.leftLine.empty() : !line.rightLine.empty();
            EXPECT_EQ(panel->IsListening(), !speaking);
            EXPECT_EQ(panel->Object().Find("Box")->IsActiveSelf(), speaking);
            // The depth has to follow the role in each round; a panel that kept its depth from the
            // first case would fail in the second.
            EXPECT_EQ(panel->CharacterCamera()->Depth(), speaking
                                                             ? InPersonConversationPopulator::DEFAULT_LAYER_ORDER
                                                             : InPersonConversationPopulator::LISTENING_LAYER_ORDER);
        }
        const auto& speaker = line.leftLine.empty() ? right : left;
        const auto& listener = line.leftLine.empty() ? left : right;
        // Siblings are drawn in order, so the lower index lies behind. The order must be swapped
        // when the speaker changes.
        EXPECT_LT(listener.Object().SiblingIndex(), speaker.Object().SiblingIndex()) << "drawn behind the speaker";
    }
    // The id -1 closes the panel even though a line is given. It stays active while its exit
    // plays, hence the wait before the check.
    right.ShowText(-1, 0, 0, "convo.welcome_2", false);
    Play("wait 0.5");
    EXPECT_FALSE(right.Object().IsActiveSelf()) << "its exit ends hidden";
    EXPECT_TRUE(left.Object().IsActiveSelf());
}

TEST_F(SpeakerPanels, TheLastLineMakesAPanelReadyOnceFullyShownByItselfOrBySkipping) {
    auto& panel = InPerson("Left");
    panel.Init(true);
    // The last argument says whether this is the final line. With false, a fully revealed line
    // allows closing but never makes the panel ready.
    panel.ShowText(1, 0, 0, "convo.welcome_1", false);
    Play("wait 4");
    EXPECT_TRUE(panel.CanClose());
    EXPECT_FALSE(panel.ReadyToClose()) << "not the last line";

    panel.ShowText(1, 0, 0, "convo.coming_home_1", true);
    // Short enough that the line is still being typed, which shows that the previous line's
    // finished state was not carried over.
    Play("wait 0.2");
    EXPECT_FALSE(panel.CanClose()) << "a new line is revealed from its start";
    EXPECT_FALSE(panel.ReadyToClose());
    // Skipping completes the text at once, so CanClose holds without a wait, while readiness is
    // checked after a short one.
    panel.SkipType();
    EXPECT_TRUE(panel.CanClose());
    Play("wait 0.05");
    EXPECT_TRUE(panel.ReadyToClose());

    // Drops the readiness left by the skipped line, so that the last check can only be met by this
    // line's own reveal.
    panel.ClearReady();
    panel.ShowText(1, 0, 0, "convo.welcome_1", true);
    Play("wait 0.2");
    EXPECT_FALSE(panel.ReadyToClose());
    Play("wait 4");
    EXPECT_TRUE(panel.ReadyToClose()) << "revealed by itself";
}

TEST_F(SpeakerPanels, ABubbleWithoutItsAnchorIsLoggedAndStillSaysItsLineInTheMiddle) {
    // These messages are expected here, so they are allowed beforehand; each is then counted to
    // make sure that it is logged exactly once.
    Play(
        "allow \"Unable to find FloatingConversationLocator with ID Nowhere\"\n"
        "allow \"floatingConversationLocator null: Nowhere\"\n"
        "allow \"Locator transform is null! Is it a RectTransform?\"");
    auto& screen = *ConversationManager::Get()->FloatingConversation;
    screen.Launch(
        {{.StepID = 1, .IsLeft = true, .LocatorID = "Nowhere", .CharacterID = 1, .StringID = "convo.quick_photo"}},
        true, std::nullopt, {}, std::nullopt);
    Play("wait 3\nexpect \"Tap the camera to take your very first photo!\"");
    EXPECT_EQ(Logged("Locator transform is null! Is it a RectTransform?"), 1);
    EXPECT_EQ(Logged("floatingConversationLocator null: Nowhere"), 1);
    EXPECT_EQ(Logged("Unable to find FloatingConversationLocator with ID Nowhere"), 1);
    const auto& bubble = RectTransform::Of(*screen.Object().Find("SafeArea/Left/Bubble"));
    const Rect onScreen = bubble.ScreenRect();
    const Vec2 middle = Vec2(Rendering::ScreenSize().ToVec2()) / 2.0f;
    // With no anchor to follow, the bubble's centre must lie within 2 units of the screen's centre
    // on both axes.
    EXPECT_NEAR(onScreen.Centre().x, middle.x, 2);
    EXPECT_NEAR(onScreen.Centre().y, middle.y, 2);
}

TEST_F(SpeakerPanels, AnAnchorIsFoundWhileActiveAndADuplicateNeitherTakesNorFreesItsId) {
    const auto anchor = FloatingConversationLocator::GetLocator("HUD.PhotoBubble", false);
    ASSERT_TRUE(anchor);
    EXPECT_TRUE(anchor->GetRectTransform());

    // An anchor holds its id only while active: switching it off removes it from the lookup, and
    // switching it on registers the same object again.
    anchor->Object().SetActive(false);
    EXPECT_FALSE(FloatingConversationLocator::GetLocator("HUD.PhotoBubble", true));
    anchor->Object().SetActive(true);
    EXPECT_EQ(FloatingConversationLocator::GetLocator("HUD.PhotoBubble", true).Get(), anchor.Get());

    // The copy carries the same id as the anchor, which is still registered, so it is refused and
    // logged.
    const auto copy = Instantiate(anchor, Handle<SceneObject>(anchor->Object().Parent()));
    EXPECT_EQ(Logged("Locator ID HUD.PhotoBubble already exists - unable to add"), 1);
    // Switching off the refused copy must not clear the entry. Removal by id alone, without
    // comparing the holder, would lose the original here.
    copy->Object().SetActive(false);
    EXPECT_EQ(FloatingConversationLocator::GetLocator("HUD.PhotoBubble", true).Get(), anchor.Get());
}

TEST_F(SpeakerPanels, EveryCharacterHasAFaceOfTheirOwnInPersonInBubblesAndElsewhere) {
    // The story of the first chapter is told by Mr Alder, delighted, to Poppy.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        ConversationManager::TriggerConversation("story_chapter1"));
    Play("wait 1\nexpect \"Mr Alder\"");
    EXPECT_EQ(PosesShown(*InPerson("Left").ShownCharacter()), std::vector<std::string>{"alder-figure-1"});
    EXPECT_EQ(PosesShown(*InPerson("Right").ShownCharacter()), std::vector<std::string>{"poppy-figure-0"});

    const auto& sprites = *CharacterSpriteDatabase::Instance();
    std::set<std::string> heads, bodies;
    for (int id = 1; id <= 6; ++id) {
        // An assertion that stops the test, because the names are read through these sprites just
        // below.
        ASSERT_TRUE(sprites.GetSprite(id, false) && sprites.GetSprite(id, true)) << "character " << id;
        heads.insert(sprites.GetSprite(id, false)->Name());
        bodies.insert(sprites.GetSprite(id, true)->Name());
    }
    // A set drops duplicates, so six entries for six ids means that no two characters share a
    // picture.
    EXPECT_EQ(heads.size(), 6u);
    EXPECT_EQ(bodies.size(), 6u);
    EXPECT_EQ(sprites.GetSprite(2, false)->Name(), "alder-head-0") << "a head, not the full body";
    EXPECT_FALSE(sprites.GetSprite(7, false));
}

}  // namespace

// The bubble narrows on the edit screen, and its line keeps inside its box whichever way the language reads, also
// when the language changes while it shows.
TEST_F(SpeakerPanels, ANarrowedBubblesLineKeepsInsideItsBoxInEitherDirection) {
    // One launch serves all the combinations below: the bubble stays up while the language and
    // width change, so its layout must adapt in place.
    auto& screen = *ConversationManager::Get()->FloatingConversation;
    screen.Launch({{.StepID = 1,
                    .IsLeft = true,
                    .LocatorID = "HUD.PhotoBubble",
                    .CharacterID = 1,
                    .StringID = "convo.scoot_closer_1_1"}},
                  false, std::nullopt, {}, std::nullopt);
    Play("wait 3");
    auto& panel = *screen.Object().Find("SafeArea/Left")->GetComponent<FloatingConversationPopulator>();
    const auto& box = RectTransform::Of(*screen.Object().Find("SafeArea/Left/Bubble/Box"));
    const auto& line = RectTransform::Of(*screen.Object().Find("SafeArea/Left/Bubble/Box/Line"));
    // English comes first and last, so the line also has to recover after a right-to-left
    // language.
    for (const char* language : {"english", "arabic", "french", "english"}) {
        Play(std::string("language ") + language + "\nwait 0.2");
        // Goes down from 1 to 0 and back, which covers both widening and narrowing as well as a
        // value halfway.
        for (const float share : {1.0f, 0.5f, 0.0f, 1.0f}) {
            panel.SetNarrow(share);
            Play("wait 0.1");
            // Both rectangles are in screen space and can be compared directly. A box at x 100
            // with width 300 allows words from 100 to 400; only the horizontal edges are checked.
            const Rect inside = box.ScreenRect(), words = line.ScreenRect();
            EXPECT_GE(words.x, inside.x) << language << " narrowed by " << share;
            EXPECT_LE(words.x + words.width, inside.x + inside.width) << language << " narrowed by " << share;
        }
    }
}
