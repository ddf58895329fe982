/*
 * Checks that areas hidden behind opaque panels are left out of drawing without changing the
 * picture. CutOut is first tested on a bare mesh. Whole canvases follow, where the area of a mesh
 * or the number of triangles shows what was saved, and pictures taken with and without the saving
 * are compared. Fading, moving or hiding the panel has to undo or shift the cut.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rendering.h"
#include "support/CanvasTest.h"

namespace {

/// What the triangles of a mesh cover, overlaps counted twice.
float Area(const Mesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a(v[indices[i]].position), b(v[indices[i + 1]].position), c(v[indices[i + 2]].position);
        // Half the cross product of two edges; the absolute value lets triangles of either winding
        // add up.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Texture coordinates are a tenth of the position, so any vertex made by a cut can be checked
// against its own place.
Vertex Corner(float x, float y) {
    return {.position = {x, y, 0}, .uv = {x / 10, y / 10}};
}

TEST(CutOut, KeepsWhatLiesOutsideTheHoleWithItsTextureCoordinatesAndLeavesOtherTrianglesWhole) {
    Mesh mesh;
    mesh.AddQuad(Corner(0, 0), Corner(0, 10), Corner(10, 10), Corner(10, 0));
    // This quad lies wholly inside the hole and has to vanish.
    mesh.AddQuad(Corner(3, 4), Corner(3, 6), Corner(4, 6), Corner(4, 4));
    const auto first = static_cast<std::uint32_t>(mesh.Vertices().size());
    mesh.EditVertices().insert(mesh.EditVertices().end(), {Corner(20, 0), Corner(20, 5), Corner(25, 0)});
    mesh.EditIndices().insert(mesh.EditIndices().end(), {first, first + 1, first + 2});
    // The two quads are the first 12 indices and the triangle the last 3, so cutting the first
    // submesh moves the start of the second.
    mesh.SetSubmeshes({{0, 12}, {12, 3}});
    // Full, so that the pieces added while cutting move the mesh's indices elsewhere.
    mesh.EditIndices().shrink_to_fit();

    CutOut(mesh, {2, 3, 3, 17});
    // The hole runs from x 2 to 5 and from y 3 to 20, but the big quad ends at 10, so it loses 3 *
    // 7. The triangle adds 5 * 5 / 2.
    EXPECT_FLOAT_EQ(Area(mesh), 100 - 3 * 7 + 12.5f) << "the quad inside the hole goes, the triangle stays";
    EXPECT_EQ(mesh.SubmeshCount(), 2);
    EXPECT_EQ(mesh.Submesh(1).count, 3);
    for (const std::uint32_t index : mesh.Indices()) {
        const Vertex& vertex = mesh.Vertices()[index];
        EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.x / 10);
        EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y / 10);
        EXPECT_FALSE(vertex.position.x > 2 && vertex.position.x < 5 && vertex.position.y > 3 && vertex.position.y < 10);
    }
}

using Overdraw = CanvasTest;

constexpr Colour32 White{255, 255, 255, 255}, Black{0, 0, 0, 255};

TEST_F(Overdraw, AnOpaquePanelsShadowAndTheBackdropUnderItFillOnlyWhatShowsUnlessTheyFade) {
    Show(R"({name: Veil, tint: '#808080', components: [CoverCutout: {covers: [Window]}]},
            {name: Window, alpha: 1, image: round, corner: 12, size: [80, 60],
             components: [ShadowEffect: {colour: '#000000', distance: [0, -6]}]})");
    const Mesh& veil = Get<ImageGraphic>("Veil").GetMesh();
    const Mesh& window = Get<ImageGraphic>("Window").GetMesh();
    const auto centre = Get<ImageGraphic>("Window").OpaqueRect();
    ASSERT_TRUE(centre);
    // Half of 80 by 60 less the corner of 12 leaves 28 and 18 on each side of the middle.
    ASSERT_EQ(*centre, (Rect{-28, -18, 56, 36})) << "within the corners";
    const Image cut = Picture();
    const float panel = 80 * 60;
    // The backdrop loses the 56 * 36 = 2016 of the panel's centre from its 16384.
    EXPECT_NEAR(Area(veil), 128 * 128 - centre->width * centre->height, 0.01f);
    // One mesh holds both the panel and its shadow, so it comes to twice the panel's area less the
    // one hole in the shadow.
    EXPECT_NEAR(Area(window), 2 * panel - centre->width * centre->height, 0.5f)
        << "the shadow leaves out what the panel's centre hides";

    // Faded, the panel lets the backdrop and its shadow through, so both are whole again.
    Get<CanvasGroup>("Window").SetAlpha(0.5f);
    Picture();
    EXPECT_FLOAT_EQ(Area(veil), 128 * 128);
    EXPECT_NEAR(Area(Get<ImageGraphic>("Window").GetMesh()), 2 * 80 * 60, 1);

    Get<CanvasGroup>("Window").SetAlpha(1);
    const Image again = Picture();
    // Back at full alpha, the cut has to return.
    EXPECT_NEAR(Area(veil), 128 * 128 - centre->width * centre->height, 0.01f);
    // Cut or not, the same picture: the panel's centre, the shadow below it and the backdrop around it.
    Get<CoverCutout>("Veil").SetEnabled(false);
    const Image whole = Picture();
    EXPECT_EQ(cut, whole);
    EXPECT_EQ(again, whole);
    EXPECT_TRUE(LooksLike(whole.Pixel(64, 64), White));
    // The panel's bottom edge is at 34 and the shadow reaches 6 further down, to 28, so y = 31
    // shows shadow alone.
    EXPECT_TRUE(LooksLike(whole.Pixel(64, 64 - 30 - 3), Black)) << "the shadow under the bottom edge";
    EXPECT_TRUE(LooksLike(whole.Pixel(8, 8), {128, 128, 128, 255}));
    // A tint too slight to change a byte makes the shadow whole again, and changes nothing on the screen either.
    Get<ImageGraphic>("Window").SetTint({1, 1, 1, 0.9999f});
    EXPECT_EQ(Picture(), whole);
    EXPECT_NEAR(Area(window), 2 * panel, 0.5f);
    Get<ImageGraphic>("Window").SetTint(Colour::White());

    // The hole follows the panel when it moves.
    Get<CoverCutout>("Veil").SetEnabled(true);
    Get<RectTransform>("Window").SetAnchoredPosition({20, 0});
    // The panel's left edge is now at 44, while the old hole began at 36. Had the hole stayed
    // behind, the strip between them would lack its backdrop and differ from the uncut picture
    // below.
    const Image moved = Picture();
    Get<CoverCutout>("Veil").SetEnabled(false);
    EXPECT_EQ(moved, Picture());
    EXPECT_FALSE(LooksLike(moved.Pixel(64, 64), Black));
}

TEST_F(Overdraw, WhatAWindowOfALaterCanvasHidesWholeIsNotDrawnBelowIt) {
    // The window to come spans x 24 to 104 and y 34 to 94. Hidden lies wholly within it, while
    // Edge starts at x = 14 and sticks out by 10.
    Show(R"({name: Hidden, size: 20, tint: '#FF0000'},
            {name: Edge, anchor: bottom-left, offset: [14, 40], size: 20, tint: '#00FF00'})");
    const auto window = Build(R"(
        components: [Canvas: {sortOrder: 5, referenceSize: [128, 128]}]
        children: [{name: Window, alpha: 1, tint: white, size: [80, 60], components: [CoversTheWorld]}])");
    RunFrames();
    // What one more square adds to a whole frame, or nothing where it is not drawn.
    const auto cost = [&](std::string_view name) {
        // Draws once so that earlier changes are done with, then clears the counts and asks for a
        // whole redraw, since parts that had not changed might otherwise go uncounted. The same
        // steps without the square give the number to subtract.
        Picture();
        Graphics::TakeStatistics();
        Rendering::RedrawWholeWindow();
        const Image with = Picture();
        const auto triangles = Graphics::TakeStatistics().triangles;
        m_root->Find(name)->SetActive(false);
        Picture();
        Graphics::TakeStatistics();
        Rendering::RedrawWholeWindow();
        Picture();
        const auto without = Graphics::TakeStatistics().triangles;
        // Shown again, so that the next measurement starts from the same scene.
        m_root->Find(name)->SetActive(true);
        return std::pair(triangles - without, with);
    };
    const auto [hidden, picture] = cost("Hidden");
    EXPECT_EQ(hidden, 0) << "the square under the window is left out";
    EXPECT_TRUE(LooksLike(picture.Pixel(64, 64), White));
    const auto [edge, shown] = cost("Edge");
    // A square is two triangles, and one that is partly covered is drawn whole, not cut.
    EXPECT_EQ(edge, 2) << "one that shows beside the window is drawn";
    EXPECT_TRUE(LooksLike(shown.Pixel(18, 50), {0, 255, 0, 255}));

    window->Find("Window")->SetActive(false);
    EXPECT_EQ(cost("Hidden").first, 2) << "without the window the square is drawn again";
}

}  // namespace
