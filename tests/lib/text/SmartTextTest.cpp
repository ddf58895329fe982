/*
 * Shows small scenes written as markup, renders them and checks what the texts look like and say:
 * ink, mesh version, caret, font atlas, translation, countdowns, right-to-left layout and
 * letter-by-letter reveals. The fixture registers a manifest with two phrases before a scene is
 * built, so that components find their keys. A typical test shows a scene, reads a picture or a
 * text, changes the content or the language, and compares again. Where two pictures must be equal,
 * the first is checked for ink, since two black ones would match as well. The last two tests also
 * keep pictures for a person to judge.
 */
#include "lib/text/SmartText.h"

#include <gmock/gmock.h>

#include "engine/base/Utf.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/text/DynamicFont.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/text/components/TimerLocaliseText.h"
#include "lib/text/effects/SmartTextFadeController.h"
#include "lib/text/effects/SmartTextFadeFX.h"
#include "lib/text/images/InlineImageSet.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "lib/ui/theme/GlobalFontList.h"
#include "lib/ui/widgets/timers/TimerManager.h"
#include "support/CanvasTest.h"

namespace Ombrel::UI {
namespace {

/// "greeting" and "wait" in English and French.
class Phrases : public Localisation::LocalisationManifest {
public:
    Phrases() { m_supportedLanguages = {"english", "french"}; }

    // Never suspends, so the strings can be there as soon as the call returns. The fixture relies
    // on this, as it drops the tasks of loads and language changes without waiting for them.
    Task<LoadedData> LoadAsync(std::string language) override {
        // Any language other than French gets the English texts.
        const bool french = language == "french";
        // The greeting mixes a colour tag, a named replacement and a numbered parameter, so one
        // text exercises all three steps. The other phrase has a parameter alone.
        co_return LoadedData({{{"greeting", french ? "<c=red>Salut</c> [who], {0:N0}" : "<c=red>Hi</c> [who], {0:N0}"},
                               {"wait", french ? "Dans {0}" : "In {0}"}}});
    }
};

struct Deadline : Core::Time::ITimeModel {
    // The end is fixed as an absolute second, and what remains follows from the clock at each
    // call.
    explicit Deadline(int seconds) : end(DateTime::UtcNow().ToUnixSeconds() + seconds) {}
    int64_t FinishTimestamp() const override { return end; }
    // Goes below zero once the end has passed, which is why completion tests for zero or less.
    int64_t RemainingSeconds() const override { return end - DateTime::UtcNow().ToUnixSeconds(); }
    bool IsComplete() const override { return RemainingSeconds() <= 0; }

    int64_t end;
};

class Texts : public CanvasTest {
protected:
    Texts() { LocalisationManager::Instance()->AddLocalisationSetAsync(std::make_shared<Phrases>()); }

    // The task is dropped, so callers count on the change having taken effect on return.
    static void Speak(const std::string& language) { LocalisationManager::Instance()->ChangeLanguage(language); }

    static std::shared_ptr<InlineImageSet> SetWithDot(Colour32 colour) {
        const auto set = std::make_shared<InlineImageSet>();
        const auto sprite = Sprite::FromTexture(std::make_shared<Texture>(Image(4, 4, colour)));
        // The texture is 4 pixels wide but the image declares a size of 10, so the drawn size
        // comes from the entry and not from the pixels.
        set->Add({.Key = "Dot", .Image = sprite, .UV = sprite->OuterUv(), .Size = {10, 10}});
        return set;
    }

    /// The box round everything that is not black.
    static Rect InkOf(const Image& picture) {
        // The corners start inverted so that the first inked pixel sets both. In a wholly black
        // picture they stay inverted, and the tests expect that rectangle to count as empty.
        Vec2 min(picture.Size().ToVec2()), max(0);
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.Pixel(x, y) == Colour32{0, 0, 0}) continue;
                min = glm::min(min, Vec2(x, y));
                // The far edge of the pixel, not its index: a single pixel at (3, 5) gives a box
                // from (3, 5) to (4, 6), one by one in size.
                max = glm::max(max, Vec2(x + 1, y + 1));
            }
        }
        return Rect::FromMinMax(min, max);
    }
};

TEST(TextAnchorPivot, IsTheAlignedPointFromTheBottomLeftAndTheCornerForAnUnknownAnchor) {
    // Anchors run row by row from the top left, with y pointing up. Anchor 2 is column 2 of row 0,
    // hence (1, 1); 6 is column 0 of row 2, hence (0, 0). The values 9 and -1 lie outside the
    // enum's nine places.
    const std::pair<int, Vec2> cases[] = {
        {0, {0, 1}}, {2, {1, 1}}, {4, {0.5f, 0.5f}}, {6, {0, 0}}, {8, {1, 0}}, {9, {0, 0}}, {-1, {0, 0}},
    };
    for (const auto& [anchor, pivot] : cases) {
        EXPECT_EQ(SmartText::GetTextAnchorPivot(static_cast<TextAnchor>(anchor)), pivot) << anchor;
    }
}

TEST_F(Texts, FillTheBoxThatLayoutGivesThemAtAnyScale) {
    Show("{name: Label, size: 0, fit: both, fontSize: 21, text: \"Mittens <b>II</b>\\nnaps\"}");
    for (const int side : {128, 93, 311}) {
        // The same scene is resized rather than shown again, so the label has to follow a change
        // of scale.
        m_window.Resize({side, side});
        RunFrames();
        const Rect ink = InkOf(Picture()), box = RectOf("Label");
        EXPECT_FALSE(Get<SmartText>("Label").IsSpilling());
        // Tags and the line break do not count: 10 characters in "Mittens II" and 4 in "naps".
        EXPECT_EQ(Get<SmartText>("Label").CharacterCount(), 14);
        // The width has some tolerance because letters keep a little space at their sides.
        EXPECT_NEAR(ink.width, box.width, 0.08f * box.width) << side;
        // Cutting the ink down to the box must not lower its height, so nothing sticks out above
        // or below.
        EXPECT_EQ(ink.Intersection(box).height, ink.height) << side;
    }
    EXPECT_EQ(Get<SmartText>("Label").VisibleText(), "Mittens II\nnaps");
}

TEST_F(Texts, AreNotRebuiltWhileNothingChangesAndStaySharpWhereverTheyAreMoved) {
    Show("{name: Label, fontSize: 30, text: Cat}");
    const Image before = Picture();
    ASSERT_FALSE(InkOf(before).IsEmpty());
    const auto version = Get<SmartText>("Label").MeshVersion();

    // Setting an equal text must not count as a change.
    Get<SmartText>("Label").SetText("Cat");
    // The offset is less than half a pixel either way, so the text has to snap back to the same
    // pixels instead of blurring between them.
    Get<RectTransform>("Label").SetAnchoredPosition({0.3f, -0.4f});
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Get<SmartText>("Label").MeshVersion(), version);
}

TEST_F(Texts, StayIntactInTheFrameInWhichAnotherTextGrowsTheAtlas) {
    // The second label lies outside the view, so its letters cannot alter the picture. Their size
    // forces the atlas to grow, which would spoil the first label if its mesh kept the old texture
    // coordinates.
    Show(
        "{name: First, fontSize: 30, text: Cat}, {name: Second, offset: [500, 0], size: 2000, pivot: left, fontSize: "
        "300}");
    const Image before = Picture();
    ASSERT_FALSE(InkOf(before).IsEmpty());

    Get<SmartText>("Second").SetText("MEOW PURR");
    EXPECT_EQ(Picture(), before);
    // Shows that the atlas really grew; without that, the equal pictures would prove nothing.
    EXPECT_GT(GlobalFontList::Instance()->GetFont("Default")->AtlasGeneration(), 0);
}

TEST_F(Texts, OnAnEarlierCanvasStayIntactInTheFrameInWhichALaterOneGrowsTheAtlas) {
    // The canvas drawn first has listed its texts for the frame before the later one asks for new glyphs.
    Show("{name: First, fontSize: 30, text: Cat}");
    const auto later = Build(
        "{components: [Canvas: {referenceSize: [128, 128], sortOrder: 1}], children: [{name: Second, offset: [500, 0], "
        "size: 2000, pivot: left, fontSize: 300}]}");
    const Image before = Picture();
    ASSERT_FALSE(InkOf(before).IsEmpty());
    // Taken after the first picture, so a higher number later can come only from the letters set
    // below.
    const int generation = GlobalFontList::Instance()->GetFont("Default")->AtlasGeneration();

    later->FindAll("Second").at(0)->GetComponent<SmartText>()->SetText("MEOW PURR");
    EXPECT_EQ(Picture(), before);
    EXPECT_GT(GlobalFontList::Instance()->GetFont("Default")->AtlasGeneration(), generation);
}

TEST_F(Texts, DrawInlineImagesFromTheLatestSetThatHasThem) {
    Show("{name: Label, fontSize: 40, textAlign: centre, text: '<img=Dot/>'}");
    const auto group = std::make_shared<InlineImageSetGroup>();
    const auto blue = SetWithDot({0, 0, 255});
    Get<SmartText>("Label").SetImageSet(group);
    group->AddRealtimeInlineImageSet(SetWithDot({255, 0, 0}));
    // The image declared as 10 units square is drawn 40 square at font size 40.
    EXPECT_EQ(InkOf(Picture()).Size(), Vec2(40));
    // The line is 8 wider than the image's ink, so the image takes some space beside it as a
    // letter does.
    EXPECT_EQ(Get<SmartText>("Label").PreferredWidth(), 48);

    // Both sets have the key Dot. The one added last wins, and the earlier one shows again once it
    // is removed.
    group->AddRealtimeInlineImageSet(blue);
    EXPECT_EQ(Picture().Pixel(60, 64), (Colour32{0, 0, 255}));
    group->RemoveRealtimeInlineImageSet(blue);
    EXPECT_EQ(Picture().Pixel(60, 64), (Colour32{255, 0, 0}));
}

TEST_F(Texts, MoveTheCaretInTheDirectionOfTheScript) {
    Show("{name: Label, fontSize: 20, textAlign: centre}");
    auto& label = Get<SmartText>("Label");
    EXPECT_EQ(label.CaretX(0), 0);
    label.SetText("éb");
    // Caret positions are byte offsets in UTF-8: é takes two bytes, so 2 lies between the letters
    // and 3 is the end.
    EXPECT_LT(label.CaretX(0), label.CaretX(2));
    EXPECT_NEAR(label.CaretX(3) - label.CaretX(0), label.PreferredWidth(), 0.01f);
    label.SetText("قط");
    // Two Arabic letters of two bytes each put the end at 4, which lies to the left of the start.
    EXPECT_GT(label.CaretX(0), label.CaretX(4));
}

TEST_F(Texts, AreTranslatedAgainWithTheirParametersWhenTheLanguageChanges) {
    Show("{name: Label, components: [LocaliseSmartText: {capitalise: true}]}");
    auto& localised = Get<LocaliseSmartText>("Label");
    localised.AddReplacement("[who]", "nobody");
    // The flag makes the value a key to translate, so [answer] becomes "Yes" in English and "Oui"
    // in French.
    localised.AddReplacement("[answer]", "core.yes", true);
    // Takes the place of the earlier "nobody". Its value is itself a placeholder, so replacements
    // have to be applied within replaced text: [who] becomes [answer], then the translation.
    localised.AddReplacement("[who]", "[answer]");
    localised.SetText("greeting", 1250);
    // Capitals apply to the words and leave the tag's name alone, or the colour would be lost.
    EXPECT_EQ(Get<SmartText>("Label").Text(), "<c=red>HI</c> YES, 1,250");

    Speak("french");
    // French groups thousands with a narrow no-break space.
    EXPECT_EQ(Get<SmartText>("Label").VisibleText(), "SALUT OUI, 1\u202F250");

    // The language changes while the object is inactive, so the text has to catch up when it is
    // switched on again.
    localised.Object().SetActive(false);
    Speak("english");
    localised.Object().SetActive(true);
    EXPECT_EQ(Get<SmartText>("Label").VisibleText(), "HI YES, 1,250");
}

TEST_F(Texts, ShowNothingUntilTheirParametersComeRatherThanTheirPlaceholders) {
    Show("{name: Label, components: [LocaliseSmartText: {key: wait}]}");
    auto& localised = Get<LocaliseSmartText>("Label");
    EXPECT_EQ(Get<SmartText>("Label").Text(), "") << "the key alone, as a scene gives it";
    // A language change must not bring out the bare placeholder either.
    Speak("french");
    EXPECT_EQ(Get<SmartText>("Label").Text(), "");
    localised.UpdateParameters("5 min");
    EXPECT_EQ(Get<SmartText>("Label").Text(), "Dans 5 min");
    localised.SetKey("greeting");
    // A named replacement that was never given stays visible; it is missing numbered parameters
    // that hold a text back. The number format does nothing to a parameter that is a string.
    EXPECT_EQ(Get<SmartText>("Label").VisibleText(), "Salut [who], 5 min") << "the parameters carry over to a new key";
}

TEST_F(Texts, WriteTheirNumbersAgainInEachLanguage) {
    Show("{name: Wallet, text: \"\"}");
    auto& wallet = Get<SmartText>("Wallet");
    // The label keeps the format and the raw numbers, not just the finished text, so it can write
    // them again with another language's separators.
    wallet.SetNumbers("{0:N0}/{1:N0} {2:0.##}k", {1650, 20000, 3.59});
    EXPECT_EQ(wallet.Text(), "1,650/20,000 3.59k");
    Speak("french");
    EXPECT_EQ(wallet.Text(), "1\u202F650/20\u202F000 3,59k");
    Speak("arabic");
    EXPECT_EQ(wallet.Text(), "1,650/20,000 3.59k") << "in Western digits";

    // A plain text discards the stored numbers, otherwise the next language change would overwrite
    // it.
    wallet.SetText("Bella");
    Speak("french");
    EXPECT_EQ(wallet.Text(), "Bella") << "a text set since keeps";
}

TEST_F(Texts, ShareOneTranslationEvenWhileHidden) {
    // The component sits on the parent and writes to the texts below it, including the inactive
    // one.
    Show(
        "{components: [MultiLocaliseText: {key: core.yes}],"
        "children: [{name: Face, text: A}, {name: Echo, text: B, active: false}]}");
    Speak("french");
    EXPECT_EQ(Get<SmartText>("Face").Text(), "Oui");
    EXPECT_EQ(Get<SmartText>("Echo").Text(), "Oui");
}

TEST_F(Texts, CountDownAndCompleteOnce) {
    Show("{name: Label, components: [TimerLocaliseText: {key: wait, mode: Localised}]}");
    auto& timer = Get<TimerLocaliseText>("Label");
    int completions = 0;
    timer.OnTimerCompleted.Subscribe(nullptr, [&] { ++completions; });
    EXPECT_EQ(Get<SmartText>("Label").Text(), "");

    timer.SetTimer(std::make_shared<Deadline>(90));
    // Set twice on purpose. If the first countdown stayed registered, the single unregistering
    // below would leave one running and the text would move on to 29 seconds.
    timer.SetTimer(std::make_shared<Deadline>(90));
    EXPECT_EQ(Get<SmartText>("Label").Text(), "In 1m 30s");
    Timers::TimerManager::Instance()->UnregisterTimer(&timer);
    RunSeconds(1);
    EXPECT_EQ(Get<SmartText>("Label").Text(), "In 1m 30s") << "a new countdown takes the place of the old one";

    // Setting a timer registers the component again after it was taken out by hand.
    timer.SetTimer(std::make_shared<Deadline>(3));
    RunSeconds(1);
    EXPECT_EQ(Get<SmartText>("Label").Text(), "In 2s");

    // Five seconds in all against a deadline of three, so updates go on past the end and
    // completion could fire again if it were not guarded.
    RunSeconds(4);
    // A finished countdown is still translated; French puts a no-break space between number and
    // unit.
    Speak("french");
    EXPECT_EQ(Get<SmartText>("Label").Text(), "Dans 0\u00A0s");
    EXPECT_EQ(completions, 1);
}

TEST_F(Texts, SwapSidesAndArrowsInArabic) {
    // One scene holds each kind of mirroring, so a single language change must turn them all, and
    // changing back must restore them.
    Show(
        "{name: Label, textAlign: centre, components: [JustifyByLanguageDirection]}, {name: Arrow, components: "
        "[MirrorForRtl]},"
        "{name: Note, components: [ShowForSpecificLanguage: {whichLanguages: arabic}]},"
        "{name: Words, size: [100, 10], row: {}, components: [ReverseForRtl],"
        " children: [{name: First, size: [50, 10]}, {name: Second, size: [50, 10]}]},"
        "{name: Corner, anchor: top-left, offset: [10, -10], size: 20, components: [SwapSidesForRtl]},"
        "{name: Pointer, anchor: left, pivot: right, size: 20, rotation: [0, 0, -90],"
        " components: [SwapSidesForRtl: {turn: true}]},"
        "{name: Cat, position: [2, 0, -1], rotation: [0, 30, 0], components: [MirrorPlaceForRtl]},"
        "{name: Volume, prefab: ui/Slider, size: [100, 20], value: 0.25}");
    // Whether the slider fills from the left.
    const auto fillsFromTheLeft = [&] { return RectOf("Fill").x == RectOf("Track").x; };
    const auto state = [&] {
        // Gives components and layout time to react to a language change before anything is read.
        RunSeconds(0.1f);
        const bool firstOnTheLeft =
            m_root->FindAll("First").at(0)->Position().x < m_root->FindAll("Second").at(0)->Position().x;
        return std::tuple(Get<SmartText>("Label").GetAlignment(), m_root->Find("Arrow")->LocalScale().x,
                          m_root->Find("Note")->IsActiveSelf(), firstOnTheLeft, RectOf("Corner").x);
    };
    EXPECT_EQ(state(), std::tuple(TextAnchor::MiddleLeft, 1, false, true, 10));
    EXPECT_TRUE(fillsFromTheLeft());
    Speak("arabic");
    // The corner panel is 20 wide and 10 from its edge, so on the right it starts at 128 - 10 - 20
    // = 98.
    EXPECT_EQ(state(), std::tuple(TextAnchor::MiddleRight, -1, true, false, 128 - 30));
    EXPECT_FALSE(fillsFromTheLeft());
    // When filling from the right, the fill and the track share their right edge.
    EXPECT_EQ(RectOf("Fill").x + RectOf("Fill").width, RectOf("Track").x + RectOf("Track").width);
    // A 3D object beside a swapped panel stands on the other side, turned the other way.
    const auto cat = m_root->Find("Cat");
    EXPECT_NEAR(cat->LocalPosition().x, -2, 1e-5);
    // A turn of 30 degrees becomes -30, which is read back as 330.
    EXPECT_NEAR(cat->LocalEulerAngles().y, 330, 1e-3);
    // A pointer on one side of a bubble points the other way from the other side.
    const auto pointer = m_root->Find("Pointer");
    EXPECT_NEAR(pointer->LocalEulerAngles().z, 90, 1e-3);
    // A list's cells are copies of a template that was mirrored already, and they stay on its side.
    const auto corner = m_root->Find("Corner");
    const auto copy = corner->Clone(corner->Parent());
    copy->SetName("CornerCopy");
    RunSeconds(0.1f);
    // The clone must not be mirrored a second time, which would put it back at 10.
    EXPECT_EQ(RectOf("CornerCopy").x, 128 - 30);
    Speak("english");
    EXPECT_EQ(std::get<4>(state()), 10) << "and back";
    EXPECT_EQ(RectOf("CornerCopy").x, 10) << "and the copy with it";
    // The original -90, as angles are read back from 0 to 360.
    EXPECT_NEAR(pointer->LocalEulerAngles().z, 270, 1e-3);
    EXPECT_NEAR(cat->LocalPosition().x, 2, 1e-5);
}

TEST_F(Texts, AHorizontalGradientRunsFromTheRightInArabicAndAnUprightOneStaysAsItIs) {
    Show(
        "{name: Across, size: [100, 20], tint: white, components: [GradientEffect: {from: \"#FFFFFF\", "
        "to: \"#000000\", horizontal: true}, ReverseForRtl]},"
        "{name: Upright, size: [100, 20], tint: white, components: [GradientEffect: {from: \"#FFFFFF\", "
        "to: \"#000000\"}, ReverseForRtl]}");
    // The red of the vertex at the left of the one, and at the top of the other.
    const auto leftAndTop = [&] {
        RunFrames();
        const auto redAtEdge = [&](const char* name, auto key) {
            auto& graphic = Get<ImageGraphic>(name);
            // Rebuilds the mesh now, so that the vertices read next carry the current gradient.
            graphic.Rebuild();
            const auto& vertices = graphic.GetMesh().Vertices();
            // Picks the vertex with the smallest key, so x finds the left edge and negated y the
            // top. An empty mesh gives -1, which no colour has, and so fails the comparison.
            return vertices.empty() ? -1.0f : std::ranges::min(vertices, {}, key).colour.ToColour().r;
        };
        return std::tuple(redAtEdge("Across", [](const Vertex& v) { return v.position.x; }),
                          redAtEdge("Upright", [](const Vertex& v) { return -v.position.y; }));
    };
    EXPECT_EQ(leftAndTop(), std::tuple(1.0f, 1.0f));
    Speak("arabic");
    // White now starts at the right, leaving black at the left edge; the upright gradient still
    // has white on top.
    EXPECT_EQ(leftAndTop(), std::tuple(0.0f, 1.0f));
    Speak("english");
    EXPECT_EQ(leftAndTop(), std::tuple(1.0f, 1.0f));
}

TEST_F(Texts, ButtonRowsAndFieldsAreLaidOutFromTheReadingSide) {
    Show(
        "{prefab: ui/ButtonRow, children: [{name: Cancel, prefab: ui/NeutralButton, size: [240, 80], icon: close, "
        "children: [{name: Price, size: 24}]}, {name: Apply, prefab: ui/Button, size: [240, 80], icon: plus}]},"
        "{name: Field, prefab: ui/Input, anchor: bottom, size: [400, 40]}",
        {640, 256});
    // Whether the first button, the first button's icon and the field's pencil are on the left.
    const auto onTheLeft = [&] {
        RunFrames();
        // Centres are compared rather than edges, so the differing widths of icons and buttons do
        // not matter.
        return std::tuple(RectOf("Cancel").Centre().x < RectOf("Apply").Centre().x,
                          RectOf("Icon").Centre().x < RectOf("Price").Centre().x,
                          RectOf("Pencil").Centre().x < RectOf("Field").Centre().x);
    };
    EXPECT_EQ(onTheLeft(), std::tuple(true, true, false));
    Speak("arabic");
    // All three answers flip together: button order, the icon within a button and the pencil in
    // the field.
    EXPECT_EQ(onTheLeft(), std::tuple(false, false, true));
    Speak("english");
    EXPECT_EQ(onTheLeft(), std::tuple(true, true, false));
}

TEST_F(Texts, AreRevealedInReadingOrderAndHiddenAgain) {
    Show(
        "{name: Label, fontSize: 16, text: mmmmmmmmmmmm, components: [SmartTextFadeFX, SmartTextFadeController: "
        "{fadeFX: ., showTiming: 6}]}",
        {256, 64});
    auto& effect = Get<SmartTextFadeFX>("Label");
    auto& controller = Get<SmartTextFadeController>("Label");
    // With the effect attached and no fade started, nothing is visible.
    EXPECT_TRUE(InkOf(Picture()).IsEmpty());

    // Jumps to the fully shown end, which gives the reference picture for the rest of the test.
    controller.StopFade(true);
    const Image whole = Picture();
    EXPECT_EQ(effect.FadeOffset(), 0.5f);
    EXPECT_LT(glm::distance(effect.FadeRange(), Vec4(-1.0f / 3, 3, 1, 3)), 1e-5f);

    controller.ShowFade();
    RunSeconds(1);
    // The left edge is in place while the width is still short, so the reveal runs from the left.
    EXPECT_EQ(InkOf(Picture()).x, InkOf(whole).x);
    EXPECT_NEAR(InkOf(Picture()).width / InkOf(whole).width, 0.7f, 0.1f);
    // Together with the second above this makes 2.1 seconds, enough for all twelve letters.
    RunSeconds(1.1);
    EXPECT_EQ(Picture(), whole);

    controller.HideFade();
    RunSeconds(2.5);
    EXPECT_FALSE(controller.IsFading());
    EXPECT_EQ(effect.FadeOffset(), 0);
}

TEST_F(Texts, ARevealTurnedOffAndOnAgainDrawsWithTheMaterialItGaveBack) {
    Show("{name: Label, fontSize: 16, text: mmmm, components: [SmartTextFadeFX: {fadeOffset: 0.25}]}", {256, 64});
    auto& text = Get<SmartText>("Label");
    auto& effect = Get<SmartTextFadeFX>("Label");
    // Rendered for its side effect: the text has its material once it has been drawn.
    Picture();
    // Holding the pointer keeps the material alive, so the later comparison is with the same
    // object and not with a new one at a reused address.
    const std::shared_ptr<Material> revealing = text.RenderedMaterial();
    ASSERT_TRUE(revealing);
    ASSERT_EQ(revealing->GetShader()->Name(), "TextFade");

    effect.SetEnabled(false);
    Picture();
    EXPECT_NE(text.RenderedMaterial(), revealing);
    // Changed while the effect is off, so the material has to receive the new range when it is
    // switched on again.
    effect.SetFadeOffset(0.5f);
    effect.SetEnabled(true);
    Picture();
    EXPECT_EQ(text.RenderedMaterial(), revealing);
    EXPECT_EQ(revealing->GetVector("_fadeRange"), effect.FadeRange());
}

/// For a person to look at: run with `VELMORA_TEST_PICTURES` set to a folder.
TEST_F(Texts, FitASheetOfEveryStyleScriptAndEffect) {
    Show(R"({tint: panel}, {margin: 16, column: {}, children: [
        {style: Heading, text: 'Velmora 4821 <b>bold</b> <i>italic</i> <s=0.7>small</s> <c=alert>alert</c> <cs=Name>Mittens</cs>'},
        {tint: '#DDA77A', size: [1400, 80], children: [{style: Outlined, text: 'Store   Home   Breed   Photo   المتجر   Élevage'}]},
        {style: Body, text: 'Русский Ελληνικά 日本語 한국어 简体中文 ภาษาไทย हिन्दी עברית Tiếng Việt'},
        {style: Body, components: [SmartText: {bidiSetting: RightToLeft}], text: 'السلام عليكم (أهلاً وسهلاً)، لديك <c=alert>1,250</c> عملة. هل هذا كتاب؟ الآن الأولى'},
        {style: Body, text: The kitten fades in letter by letter, components: [SmartTextFadeFX: {fadeInLength: 10}]},
        {style: Body, text: The kitten grows in letter by letter, components: [SmartTextScaleFadeFX: {fadeInLength: 10}]},
        {style: Body, text: The kitten rises in letter by letter, components: [SmartTextSlideFadeFX: {fadeInLength: 10}]},
        {style: Caption, text: 'A caption, 1d 2h (3/5) ★'}]})",
         {1500, 520});
    // Each reveal half-way through.
    for (const auto& effect : m_root->GetComponentsInChildren<SmartTextFadeFX>())
        effect->SetFadeOffset(effect->FullyVisibleOffset() / 2);
    RunFrames();
    KeepPicture(Picture(), "text-sheet");
    // About two thirds of the first size in the same proportions, so the layout stays the same and
    // the letters are drawn smaller.
    m_window.Resize({1000, 347});
    RunFrames();
    KeepPicture(Picture(), "text-sheet-small");
    for (const auto& text : m_root->GetComponentsInChildren<SmartText>())
        EXPECT_FALSE(text->IsSpilling()) << text->Text();
}

/// A name may be typed in the script of any language that the game knows. For a person to look at as well.
TEST_F(Texts, DrawANameTypedInEveryScript) {
    const std::vector<std::string> names = {"Élodie Ştefan Čapek Őrs Dvořák",
                                            "Nguyễn Thị Hồng Ánh",
                                            "Şirin Ağaç İpek",
                                            "Мурзик Їжачок Ёлка",
                                            "Γάτος Μιμή Ψιψίνα",
                                            "ميمي القطة لولو",
                                            "מִיצִי שְׁלוֹמִית",
                                            "น้องส้ม ปุยฝ้าย",
                                            "बिल्ली किट्टी",
                                            "小猫咪 花花",
                                            "貓咪寶貝 阿福",
                                            "ねこちゃん タマ",
                                            "나비 고양이 호랑이"};
    std::string rows;
    // Doubled braces are how fmt writes a single one. The name stands between single quotes, so a
    // name with an apostrophe would close them early.
    for (const auto& name : names) rows += fmt::format("{{style: Name, fontSize: 56, text: '{}'}},", name);
    Show(fmt::format("{{tint: panel}}, {{margin: 16, column: {{}}, children: [{}]}}", rows), {900, 1000});
    KeepPicture(Picture(), "names-sheet");

    const auto font = GlobalFontList::Instance()->GetFont(GlobalFontList::DefaultKey);
    for (const auto& name : names) {
        // Goes through UTF-16 units, which works because these names have no characters that need
        // a surrogate pair. The size matches the rows' font size, and combining marks are asked
        // for on their own.
        for (const char16_t letter : Utf::ToUtf16(name)) EXPECT_TRUE(font->GetGlyph({letter, 56})) << name;
    }
    for (const auto& text : m_root->GetComponentsInChildren<SmartText>())
        EXPECT_FALSE(text->IsSpilling()) << text->Text();
}

}  // namespace
}  // namespace Ombrel::UI
