// Sources that the game reads just as they were made.

#include "bake/Bake.h"

namespace Bake {
namespace {

constexpr std::pair<std::string_view, std::string_view> FoldersAndSuffixes[] = {
    {"assets/shaders", ".glsl"}, {"assets/models", ".glb"}, {"assets/textures", ".png"}};

void CopyFiles(Context& context) {
    for (const auto& [folder, suffix] : FoldersAndSuffixes) {
        for (const std::string& source : context.Sources(folder, suffix)) {
            context.Write(source.substr(source.find('/') + 1), context.Read(source));
        }
    }
}

const Step s_step(Phase::Generate, "ready-made files", CopyFiles);

}  // namespace
}  // namespace Bake
