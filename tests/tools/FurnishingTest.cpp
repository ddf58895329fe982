/*
 * Checks how furnishings written in YAML are shaped, lit and drawn against values worked out by
 * hand. The first four tests go through `Arrange`, which turns a list of shapes into patches of
 * triangles; these are measured by volume or handed to `Daylight` and `CatchShadow`. The last test
 * builds a whole `Furnishing` and compares its thumbnail with its exported model.
 */
#include "bake/props/Furnishing.h"

#include <gmock/gmock.h>

#include <numbers>

#include "bake/Bake.h"
#include "bake/props/Arrangement.h"
#include "bake/props/Daylight.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Parsed once, on first use. The expected shadow lengths below depend on its light.
const DataNode& Style() {
    static const DataNode style = Bake::ParseYaml(R"(
        light: {rotation: [45, 90, 0], sun: 0.5, sky: 0.5, softness: 5, reach: 2, bounce: 0.5, surroundings: "#fff"}
        colours: {red: "#f00", blue: "#00f"})",
                                                  "style.yaml");
    return style;
}

std::vector<Bake::Patch> Arrange(const std::string& shapes) {
    return Bake::Arrange(Bake::ParseYaml(shapes, "Stool.yaml"), Style()["colours"]);
}

/// Right only for a surface that is closed and faces outward everywhere.
float Volume(const std::vector<Bake::Patch>& patches) {
    float volume = 0;
    for (const auto& patch : patches) {
        for (size_t first = 0; first < patch.Indices.size(); first += 3) {
            // Adds the signed volume of the tetrahedron between the triangle and a fixed point, so
            // `Facing` must be the cross product of two sides, not a unit normal. Moving positions
            // by 3 cancels out over a closed surface, but leaves a remainder where a face is
            // missing.
            volume += glm::dot(patch.Vertices[patch.Indices[first]].Position + 3.0f, patch.Facing(first)) / 6;
        }
    }
    return volume;
}

TEST(Furnishing, EverySolidIsClosedAndFacesOutward) {
    // The ball's sizes are diameters: 4π/3 · 1 · 2 · 3 = 8π. The tube's round caps add a ball of
    // radius 0.5, or π/6. The slab is a 3 by 3 square less a 1 by 2 notch, so 7 · 2 = 14. The last
    // case doubles 1 + 8 to 18, and its negative scale would give a negative volume if the winding
    // were not reversed with it.
    const std::pair<std::string, float> cases[] = {
        {"{box: [1, 2, 3], round: 0}", 6},
        {"{box: 2, round: 1}", 4 * Pi / 3 * 0.9f},
        {"{ball: [2, 4, 6], sides: 40}", 8 * Pi},
        {"{cylinder: [1, 3], top: 0.001, sides: 40}", Pi},
        {"{ring: [2, 0.5], sides: 40, rings: 30}", Pi * Pi},
        {"{tube: [[0, 0, 0], [0, 0, 8]], radius: 0.5, sides: 40}", 2 * Pi + Pi / 6},
        {"{slab: [[0, 0], [0, 3], [1, 3], [1, 1], [2, 1], [2, 3], [3, 3], [3, 0]], depth: 2}", 14},
        {"{box: 1, round: 0, at: [2, 0, 2], mirror: [x, z], repeat: {count: 2, at: [0, 2, 0]}}", 8},
        {"{scale: [-2, 1, 1], shapes: [{box: 1, round: 0, copies: [0, {at: [0, 5, 0], scale: 2}]}]}", 18},
    };
    for (const auto& [shape, volume] : cases)
        EXPECT_NEAR(Volume(Arrange("- " + shape)), volume, volume * 0.04f) << shape;
}

TEST(Furnishing, RefusesEachMistakeWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{box: 1, color: red}", "no 'color'"},
        {"{box: 1, colour: mauve}", "no colour 'mauve'"},
        {"{box: 1, paint: '<rect fill=\"$mauve\"/>'}", "no colour 'mauve'"},
        {"{box: 1, paint: '<rect'}", "XML"},
        {"{at: [1, 2, 3]}", "expected a box"},
        {"{box: 1, mirror: w}", "expected x, y or z"},
        {"{ball: 1, sides: 0}", "at least 1"},
        {"{lathe: [[1, 0], [1, 0]]}", "given twice"},
    };
    for (const auto& [shape, message] : cases) {
        EXPECT_THAT([&] { Arrange("- {box: 1}\n- " + shape); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(testing::HasSubstr("Stool.yaml:2: "), testing::HasSubstr(message))));
    }
}

TEST(Furnishing, AShadowFallsAwayFromTheSunAndEndsWithoutAnEdge) {
    const auto post = Arrange("- {cylinder: [0.5, 6]}");
    const Bake::Daylight daylight(Style()["light"], {&post.front()});
    EXPECT_LT(daylight.Reaching({4, 0, 0}, Maths::Up)->g, 0.85f);
    EXPECT_FLOAT_EQ(daylight.Reaching({-4, 0, 0}, Maths::Up)->g, 1);
    EXPECT_FALSE(daylight.Reaching({0, 3, 0}, Maths::Up)) << "inside the post";

    const auto shadow = Bake::CatchShadow({-20, 0, -20}, {40, 0, 0}, {0, 0, 40}, 0.1f, daylight);
    ASSERT_TRUE(shadow);
    // At 45 degrees a post 6 high and 0.5 in radius throws its shadow to x = 6.5, and the soft rim
    // reaches a little further. The floor runs to 20, so the surface must have been cut down to
    // the shadow.
    EXPECT_THAT(shadow->Surface.Box().max.x, testing::FloatNear(7.5f, 1.2f));
    EXPECT_GT(shadow->Surface.Box().min.x, -3);
    // Any alpha left on the four sides would show the rectangle's outline on the floor.
    for (float along = 0; along <= 1; along += 0.05f) {
        for (const Vec2& edge : {Vec2(along, 0), Vec2(along, 1), Vec2(0, along), Vec2(1, along)}) {
            EXPECT_EQ(shadow->Texels.Sample(edge).a, 0);
        }
    }
}

TEST(Furnishing, AThingIsDarkestWhereItMeetsTheFloor) {
    const auto post = Arrange("- {cylinder: [1, 3], sides: 24}");
    const Bake::Daylight daylight(Style()["light"], {&post.front()});
    // The post's radius is 1, so the three points lie 0.1, 0.8 and 1.6 from its side, the last
    // beyond the 1.4 passed in.
    const float atFoot = daylight.Crowding({-1.1f, 0, 0}, Maths::Up, 1.4f);
    const float near = daylight.Crowding({-1.8f, 0, 0}, Maths::Up, 1.4f);
    EXPECT_GT(atFoot, 0.2f);
    EXPECT_GT(atFoot, near * 2);
    EXPECT_GT(near, 0);
    EXPECT_EQ(daylight.Crowding({-2.6f, 0, 0}, Maths::Up, 1.4f), 0) << "out of reach";

    // On the side away from the sun, where only the sky is shut out.
    const auto shadow = Bake::CatchShadow({-6, 0, -6}, {12, 0, 0}, {0, 0, 12}, 0.1f, daylight);
    ASSERT_TRUE(shadow);
    const auto alphaAt = [&](float x) {
        const auto [min, max] = shadow->Surface.Box();
        return shadow->Texels.Sample({(x - min.x) / (max.x - min.x), (0 - min.z) / (max.z - min.z)}).a;
    };
    EXPECT_GT(alphaAt(-1.2f), alphaAt(-2.2f) + 0.15f);
}

TEST(Furnishing, PaintRunsUpwardInTheTextureAndInThePicture) {
    const Bake::Furnishing sign(Bake::ParseYaml(R"(
        hangs: true
        shadow: false
        view: [0, 0]
        shapes: [{sheet: [2, 2], glow: true, colour: blue, paint: '<rect width="1" height="1" fill="$red"/>'}])",
                                                "Sign.yaml"),
                                Style());
    constexpr Colour32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

    // The red square covers the quarter where x and y are positive. Pixel 24 of 32 is the middle
    // of the right or upper half, so rows count from the bottom here.
    const Image picture = sign.Thumbnail(32);
    EXPECT_EQ(picture.Pixel(24, 24), Red);
    EXPECT_EQ(picture.Pixel(24, 8), Blue);
    EXPECT_EQ(picture.Pixel(8, 24), Blue);

    const Bake::Model model = sign.ToModel();
    const Image texture = Image::Decode(model.Texture)->FlippedVertically();
    const Bake::ModelMesh& mesh = model.Meshes.at(0);
    ASSERT_EQ(mesh.Positions.size(), 4u);
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const IVec2 texel = mesh.Uvs[i] * texture.Size().ToVec2();
        const Colour32 colour = texture.Pixel(texel.x, texel.y);
        EXPECT_EQ(colour.r > colour.b, mesh.Positions[i].x > 0 && mesh.Positions[i].y > 0);
    }
}

}  // namespace
