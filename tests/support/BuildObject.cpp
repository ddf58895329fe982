/*
 * Turns the YAML of one object into a live one: it is wrapped in a scene, assembled with its
 * prefabs, built in a sleeping scene and then moved to a new scene.
 */
#include "support/BuildObject.h"

#include <list>

#include "bake/Bake.h"
#include "bake/data/Assembler.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneBuilder.h"

Handle<SceneObject> BuildObject(std::string_view yaml) {
    // A list, since the assembler is handed pointers to its elements, which must stay put while
    // further prefabs are added.
    std::list<DataNode> prefabs;
    const Bake::Assembler assembler([&](const std::string& name) -> const DataNode* {
        const std::string file = "assets/prefabs/" + name + ".yaml";
        if (const auto text = Files::Read(Files::ContentFolder() / "../.." / file)) {
            return &prefabs.emplace_back(Bake::ParseYaml(*text, file));
        }
        // Tried when no source file has the name; null means that neither place has it.
        const std::string generated = "prefabs/" + name;
        return Assets::HasData(generated) ? &prefabs.emplace_back(*Assets::ReadData(generated)) : nullptr;
    });

    DataNode scene;
    scene.Set("objects", DataNode()).Add(Bake::ParseYaml(yaml, "test"));
    const DataNode assembled = assembler.AssembleScene(std::move(scene));

    // Taken from the builder's result before anything wakes, as a component may move its object elsewhere.
    Scene asleep("Building");
    SceneBuilder::Build(asleep, assembled);
    const Handle<SceneObject> root = asleep.Roots().front();
    root->MoveToScene(*Scenes::CreateEmpty("Test"));
    return root;
}
