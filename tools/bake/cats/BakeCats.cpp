/*
 * Generates the cats' coat and eye textures, their animation controllers and a model for each
 * breed, all from YAML recipes. Everything starts from one figure recipe, from which PlainCat
 * derives the rig, the figure and the coat atlas. Coats are painted on the atlas of the plain
 * figure, and BuildBreed hands the mesh builder an atlas made the same way, so one coat fits all
 * generated breeds. Each job reads its recipes anew and shares no cat with the others.
 */
#include <fmt/format.h>

#include "bake/Bake.h"
#include "bake/cats/CatControllers.h"
#include "bake/cats/CatMeshBuilder.h"
#include "bake/cats/CoatPainter.h"
#include "bake/cats/EyePainter.h"
#include "bake/cats/PoseLibrary.h"
#include "engine/render/Image.h"

namespace Bake {
namespace {

const std::string FIGURE = "assets/models/cats/figure.yaml";
const std::string BREEDS = "assets/models/cats/breeds.yaml";
const std::string COATS = "assets/models/cats/coats.yaml";
const std::string ANIMATIONS = "assets/models/cats/animations.yaml";
const std::string POSES = "assets/models/cats/poses.yaml";

// Adds the generator's own folders to a job's inputs, because a change to the code can change the
// result just as a recipe can.
std::vector<std::string> WithGenerator(std::vector<std::string> recipes) {
    recipes.insert(recipes.end(), {"tools/bake/cats", "tools/bake/geometry"});
    return recipes;
}

/// What every job starts from. Its members refer to each other, so it stays where it is made.
struct PlainCat {
    explicit PlainCat(const Context& context)
        : Recipe(context.ReadYaml(FIGURE)), Rig(Recipe), Figure(Rig, Recipe), Atlas(Figure, Recipe.Require("charts")) {}
    // This also takes away the implicit move, so no member can end up referring into another
    // PlainCat.
    PlainCat(const PlainCat&) = delete;

    // Each member is built from those above it, and C++ initialises them in the order of
    // declaration, so this order must stay.
    DataNode Recipe;
    CatRig Rig;
    CatFigure Figure;
    CoatAtlas Atlas;
};

std::string BuildBreed(const Context& context, const DataNode& breed) {
    const PlainCat plain(context);
    const CatFigure adult = plain.Figure.Reshaped(breed);
    // The kitten is reshaped from the breed's adult and not from the plain cat, so it inherits the
    // proportions of its breed.
    const CatFigure kitten = adult.Reshaped(plain.Recipe.Require("kitten"));

    const DataNode poses = context.ReadYaml(POSES);
    // Looks a pose up in two steps: the figure recipe says which pose a corrective uses, and the
    // pose recipe is then searched for it.
    const auto pose = [&](const char* corrective) {
        return CatPose(plain.Rig, FindPose(poses, plain.Recipe.Require("correctives").Require(corrective)));
    };
    const CatMeshBuilder builder(plain.Atlas, adult, kitten, {pose("sitting"), pose("loafing"), pose("lyingBack")});

    const DataNode& triangles = plain.Recipe.Require("skinTriangles");
    Model model{.Nodes = plain.Rig.Nodes(), .BoneCount = static_cast<int>(plain.Rig.Bones().size())};
    model.Meshes = {builder.Body("Close", triangles.Require("close").AsInt(), true),
                    builder.Body("Far", triangles.Require("far").AsInt(), false), builder.Whiskers("Whiskers")};
    // The mesh nodes go after those of the rig, so the rig's nodes keep their indices. BoneCount
    // was taken from the rig alone and doesn't include them.
    for (int mesh = 0; mesh < std::ssize(model.Meshes); ++mesh) {
        model.Nodes.push_back({.Name = model.Meshes[mesh].Name, .Mesh = mesh});
    }
    return model.ToGlb();
}

/// `texels` run row by row from the top.
std::string EncodePng(int size, const std::vector<Vec3>& texels) {
    Image image(size, size, PixelFormat::Rgb8);
    auto byte = image.Bytes().begin();
    for (const Vec3& texel : texels) {
        // Values are clamped before they are scaled, since a byte would wrap around: 1.2 would
        // become 306 and be stored as 50. A value of 0.5 becomes 128.
        for (int channel = 0; channel < 3; ++channel) {
            *byte++ = static_cast<std::uint8_t>(std::lround(Maths::Clamp01(texel[channel]) * 255.0f));
        }
    }
    return image.FlippedVertically().EncodePng();
}

// Packs three separately painted masks into the colour channels of one texture. The order of the
// names decides the channel, so red has to stay first.
std::string PaintMask(CoatPainter& painter, const DataNode& mask) {
    mask.AllowOnly({"red", "green", "blue"});
    std::vector<Vec3> texels(CoatAtlas::SIZE * CoatAtlas::SIZE);
    int channel = 0;
    for (const char* name : {"red", "green", "blue"}) {
        const CoatPainter::Channel values = painter.Paint(mask[name]);
        for (std::size_t i = 0; i < texels.size(); ++i) texels[i][channel] = values[i];
        ++channel;
    }
    return EncodePng(CoatAtlas::SIZE, texels);
}

void PaintCoats(const Context& context, JobFiles& files) {
    const PlainCat plain(context);
    const DataNode coats = context.ReadYaml(COATS);
    coats.AllowOnly({"regions", "furs", "primaryPatterns", "secondaryPatterns", "skins", "details", "eyes"});
    CoatPainter painter(plain.Atlas, coats["regions"]);
    for (const DataNode& group : coats.Items()) {
        // The regions are input for the painter and not a group of textures, so they get no files.
        if (group.Key() == "regions") continue;
        for (const DataNode& texture : group.Items()) {
            // The group names the folder, as in "textures/cats/furs/". Eyes are painted in their
            // final colours at a size of their own, and every other group becomes a mask on the
            // coat atlas.
            files[fmt::format("textures/cats/{}/{}.png", group.Key(), texture.Key())] =
                group.Key() == "eyes" ? EncodePng(EYE_TEXTURE_SIZE, PaintEye(texture)) : PaintMask(painter, texture);
        }
    }
}

// Only registers jobs, so that a changed coat needn't involve the models. Without a figure recipe
// there is nothing to build on, and the step does nothing.
void BakeCats(Context& context) {
    if (!context.HasSource(FIGURE)) return;
    context.Job("cat coats", WithGenerator({FIGURE, COATS}), [&](JobFiles& files) { PaintCoats(context, files); });

    context.Job("cat animations", WithGenerator({FIGURE, POSES, ANIMATIONS}), [&](JobFiles& files) {
        files = BuildCatControllers(CatRig(context.ReadYaml(FIGURE)), context.ReadYaml(POSES),
                                    context.ReadYaml(ANIMATIONS));
    });

    const DataNode breeds = context.ReadYaml(BREEDS);
    for (const DataNode& breed : breeds.Items()) {
        const std::string output = fmt::format("models/cats/{}.glb", breed.Key());
        // A hand-made model takes its recipe's place.
        if (context.HasSource("assets/" + output)) continue;
        // `breed` and `output` are captured by value because they end with each turn of the loop,
        // while the job may run later. `context` is held by reference and has to outlive the job.
        context.Job(output, WithGenerator({FIGURE, BREEDS, POSES}),
                    [&context, breed, output](JobFiles& files) { files[output] = BuildBreed(context, breed); });
    }
}

const Step step(Phase::Generate, "cats", BakeCats);

}  // namespace
}  // namespace Bake
