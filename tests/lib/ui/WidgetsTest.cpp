/*
 * Builds small widget trees from YAML text, lets simulated frames or seconds pass, and checks the
 * rectangles, mesh cuts, colours, sprites and text that come out. Layout changes such as a resized
 * parent or a new safe area are followed by `RunFrames` before the result is read, while mesh cuts
 * and master colours are read at once. The device profile and the master colour list are global,
 * so tests change them in place and the widgets pick the change up from there.
 */
#include <gmock/gmock.h>

#include "bake/Bake.h"
#include "device/DeviceProfile.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/scene/Camera.h"
#include "lib/core/platform/ScreenUtils.h"
#include "lib/text/SmartText.h"
#include "lib/ui/theme/MasterColourList.h"
#include "lib/ui/widgets/SetPropertyUtility.h"
#include "lib/ui/widgets/images/ImageSlicedExtended.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"
#include "lib/ui/widgets/layout/ContentFitters.h"
#include "lib/ui/widgets/layout/RectTransformUtils.h"
#include "lib/ui/widgets/layout/TitleSafeArea.h"
#include "support/CanvasTest.h"

namespace Ombrel::UI {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

class Widgets : public CanvasTest {
protected:
    /// Where the graphic's mesh is cut from left to right, from its left edge.
    std::set<float> CutsOf(std::string_view name) {
        auto& graphic = Get<Graphic>(name);
        // Rebuilt here so that the mesh reflects properties set since the last frame.
        graphic.Rebuild();
        // A set, so that vertices on the same vertical line count once and the cuts come out in
        // ascending order, which lets a test list them exactly.
        std::set<float> cuts;
        for (const Vertex& vertex : graphic.GetMesh().Vertices())
            cuts.insert(vertex.position.x - graphic.GetRectTransform().GetRect().x);
        return cuts;
    }

    void Resize(std::string_view name, Vec2 size) {
        Get<RectTransform>(name).SetSize(Horizontal, size.x);
        Get<RectTransform>(name).SetSize(Vertical, size.y);
    }
};

/// Loads whatever it is told to, when it is told to.
class HandLoadedImage : public AAsyncImage {
public:
    // Starts a load that the test finishes by hand. The returned source and the copy held by the
    // loader stand for the same task, so `SetResult` on the returned one completes the load. The
    // other two callbacks write to `log` when the picture is shown or released; they hold copies
    // of the name because they run after this call has returned.
    TaskSource<> Request(const std::string& name) {
        TaskSource<> load;
        Set({[load] { return load.GetTask(); }, [=, this] { log.push_back("show " + name); },
             [=, this] { log.push_back("unload " + name); }});
        return load;
    }

    // What was shown and released, in the order the callbacks came.
    std::vector<std::string> log;
};

TEST_F(Widgets, ASupersededOrCancelledPictureIsReleasedAndNeverShown) {
    Show("{name: Picture, alpha: 0}");
    const auto picture = m_root->Find("Picture")->AddComponent<HandLoadedImage>();
    const auto slow = picture->Request("slow");
    picture->Request("quick").SetResult();
    RunSeconds(0.3);
    // The superseded load finishes last, yet its release stands first in the log and no "show
    // slow" follows.
    slow.SetResult();
    RunSeconds(0.3);

    EXPECT_THAT(picture->log, ElementsAre("unload slow", "show quick"));
    EXPECT_EQ(Get<CanvasGroup>("Picture").Alpha(), 1);

    const auto cancelled = picture->Request("cancelled");
    // Reset while a load is still pending: the picture on show is released and so is the pending
    // one, which is not shown even though its load completes afterwards.
    picture->ResetImage();
    cancelled.SetResult();
    RunSeconds(0.3);
    EXPECT_THAT(picture->log, ElementsAre("unload slow", "show quick", "unload quick", "unload cancelled"));
    EXPECT_EQ(Get<CanvasGroup>("Picture").Alpha(), 0);
}

TEST_F(Widgets, APictureFadesInOverATenthOfASecondFromWhereverItStands) {
    Show("{name: Picture, alpha: 0.5}");
    const auto picture = m_root->Find("Picture")->AddComponent<HandLoadedImage>();
    picture->Request("half").SetResult();
    // Spread evenly over 0.1 seconds, the way from 0.5 to 1 has reached 0.85 after 0.07. A fade at
    // the fixed speed of 0 to 1 in 0.1 seconds would already have arrived after 0.05.
    RunSeconds(0.07);
    EXPECT_LT(Get<CanvasGroup>("Picture").Alpha(), 0.95f);
    RunSeconds(0.1);
    EXPECT_EQ(Get<CanvasGroup>("Picture").Alpha(), 1);
}

TEST_F(Widgets, ASpriteChangesOnlyWhileFadedOutAndIsReleasedWithItsPicture) {
    Show("{name: Picture, tint: white, components: [SpriteAsyncImage]}");
    const SpriteResourceField coin("coin"), gem("gem");
    auto& picture = Get<SpriteAsyncImage>("Picture");
    picture.LoadSprite(coin);
    // Asking again for the same sprite must not take a second reference, or one release would
    // leave it loaded.
    picture.LoadSprite(coin);
    RunSeconds(0.2);
    EXPECT_EQ(coin.ReferenceCount(), 1);

    picture.LoadSprite(gem);
    // The new sprite waits for the old one to fade out, so "coin" is still in place while the
    // alpha is falling.
    RunSeconds(0.05);
    EXPECT_EQ(Get<ImageGraphic>("Picture").GetSprite()->Name(), "coin");
    EXPECT_LT(Get<CanvasGroup>("Picture").Alpha(), 0.7f);
    RunSeconds(0.3);
    EXPECT_EQ(Get<ImageGraphic>("Picture").GetSprite()->Name(), "gem");

    // Deactivating the object gives back the sprite on show; the reference to the earlier one must
    // be gone by then as well.
    picture.Object().SetActive(false);
    EXPECT_EQ(coin.ReferenceCount() + gem.ReferenceCount(), 0);
}

TEST_F(Widgets, ABarFillsThroughItsSlicesFromEitherEnd) {
    Show("{name: Bar, size: [200, 120], components: [ImageSlicedFilled: {sprite: round, fillAmount: 0.5}]}");
    auto& bar = Get<ImageSlicedFilled>("Bar");
    // The left slice is 58 wide and the fill ends at half of 200, so the mesh is cut at 58 and
    // stops at 100.
    EXPECT_THAT(CutsOf("Bar"), ElementsAre(0, 58, 100));
    bar.SetFillDirection(ImageSlicedFilled::FillDirection::Left);
    bar.SetFillAmount(0.25f);
    // Filled from the right, a quarter covers 150 to 200. The right slice begins at 200 - 58 =
    // 142, so the fill lies wholly inside it and has no inner cut.
    EXPECT_THAT(CutsOf("Bar"), ElementsAre(150, 200));
    // A negative amount gives a mesh without vertices, not one that extends the other way.
    bar.SetFillAmount(-1);
    EXPECT_THAT(CutsOf("Bar"), ElementsAre());
}

TEST_F(Widgets, ACappedBarKeepsBothItsEnds) {
    Show("{name: Bar, size: [200, 120], components: [ImageSlicedFilled: {sprite: round, capEnd: true}]}");
    Get<ImageSlicedFilled>("Bar").SetFillAmount(0.5f);
    // The middle ends at half of 200, and the end slice is added beyond that point at its full
    // width: 100 + 58 = 158.
    EXPECT_THAT(CutsOf("Bar"), ElementsAre(0, 58, 100, 158));
}

TEST_F(Widgets, TheDragThresholdIsAnEighthOfAnInch) {
    // 320 dots to the inch divided by eight gives the 40 expected below.
    Device::DeviceProfile::Current().dpi = 320;
    EXPECT_EQ(Build("components: [DPIDragThreshold]")->GetComponent<EventSystem>()->DragThreshold(), 40);
}

TEST_F(Widgets, ASlicedImageCanKeepItsCentreAndIgnoreTouchesOnItsClearCorners) {
    Show(
        "{name: Panel, size: [204, 120], components: [ImageSlicedExtended: {type: Sliced, sprite: round, "
        "raycastTarget: true}]}",
        {204, 120});
    auto& panel = Get<ImageSlicedExtended>("Panel");
    EXPECT_TRUE(panel.Raycast({3, 3}));
    panel.SetEventAlphaThreshold(0.25f);
    // The event threshold is turned round into a minimum alpha, 1 - 0.25 = 0.75. The clear corner
    // at (3, 3) falls below it and no longer takes touches, while the middle of the edge at (102,
    // 3) still does.
    EXPECT_EQ(panel.AlphaHitTestMinimumThreshold(), 0.75f);
    EXPECT_FALSE(panel.Raycast({3, 3}));
    EXPECT_TRUE(panel.Raycast({102, 3}));
    // A sprite drawn into a target has no pixels to read: the touch counts, and says why the threshold is ignored.
    panel.SetOverrideSprite(Sprite::FromTexture(std::make_shared<RenderTarget>(PixelSize{16, 16})));
    EXPECT_TRUE(panel.Raycast({3, 3}));
    EXPECT_EQ(Logged("whose sprite texture cannot be read"), 1);
    // Puts the panel's own sprite back, since the cuts checked below depend on its slices.
    panel.SetOverrideSprite(nullptr);

    panel.SetKeepCenterSize(ImageSlicedExtended::SlicedKeepCenterSize::KeepHorizontal);
    panel.SetKeepCenterPositionX(0.25f);
    panel.SetKeepCenterPositionY(0);
    // The centre keeps its 4 units of width, which leaves 204 - 4 = 200 for the two sides. A
    // position of 0.25 puts 50 of them on its left, so it spans 50 to 54.
    EXPECT_THAT(CutsOf("Panel"), ElementsAre(0, 50, 54, 204));
}

TEST_F(Widgets, TheMarginsThatPackingCutOffASpriteAreLeftOutWhereItIsDrawn) {
    Show(
        "{name: Panel, size: [200, 120], components: [ImageSlicedExtended: {type: Sliced}]},"
        "{name: Bar, size: [200, 120], components: [ImageSlicedFilled: {fillAmount: 0.5}]}");
    DataNode entry = *Assets::ReadData("sprites")->Find("round");
    // Declares 10 units cut off at the left and 10 at the right of a sprite that otherwise matches
    // "round".
    entry.Set("padding", Bake::ParseYaml("[10, 0, 10, 0]", "test"));
    const auto trimmed = Sprite::FromEntry("trimmed", entry);
    auto& panel = Get<ImageSlicedExtended>("Panel");
    panel.SetSprite(trimmed);
    Get<ImageSlicedFilled>("Bar").SetSprite(trimmed);

    // Sliced, they keep their size; the fill runs over what is drawn.
    EXPECT_THAT(CutsOf("Panel"), ElementsAre(10, 58, 142, 190));
    // The drawn span runs from 10 to 190, so half of its 180 ends at 10 + 90 = 100.
    EXPECT_THAT(CutsOf("Bar"), ElementsAre(10, 58, 100));
    // Whole, they stretch with the picture.
    panel.SetImageType(ImageSlicedExtended::ImageType::Simple);
    // The whole picture is 120 wide and stretched to 200, so each margin of 10 grows to about
    // 16.67. That has no exact float value, hence the tolerant match.
    EXPECT_THAT(CutsOf("Panel"), ElementsAre(FloatEq(10 * 200 / 120.0f), FloatEq(200 - 10 * 200 / 120.0f)));
}

TEST_F(Widgets, TheSafeAreaFollowsTheNotchWhileABackingReachesTheEdge) {
    Show(
        "{name: Safe, components: [TitleSafeArea: {edgeCentrePadding: Horizontal}],"
        "children: [{name: Backing, components: [InverseTitleSafeArea: {edge: [Top, Right]}]}]}");
    Device::DeviceProfile::Current().safeArea = {.left = 0.125f, .top = 0.25f};
    RunFrames();
    // The notch takes 0.125 of 128, which is 16, on the left, and the horizontal centre padding
    // takes as much on the right, leaving 96. The top loses 0.25 of 128, which is 32.
    EXPECT_EQ(RectOf("Safe"), (Rect{16, 0, 96, 96}));
    // The backing reaches the top and right edges it lists, but keeps the inset of 16 on the left,
    // which it does not list.
    EXPECT_EQ(RectOf("Backing"), (Rect{16, 0, 112, 128}));

    m_window.Resize({256, 128});
    RunFrames();
    EXPECT_EQ(RectOf("Backing"), (Rect{32, 0, 224, 128}));

    // Disabling gives the full parent back at once, with no frame run before the check.
    m_root->Find("Safe")->GetComponent<TitleSafeArea>()->SetEnabled(false);
    EXPECT_EQ(RectOf("Safe"), (Rect{0, 0, 256, 128}));
    Device::DeviceProfile::Current().safeArea = {.left = 0.25f};
    RunFrames();
    EXPECT_EQ(RectOf("Safe"), (Rect{0, 0, 256, 128})) << "a disabled one follows no more changes";
}

TEST_F(Widgets, TheSafeAreaChangeThatFollowsANewRenderResolutionIsThatResolutionsOwn) {
    Show("{name: Safe, components: [TitleSafeArea]}", {256, 128});
    int changes = 0;
    ScreenSafeAreaChecker::OnSafeAreaChanged().Subscribe(nullptr, [&] { ++changes; });
    const auto left = [] { return ScreenSafeAreaChecker::SafeAreaRatio().LeftOffset; };
    EXPECT_FALSE(Get<TitleSafeArea>("Safe").HaveSafeArea()) << "a screen without cutouts";

    Device::DeviceProfile::Current().safeArea = {.left = 0.125f};
    RunFrames();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(left(), 0.125f);
    EXPECT_EQ(RectOf("Safe"), (Rect{32, 0, 224, 128}));

    // The rendered pixels of the safe area change with the resolution, and the notch with them this time.
    Core::ScreenUtils::SetMaxHeightScreenResolution(64);
    Device::DeviceProfile::Current().safeArea = {.left = 0.25f};
    RunFrames();
    // The notch of 0.25 arrived together with the new resolution and is taken as part of it: no
    // event is raised and the ratio stays at 0.125.
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(left(), 0.125f);

    // With the resolution unchanged since the last frames, a new notch is reported again and the
    // layout follows it.
    Device::DeviceProfile::Current().safeArea = {.left = 0.5f};
    RunFrames();
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(left(), 0.5f);
    EXPECT_EQ(Get<RectTransform>("Safe").AnchorMin(), Vec2(0.5f, 0));
}

TEST_F(Widgets, FittersWrapATextAndCoverAParent) {
    Show(
        "{name: Bubble, size: 0, components: [ChildContentSizeFitter: {padding: [10, 0, 6, 0], horizontalFit: "
        "PreferredSize, verticalFit: PreferredSize}],"
        "children: [{name: Label, fontSize: 20, text: Cat, components: [MaxSizeLayoutElement: {maxWidth: 90}]}]},"
        "{name: Backdrop, size: 100, components: [ImageContentFitter: {fitMode: BestFit, contentRect: [0, 0, 32, "
        "16]}]}");
    // The padding adds 10 + 6 = 16 to the text's preferred width, and one line of text is 25 high.
    EXPECT_EQ(RectOf("Bubble").Size(), Vec2(Get<SmartText>("Label").PreferredWidth() + 16, 25));
    Get<SmartText>("Label").SetText("Cats nap all day");
    RunFrames();
    // The label stops widening at 90, so the bubble is 90 + 16 = 106 wide, and the text wraps onto
    // a second line, 2 * 25 = 50 high.
    EXPECT_EQ(RectOf("Bubble").Size(), Vec2(106, 50));

    // The parent measures 128 by 128 and the region 32 by 16, which gives ratios of 4 and 8;
    // covering the parent needs the larger. The region's centre (16, 8), scaled by 8, is then
    // moved back onto the parent's centre, hence (-128, -64).
    EXPECT_EQ(m_root->Find("Backdrop")->LocalScale(), Vec3(8, 8, 1));
    EXPECT_EQ(Get<RectTransform>("Backdrop").AnchoredPosition(), Vec2(-128, -64));
}

TEST_F(Widgets, AnImageContentFitterFillsItsParentByTheRegionItIsGiven) {
    struct Case {
        ImageContentFitter::FitMode mode;
        Vec2 parent;
        Rect region;
        float scale;
    };
    using enum ImageContentFitter::FitMode;
    // Fitting one axis divides the parent by the region: 1920 / 960 = 2 and 1000 / 250 = 4. The
    // best fit takes the larger ratio, so the flat region gives the greater of 1000 / 200 and 500
    // / 10, which is 50. A region of zero width allows no division and leaves the scale at 1.
    for (const auto& [mode, parent, region, scale] : {
             Case{FitHeight, {1000, 1920}, {0, 0, 100, 960}, 2},
             Case{FitWidth, {1000, 1920}, {0, 0, 250, 40}, 4},
             Case{BestFit, {1000, 500}, {0, 0, 100, 100}, 10},
             Case{BestFit, {1000, 500}, {-20, 10, 200, 10}, 50},
             Case{FitWidth, {1000, 500}, {0, 0, 0, 100}, 1},
         }) {
        Show("{name: Frame, size: [10, 10], children: [{name: Art, size: 100, components: [ImageContentFitter]}]}");
        auto& fitter = Get<ImageContentFitter>("Art");
        Resize("Frame", parent);
        fitter.SetContentRect(region);
        fitter.SetContentFitMode(mode);
        RunFrames();
        EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(scale, scale, 1))
            << EnumName(mode) << " " << parent.x;
        // The centre of the scaled region has to land on the parent's centre. In the fourth case
        // the region's centre is (80, 15), so a scale of 50 gives (-4000, -750).
        EXPECT_EQ(Get<RectTransform>("Art").AnchoredPosition(), -scale * region.Centre());
    }
}

TEST_F(Widgets, AnImageContentFitterLetsGoWhenSwitchedOffOrDisabled) {
    Show(
        "{name: Frame, size: [200, 100], children: [{name: Art, size: 100, components: [ImageContentFitter: "
        "{fitMode: FitHeight, contentRect: [0, 0, 10, 10]}]}]}");
    auto& fitter = Get<ImageContentFitter>("Art");
    RunFrames();
    EXPECT_EQ(fitter.ContentFitMode(), ImageContentFitter::FitMode::FitHeight);
    EXPECT_EQ(fitter.ContentRect(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(10, 10, 1));

    fitter.SetContentFitMode(ImageContentFitter::FitMode::None);
    // With the mode off, the new height is ignored. Switching the mode back on below fits to it:
    // 300 / 10 = 30.
    Resize("Frame", {200, 300});
    RunFrames();
    EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(10, 10, 1)) << "left where the last fit put it";

    fitter.SetContentFitMode(ImageContentFitter::FitMode::FitHeight);
    RunFrames();
    EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(30, 30, 1));
    // A disabled fitter also keeps its last scale, and catches up with the parent once enabled
    // again: 100 / 10 = 10.
    fitter.SetEnabled(false);
    Resize("Frame", {200, 100});
    RunFrames();
    EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(30, 30, 1));
    fitter.SetEnabled(true);
    RunFrames();
    EXPECT_EQ(m_root->FindAll("Art").at(0)->LocalScale(), Vec3(10, 10, 1));
}

TEST_F(Widgets, PropertySettersStoreOnlyWhatDiffers) {
    float alpha = 0.5f;
    // The return value says whether anything was stored, so a caller can skip its refresh when the
    // value is the same.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(alpha, 0.5f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(alpha, 0.25f));
    EXPECT_EQ(alpha, 0.25f);

    std::shared_ptr<std::string> name;
    EXPECT_FALSE(SetPropertyUtility::SetClass(name, std::shared_ptr<std::string>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(name, std::make_shared<std::string>("Mochi")));
    EXPECT_EQ(*name, "Mochi");
    // What the pointers hold is compared, not the pointers, so a separate string with the same
    // text is no change. Going to or from null is one.
    EXPECT_FALSE(SetPropertyUtility::SetClass(name, std::make_shared<std::string>("Mochi"))) << "an equal value";
    EXPECT_TRUE(SetPropertyUtility::SetClass(name, std::shared_ptr<std::string>()));
    EXPECT_FALSE(name);
}

TEST_F(Widgets, APointKeepsItsPlaceOnScreenFromACameraCanvasToAnOverlay) {
    Show("{name: Target, anchor: [0.5, 0, 1, 1]}");
    const auto other = Build(
        "{components: [Camera], children: [{components: [Canvas: {camera: .., referenceSize: 256}],"
        "children: [{name: Source, size: 10, offset: [64, -32]}]}]}");
    RunFrames();
    const auto source = other->FindAll("Source").at(0);

    const Vec3 onOverlay = RectTransformUtils::ConvertToUIPosition(*source, *m_root);
    // The camera canvas is 256 units across and the overlay 128, so the offset (64, -32) shrinks
    // to (32, -16). Added to the overlay's centre (64, 64), that is (96, 48).
    EXPECT_LT(glm::distance(Vec2(onOverlay), Vec2(96, 48)), 0.01f);
    EXPECT_EQ(RectTransformUtils::GetCanvasSpaceRect(Get<RectTransform>("Target"), m_root->Peek<Canvas>()),
              (Rect{64, 0, 64, 128}));
    // The way back starts on the overlay, which has no camera, so null stands on that side and the
    // other canvas's camera on the target's.
    const Vec3 back = RectTransformUtils::ConvertToUIPosition(onOverlay, *source, nullptr, other->Peek<Camera>());
    EXPECT_LT(glm::distance(back, source->Position()), 0.001f);
}

TEST_F(Widgets, AMasterColourFollowsTheOverrideSet) {
    Show("{name: Dot, tint: white, components: [MasterColourUIGraphic: {masterColour: black, defaultAlpha: 0.5}]}");
    EXPECT_EQ(Get<Graphic>("Dot").GetColour(), Colour::Black().WithAlpha(0.5f));
    LoadFields(*MasterColourList::Instance(),
               Bake::ParseYaml("overrideColourSets: {name: Night, overrideColours: {black: white}}", "test"));
    MasterColourList::Instance()->SetActiveOverride("Night");
    // The default alpha of 0.5 applies to the base colour but not to the override, so the dot
    // turns opaque white, and does so without a frame being run.
    EXPECT_EQ(Get<Graphic>("Dot").GetColour(), Colour::White());
}

TEST_F(Widgets, AMasterColourPaintsShadowsParticlesAndMaterials) {
    Show(R"(
        {name: Dot, tint: white, components: [ShadowEffect, MasterColourShadowOrOutline: {masterColour: white}]},
        {name: Dust, components: [ParticleSystem, MasterColourParticleSystem: {masterColour: black},
                                  MasterColourRenderer: {masterColour: black, propertyName: tint}]})");
    EXPECT_EQ(Get<ShadowEffect>("Dot").EffectColour(), Colour::White());
    EXPECT_EQ(Get<ParticleSystem>("Dust").StartColour(), Colour::Black());
    // The colour is written as an override on the renderer, under the name given by
    // `propertyName`.
    EXPECT_EQ(Get<Renderer>("Dust").Overrides(0)->GetColour("tint"), Colour::Black());
}

TEST_F(Widgets, DiagnosticsShowTheFrameRateAndTheLastLinesOfTheLog) {
    Show(
        "{name: Rate, components: [FPSCounter]}, {name: Log, components: [SmartText, ConsoleViewer: {panel: ., text: "
        "., maxLogs: 2}]}");
    // The tag in the second line must appear as typed instead of turning the text bold, and with
    // two lines kept the first one drops out.
    for (const auto line : {"one", "<b>two", "three"}) Console::Info(line);
    RunSeconds(1.1);
    EXPECT_EQ(Get<SmartText>("Rate").Text(), "60.00 fps");
    EXPECT_EQ(Get<SmartText>("Log").VisibleText(), "[Log] <b>two\n[Log] three");
}

}  // namespace
}  // namespace Ombrel::UI
