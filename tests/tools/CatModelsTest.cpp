/*
 * Checks the baked cat models against what the cat prefab, the rig and the balancing tables ask of
 * them. Every body must pass CatModelMistakes as it is, and copies spoiled in one way each must
 * give exactly the matching message. The last test compares the genes and colours of the tables
 * with the looks. The loaded database is shared, so spoiling works on copies.
 */
#include "bake/cats/CheckCatModels.h"

#include <gmock/gmock.h>

#include "bake/Bake.h"
#include "bake/cats/CatLooks.h"
#include "bake/cats/CatRig.h"
#include "engine/render/model/MeshDeformation.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/GeneTables.h"
#include "support/BakedBalancing.h"
#include "support/EngineTest.h"

namespace {

using Body = CatVisualsDatabase::BodyTypeDatabase;
using Retargets = VOSK::BlendShape::CatBlendShapeRetargetDatabase;

class CatModels : public EngineTest {
protected:
    // The names come from the rig's source in the project, two folders above the content, so the
    // models are compared with the rig and not with each other.
    static std::set<std::string> RigBones() {
        const std::string figure = "assets/models/cats/figure.yaml";
        const auto text = Files::Read(Files::ContentFolder() / "../.." / figure);
        const Bake::CatRig rig(Bake::ParseYaml(text.value(), figure));
        std::set<std::string> bones;
        for (const auto& bone : rig.Bones()) bones.insert(bone.Name);
        return bones;
    }

    static std::shared_ptr<Mesh> Edited(const std::shared_ptr<Mesh>& mesh,
                                        const std::function<void(Mesh&, MeshDeformation&)>& edit) {
        // The mesh and its deformation are both copied, because other bodies and later cases still
        // use the loaded ones. The edited deformation is attached last, so an edit must change the
        // one it is given rather than set another on the mesh.
        auto copy = std::make_shared<Mesh>(*mesh);
        auto deformation = std::make_shared<MeshDeformation>(*mesh->Deformation());
        edit(*copy, *deformation);
        copy->SetDeformation(std::move(deformation));
        return copy;
    }

    std::vector<std::string> Mistakes(const Body& body) const {
        return Bake::CatModelMistakes(body, *Assets::Load<Retargets>("config/cats/BlendShapes"), m_bones);
    }

    const std::shared_ptr<CatVisualsDatabase> m_cats = Assets::Load<CatVisualsDatabase>("config/cats/CatVisuals");
    const std::set<std::string> m_bones = RigBones();
};

TEST_F(CatModels, EveryBodyHasWhatThePrefabNeeds) {
    for (int index = 0; index < std::ssize(m_cats->GetBodyBlendShapeNames()); ++index) {
        const Body& body = m_cats->GetBodyTypeDatabase(index);
        EXPECT_THAT(Mistakes(body), testing::IsEmpty()) << body.Name;
    }
}

TEST_F(CatModels, AModelMadeWithoutSlotsShapesOrTheRigsBonesIsRefused) {
    // The expected messages begin with this body's name, so the first body has to remain Moggy.
    const Body& moggy = m_cats->GetBodyTypeDatabase(0);
    const std::pair<std::function<void(Body&)>, std::string> cases[] = {
        {[](Body& body) { body.CatMeshLOD1 = nullptr; }, "Moggy from afar: is missing"},
        {[](Body& body) {
             // A mesh without submeshes counts as one material slot, hence "has 1" and not 0 in
             // the message.
             body.CatMeshLOD0 = Edited(body.CatMeshLOD0, [](Mesh& mesh, auto&) { mesh.SetSubmeshes({}); });
         },
         "Moggy close up: has 1 material slots, not 3"},
        {[](Body& body) {
             body.CatMeshLOD1 =
                 Edited(body.CatMeshLOD1, [](auto&, MeshDeformation& skin) { skin.blendShapes.resize(4); });
         },
         "Moggy from afar: has 4 blend shapes, not 12"},
        {[](Body& body) {
             body.WhiskersLOD0 =
                 Edited(body.WhiskersLOD0, [](auto&, MeshDeformation& skin) { skin.blendShapes.resize(1); });
         },
         "Moggy whiskers: has 1 blend shapes, not 2"},
        {[](Body& body) {
             // Only the name changes, so the count of bones stays right and the unknown name is
             // the sole mistake.
             body.CatMeshLOD0 =
                 Edited(body.CatMeshLOD0, [](auto&, MeshDeformation& skin) { skin.bones[3].name = "Wing"; });
         },
         "Moggy close up: follows the bone 'Wing', which the rig lacks"},
    };
    for (const auto& [edit, mistake] : cases) {
        // Copies the pointers to the meshes, not the meshes. The edits put other pointers into the
        // copy, so `moggy` is whole again for the next case.
        Body body = moggy;
        edit(body);
        EXPECT_THAT(Mistakes(body), testing::ElementsAre(mistake));
    }
}

TEST_F(CatModels, EveryGeneAndColourOfTheTablesHasALookAndNoOtherDoes) {
    BakedBalancing::Load();
    const Bake::CatLooks looks(m_cats, Assets::Load<GeneVisualsDatabase>("config/cats/GeneVisuals"));
    size_t genes = 0;
    for (const auto& gene : BalancingData::InUse().Get<GeneBalancingData>().Data()) {
        EXPECT_TRUE(looks.Has(static_cast<GeneType>(gene->Type), gene->ID)) << gene->ID;
        ++genes;
    }
    for (const auto& colour : BalancingData::InUse().Get<ColourBalancingData>().Data()) {
        // A colour's row does not carry a gene type; its `Primary` flag decides under which of the
        // two its gene is looked up.
        EXPECT_TRUE(looks.Has(colour->Primary ? GeneType::PrimaryColour : GeneType::SecondaryColour, colour->GeneID))
            << colour->GeneID;
    }
    // Guards against an empty or shortened table, with which the loop above would pass without
    // checking much: at least 35 genes must have been seen.
    EXPECT_GE(genes, 16u + 8 + 6 + 5);
    // Genes that no table has yet, one of each kind.
    for (const auto& [type, gene] : {std::pair{GeneType::Pattern, 17},
                                     {GeneType::Eyes, 109},
                                     {GeneType::Body, 207},
                                     {GeneType::PrimaryColour, 313},
                                     {GeneType::Personality, 506}}) {
        EXPECT_FALSE(looks.Has(type, gene)) << gene;
    }
}

}  // namespace
