/*
 * Checks soft masks from three sides: the parameters a mask computes from its sprite, texture and
 * rectangle, the material a masked graphic is finally drawn with, and the lists in which masks and
 * maskables register with each other. Materials are looked at after a picture has been drawn,
 * because a change to a mask reaches them with the next refresh. Levels are numbered from the
 * innermost mask outwards. Several tests lead one object tree through a series of states, so their
 * steps build on each other.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/base/Format.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "lib/ui/widgets/masks/SoftMask.h"
#include "lib/ui/widgets/masks/SoftMaskConfig.h"
#include "support/CanvasTest.h"

namespace Ombrel::UI {
namespace {

class SoftMasks : public CanvasTest {
protected:
    /// The canvas's soft-masked shader, under another tag.
    static std::shared_ptr<Material> Tagged(std::string_view tag) {
        const auto read = [](std::string_view file) { return Content::Read("shaders/" + std::string(file)); };
        return std::make_shared<Material>(std::make_shared<Shader>(
            "Tagged", Format("#include \"Hidden/UIDefault(SoftMasked).glsl\"\n#pragma tag SoftMaskMaterial {0}\n", tag),
            read));
    }

    // Draws before it asks, so that switched masks and new materials have taken effect. The result
    // shares ownership: a test that waits for a material to die must not keep it.
    std::shared_ptr<Material> Drawn(std::string_view name) {
        Picture();
        return Get<Graphic>(name).RenderedMaterial();
    }

    // Adds up the numbers of the depth keywords that are set instead of stopping at the first: 2
    // and 3 together would give 5, and none gives 0.
    static int Depth(const Material& material) {
        int depth = 0;
        for (int i = 1; i <= 4; ++i) depth += material.HasKeyword(Format("SOFTMASK_DEPTH_{0}", i)) ? i : 0;
        return depth;
    }

    /// Three nested masks over one graphic, named from the outside in.
    void ShowThree() {
        // A fills the 128-square canvas and the others measure 100, 80 and 64, so a level can be
        // told by its rectangle: C gives -40 to 40, A -64 to 64.
        Show(
            "{name: A, components: [SoftMask], children: [{name: B, size: 100, components: [SoftMask], children: "
            "[{name: C, size: 80, components: [SoftMask], children: [{name: G, size: 64, tint: white, components: "
            "[SoftMaskable]}]}]}]}");
    }
};

TEST_F(SoftMasks, ALevelFollowsItsSourceAndRectangle) {
    const auto square = Sprite::FromTexture(std::make_shared<Texture>(Image(100, 100, Colour32{255, 255, 255, 255})));
    const auto wide = Sprite::FromTexture(std::make_shared<Texture>(Image(200, 50, Colour32{255, 255, 255, 255})));
    // Inside 200 x 100 the square sprite keeps 100 x 100, and the 4:1 sprite is limited by the
    // width to 200 x 50; with no sprite the whole rectangle counts.
    struct Case {
        std::string_view pivot;
        std::shared_ptr<Sprite> sprite;
        Vec4 maskRect;
    };
    // The preserved shape is centred on the pivot, wherever the pivot lies in the rectangle.
    for (const Case& test :
         {Case{"[0.5, 0.5]", square, {-50, -50, 50, 50}}, Case{"[0, 0]", square, {-50, -50, 50, 50}},
          Case{"[0.5, 0.5]", wide, {-100, -25, 100, 25}}, Case{"[0.5, 0.5]", nullptr, {-100, -50, 100, 50}}}) {
        Show("{name: M, size: [200, 100], pivot: " + std::string(test.pivot) +
             ", components: [SoftMask: {preserveAspect: true}]}");
        auto& mask = Get<SoftMask>("M");
        mask.SetSprite(test.sprite);
        EXPECT_EQ(mask.Parameters().maskRect, test.maskRect) << test.pivot;
    }

    // The mask of the last case is still shown: 200 x 100, pivot in the middle, no sprite.
    // Although preserveAspect is on, the square texture below does not narrow the rectangle.
    auto& mask = Get<SoftMask>("M");
    mask.SetTexture(std::make_shared<Texture>(Image(2, 2, Colour32{255, 255, 255, 128})));
    mask.SetTextureUVRect({0.25f, 0.25f, 0.5f, 0.5f});
    EXPECT_EQ(mask.Parameters().maskRectUV, Vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(mask.Parameters().maskRect, Vec4(-100, -50, 100, 50));

    // Without a sprite or a texture, the rectangle itself is the mask, drawn with the white texture.
    mask.SetTexture(nullptr);
    EXPECT_EQ(mask.Parameters().maskRectUV, Vec4(0, 0, 1, 1));
    EXPECT_EQ(mask.Parameters().ActiveTexture(), Texture::White());

    // A moved texture level follows its rectangle, even when that grows.
    Get<RectTransform>("M").SetSizeDelta({300, 100});
    Picture();
    EXPECT_EQ(mask.Parameters().maskRect, Vec4(-150, -50, 150, 50));
}

TEST_F(SoftMasks, BordersShrinkInProportionWhereTheRectangleIsTooSmall) {
    const Vec4 rect(-20, -50, 20, 50);
    // Each axis is scaled by itself, the first and third border across, the others upwards. Here
    // 30 + 30 exceeds the width of 40, so both shrink by 40 / 60 to 20.
    EXPECT_EQ(AdjustBorders({30, 0, 30, 0}, rect), Vec4(20, 0, 20, 0));
    EXPECT_EQ(AdjustBorders({10, 60, 30, 40}, rect), Vec4(10, 60, 30, 40));
    EXPECT_EQ(AdjustBorders({10, 90, 30, 110}, rect), Vec4(10, 45, 30, 55));
    // An empty rectangle without borders must give zeros, not the result of 0 / 0.
    EXPECT_EQ(AdjustBorders({0, 0, 0, 0}, Vec4(0)), Vec4(0));
}

TEST_F(SoftMasks, ATiledLevelRepeatsOnlyTheMiddleOfEachAxis) {
    SingleMaskParameters level;
    level.borderMode = BorderMode::Tiled;
    level.maskRect = {0, 0, 100, 50};
    // The border holds the edges of the middle, not widths: with x from 0 to 90 there is no left
    // border and a right one of 100 - 90 = 10. Upwards everything is middle, 0 to 50.
    level.maskBorder = {0, 0, 90, 50};
    level.maskRectUV = {0, 0, 1, 1};
    level.maskBorderUV = {0.25f, 0, 0.75f, 1};
    level.tileRepeat = {2, 3};
    level.CalculateSlicedAndTiledBorders();
    const auto& table = level.slicedTiledBorders;
    // An index has a bit per axis for being past the lower border (s) and one for being past the
    // upper (t). The middle has s 1 and t 0, so 1 + 2 = 3; the right border adds t.x, so 3 + 4 =
    // 7.
    const auto entry = [](Vec2 s, Vec2 t) { return static_cast<size_t>(s.x + 2 * s.y + 4 * t.x + 8 * t.y); };

    // Across: the middle that repeats twice, then the right border.
    EXPECT_EQ(table.borders_repeat[entry({1, 1}, {0, 0})], Vec4(2, 3, 0, 0));
    // A border is not tiled, so its repeat is 0 across, while the other axis, still in the middle,
    // keeps its 3.
    EXPECT_EQ(table.borders_repeat[entry({1, 1}, {1, 0})], Vec4(0, 3, 0, 0));
    EXPECT_EQ(table.borders_aa1_w[entry({1, 1}, {0, 0})], Vec4(0, 0, 90, 50));
    EXPECT_EQ(table.borders_uu1_uu2[entry({1, 1}, {0, 0})], Vec4(0.25f, 0, 0.75f, 1));
    EXPECT_EQ(table.borders_aa1_w[entry({1, 1}, {1, 0})], Vec4(90, 0, 10, 50));
    EXPECT_EQ(table.borders_uu1_uu2[entry({1, 1}, {1, 0})], Vec4(0.75f, 0, 1, 1));
    // The left border has no width, nor the bottom one height: such a segment divides by one and shows one point.
    EXPECT_EQ(table.borders_aa1_w[entry({0, 0}, {0, 0})], Vec4(0, 0, 1, 1));
    EXPECT_EQ(table.borders_uu1_uu2[entry({0, 0}, {0, 0})], Vec4(0, 0, 0, 0));

    level.borderMode = BorderMode::Sliced;
    level.CalculateSlicedAndTiledBorders();
    EXPECT_EQ(table.borders_repeat[entry({1, 1}, {0, 0})], Vec4(1));

    // A tiled sprite whose centre fits twice across the middle of the rectangle.
    Show("{name: M, size: [128, 64], components: [SoftMask: {sprite: glow, spriteBorderMode: Tiled}]}");
    const auto& mask = Get<SoftMask>("M");
    const Sprite& glow = *mask.GetSprite();
    const Vec4 border = glow.Border() / glow.PixelsPerUnit();
    const float centre = glow.Size().x - border.x - border.z;
    Get<RectTransform>("M").SetSizeDelta({border.x + border.z + 2 * centre, 64});
    Picture();
    EXPECT_NEAR(mask.Parameters().tileRepeat.x, 2, 1e-4);
}

TEST_F(SoftMasks, AChainOfLevelsSwitchesItsKeywordsAndWritesBordersOnlyWhenNotAllAreSimple) {
    ShowThree();
    const auto material = Drawn("G");
    EXPECT_EQ(Depth(*material), 3);
    EXPECT_TRUE(material->HasKeyword("SOFTMASK_SIMPLE"));
    EXPECT_FALSE(material->Find("_SoftMask_uu1_uu2[0]"));
    EXPECT_EQ(material->GetVector("_SoftMask_Rect[0]"), Vec4(-40, -40, 40, 40)) << "the innermost first";
    EXPECT_EQ(material->GetVector("_SoftMask_Rect[2]"), Vec4(-64, -64, 64, 64));
    EXPECT_EQ(material->GetShader()->Name(), "Hidden/UI Default (Soft Masked)");

    // One level that is not simple is enough to drop the keyword for the whole chain.
    Get<SoftMask>("B").SetSprite(Assets::Load<Sprite>("round"));
    Get<SoftMask>("B").SetSpriteBorderMode(BorderMode::Sliced);
    Picture();
    EXPECT_FALSE(material->HasKeyword("SOFTMASK_SIMPLE"));
    EXPECT_EQ(material->GetFloat("_SoftMask_BorderMode[1]"), 1);
    // Four levels of 16 entries make 64, so 63 is the last index, though just three levels are in
    // use.
    EXPECT_TRUE(material->Find("_SoftMask_uu1_uu2[63]")) << "the whole arrays are written";
    EXPECT_EQ(material->GetTexture("_SoftMask1"), Get<SoftMask>("B").GetSprite()->GetTexture());
}

TEST_F(SoftMasks, MasksFindEachOtherAndTheirMaskablesAndLetGoWhenSwitchedOffOrDestroyed) {
    ShowThree();
    auto &a = Get<SoftMask>("A"), &b = Get<SoftMask>("B"), &c = Get<SoftMask>("C");
    auto& maskable = Get<SoftMaskable>("G");
    EXPECT_EQ(maskable.Masks(), (std::vector<Handle<SoftMask>>{&c, &b, &a}));
    EXPECT_EQ(c.ParentMasks(), (std::vector<Handle<SoftMask>>{&b, &a}));
    // Masks further down count too, not just direct children: B and C.
    EXPECT_EQ(a.ChildMasks().size(), 2);
    EXPECT_EQ(maskable.GetActiveMask(), &c);

    // The middle one switched off: the inner one packs two levels at its next refresh.
    b.SetEnabled(false);
    EXPECT_EQ(Depth(*Drawn("G")), 2);
    EXPECT_TRUE(a.ChildMasks().size() == 1 && b.ParentMasks().empty());
    b.SetEnabled(true);
    EXPECT_EQ(Depth(*Drawn("G")), 3);

    // A "Manual" material takes the levels itself and outlives the mask; an "Auto" one gets a copy that does not.
    const auto manual = Tagged("Manual"), automatic = Tagged("Auto");
    Get<Graphic>("G").SetMaterial(manual);
    EXPECT_EQ(Drawn("G"), manual);
    EXPECT_EQ(Depth(*manual), 3);
    Get<Graphic>("G").SetMaterial(automatic);
    // Weak, because a shared pointer here would itself keep the copy alive and the expiry below
    // could not be seen.
    const std::weak_ptr<Material> copy = Drawn("G");
    EXPECT_NE(copy.lock(), automatic);
    EXPECT_EQ(Depth(*automatic), 0);
    c.SetEnabled(false);
    EXPECT_EQ(Depth(*Drawn("G")), 2) << "the graphic falls back to the next mask out";
    Picture();
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(Depth(*manual), 3) << "a material of the graphic's own is not released";

    // Destroying a mask makes its maskables register again, without it, at once.
    c.SetEnabled(true);
    // Only the component goes; the object C and the graphic below it stay. The reference c must
    // not be used from here on.
    c.DestroyImmediate();
    EXPECT_EQ(maskable.Masks(), (std::vector<Handle<SoftMask>>{&b, &a}));
    EXPECT_EQ(b.SoftMaskables().size(), 1);
    EXPECT_EQ(Depth(*Drawn("G")), 2);

    // A mask keeps no material alive that its graphic has left.
    std::weak_ptr<Material> left;
    {
        // The scope ends the test's own hold on this material, so that what remains is the hold of
        // the graphic and its masks.
        const auto before = Tagged("Manual");
        left = before;
        Get<Graphic>("G").SetMaterial(before);
        EXPECT_EQ(Drawn("G"), before);
    }
    Get<Graphic>("G").SetMaterial(Tagged("Manual"));
    Picture();
    Picture();
    EXPECT_TRUE(left.expired());

    // A maskable switched off leaves every mask and is drawn with its own material.
    Get<Graphic>("G").SetMaterial(automatic);
    maskable.SetEnabled(false);
    EXPECT_TRUE(b.SoftMaskables().empty() && a.SoftMaskables().empty());
    EXPECT_EQ(Drawn("G"), automatic);
}

TEST_F(SoftMasks, AMaskableLeavesItsPlaceToTheLastOne) {
    Show(
        "{name: M, components: [SoftMask], children: [{name: One, components: [SoftMaskable]}, {name: Two, "
        "components: [SoftMaskable]}, {name: Three, components: [SoftMaskable]}]}");
    auto& mask = Get<SoftMask>("M");
    auto &one = Get<SoftMaskable>("One"), &three = Get<SoftMaskable>("Three");
    // The last entry fills the gap instead of the rest moving up: One, Two, Three becomes Three,
    // Two. The order of registration is therefore not kept.
    one.SetEnabled(false);
    EXPECT_EQ(mask.SoftMaskables().front().Get(), &three);
    three.SetEnabled(false);
    // One is still switched off; attaching by hand does not depend on that, and the second call
    // adds no duplicate.
    mask.AttachSoftMaskable(one);
    mask.AttachSoftMaskable(one);
    EXPECT_EQ(mask.SoftMaskables().size(), 2);
    mask.DetachSoftMaskable(one);
    EXPECT_EQ(mask.SoftMaskables().size(), 1);
    EXPECT_EQ(mask.SoftMaskables().front().Get(), &Get<SoftMaskable>("Two"));
}

TEST_F(SoftMasks, OnlyAPlainMaskSwitchesTheRectangularClipOnItsObject) {
    for (const bool invert : {false, true}) {
        Show(std::string("{name: M, components: [RectMask: {enabled: false}, SoftMask: {invertOutsides: ") +
             (invert ? "true" : "false") + "}]}");
        auto& mask = Get<SoftMask>("M");
        auto& clip = Get<RectMask>("M");
        mask.SetEnabled(false);
        clip.SetEnabled(!invert);
        mask.SetEnabled(true);
        EXPECT_EQ(clip.IsEnabled(), !invert) << invert;
        // Switching a plain mask off takes the clip with it. An inverted mask leaves the clip as
        // it was set: off stays off here, and on stays on below.
        mask.SetEnabled(false);
        EXPECT_EQ(clip.IsEnabled(), false) << invert;
        clip.SetEnabled(true);
        mask.SetEnabled(true);
        mask.SetEnabled(false);
        EXPECT_EQ(clip.IsEnabled(), invert) << invert;
    }
}

TEST_F(SoftMasks, DiagnosticsFindWhatWouldMaskBadly) {
    Show(
        "{name: M1, components: [SoftMask], children: [{name: M2, components: [SoftMask], children: [{name: M3, "
        "components: [SoftMask], children: [{name: M4, components: [SoftMask], children: [{name: Plain, children: "
        "[{name: M5, components: [SoftMask], children: [{name: M6, components: [SoftMask], children: [{name: Bare, "
        "tint: white}, {name: Lost, components: [SoftMaskable]}, {name: Odd, tint: white, components: "
        "[SoftMaskable]}, {name: Fine, tint: white, components: [SoftMaskable]}]}]}]}]}]}]}]}");
    // The depth counts the mask itself and the masks above it; Plain lies between M4 and M5
    // without a mask and adds nothing.
    EXPECT_EQ(Get<SoftMask>("M1").GetMaskDepth(), 1);
    EXPECT_EQ(Get<SoftMask>("M6").GetMaskDepth(), 6);
    m_root->FindAll("Plain").at(0)->SetActive(false);
    EXPECT_EQ(Get<SoftMask>("M4").GetMaskDepth(), 4);
    m_root->FindAll("Plain").at(0)->SetActive(true);

    int tooDeep = 0;
    // Four levels are the limit, so M5 and M6 are found. The walk starts at 0 because no mask lies
    // above the root, and the count comes back in the last argument.
    SoftMask::FindNestedMasksTooDeep(*m_root, 0, tooDeep);
    EXPECT_EQ(tooDeep, 2);

    std::vector<const SceneObject*> without;
    // M6 has no maskable either, but it has no graphic, so only Bare is reported.
    SoftMask::FindChildrenWithoutMaskables(*m_root->FindAll("M5").at(0), without);
    EXPECT_EQ(without, (std::vector<const SceneObject*>{m_root->FindAll("Bare").at(0).Get()}));

    Get<Graphic>("Odd").SetMaterial(std::make_shared<Material>(Shader::Find("Unlit")));
    // Lost has no graphic to mask and Odd now has a shader without soft masking, while Fine passes
    // with the default material.
    const auto unsupported = Get<SoftMask>("M1").FindUnsupportedSoftmaskables();
    EXPECT_EQ(unsupported, (std::vector<SoftMaskable*>{&Get<SoftMaskable>("Lost"), &Get<SoftMaskable>("Odd")}));

    EXPECT_EQ(SoftMask::ImageDiagnostics::GetErrors(Get<SoftMask>("M1")), SoftMask::NoError);
    EXPECT_TRUE(SoftMask::IsValidShader(*Graphic::DefaultMaterial()));
    EXPECT_FALSE(SoftMask::IsValidShader(*Get<Graphic>("Odd").GetMaterial()));
    EXPECT_EQ(SoftMask::GetShaderType(*Tagged("Auto")), SoftMask::ShaderType::SupportedAuto);
}

TEST_F(SoftMasks, TheCanvasShaderHasOneStandInThatAddingAgainReplaces) {
    auto& config = SoftMaskConfig::Instance();
    const auto standIn = config.FindReplacementShader(*Graphic::DefaultMaterial());
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->Name(), "Hidden/UI Default (Soft Masked)");
    EXPECT_FALSE(config.FindReplacementShader(Material(Shader::Find("Unlit"))));

    SoftMaskConfig fresh;
    fresh.SetDefaultShaders();
    fresh.SetDefaultShaders();
    ASSERT_EQ(fresh.ShaderReplacements().size(), 1);
    // Both configurations must hand out the same shader object, not just one of the same name.
    EXPECT_EQ(fresh.FindReplacementShader(*Graphic::DefaultMaterial()), standIn);
}

}  // namespace
}  // namespace Ombrel::UI
