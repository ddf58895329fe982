// The authored rooms and props, held to what the cats, the photo studio and the software rasteriser need of them.

#include <glm/gtx/intersect.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "support/BakedBalancing.h"
#include "support/EngineTest.h"

namespace {

// Loads the prefabs directly, without starting the game. Rooms returns the living room first and
// the bedroom second, and the photo test picks them by that index.
class RoomLayout : public EngineTest {
protected:
    static std::vector<Handle<SceneObject>> Rooms() {
        return {Assets::LoadPrefab("rooms/LivingRoom"), Assets::LoadPrefab("rooms/Bedroom")};
    }

    template <class T>
    static std::vector<Handle<T>> All(const Handle<SceneObject>& root) {
        return root->GetComponentsInChildren<T>(Inactive::Include);
    }

    // Gathers the props that may stand on a spot. An empty list counts as a failure here, and the
    // triangle test relies on there being at least one, since it takes the maximum.
    static std::vector<Handle<SceneObject>> PropsFor(int spot) {
        std::vector<Handle<SceneObject>> prefabs;
        for (const auto& prop : Assets::Load<Data::PropDatabaseList>("config/Props")->PropsData()) {
            if (std::ranges::count(prop->GetValidFurnitureSpots(), spot) == 0) continue;
            prefabs.push_back(Assets::LoadPrefab(prop->Template.AssetName()));
        }
        EXPECT_FALSE(prefabs.empty());
        return prefabs;
    }

    // Three indices make a triangle. Inactive renderers count as well.
    static size_t Triangles(const Handle<SceneObject>& root) {
        size_t indices = 0;
        for (const auto& renderer : All<MeshRenderer>(root)) indices += renderer->GetMesh()->Indices().size();
        return indices / 3;
    }

    /// How far a point is above the first surface that a ray meets on its way down from a little higher.
    static float HeightAbove(const Handle<SceneObject>& root, Vec3 point) {
        constexpr float Start = 1;
        // Reads the first renderer's mesh with its vertices as stored, applying no transform, so
        // the seat positions must be in the same space as that mesh.
        const Mesh& mesh = *All<MeshRenderer>(root).at(0)->GetMesh();
        const auto corner = [&](size_t i) { return mesh.Vertices()[mesh.Indices()[i]].position; };
        // Stays at 100 when the ray meets nothing, which gives a height of 99 and fails any
        // sensible tolerance.
        float nearest = 100;
        for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
            Vec2 weights;
            float distance = 0;
            const bool hits = glm::intersectRayTriangle(point + Vec3(0.01f, Start, 0.02f), -Maths::Up, corner(i),
                                                        corner(i + 1), corner(i + 2), weights, distance);
            // Ignores hits at or behind the start of the ray, such as a surface higher than one
            // unit above the point.
            if (hits && distance > 0) nearest = std::min(nearest, distance);
        }
        // The ray starts one unit up, so a hit after 1.05 means the point floats 0.05 above the
        // surface, and a hit after 0.9 means it is sunk by 0.1.
        return nearest - Start;
    }

    /// In a 16:9 picture from the spot's start view, or in the part of it that the photo keeps (a 1280 x 880 frame on a
    /// 2000 x 1125 canvas).
    static bool Sees(const NodeCamera& camera, Vec3 point, bool inPhoto = false) {
        const FixedSpotData& start = camera.FixedCameraData()->MyData;
        // Brings the point into the camera's space, where z is the depth. The visible half height
        // there is z times the tangent of half the field of view. With 60 degrees and a depth of
        // 10 that is 5.77, or 4.52 in the photo; the half widths are 10.26 and 6.57. A point
        // behind the camera gives negative limits and is never seen.
        const Vec3 seen = glm::inverse(start.CameraRotation) * (point - start.CameraPosition);
        const float halfHeight = seen.z * std::tan(glm::radians(start.FOV / 2)) * (inPhoto ? 880.0f / 1125 : 1);
        const float halfWidth = seen.z * std::tan(glm::radians(start.FOV / 2)) * 16 / 9 * (inPhoto ? 0.64f : 1);
        return std::abs(seen.y) < halfHeight && std::abs(seen.x) < halfWidth;
    }
};

TEST_F(RoomLayout, EverySeatLiesOnASurface) {
    BakedBalancing::Load();
    const auto check = [](const Handle<SceneObject>& root) {
        for (const auto& seat : All<CatSpawnPoint>(root)) {
            EXPECT_NEAR(HeightAbove(root, seat->Position()), 0, 0.12f) << root->Name() << " " << seat->Object().Name();
        }
    };
    for (const auto& room : Rooms()) {
        check(room);
        // Seats on furniture are checked as well: every prop that fits a spot is measured by
        // itself, in its own prefab.
        for (const auto& spot : All<SanctuaryPropSpace>(room)) std::ranges::for_each(PropsFor(spot->ID()), check);
    }
}

TEST_F(RoomLayout, EachPhotoSpotSeesThreeSeatsAndItsFurniture) {
    BakedBalancing::Load();
    for (const auto& row : BalancingData::InUse().Get<PhotoSpotBalancingData>().Data()) {
        // An ID that does not begin with "Living" is taken to mean the bedroom.
        const auto room = Rooms().at(row->ID.starts_with("Living") ? 0 : 1);
        const auto cameras = All<NodeCamera>(room);
        const auto camera = std::ranges::find(cameras, row->ID, &NodeCamera::NodeCameraID);
        // The iterator is dereferenced below, so a row without a camera has to end the test here.
        ASSERT_NE(camera, cameras.end()) << row->ID;
        // A seated cat stands whole in the photo: its feet and the top of its head.
        const auto isSeen = [&](const auto& seat) {
            return Sees(**camera, seat->Position(), true) &&
                   Sees(**camera, seat->Position() + Maths::Up * CatSpawnPoint::FramingHeight, true);
        };
        EXPECT_GE(std::ranges::count_if(All<CatSpawnPoint>(room), isSeen), 3) << row->ID;
        for (const auto& spot : All<SanctuaryPropSpace>(room)) {
            if (std::ranges::count(row->FurnitureSpotIDs, spot->ID()) == 0) continue;
            // The edit button's position needs to lie in the whole 16:9 picture, not in the
            // smaller part kept by the photo.
            EXPECT_TRUE(Sees(**camera, spot->GetSpaceEditButtonPosition())) << row->ID << " " << spot->Name();
        }
    }
}

TEST_F(RoomLayout, ARoomWithItsHeaviestFurnitureStaysWithinTheTriangleBudget) {
    BakedBalancing::Load();
    for (const auto& room : Rooms()) {
        size_t triangles = Triangles(room);
        for (const auto& spot : All<SanctuaryPropSpace>(room)) {
            // A spot holds one prop, so the worst case adds the heaviest candidate of each spot to
            // the room's own triangles.
            triangles += Triangles(std::ranges::max(PropsFor(spot->ID()), {}, Triangles));
        }
        EXPECT_LT(triangles, 11'500u) << room->Name();
    }
}

}  // namespace
