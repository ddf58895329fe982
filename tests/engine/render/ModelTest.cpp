/*
 * Builds small glTF files in memory, writes them as binary glTF and loads them through the
 * engine's content and asset calls. The tests follow a model from the right-handed file to the
 * engine's mirrored scene, and check which files are refused, how long a loaded model lives and
 * when a file parsed ahead is used. Most start from the same hand-made triangle and change one
 * thing in it.
 */
#include "engine/render/model/Model.h"

#include <gmock/gmock.h>
#include <tiny_gltf.h>

#include "Worm.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/render/scene/MeshRenderer.h"
#include "support/EngineTest.h"

namespace {

/// As a modelling tool writes it: right-handed, one triangle facing +Z, and a clip that turns it about Y.
tinygltf::Model HandMadeFile() {
    tinygltf::Model file;
    file.asset.version = "2.0";
    file.buffers.emplace_back();
    // Appends the numbers to the one buffer and describes them by a new view and a new accessor.
    // The two are added in pairs, so they share an index and the one returned serves for both.
    const auto add = [&](const std::vector<float>& numbers, int type) {
        auto& data = file.buffers[0].data;
        auto& view = file.bufferViews.emplace_back();
        view.buffer = 0;
        // Read before the bytes are inserted, while the size is still where they will start.
        view.byteOffset = data.size();
        view.byteLength = numbers.size() * sizeof(float);
        const auto* bytes = reinterpret_cast<const unsigned char*>(numbers.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        auto& accessor = file.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(file.accessors.size()) - 1;
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.type = type;
        accessor.count = numbers.size() / tinygltf::GetNumComponentsInType(type);
        return accessor.bufferView;
    };

    auto& primitive = file.meshes.emplace_back().primitives.emplace_back();
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = add({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    auto& node = file.nodes.emplace_back();
    node.name = "Flag";
    node.mesh = 0;
    node.translation = {3, 0, 0};
    file.scenes.emplace_back().nodes = {0};

    auto& clip = file.animations.emplace_back();
    clip.name = "Turn";
    clip.samplers.emplace_back().input = add({0, 1}, TINYGLTF_TYPE_SCALAR);
    // Quaternions as x, y, z, w: from no turn to 90 degrees about Y. The second is written
    // negated, which is the same rotation, but blending towards it without flipping the sign would
    // go the long way round.
    clip.samplers[0].output = add({0, 0, 0, 1, 0, -0.70711f, 0, -0.70711f}, TINYGLTF_TYPE_VEC4);
    auto& channel = clip.channels.emplace_back();
    channel.sampler = channel.target_node = 0;
    channel.target_path = "rotation";
    return file;
}

std::string ToGlb(const tinygltf::Model& file) {
    std::ostringstream bytes;
    // The last two arguments turn off pretty printing and ask for the binary form.
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&file, bytes, false, true);
    return bytes.str();
}

using Models = EngineTest;

TEST_F(Models, AHandMadeFileIsMirroredWithItsFacesAndClips) {
    MountModel("Flag", ToGlb(HandMadeFile()));
    const auto object = Build("{model: Flag, components: [ClipPlayer: {clips: {Turn: Flag#Turn}}]}");
    const auto flag = object->Find("Flag");
    EXPECT_EQ(flag->Position(), Vec3(-3, 0, 0));

    const Mesh& mesh = *flag->GetComponent<MeshRenderer>()->GetMesh();
    const auto corner = [&](int i) { return mesh.Vertices()[mesh.Indices()[i]].position; };
    // Mirroring x alone would make this product point along -Z. It stays forward because the order
    // of the corners is reversed as well.
    EXPECT_EQ(glm::cross(corner(1) - corner(0), corner(2) - corner(0)), Maths::Forward);

    object->GetComponent<ClipPlayer>()->PlayDefault();
    object->GetComponent<ClipPlayer>()->Update(0.5f);
    // Halfway through the clip the file's turn is 45 degrees; mirrored it is -45, which reads as
    // 315.
    EXPECT_NEAR(flag->EulerAngles().y, 315, 0.01f);
}

TEST_F(Models, ABrokenFileIsRefused) {
    tinygltf::Model overrun = HandMadeFile();
    // Claims 1000 corners where the buffer holds 3.
    overrun.accessors[0].count = 1000;
    tinygltf::Model ring = HandMadeFile();
    // The node becomes its own child, and following its children would never end.
    ring.nodes[0].children = {0};

    for (const std::string& bytes : {ToGlb(overrun), ToGlb(ring), WormGlb().substr(0, 500), std::string()}) {
        EXPECT_THROW(Model::FromGltf(bytes, "broken.glb"), ContentError);
    }
}

TEST_F(Models, APartThatIsHeldKeepsItsModelWhileUnusedAssetsAreForgotten) {
    auto mesh = Model::LoadMesh("cats/Moggy#Close");
    // The pointer that Load returns is gone after this statement, so from here the mesh alone
    // keeps the model alive.
    const std::weak_ptr<Model> model = Assets::Load<Model>("cats/Moggy");
    Assets::UnloadUnused();
    EXPECT_FALSE(model.expired());
    EXPECT_EQ(Assets::Load<Model>("cats/Moggy"), model.lock());

    mesh.reset();
    Assets::UnloadUnused();
    EXPECT_TRUE(model.expired());
}

// A file parsed ahead is taken only while it is still the one that was parsed: a newer one is parsed again.
TEST_F(Models, AModelParsedAheadIsTheModelOfItsFileAsItIsWhenItIsLoaded) {
    const Files::TemporaryFolder folder;
    Files::Write(folder.GetPath() / "models/test/Flag.glb", ToGlb(HandMadeFile()));
    Files::Write(folder.GetPath() / "models/test/clips/Notes.txt", "");
    Content::Mount(std::make_shared<FolderContent>(folder.GetPath()));
    // Listing goes into subfolders, and includes files that are not models.
    EXPECT_THAT(Content::List("models/test"),
                testing::ElementsAre("models/test/Flag.glb", "models/test/clips/Notes.txt"));

    Model::ReadAhead({"models/test/Flag"});
    EXPECT_EQ(Model::LoadAsset("models/test/Flag")->roots.at(0).name, "Flag");

    tinygltf::Model pole = HandMadeFile();
    pole.nodes[0].name = "Pole";
    Model::ReadAhead({"models/test/Flag"});
    // Mounted after the file was parsed ahead and found before the folder's, so the earlier result
    // no longer matches and must not be used.
    MountModel("test/Flag", ToGlb(pole));
    EXPECT_EQ(Model::LoadAsset("models/test/Flag")->roots.at(0).name, "Pole");

    MountModel("test/Flag", "not a model");
    // Reading ahead reports neither the broken file nor the missing one. The error comes when the
    // model is loaded.
    Model::ReadAhead({"models/test/Flag", "models/test/Missing"});
    EXPECT_THROW(Model::LoadAsset("models/test/Flag"), ContentError);
}

}  // namespace
