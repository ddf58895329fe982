/*
 * Poses the cat model in the states of three animator controllers, for kittens and adults of each
 * body gene, and checks that the skin meets the seat. Lowest reads the skinned vertices after a
 * pose has been applied, so the animator must be updated first. The triangle counts of both body
 * meshes are checked at the end.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "support/CatTest.h"

namespace {

/// The parameter is a body gene.
class CatPoses : public CatTest, public testing::WithParamInterface<int> {
protected:
    /// The height of the skin's lowest point.
    float Lowest() {
        m_material->ApplyKitten(true);
        float lowest = 100;
        // Measures the second body renderer, the one with the smaller triangle budget below.
        for (const Vertex& vertex : m_material->CatBodyRenderers()[1]->MeshToDraw(*m_camera)->Vertices()) {
            // A vertex with a NaN or infinite height or normal sets the result to -100. Later
            // vertices cannot raise it again, so broken skinning fails the range check.
            lowest = std::isfinite(vertex.position.y + vertex.normal.y) ? std::min(lowest, vertex.position.y) : -100;
        }
        return lowest;
    }

    Handle<CatVisualsMaterial> m_material = Build("{prefab: cats/CatModel}")->GetComponent<CatVisualsMaterial>();
    Handle<Animator> m_animator = m_material->GetComponent<Animator>();
    Handle<Camera> m_camera = Build("{name: Camera, components: [Camera: {enabled: false}]}")->GetComponent<Camera>();
};
// The upper end is excluded, so the genes run from 201 to 206.
INSTANTIATE_TEST_SUITE_P(Breeds, CatPoses, testing::Range(201, 207));

TEST_P(CatPoses, EveryIdleRestsOnItsSeatAndTheMeshesKeepToTheirBudgets) {
    for (const bool kitten : {false, true}) {
        m_material->Initialise(MakeCat({{"is_kitten", kitten}}, {{"body", GetParam()}})->Visuals());
        ASSERT_TRUE(RunUntil([&] { return !m_material->IsLoading(); }));
        for (const char* controller : {"cats/Sleepy", "cats/Playful", "cats/Furniture"}) {
            m_animator->SetController(Assets::Load<AnimatorController>(controller));
            for (const auto& state : m_animator->Controller()->layers[0].states) {
                m_animator->Play(state.name, 0, 0.6f);
                // A step of zero applies the pose without moving time on.
                m_animator->Update(0);
                // A round cat's fur may spread into the seat a little; none may hover.
                EXPECT_NEAR(Lowest(), -0.09f, 0.13f)
                    << controller << ' ' << state.name << (kitten ? " as a kitten" : "");
            }
        }
    }
    // Three indices make a triangle. The meshes are those of the kitten, which was loaded last.
    EXPECT_LE(m_material->CatBodyRenderers()[0]->GetMesh()->Indices().size() / 3, 6100u);
    EXPECT_LE(m_material->CatBodyRenderers()[1]->GetMesh()->Indices().size() / 3, 1550u);
}

}  // namespace
