/*
 * Checks that an inset under a list leaves out the parts hidden by opaque cells, and that the
 * picture stays the same. It measures the area of the inset's mesh as cells fade and scroll, and
 * compares pictures.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/hud/effects/CellsCutout.h"
#include "support/CanvasTest.h"

namespace {

/// What the triangles of a mesh cover, overlaps counted twice.
float Area(const Mesh& mesh) {
    // Adds half the cross product of two sides of each triangle. The absolute value makes the
    // winding irrelevant.
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a(v[indices[i]].position), b(v[indices[i + 1]].position), c(v[indices[i + 2]].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

using CellsCutoutTest = CanvasTest;

TEST_F(CellsCutoutTest, TheAreaUnderAListFillsOnlyWhatItsOpaqueCellsLeaveInSightAndLooksTheSame) {
    // Two cells in a list 100 high: the first wholly in view, the second half below its end, the third faded.
    Show(R"({name: Inset, tint: '#808080', components: [CellsCutout: {list: List}], children: [
              {name: List, anchor: top, size: [128, 100], components: [RectMask, ScrollView: {content: Content}],
               children: [{name: Content, anchor: stretch-top, size: [0, 300], children: [
                 {name: A, anchor: top-left, offset: [10, -10], size: [40, 40], tint: '#FFFFFF', alpha: 1},
                 {name: B, anchor: top-left, offset: [60, -80], size: [40, 40], tint: '#FFFFFF'},
                 {name: C, anchor: top-left, offset: [10, -55], size: [40, 20], tint: '#FFFFFF', alpha: 0.5}]}]}]})");
    const float whole = 128 * 128;
    const Image cut = Picture();
    // 16384 - 1600 - 800 = 13984. B reaches from 80 to 120 below the top and the list ends at 100,
    // so only 20 of its 40 rows count.
    EXPECT_NEAR(Area(Get<ImageGraphic>("Inset").GetMesh()), whole - 40 * 40 - 40 * 20, 0.5f)
        << "A whole, B as far as the list shows it, not the faded C";

    Get<CanvasGroup>("A").SetAlpha(0.5f);
    // The picture is not needed here, but drawing it brings the mesh up to date before it is
    // measured.
    Picture();
    EXPECT_NEAR(Area(Get<ImageGraphic>("Inset").GetMesh()), whole - 40 * 20, 0.5f) << "a cell fading shows the inset";

    Get<CanvasGroup>("A").SetAlpha(1);
    // Position 0 is the end of the list: 300 of content in a height of 100 moves up by 200, past
    // both cells. Position 1 is the start again.
    Get<ScrollView>("List").SetNormalisedPosition(Vertical, 0);
    Picture();
    EXPECT_NEAR(Area(Get<ImageGraphic>("Inset").GetMesh()), whole, 0.5f) << "both cells scrolled out of the list";
    Get<ScrollView>("List").SetNormalisedPosition(Vertical, 1);
    EXPECT_EQ(Picture(), cut);

    // Without the cutout the inset is drawn whole, so equal pictures prove that only hidden parts
    // were left out.
    Get<CellsCutout>("Inset").SetEnabled(false);
    EXPECT_EQ(Picture(), cut) << "the same picture as with the inset whole";
}

}  // namespace
