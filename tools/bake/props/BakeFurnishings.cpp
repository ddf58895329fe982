// Turns the recipes under assets/models/rooms, assets/models/map and assets/models/props into models, and the props
// into sprites too.

#include <fmt/format.h>

#include "bake/Bake.h"
#include "bake/props/Furnishing.h"
#include "bake/sprites/Atlases.h"

namespace Bake {
namespace {

const std::string Style = "assets/models/style.yaml";
constexpr int ThumbnailPixels = 256;

void QueueModels(Context& context, const std::string& folder, bool withThumbnails) {
    for (const std::string& recipe : context.Sources("assets/models/" + folder, ".yaml")) {
        const std::string name = Files::Path(recipe).stem();
        const std::string model = fmt::format("models/{}/{}.glb", folder, name);
        // A hand-made model takes its recipe's place.
        const bool withModel = !context.HasSource("assets/" + model);
        // Runs later, from RunJobs, so the loop's own variables are captured by value and only the
        // context by reference.
        const auto build = [=, &context](JobFiles& files) {
            const Furnishing furnishing(context.ReadYaml(recipe), context.ReadYaml(Style));
            if (withModel) files[model] = furnishing.ToModel().ToGlb();
            if (!withThumbnails) return;
            files[fmt::format("thumbnails/{}.png", name)] = furnishing.Thumbnail(ThumbnailPixels).EncodePng();
        };
        // Beside a hand-made model the job is named after the picture, the one thing that it may
        // still write. The inputs cover both files that the build reads and the code that shapes
        // the result.
        context.Job(withModel ? model : "the picture of " + model,
                    {recipe, Style, "tools/bake/props", "tools/bake/geometry", "tools/bake/sprites/Svg.cpp"}, build);
    }
}

void BakeFurnishings(Context& context) {
    QueueModels(context, "rooms", false);
    QueueModels(context, "map", false);
    QueueModels(context, "props", true);
    // The atlas below is made from the thumbnail files, so the jobs that write them must finish
    // first.
    context.RunJobs();

    std::vector<std::string> thumbnails;
    for (const std::string& output : context.Outputs("thumbnails/")) {
        thumbnails.push_back(std::filesystem::absolute(context.OutputFolder() / output));
    }
    if (!thumbnails.empty()) QueueAtlas(context, "props", thumbnails);
}

// Constructing this at program start is what registers the step; nothing calls BakeFurnishings by
// name.
const Step s_step(Phase::Generate, "rooms and props", BakeFurnishings);

}  // namespace
}  // namespace Bake
