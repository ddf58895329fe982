/*
 * Draws small canvases with soft masks and inverse stencil masks and checks the resulting pixels,
 * the materials chosen and the amount of work done. Most scenes are white shapes on black, so the
 * brightness of one pixel tells how much of a shape the masks let through. Changes made to a
 * component take effect when the next picture is drawn, so many checks draw one first. Pixel rows
 * are counted from the bottom.
 */
#include <fmt/ranges.h>

#include "engine/base/Format.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "lib/ui/widgets/masks/InverseStencilMask.h"
#include "lib/ui/widgets/masks/SoftMask.h"
#include "support/CanvasTest.h"

namespace Ombrel::UI {
namespace {

class Masks : public CanvasTest {
protected:
    // An alpha of 128 out of 255 lets about half through, so each mask that uses it halves the
    // brightness.
    static std::shared_ptr<Texture> HalfClear() {
        return std::make_shared<Texture>(Image(2, 2, Colour32{255, 255, 255, 128}));
    }

    // Draws a new picture on every call, which matters where a test counts the work done per
    // picture.
    int BrightnessAt(int x, int y) { return Picture().Pixel(x, y).r; }
};

TEST_F(Masks, AStripFadesOnlyTheEndsBeyondWhichMoreOfItLiesAndAStripThatFitsNone) {
    // The cells are 150 wide with gaps of 10. Four of them take 630 and overflow the 400 of the
    // view, while two take 310 and fit. The soft mask starts disabled, so it is the scroll edges
    // that must turn it on.
    const auto strip = [](int cells) {
        return fmt::format(R"(
{{name: Cells, size: [400, 100], tint: clear, components: [RectMask, ScrollView: {{content: Cells/Row, horizontal: true, vertical: false}},
  SoftScrollEdges: {{mask: Cells/Row, edges: Cells/SoftEdges, fadeLength: 34}}], children: [
    {{name: Row, anchor: left, pivot: left, fit: width, size: [0, 100], row: {{spacing: 10}},
      components: [SoftMask: {{enabled: false, masksAll: true, sprite: fade-sides, spriteBorderMode: Sliced, separateMask: Cells/SoftEdges}}],
      children: [{}]}},
    {{name: SoftEdges, anchor: stretch}}]}})",
                           fmt::join(std::vector<std::string>(cells, "{size: 150, tint: white}"), ", "));
    };
    Show(strip(4), {512, 128});
    auto& view = Get<ScrollView>("Cells");
    // The frames after the move give the edges time to follow. The result is how far the separate
    // mask reaches past the view at the left and at the right.
    const auto edges = [&](float position) {
        view.SetNormalisedPosition(Horizontal, position);
        RunFrames();
        const auto& rect = Get<RectTransform>("SoftEdges");
        return std::pair{rect.OffsetMin().x, rect.OffsetMax().x};
    };
    // An end that should not fade has its side of the mask pushed out by the fade length of 34,
    // which puts the fading part outside the view. An offset of 0 leaves the fade visible at that
    // end.
    EXPECT_EQ(edges(0), std::pair(-34.0f, 0.0f)) << "at the start, the far end fades";
    const Rect seen = RectOf("Cells");
    // Compares pixels 3 inside the right and the left end.
    EXPECT_LT(BrightnessAt(static_cast<int>(seen.x + seen.width) - 3, static_cast<int>(seen.Centre().y)),
              BrightnessAt(static_cast<int>(seen.x) + 3, static_cast<int>(seen.Centre().y)) - 100)
        << "drawn fading";
    EXPECT_EQ(edges(0.5f), std::pair(0.0f, 0.0f));
    EXPECT_EQ(edges(1), std::pair(0.0f, 34.0f)) << "at the end, the start fades";
    EXPECT_TRUE(Get<SoftMask>("Row").IsEnabled());
    EXPECT_EQ(Get<RectTransform>("SoftEdges").OffsetMin().y, -34.0f) << "it does not scroll up and down";

    Show(strip(2), {512, 128});
    Get<ScrollView>("Cells").SetNormalisedPosition(Horizontal, 0);
    RunFrames();
    EXPECT_FALSE(Get<SoftMask>("Row").IsEnabled()) << "a strip that fits";
}

TEST_F(Masks, SoftOnesMultiplyThroughFourLevelsAndFollowEveryChange) {
    Show(
        "{name: A, components: [SoftMask], children: [{name: B, components: [SoftMask], children: [{name: C, "
        "components: [SoftMask],"
        "children: [{name: D, components: [SoftMask], children: [{name: E, size: 64, components: [SoftMask], children: "
        "["
        "{size: 128, tint: white, components: [SoftMaskable]}]}]}]}]}]}");
    // E is 64 wide and centred, so it covers 32 to 96. The pixel at 20 lies outside it and stays
    // black.
    EXPECT_EQ(BrightnessAt(64, 64), 255);
    EXPECT_EQ(BrightnessAt(20, 64), 0);

    // Only the four masks nearest to the graphic count, which are E down to B. Of the three with
    // the half clear texture, C and E apply and A does not: 255 / 2 / 2 is about 64.
    for (const auto name : {"A", "C", "E"}) Get<SoftMask>(name).SetTexture(HalfClear());
    EXPECT_NEAR(BrightnessAt(64, 64), 64, 2) << "the fifth is not counted";
    // With C off, A moves up into the four, so its texture has to go as well if E alone is to
    // halve the brightness.
    Get<SoftMask>("C").SetEnabled(false);
    Get<SoftMask>("A").SetTexture(nullptr);
    EXPECT_NEAR(BrightnessAt(64, 64), 128, 2);

    // E now covers 12 to 76 and takes in the pixel at 20. Once inverted, it lets through what lies
    // outside it, such as the pixel at 100.
    Get<RectTransform>("E").SetAnchoredPosition({-20, 0});
    EXPECT_NEAR(BrightnessAt(20, 64), 128, 2);
    Get<SoftMask>("E").SetInvertMask(true);
    EXPECT_EQ(BrightnessAt(100, 64), 255);
    Get<SoftMask>("E").SetEnabled(false);
    EXPECT_EQ(BrightnessAt(64, 64), 255);
}

TEST_F(Masks, AGraphicThatIsNotMaskableBySoftOnesAnswersOnlyToOneThatTakesAll) {
    Show(R"({size: 96, components: [SoftMask: {masksAll: true}], children: [
                {size: 32, components: [SoftMask], children: [{name: Sheet, size: 128, tint: white, components: [SoftMaskable]}]}]})");
    // The pixel at 30 is inside the outer mask, which covers 16 to 112, but outside the inner one,
    // which covers 48 to 80.
    EXPECT_EQ(BrightnessAt(30, 64), 0);

    // Without this component the inner mask no longer applies to the sheet, and the outer one
    // still does because it masks all.
    Get<SoftMaskable>("Sheet").SetEnabled(false);
    EXPECT_EQ(BrightnessAt(30, 64), 255);
    EXPECT_EQ(BrightnessAt(8, 64), 0);
}

TEST_F(Masks, ASoftOneTakesTheGraphicOfItsOwnObjectAndCanRepeatItsSprite) {
    Show("{name: Sheet, tint: white, components: [SoftMaskable, SoftMask: {sprite: glow, spriteBorderMode: Tiled}]}",
         {1024, 512});
    const Image picture = Picture();
    // The size of one tile in pixels. The samples below run along the middle of the top row of
    // tiles.
    const Vec2 tile = Vec2(1024, 512) / Get<SoftMask>("Sheet").Parameters().tileRepeat;
    const auto at = [&](float tiles) {
        return picture.Pixel(static_cast<int>(tile.x * tiles), 511 - static_cast<int>(tile.y / 2)).r;
    };
    // The glow is bright in the middle of a tile and dark at its border, so a dark pixel at 1 and
    // an equal middle at 1.5 show that the sprite repeats.
    EXPECT_GT(at(0.5f), 200);
    EXPECT_LT(at(1), 20);
    EXPECT_NEAR(at(1.5f), at(0.5f), 4);
}

TEST_F(Masks, ASlicedSoftOneKeepsItsCornersAndLeavesUnmaskableGraphicsAlone) {
    Show(
        "{components: [SoftMask: {sprite: round, spriteBorderMode: Sliced, masksAll: true}], children: [{tint: white},"
        "{anchor: top-right, size: 8, components: [ImageGraphic: {maskable: false}]}]}",
        {512, 128});
    // The corner is cut away, but the lower edge is already full at 64 across, so the corner has
    // not been stretched along with the width of 512. The last pixel belongs to the small graphic
    // in the top right corner, which shows because it is not maskable.
    EXPECT_EQ(BrightnessAt(8, 8), 0);
    EXPECT_EQ(BrightnessAt(64, 3), 255);
    EXPECT_EQ(BrightnessAt(509, 125), 255);
}

TEST_F(Masks, ASlicedOneThatTakesAllDrawsAGraphicInItsOpaqueCentreUnmaskedWhileItStaysThere) {
    Show(R"({name: Outer, size: 400, components: [SoftMask: {enabled: false}], children: [
                {size: 400, components: [SoftMask: {sprite: fade-edges, spriteBorderMode: Sliced, masksAll: true}], children: [
                    {name: Inside, size: 60, tint: white}, {name: Edge, anchor: top, size: 60, tint: white}]}]})",
         {400, 400});
    // The material is settled while drawing, so a picture comes first. Getting the default
    // material back means that no mask shader is used.
    const auto drawnPlain = [&](std::string_view name) {
        Picture();
        return Get<Graphic>(name).RenderedMaterial() == Graphic::DefaultMaterial();
    };
    // A new graphic is masked until its mesh has been built and seen to lie inside.
    Picture();
    EXPECT_TRUE(drawnPlain("Inside"));
    EXPECT_FALSE(drawnPlain("Edge"));
    EXPECT_EQ(BrightnessAt(200, 200), 255);

    // Moving into the fading edge, it is masked in the frame it gets there, and let through again once back.
    auto& inside = Get<RectTransform>("Inside");
    // The graphic is 60 high, so at this offset it reaches from 330 to 390 of the 400 and lies in
    // the part that fades.
    inside.SetAnchoredPosition({0, 160});
    EXPECT_FALSE(drawnPlain("Inside"));
    inside.SetAnchoredPosition({0, 0});
    EXPECT_TRUE(drawnPlain("Inside"));

    // The masks above it still mask it.
    Get<SoftMask>("Outer").SetTexture(HalfClear());
    // The centre of the inner mask is still opaque, but the outer one now halves everything, so
    // the plain material would be wrong.
    Get<SoftMask>("Outer").SetEnabled(true);
    EXPECT_FALSE(drawnPlain("Inside"));
    EXPECT_NEAR(BrightnessAt(200, 200), 128, 2);
}

TEST_F(Masks, ASoftOneUsesEachMaterialAsItsShaderSaysAndWarnsOnceForEachGraphicItCannotMask) {
    Show(
        "{name: Mask, components: [SoftMask], children: [{name: Left, anchor: left, size: 40, tint: white, "
        "components: [SoftMaskable]}, {name: Right, anchor: right, size: 40, tint: white, components: "
        "[SoftMaskable]}]}");
    auto& mask = Get<SoftMask>("Mask");
    // Each call makes a new material whose shader source holds nothing but the tag.
    const auto tagged = [](std::string_view tag) {
        return std::make_shared<Material>(
            std::make_shared<Shader>("Tagged", Format("#pragma tag SoftMaskMaterial {0}\n", tag)));
    };

    // A "Manual" material takes the levels itself, an "Auto" one gets a copy of its own; each is asked once.
    const auto manual = tagged("Manual"), automatic = tagged("Auto");
    // The same material comes back, so the keyword for one level of masking is set on the caller's
    // own object.
    EXPECT_EQ(mask.GetMaterialReplacement(manual), manual);
    EXPECT_TRUE(manual->HasKeyword("SOFTMASK_DEPTH_1"));
    const auto copy = mask.GetMaterialReplacement(automatic);
    ASSERT_NE(copy, automatic);
    EXPECT_TRUE(copy->HasKeyword("SOFTMASK_DEPTH_1"));
    // The original must stay as it was, since graphics outside the mask may draw with it.
    EXPECT_FALSE(automatic->HasKeyword("SOFTMASK_DEPTH_1"));
    EXPECT_EQ(mask.GetMaterialReplacement(automatic), copy);
    try {
        mask.GetMaterialReplacement(tagged("Sometimes"));
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "an unknown tag is content to mend";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "Unknown value for shader tag SoftMaskMaterial: Sometimes");
    }

    // A shader that is neither tagged nor has a stand-in draws unmasked, and each graphic says so once.
    const auto plain = std::make_shared<Material>(Shader::Find("Unlit"));
    Get<Graphic>("Left").SetMaterial(plain);
    Get<Graphic>("Right").SetMaterial(plain);
    // Draws twice, so a warning given with every picture would be counted twice below.
    Picture();
    Picture();
    EXPECT_EQ(Get<Graphic>("Left").RenderedMaterial(), plain);
    EXPECT_EQ(Logged("Left does not support Soft Masking"), 1);
    EXPECT_EQ(Logged("Right does not support Soft Masking"), 1);
}

TEST_F(Masks, AFillLeavesItsHolesOpenAndThenClosesThem) {
    Show(
        "{tint: white}, {anchor: left, size: 40, tint: clear, components: [InverseStencilMaskHole]},"
        "{components: [InverseStencilMaskFill: {colour: black 0.5}]}, {name: Second, components: "
        "[InverseStencilMaskFill: {colour: black 0.5}]}");
    // The first fill spares the hole and then closes it, so the second one covers everything. The
    // hole is darkened once, to 128, and the rest twice, to 64.
    EXPECT_NEAR(BrightnessAt(20, 64), 128, 2);
    EXPECT_NEAR(BrightnessAt(100, 64), 64, 2);

    // With the first fill alone, the hole keeps its full white.
    m_root->Find("Second")->SetActive(false);
    EXPECT_EQ(BrightnessAt(20, 64), 255);

    // A fill that is not maskable covers the holes too, and still leaves none open for the next one.
    Show(
        "{tint: white}, {anchor: left, size: 40, tint: clear, components: [InverseStencilMaskHole]},"
        "{components: [InverseStencilMaskFill: {colour: black 0.5, maskable: false}]},"
        "{components: [InverseStencilMaskFill: {colour: black 0.5}]}");
    // Both fills darken the hole here, so it is as dark as the rest was before.
    EXPECT_NEAR(BrightnessAt(20, 64), 64, 2);
}

TEST_F(Masks, HolesShareOneCountedMaterialAndAFillLeavesTheAlphaAlone) {
    Show(
        "{tint: white}, {name: Left, anchor: left, size: 40, tint: clear, components: [InverseStencilMaskHole]},"
        "{name: Right, anchor: right, size: 40, tint: clear, components: [InverseStencilMaskHole]},"
        "{name: Fill, components: [InverseStencilMaskFill: {colour: black 0.5}]}");
    Picture();
    const auto& entries = InverseStencilMaskMaterial::Entries();
    const auto hole = Get<Graphic>("Left").RenderedMaterial();
    EXPECT_EQ(Get<Graphic>("Right").RenderedMaterial(), hole);
    const auto entry = std::ranges::find(entries, hole, &InverseStencilMaskMaterial::MatEntry::CustomMat);
    ASSERT_NE(entry, entries.end());
    // The count is the number of holes that use the material, not of materials made.
    EXPECT_EQ(entry->Count, 2);
    // A hole writes 1 wherever it is drawn, whatever the stencil held before.
    EXPECT_EQ(hole->State().stencil, (StencilState{Comparison::Always, StencilOperation::Replace, 1, 255, 255}));
    EXPECT_EQ(hole->State().colourMask, ColourMask::All);

    const auto& fill = Get<Graphic>("Fill");
    // The fill draws where the first bit is 0, which is outside the holes, and its write mask of 0
    // leaves the stencil unchanged.
    EXPECT_EQ(fill.RenderedMaterial()->State().stencil,
              (StencilState{Comparison::Equal, StencilOperation::Keep, 0, 1, 0}));
    EXPECT_EQ(fill.RenderedMaterial()->State().colourMask, InverseStencilMaskFill::ColourWriteMaskRGB);
    // The pop material runs after the fill, sets the stencil back to 0 and writes no colour. This
    // is what closes the holes for the next fill.
    EXPECT_EQ(fill.PopMaterial()->State().stencil,
              (StencilState{Comparison::Always, StencilOperation::Zero, 1, 255, 255}));
    EXPECT_EQ(fill.PopMaterial()->State().colourMask, ColourMask::None);

    // Draws first so that a disabled hole can give its material back. An entry that nobody uses
    // any more is removed, which is counted as 0.
    const auto holders = [&] {
        Picture();
        const auto found = std::ranges::find(entries, hole, &InverseStencilMaskMaterial::MatEntry::CustomMat);
        return found == entries.end() ? 0 : found->Count;
    };
    Get<InverseStencilMaskHole>("Left").SetEnabled(false);
    EXPECT_EQ(holders(), 1);
    Get<InverseStencilMaskHole>("Right").SetEnabled(false);
    EXPECT_EQ(holders(), 0);

    // Inside two masks the hole takes the third bit, where the first two are set.
    Show(
        "{tint: white, components: [Mask], children: [{tint: white, components: [Mask], children: [{name: Deep, tint: "
        "clear, components: [InverseStencilMaskHole]}]}]}");
    Picture();
    // The read mask 3 compares only the bits of the two masks, and 7 & 3 = 3 needs both set.
    // Writing 7 keeps those two and adds the third.
    EXPECT_EQ(Get<Graphic>("Deep").RenderedMaterial()->State().stencil,
              (StencilState{Comparison::Equal, StencilOperation::Replace, 7, 3, 7}));
}

TEST_F(Masks, SoftOnesAtRestMeasureNothing) {
    Show(
        "{name: Outer, components: [SoftMask: {sprite: glow}], children: [{name: Inner, size: 64, components: "
        "[SoftMask: {sprite: fade-edges, spriteBorderMode: Sliced}], children: [{size: 128, tint: white, components: "
        "[SoftMaskable]}]}]}");
    Picture();
    // The counter belongs to the class and not to one mask, so only differences from this value
    // mean anything.
    const int before = SoftMask::LevelsComputed();
    Picture();
    Picture();
    EXPECT_EQ(SoftMask::LevelsComputed(), before);

    // Moving the outer one measures both once: the inner one has moved with it.
    const int bright = BrightnessAt(64, 64);
    Get<RectTransform>("Outer").SetAnchoredPosition({40, 0});
    EXPECT_NE(BrightnessAt(64, 64), bright);
    // BrightnessAt has drawn exactly one picture since the move, so the two computations are one
    // for each mask.
    EXPECT_EQ(SoftMask::LevelsComputed(), before + 2);
    Picture();
    EXPECT_EQ(SoftMask::LevelsComputed(), before + 2);
}

/// For a person to look at: run with `VELMORA_TEST_PICTURES` set to a folder.
TEST_F(Masks, DrawASheetWithoutComplaint) {
    Show(R"({tint: panel},
        {anchor: left, size: [600, 400], components: [SoftMask: {sprite: glow}], children: [
            {size: [600, 200], components: [SoftMask: {sprite: fade-edges, spriteBorderMode: Sliced, masksAll: true}], children: [
                {tint: photo 0.5},
                {style: Body, size: [600, 400], components: [SmartTextFadeFX: {fadeOffset: 0.5}],
                 text: 'Cats <img=Coin/> nap <img=Gem/> in the sun and purr <img=Star/> all day long, then <img=Ticket/> chase <img=Coin/> moths and wool <img=Gem/> all night, and eat <img=Star/> at dawn'}]}]},
        {anchor: right, size: [600, 400], children: [
            {prefab: ui/PhotoButton, offset: [-100, 90], size: [280, 128], label: core.yes},
            {prefab: ui/CloseButton, offset: [160, -90]},
            {prefab: ui/Bar, offset: [-100, -100], size: [300, 40], amount: 0.6},
            {offset: [-100, 90], size: [320, 168], tint: clear, components: [InverseStencilMaskHole]},
            {offset: [160, -90], size: 150, tint: clear, components: [InverseStencilMaskHole]},
            {components: [InverseStencilMaskFill: {colour: dimmer}]}]})",
         {1200, 400});
    const Image picture = Picture();
    KeepPicture(picture, "masks-sheet");
    // The hole spans 640 to 960 across and 206 to 374 up, and the button inside it starts at 660
    // and ends at 354. The pixel therefore lies in the hole but beside the button. The pixel it is
    // compared with is bare panel in the lower left corner.
    EXPECT_EQ(picture.Pixel(650, 370), picture.Pixel(2, 2)) << "a hole shows the panel";
    EXPECT_EQ(Logged("does not support Soft Masking"), 0);
}

}  // namespace
}  // namespace Ombrel::UI
