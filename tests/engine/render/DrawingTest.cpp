/*
 * Draws small quads into a 16 by 16 target and reads single pixels back, to check how properties,
 * textures, render states and targets behave together. The fixture makes its target current and
 * clears it to black, so a black pixel is one that no draw has coloured. A test that switches to
 * another target has to switch back before it draws into the fixture's again. Positions are in
 * clip space, where one pixel of that target is 0.125 wide, and row 0 is at the bottom.
 */
#include <GLES3/gl3.h>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "support/GraphicsTest.h"

namespace {

constexpr Colour32 Black{0, 0, 0, 255};
constexpr Colour32 Red{255, 0, 0, 255};
constexpr Colour32 Green{0, 255, 0, 255};
constexpr Colour32 Blue{0, 0, 255, 255};

// Corners go round from the minimum by way of the upper left, and the texture spans the quad
// whatever its size, so a smaller quad shrinks the picture instead of cutting it.
Mesh Quad(Vec2 min, Vec2 max) {
    Mesh mesh;
    mesh.AddQuad({.position = {min.x, min.y, 0}, .uv = {0, 0}}, {.position = {min.x, max.y, 0}, .uv = {0, 1}},
                 {.position = {max.x, max.y, 0}, .uv = {1, 1}}, {.position = {max.x, min.y, 0}, .uv = {1, 0}});
    return mesh;
}

// Braces are doubled in the format string only; the fragment stage goes in as an argument, so its
// own braces stay single. The vertex stage passes positions through unchanged, as they are already
// in clip space.
Material FullScreen(std::string_view fragmentStage) {
    const auto source = fmt::format(
        "#ifdef VERTEX\nvoid main() {{ gl_Position = vec4(aPosition, 1.0); }}\n#else\n{}\n#endif", fragmentStage);
    return Material(std::make_shared<Shader>("Test", source), RenderState::Flat(BlendMode::Opaque));
}

class Drawing : public GraphicsTest {
protected:
    Drawing() {
        Graphics::SetTarget(*m_target);
        Graphics::Clear(Colour::Black());
    }

    // Reads the whole target back on each call.
    Colour32 At(int x, int y) const { return m_target->ReadPixels().Pixel(x, y); }

    std::shared_ptr<RenderTarget> m_target = std::make_shared<RenderTarget>(PixelSize{16, 16});
    Material m_material{Shader::Find("Unlit")};
    Mesh m_quad = Quad(Vec2(-1), Vec2(1));
};

TEST_F(Drawing, TakesAPropertyFromOverridesThenMaterialThenGlobalsThenDefault) {
    // Each step adds a stronger source and leaves the weaker ones set, so the colour shows which
    // one wins. With none set, the shader's default is drawn.
    Graphics::Draw(m_quad, m_material);
    EXPECT_EQ(At(8, 8), Colour32{});

    Shader::Globals().SetColour("_Colour", Red.ToColour());
    Graphics::Draw(m_quad, m_material);
    EXPECT_EQ(At(8, 8), Red);

    m_material.SetColour("_Colour", Green.ToColour());
    Graphics::Draw(m_quad, m_material);
    EXPECT_EQ(At(8, 8), Green);

    PropertyBlock overrides;
    overrides.SetColour("_Colour", Blue.ToColour());
    Graphics::Draw(m_quad, m_material, {.overrides = &overrides});
    EXPECT_EQ(At(8, 8), Blue);
    // Four draws of a quad, at two triangles each.
    EXPECT_EQ(Graphics::TakeStatistics().triangles, 8);
}

TEST_F(Drawing, ShowsAPartialUpdateOfASingleChannelTextureAsAlpha) {
    const auto atlas = std::make_shared<Texture>(Image(2, 2, PixelFormat::R8), TextureOptions{TextureFilter::Nearest});
    m_material.State() = RenderState::Flat();
    m_material.SetTexture("_MainTex", atlas);
    // Drawn once while its texels are still zero, which leaves the target black and puts the
    // texture to use before a part of it is changed.
    Graphics::Draw(m_quad, m_material);
    // Changes the texel in column 0, row 1 alone. Stretched over the target it covers x 0 to 7 and
    // y 8 to 15, so (2, 13) lies within it while (2, 2) and (13, 13) do not.
    atlas->Update(Image(1, 1, Colour32{}), 0, 1);
    Graphics::Draw(m_quad, m_material);

    EXPECT_EQ(At(2, 13), Colour32{});
    EXPECT_EQ(At(2, 2), Black);
    EXPECT_EQ(At(13, 13), Black);
}

// The smaller levels of a picture read from a file are made where it is decoded, and drawn when it is shrunk.
TEST_F(Drawing, ShrinksAPictureFromAFileToTheMeanOfItsPixels) {
    Image stripes(16, 16, Blue);
    // Even columns become red and odd ones stay blue, so the mean of any even number of neighbours
    // is 128, 0, 128.
    for (int x = 0; x < 16; x += 2) stripes.Paste(Image(1, 16, Red), x, 0);
    const auto picture = Texture::FromFile(stripes.EncodePng(), {.filter = TextureFilter::Linear, .mipmaps = true});
    ASSERT_TRUE(picture);
    picture->DecodeAhead();
    m_material.State() = RenderState::Flat();
    m_material.SetTexture("_MainTex", picture);
    // An eighth of the target each way is 2 by 2 pixels, so 8 texels fall on each pixel and the
    // level of 2 by 2 is drawn. From the full picture alone, a linear filter would see just a few
    // neighbouring texels.
    Graphics::Draw(Quad(Vec2(-1), Vec2(-0.75f)), m_material);
    EXPECT_TRUE(LooksLike(At(0, 0), Colour32{128, 0, 128, 255}, 4));
    EXPECT_TRUE(LooksLike(At(1, 1), Colour32{128, 0, 128, 255}, 4));
    // Drawn at its size, it is the picture itself.
    Graphics::Draw(m_quad, m_material);
    // At one texel to a pixel the samples fall on texel centres, so even a linear filter gives the
    // exact colours.
    EXPECT_EQ(At(0, 8), Red);
    EXPECT_EQ(At(1, 8), Blue);
}

// A target's smaller levels are made again from what was last drawn into it, with or without its alpha, and even
// multisampled.
TEST_F(Drawing, ShrinksAPictureDrawnIntoATargetToTheMeanOfWhatWasDrawnLast) {
    for (const RenderTargetOptions options : {RenderTargetOptions{.depth = false, .mipmaps = true},
                                              RenderTargetOptions{.depth = false, .mipmaps = true, .alpha = false},
                                              RenderTargetOptions{.samples = 4, .mipmaps = true}}) {
        SCOPED_TRACE(fmt::format("alpha {}, samples {}", options.alpha, options.samples));
        const auto picture = std::make_shared<RenderTarget>(PixelSize{16, 8}, options);
        Material unlit{Shader::Find("Unlit")};
        unlit.State() = RenderState::Flat();
        // Clears to the even columns' colour, then draws a strip one pixel wide over each odd
        // column. It ends by going back to the fixture's target, as the picture is sampled next
        // and must not be the one drawn into.
        const auto fill = [&](Colour32 even, Colour32 odd) {
            Graphics::SetTarget(*picture);
            Graphics::Clear(even.ToColour());
            for (int x = 1; x < 16; x += 2) {
                // Column x starts at x / 8 - 1, as 16 columns span 2 units: column 1 runs from
                // -0.875 to -0.75.
                const float left = static_cast<float>(x) / 8 - 1;
                unlit.SetColour("_Colour", odd.ToColour());
                Graphics::Draw(Quad({left, -1}, {left + 0.125f, 1}), unlit);
            }
            Graphics::SetTarget(*m_target);
        };
        m_material.State() = RenderState::Flat();
        m_material.SetTexture("_MainTex", picture);
        // The second round fills the same target with plain green; smaller levels kept from the
        // first would still show the purple mean.
        for (const auto& [even, odd, mean] :
             {std::tuple{Red, Blue, Colour32{128, 0, 128, 255}}, std::tuple{Green, Green, Green}}) {
            fill(even, odd);
            // One pixel takes in all 16 by 8 texels, which calls for the smallest level.
            Graphics::Draw(Quad(Vec2(-1), Vec2(-0.875f)), m_material);
            EXPECT_TRUE(LooksLike(At(0, 0), mean, 4));
        }
    }
}

// The rasteriser remembers what its passes drew into long after they are done, and a draw that samples such a texture
// waits for all the work asked for so far: a target with smaller levels, such as a cat's fur, is sampled from a copy,
// made again with what was drawn last.
TEST_F(Drawing, SamplesATargetWithSmallerLevelsFromATextureThatIsNeverDrawnInto) {
    const auto picture =
        std::make_shared<RenderTarget>(PixelSize{8, 8}, RenderTargetOptions{.depth = false, .mipmaps = true});
    m_material.State() = RenderState::Flat();
    m_material.SetTexture("_MainTex", picture);
    for (const Colour32 colour : {Red, Blue}) {
        Graphics::SetTarget(*picture);
        Graphics::Clear(colour.ToColour());
        GLint drawnInto = 0, sampled = 0;
        // Has to be asked while the picture is still the current target, since it names the
        // texture attached to the framebuffer bound now.
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &drawnInto);
        // Binds the picture for sampling, so the query below names the texture that a shader would
        // read.
        picture->Bind();
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &sampled);
        EXPECT_NE(sampled, drawnInto);
        Graphics::SetTarget(*m_target);
        // The second round must show blue: a copy made once and kept would still be red.
        Graphics::Draw(m_quad, m_material);
        EXPECT_EQ(At(3, 3), colour);
    }
}

TEST_F(Drawing, KeepsInsideTheStencilAndTheScissor) {
    Material mask = m_material;
    // Writes 1 to the stencil over the left half and no colour, so the mask itself leaves no trace
    // in the pixels read below.
    mask.State().colourMask = ColourMask::None;
    mask.State().stencil = {.pass = StencilOperation::Replace, .reference = 1};
    Graphics::Draw(Quad({-1, -1}, {0, 1}), mask);
    m_material.State().stencil = {.test = Comparison::Equal, .reference = 1};
    // The stencil admits the left half and the scissor the lower 8 rows. (2, 2) passes both, (13,
    // 2) fails the stencil and (2, 13) the scissor.
    Graphics::Draw(m_quad, m_material, {.scissor = PixelRect{0, 0, 16, 8}});

    EXPECT_EQ(At(2, 2), Colour32{});
    EXPECT_EQ(At(13, 2), Black);
    EXPECT_EQ(At(2, 13), Black);
}

TEST_F(Drawing, FillsTwoTargetsFromATextureArrayWithKeywords) {
    // Layer 0 goes to the first target. The second gets layer 2 with the keyword LAST and layer 1
    // without it, so blue or green tells which variant ran.
    Material material = FullScreen(R"(
        uniform sampler2DArray _Layers;
        layout(location = 1) out vec4 oSecond;
        void main() {
            oColour = texture(_Layers, vec3(0.0));
        #ifdef LAST
            oSecond = texture(_Layers, vec3(0.0, 0.0, 2.0));
        #else
            oSecond = texture(_Layers, vec3(0.0, 0.0, 1.0));
        #endif
        })");
    material.SetTexture(
        "_Layers", std::make_shared<Texture>(std::vector{Image(1, 1, Red), Image(1, 1, Green), Image(1, 1, Blue)}));
    RenderTarget second({16, 16}, {.depth = false});
    Graphics::SetTarget(*m_target, &second);
    for (const bool last : {false, true}) {
        material.SetKeyword("LAST", last);
        Graphics::DrawFullScreen(material);
        EXPECT_EQ(At(8, 8), Red);
        EXPECT_EQ(second.ReadPixels().Pixel(8, 8), last ? Blue : Green);
    }

    Graphics::SetTarget(*m_target);
    // With one target set again, the clear must not reach the second, which keeps the blue of the
    // last draw.
    Graphics::Clear(Colour::Black());
    EXPECT_EQ(second.ReadPixels().Pixel(8, 8), Blue);
}

TEST_F(Drawing, ResolvesAMultisampledTargetWhenItIsSampled) {
    const auto smooth = RenderTarget::Temporary({16, 16}, {.samples = 2});
    Graphics::SetTarget(*smooth);
    Graphics::Clear(Colour::Black());
    // The right edge, 1/16, falls at (1 + 1/16) * 8 = 8.5 pixels, halfway across column 8. One of
    // its two samples is white and the other black, which resolve to about 128.
    Graphics::Draw(Quad({-1, -1}, {1.0f / 16, 1}), m_material);
    // Blit samples the multisampled target, which has to be resolved for that first.
    Graphics::Blit(smooth, *m_target);

    EXPECT_TRUE(LooksLike(At(8, 8), {128, 128, 128, 255}));
}

TEST_F(Drawing, ResolvesAMultisampledTargetStraightIntoAnotherOfItsSizeOnly) {
    const auto smooth = RenderTarget::Temporary({16, 16}, {.samples = 2});
    Graphics::SetTarget(*smooth);
    Graphics::Clear(Colour::Black());
    Graphics::Draw(Quad({-1, -1}, {1.0f / 16, 1}), m_material);

    RenderTarget larger({32, 16});
    // Refused for its size, and the next for being resolved into itself. A refusal returns false
    // and leaves the destination as it was, here still all zero.
    EXPECT_FALSE(smooth->ResolveInto(larger));
    EXPECT_FALSE(m_target->ResolveInto(*m_target));
    EXPECT_EQ(larger.ReadPixels().Pixel(0, 0), (Colour32{0, 0, 0, 0}));

    EXPECT_TRUE(smooth->ResolveInto(*m_target));
    EXPECT_TRUE(LooksLike(At(8, 8), {128, 128, 128, 255}));
    EXPECT_EQ(At(2, 8), (Colour32{255, 255, 255, 255}));
    EXPECT_EQ(At(14, 8), Black);

    // Formats must match, as a window without alpha asks of a picture.
    const auto opaque = RenderTarget::Temporary({16, 16}, {.samples = 2, .alpha = false});
    Graphics::SetTarget(*opaque);
    // Clears to a colour with zero alpha. A target without alpha reads back as opaque all the
    // same, hence the plain black expected at (14, 8).
    Graphics::Clear(Colour::Clear());
    Graphics::Draw(Quad({-1, -1}, {1.0f / 16, 1}), m_material);
    RenderTarget opaqueWindow({16, 16}, {.alpha = false});
    EXPECT_FALSE(opaqueWindow.HasAlpha());
    EXPECT_FALSE(opaque->ResolveInto(*m_target));
    EXPECT_TRUE(opaque->ResolveInto(opaqueWindow));
    EXPECT_TRUE(LooksLike(opaqueWindow.ReadPixels().Pixel(8, 8), {128, 128, 128, 255}));
    EXPECT_EQ(opaqueWindow.ReadPixels().Pixel(14, 8), Black) << "with no alpha to clear";
}

TEST_F(Drawing, ResolvesAMultisampledTargetWholeWhileTheWindowRedrawsOnlyAPart) {
    const auto smooth = RenderTarget::Temporary({16, 16}, {.samples = 2});
    Graphics::SetTarget(*smooth);
    Graphics::Clear(Colour::Black());
    Graphics::Draw(Quad({-1, -1}, {1, 1}), m_material);
    // Sampled while only a corner of the window is redrawn.
    RenderTarget& window = m_window.Backbuffer();
    Graphics::SetTarget(window);
    Graphics::LimitDrawing(window, PixelRect{0, 0, 2, 2});
    Graphics::Draw(Quad({-1, -1}, {1, 1}), m_material);
    // Binding it for sampling resolves it while drawing is still limited to 2 by 2 pixels. OpenGL
    // applies the scissor to framebuffer blits too, so a limit left in force would resolve that
    // corner alone.
    smooth->Bind();
    Graphics::LimitDrawing(window, std::nullopt);

    const Image pixels = smooth->ReadPixels();
    EXPECT_NE(pixels.Pixel(1, 1), Black);
    EXPECT_EQ(pixels.Pixel(12, 12), pixels.Pixel(1, 1)) << "beyond the part of the window";
}

TEST_F(Drawing, TellsWhereATargetWasDrawnSinceItWasLastAsked) {
    // No value means the whole target, while an empty list means nothing. Asking also starts the
    // record afresh, so the second call finds it empty.
    EXPECT_EQ(m_target->TakeDrawnAreas(), std::nullopt) << "made and cleared whole";
    EXPECT_EQ(m_target->TakeDrawnAreas(), std::vector<PixelRect>{});

    // Lifts the limit again after drawing, so that later draws and clears are not cut to it.
    const auto drawIn = [&](std::optional<PixelRect> area) {
        Graphics::LimitDrawing(*m_target, area);
        Graphics::SetTarget(*m_target);
        Graphics::Draw(m_quad, m_material);
        Graphics::LimitDrawing(*m_target, std::nullopt);
    };
    drawIn(PixelRect{4, 4, 2, 2});
    drawIn(PixelRect{2, 2, 8, 8});  // holds the first
    drawIn(PixelRect{3, 3, 2, 2});
    // Comes from the draw's own scissor instead of a limit, and is recorded in the same way. It
    // lies apart from the 8 by 8 area and stays a rectangle of its own.
    Graphics::Draw(m_quad, m_material, {.scissor = PixelRect{12, 0, 4, 4}});
    Graphics::Clear(std::nullopt);  // depth and stencil only
    EXPECT_EQ(m_target->TakeDrawnAreas(), (std::vector<PixelRect>{{2, 2, 8, 8}, {12, 0, 4, 4}}));

    drawIn(PixelRect{2, 2, 8, 8});
    // A draw without a limit covers everything, so the smaller area before it no longer matters.
    drawIn(std::nullopt);
    EXPECT_EQ(m_target->TakeDrawnAreas(), std::nullopt);

    // Nine single pixels along the diagonal, from (0, 0) to (8, 8), come back as the one rectangle
    // around them all.
    for (int x = 0; x < 9; ++x) drawIn(PixelRect{x, x, 1, 1});
    EXPECT_EQ(m_target->TakeDrawnAreas(), (std::vector<PixelRect>{{0, 0, 9, 9}})) << "too many to keep apart";
}

TEST_F(Drawing, TellsWhetherADrawMayHaveLeftDepthOrStencilSinceTheyWereLastClearedWhole) {
    EXPECT_FALSE(m_target->HoldsDepthOrStencil()) << "made and cleared whole";
    Material flat = m_material;
    flat.State() = RenderState::Flat();
    Graphics::Draw(m_quad, flat);
    EXPECT_FALSE(m_target->HoldsDepthOrStencil()) << "a flat draw writes neither";

    Material stencilled = flat;
    stencilled.State().stencil = {.pass = StencilOperation::Replace, .reference = 1};
    Material deep = flat;
    deep.State().depthWrite = true;
    // Both writers go through the same steps, and the full clear at the end of the first round
    // gives the second a clean start.
    for (const Material* writer : {&stencilled, &deep}) {
        Graphics::Draw(m_quad, *writer);
        EXPECT_TRUE(m_target->HoldsDepthOrStencil());
        Graphics::LimitDrawing(*m_target, PixelRect{0, 0, 8, 8});
        Graphics::Clear(std::nullopt);
        Graphics::LimitDrawing(*m_target, std::nullopt);
        EXPECT_TRUE(m_target->HoldsDepthOrStencil()) << "cleared only in part";
        // True is expected in the stencil writer's round as well, though it wrote no depth: the
        // answer says what may be left, and does not tell the two apart.
        Graphics::ClearStencil();
        EXPECT_TRUE(m_target->HoldsDepthOrStencil()) << "its depth is left";
        Graphics::Clear(std::nullopt);
        EXPECT_FALSE(m_target->HoldsDepthOrStencil());
    }
}

TEST_F(Drawing, LendsATemporaryTargetAgainOnlyOnceItIsFree) {
    auto first = RenderTarget::Temporary({8, 8});
    // Held weakly, so that the test can watch the target without keeping it in use.
    const std::weak_ptr<RenderTarget> pooled = first;
    // The second target is let go at the end of this statement, so two are free below and the
    // first must be the one lent.
    EXPECT_NE(RenderTarget::Temporary({8, 8}), first);
    first.reset();
    EXPECT_EQ(RenderTarget::Temporary({8, 8}), pooled.lock());

    // A free target is kept for reuse only for a while: after enough frames without use the pool
    // drops it.
    for (int frame = 0; frame < 100; ++frame) m_window.Present();
    EXPECT_TRUE(pooled.expired());
}

TEST_F(Drawing, KeepsTheRenderResolutionInStepWithTheWindow) {
    m_window.SetRenderSize(PixelSize{64, 32});
    // The render size grows in proportion with the window: 64 by 32 becomes 128 by 64, twice as
    // much each way.
    m_window.Resize({256, 256});
    Graphics::SetTarget(m_window.Backbuffer());
    Graphics::Clear(Red.ToColour());
    const Image picture = m_window.Capture();
    m_window.Present();

    EXPECT_EQ(picture.Size(), (PixelSize{128, 64}));
    // The last column and row, red only if the clear covered the enlarged size.
    EXPECT_EQ(picture.Pixel(127, 63), Red);
}

TEST_F(Drawing, ReportsAShaderThatDoesNotCompile) {
    // Making the material and drawing with it both happen inside the expectation, so the error may
    // come from either step.
    EXPECT_THROW(Graphics::DrawFullScreen(FullScreen("void main() { nonsense }")), std::runtime_error);
}

}  // namespace
