/*
 * Bakes small projects in the test's folder and checks the errors reported or the content that
 * comes out. The types at the top give the YAML classes, fields and methods to name. Tests write
 * sources with Author, and BakeData assembles and checks only the data, leaving the content folder
 * as the base for later loads. The last two tests use contexts of their own, for a single job and
 * for the whole bake.
 */
#include <gmock/gmock.h>

#include "bake/data/DataSteps.h"
#include "engine/assets/Content.h"
#include "engine/assets/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/model/Model.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace {

// Not registered as a type itself, so files name a derived class such as Leap, and the list in
// Lesson holds it through this base.
struct ATrick : Described {};

struct Leap : ATrick {
    static void Describe(Type<Leap>& type) { type.Required("height", &Leap::height); }
    float height = 0;
};
VELMORA_TYPE(Leap)

struct Lesson : Asset {
    static void Describe(Type<Lesson>& type) {
        type.Optional("tricks", &Lesson::tricks).Optional("next", &Lesson::next);
    }
    // Counts what is in the list at the moment of the call, which lets a test see that the fields
    // are filled before OnLoaded runs.
    void OnLoaded() override { count = tricks.size(); }

    std::vector<std::shared_ptr<ATrick>> tricks;
    std::shared_ptr<Lesson> next;
    size_t count = 0;
};
VELMORA_TYPE(Lesson)

struct Bell : Component {
    // The fields cover the kinds of value a bake must check: a declared name, a number, an object
    // in the scene, an asset and a bound method. `Names` ties the text to the names declared as
    // "sound", so one that nobody declared is an error.
    static void Describe(Type<Bell>& type) {
        type.Required("sound", &Bell::sound)
            .Names("sound")
            .Optional("pitch", &Bell::pitch)
            .Optional("echo", &Bell::echo)
            .Optional("lesson", &Bell::lesson)
            .Optional("onRing", &Bell::onRing)
            .Method("Tune", &Bell::Tune);
    }
    void Tune(int value) { pitch = value; }

    std::string sound;
    int pitch = 0;
    Handle<Bell> echo;
    std::shared_ptr<Lesson> lesson;
    Binding onRing;
};
VELMORA_TYPE(Bell)

/// A tetrahedron as another tool would write it: four triangles, one material, no bones.
std::string HandMadeGlb() {
    // Four corners of three floats take 48 bytes and twelve 16-bit indices take 24. The buffer's
    // 72 bytes and the views' offsets and lengths below must change with them.
    const float positions[] = {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2};
    const std::uint16_t indices[] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    std::string binary(reinterpret_cast<const char*>(positions), sizeof positions);
    binary.append(reinterpret_cast<const char*>(indices), sizeof indices);
    std::string json = R"({"asset": {"version": "2.0", "generator": "by hand"}, "scene": 0,
        "scenes": [{"nodes": [0]}], "nodes": [{"name": "Pyramid", "mesh": 0}],
        "meshes": [{"name": "Pyramid", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
        "materials": [{"name": "Surface", "pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.4, 0.5, 1]}}],
        "buffers": [{"byteLength": 72}],
        "bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 24}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0],
                       "max": [2, 2, 2]}, {"bufferView": 1, "componentType": 5123, "count": 12, "type": "SCALAR"}]})";
    // A chunk must end on a multiple of four bytes, and JSON is padded with spaces: 701 bytes
    // become 704. The binary part, at 72, needs no padding.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // Copies the number's bytes as the machine holds them; the format wants the lowest byte first,
    // so this relies on a little-endian machine.
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The 28 bytes are the file header's 12 and 8 for the head of each of the two chunks. "BIN\0"
    // is given its length because the string would otherwise end before the zero byte.
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(28 + json.size() + binary.size())) +
           word(static_cast<std::uint32_t>(json.size())) + "JSON" + json +
           word(static_cast<std::uint32_t>(binary.size())) + std::string("BIN\0", 4) + binary;
}

class Baking : public EngineTest {
protected:
    void Author(const std::string& name, std::string_view text) { Files::Write(m_folder / "assets" / name, text); }
    Bake::Context NewContext() { return {m_folder.GetPath(), m_folder / "content", m_folder / "cache"}; }

    std::vector<std::string> BakeData() {
        // A test may bake several times, so each round begins with a restart and sets the content
        // base again.
        Restart();
        Content::SetBase(std::make_shared<FolderContent>(m_folder / "content"));
        auto context = NewContext();
        // Only the data steps run here, so the one sound that the files may name is declared by
        // hand.
        context.Declare("sound", "ding");
        Bake::AssembleData(context);
        Bake::CheckData(context);
        return context.Errors();
    }
};

TEST_F(Baking, RefusesEachMistakeWithItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"components: [Bel]", "unknown class 'Bel'"},
        {"components: [Bell: {sound: ding, pich: 2}]", "no field 'pich'"},
        {"components: [Bell]", "needs its field 'sound'"},
        {"components: [Bell: {sound: dong}]", "unknown sound 'dong'"},
        {"components: [Bell: {sound: ding, pitch: high}]", "'high' is not a whole number"},
        {"components: [Bell: {sound: ding, echo: Plain}]", "no Bell at 'Plain'"},
        {"components: [Bell: {sound: ding, lesson: config/None}]", "no asset 'config/None'"},
        {"components: [Bell: {sound: ding, lesson: {class: Leap, height: 1}}]", "'Leap' is not a Lesson"},
        {"components: [Bell: {sound: ding, onRing: Bell.Tun}]", "no method 'Tun'"},
        {"components: [Bell: {sound: ding, onRing: Bell.Tune(low)}]", "'low' is not a whole number"},
        {"prefab: Nothing", "no prefab 'Nothing'"},
        {"postion: [0, 0, 0]", "no key 'postion'"},
    };
    for (const auto& [mistake, message] : cases) {
        Author("scenes/home/Hall.yaml", "objects:\n  - name: Plain\n  - name: Door\n    " + mistake);
        // Exactly one error is allowed, so a mistake must not set off others after it.
        EXPECT_THAT(BakeData(),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr("assets/scenes/home/Hall.yaml:4: "),
                                                        testing::HasSubstr(message))));
    }
}

TEST_F(Baking, FlattensPrefabsWithParametersSlotsAndOverrides) {
    // `charm` is null unless the user of the prefab gives it, and then its `if` drops the Charm
    // object. `slot` names the child that takes in the children given from outside.
    Author("prefabs/Collar.yaml", R"(
        params: {pitch: 1, charm: ~}
        slot: Ring
        components: [Bell: {sound: ding, pitch: $pitch, echo: Ring}]
        children:
          - {name: Ring, components: [Bell: {sound: ding}]}
          - {name: Charm, if: $charm, tag: $charm}
          - {name: Buckle})");
    Author("scenes/Hall.yaml", R"(
        objects:
          - prefab: Collar
            pitch: 7
            overrides: {Ring: {components: [Bell: {pitch: 3}]}, Buckle: remove}
            children: [{name: Tag}])");
    ASSERT_THAT(BakeData(), testing::IsEmpty());

    const auto collar = Scenes::Load("Hall")->Roots().front();
    // The 7 replaces the parameter's default of 1. The 3 comes from the override, reached through
    // `echo`, which shows that the reference leads to the overridden Ring.
    EXPECT_EQ(collar->GetComponent<Bell>()->pitch, 7);
    EXPECT_EQ(collar->GetComponent<Bell>()->echo->pitch, 3);
    // Only Ring is left: Charm had no value, Buckle was removed, and Tag went into the slot below
    // Ring.
    EXPECT_EQ(collar->ChildCount(), 1);
    EXPECT_TRUE(collar->Find("Ring/Tag"));
}

TEST_F(Baking, DataAssetsHoldPolymorphicListsAndReferToEachOther) {
    Author("config/First.yaml", "{class: Lesson, next: config/Second, tricks: [{class: Leap, height: 2}]}");
    Author("config/Second.yaml", "{class: Lesson, next: config/First}");
    ASSERT_THAT(BakeData(), testing::IsEmpty());

    const auto first = Assets::Load<Lesson>("config/First");
    // The two files refer to each other, so two steps must lead back to the same object, neither
    // to a second copy nor into endless loading.
    EXPECT_EQ(first->next->next, first);
    ASSERT_EQ(first->count, 1u);
    EXPECT_EQ(dynamic_cast<Leap&>(*first->tricks.front()).height, 2);
}

TEST_F(Baking, RunsAJobAgainOnlyWhenAnInputChanged) {
    int runs = 0;
    for (const std::string recipe : {"tuna", "tuna", "salmon"}) {
        Author("recipe.txt", recipe);
        // Each round has a new context, so what the last run used can be known only from the
        // folders on disk. The second "tuna" must skip the job, yet its output must still be
        // readable, which leaves two runs for three rounds.
        auto context = NewContext();
        context.Job("dinner", {"assets/recipe.txt"}, [&](Bake::JobFiles& files) {
            ++runs;
            files["bowl/dinner.txt"] = context.Read("assets/recipe.txt");
        });
        context.RunJobs();
        EXPECT_EQ(context.ReadOutput("bowl/dinner.txt"), recipe);
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(Baking, AHandMadeModelTakesItsRecipesPlaceAndLeavesItsPicture) {
    const Files::Path project = Files::ContentFolder() / "../..";
    // The generators' own sources are inputs of their jobs, and a model needs the shaders.
    for (const char* folder : {"tools", "src"}) {
        // The link's target is made absolute, since a relative one would be looked up from the
        // folder that holds the link.
        std::filesystem::create_directory_symlink(std::filesystem::canonical(project / folder), m_folder / folder);
    }
    std::filesystem::create_directories(m_folder / "assets");
    // Without options, copy takes only the files directly in the folder, not those in folders
    // below it.
    std::filesystem::copy(project / "assets/shaders", m_folder / "assets/shaders");
    Author("models/style.yaml", *Files::Read(project / "assets/models/style.yaml"));
    Author("models/props/Stool.yaml", "shapes: [{cylinder: [1, 2], colour: '#c08040'}]");
    // Returns the number of triangles in the baked stool, after a restart so that the mesh is
    // loaded from the new content. The picture must be there after every bake, whichever source
    // the model had.
    const auto bake = [&] {
        auto context = NewContext();
        EXPECT_THAT(context.Run(), testing::IsEmpty());
        Restart();
        Content::SetBase(std::make_shared<FolderContent>(m_folder / "content"));
        EXPECT_TRUE(Files::Read(m_folder / "content/thumbnails/Stool.png"));
        return Model::LoadMesh("props/Stool")->Indices().size() / 3;
    };

    const size_t fromRecipe = bake();
    Author("models/props/Stool.glb", HandMadeGlb());
    // Twelve indices make the 4 triangles of the tetrahedron. The model file itself must also come
    // through byte for byte.
    EXPECT_EQ(bake(), 4u);
    EXPECT_TRUE(Files::Read(m_folder / "content/models/props/Stool.glb") == HandMadeGlb());
    std::filesystem::remove(m_folder / "assets/models/props/Stool.glb");
    // With the file gone, the recipe counts again. The last check keeps this meaningful: a recipe
    // that also gave 4 triangles could not be told from the hand-made model.
    EXPECT_EQ(bake(), fromRecipe);
    EXPECT_GT(fromRecipe, 4u);
}

}  // namespace
