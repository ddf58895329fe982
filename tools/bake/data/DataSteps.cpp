/*
 * Turns YAML sources into the data files that the game loads, then loads the results to check
 * them. AssembleData gathers the sources by name before it writes anything, because scenes and
 * prefabs may use prefabs from anywhere in the set. CheckData works on the written files and on
 * the names declared meanwhile, so it has to run after assembly.
 */
#include "bake/data/DataSteps.h"

#include <fmt/format.h>

#include "bake/data/Assembler.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneBuilder.h"

namespace Bake {
namespace {

constexpr std::string_view DataFolders[] = {"scenes/", "prefabs/", "config/", "animation/", "materials/"};

const Step s_assemble(Phase::Assemble, "data", AssembleData);
const Step s_check(Phase::Check, "data", CheckData);

std::string WithoutExtension(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

/// By asset name.
std::map<std::string, DataNode> ReadSources(Context& context) {
    std::map<std::string, DataNode> sources;
    const auto add = [&](const std::string& path, const std::function<DataNode()>& read) {
        const std::string name = WithoutExtension(path);
        // A name that still has a dot once its extension is gone is skipped. For names that occur
        // twice, emplace keeps the first, so an authored file wins over a generated one in the
        // same folder.
        if (name.find('.') == std::string::npos) context.Try([&] { sources.emplace(name, read()); });
    };
    for (const auto folder : DataFolders) {
        for (const auto& file : context.Sources(fmt::format("assets/{}", folder), ".yaml")) {
            add(file.substr(file.find('/') + 1), [&] { return context.ReadYaml(file); });
        }
        for (const auto& file : context.Outputs(folder, ".yaml")) {
            add(file, [&] { return ParseYaml(context.ReadOutput(file), "build/content/" + file); });
        }
    }
    return sources;
}

// Prefabs and scenes are loaded or built by their folder. Other data is loaded as an asset only if
// it names a class; without one, it is enough that it can be read.
void Check(const std::string& name) {
    if (name.starts_with("prefabs/")) {
        Assets::LoadPrefab(name);
    } else if (name.starts_with("scenes/")) {
        Scene scene(name);
        SceneBuilder::Build(scene, *Assets::ReadData(name));
        scene.DestroyObjects();
    } else if (Assets::ReadData(name)->Find("class")) {
        Assets::LoadDataAsset(name);
    }
}

}  // namespace

void AssembleData(Context& context) {
    const auto sources = ReadSources(context);
    // The assembler gets pointers into `sources`, which therefore stays unchanged while it is in
    // use.
    const Assembler assembler([&](const std::string& name) {
        const auto source = sources.find("prefabs/" + name);
        return source == sources.end() ? nullptr : &source->second;
    });

    for (const auto& [name, source] : sources) {
        context.Try([&] {
            if (name.starts_with("scenes/")) {
                // Folders are dropped from the output, so 'scenes/town/night' is written as
                // 'scenes/night.data'. Two scenes with the same last part would overwrite each
                // other, hence the check.
                const std::string scene = name.substr(name.rfind('/') + 1);
                if (context.IsDeclared("scene", scene)) source.Fail(fmt::format("another scene is named '{}'", scene));
                context.Declare("scene", scene);
                context.Write(fmt::format("scenes/{}.data", scene), assembler.AssembleScene(source).Encode());
            } else if (name.starts_with("prefabs/")) {
                // It makes sense only with what its users add, so it is checked through them.
                if (source.Find("incomplete")) return;
                context.Write(name + ".data",
                              assembler.AssemblePrefab(name.substr(name.find('/') + 1), source).Encode());
            } else {
                context.Write(name + ".data", source.Encode());
            }
        });
    }
}

void CheckData(Context& context) {
    // An unknown name is recorded as an error without stopping the load, so one file can report
    // several.
    SetNameCheck([&](std::string_view kind, const DataNode& name) {
        if (context.IsDeclared(std::string(kind), name.AsString())) return;
        context.Error(fmt::format("{}: unknown {} '{}'", name.Place(), kind, name.AsString()));
    });
    for (const auto folder : DataFolders) {
        for (const auto& path : context.Outputs(folder, ".data")) context.Try([&] { Check(WithoutExtension(path)); });
    }
    // The callback refers to the local `context`, so it must not stay set after this function
    // returns.
    SetNameCheck(nullptr);
}

}  // namespace Bake
