// The made-up players' photos, drawn from the server's spot photos, show every cat whole inside the photo's frame, seen
// from the camera that the studio starts with at that spot.

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Json.h"
#include "game/balancing/presentation/FixedSpotData.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "server/live/PhotoTemplates.h"
#include "server/live/RivalPhotos.h"
#include "support/EngineTest.h"

namespace {

Vec3 ReadVector(const Json& text) {
    Vec3 v(0);
    std::sscanf(text.AsString().c_str(), "%f:%f:%f", &v.x, &v.y, &v.z);
    return v;
}

/// Where a point shows in a photo taken with the record's camera, from 0 to 1 across the rendered picture, as the
/// renderer's camera projects it on a 16:9 window; z is the depth.
Vec3 Seen(const Json& photo, Vec3 world) {
    const Quat rotation = Maths::FromEuler(ReadVector(photo["r"]));
    const Vec3 local = glm::conjugate(rotation) * (world - ReadVector(photo["p"]));
    const float height = 2 * local.z * std::tan(glm::radians(photo["v"].AsFloat()) / 2);
    return {Vec2(local) / (Vec2(16.0f / 9.0f, 1) * height) + 0.5f, local.z};
}

class RivalPhotoFraming : public EngineTest {};

TEST_F(RivalPhotoFraming, EverySpotPhotoStartsFromTheSpotsCameraAndShowsEachCatWholeInTheFrame) {
    const auto spots = FixedCameraEditorData::Load();
    ASSERT_TRUE(spots);
    // The photo's frame, 1280 x 880 in the middle of a 2000 x 1125 canvas, less the studio's margin for a cat.
    constexpr float Margin = 0.05f;
    const Vec2 low = Vec2(0.5f - 0.32f, 0.5f - 0.391f) + Margin, high = Vec2(0.5f + 0.32f, 0.5f + 0.391f) - Margin;
    const Json::Array genes = {Json::Object{{"id", 5}, {"type", 1}}};

    for (const auto& spot : Server::PhotoTemplates::All()) {
        SCOPED_TRACE(std::string(spot.spot));
        const Json base = Json::Parse(spot.photoData);
        const FixedCameraSpotDataHolder* start = nullptr;
        for (const auto& holder : spots->CameraData()) {
            if (holder->MyData.NodeCameraID == spot.spot) start = holder.get();
        }
        ASSERT_TRUE(start);
        EXPECT_LT(glm::distance(ReadVector(base["p"]), start->MyData.CameraPosition), 0.01f);
        EXPECT_GT(std::abs(glm::dot(Maths::FromEuler(ReadVector(base["r"])), start->MyData.CameraRotation)), 0.9999f);
        EXPECT_EQ(base["c"].AsArray().size(), 3u);

        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            const Json photo = Json::Parse(Server::RivalPhotos::Make(spot.spot, seed, genes));
            for (const Json& cat : photo["c"].Elements()) {
                const Vec3 seat = ReadVector(cat["p"]);
                for (const Vec3& point : {seat, seat + Maths::Up * CatSpawnPoint::FramingHeight}) {
                    const Vec3 seen = Seen(photo, point);
                    EXPECT_GT(seen.z, 0);
                    EXPECT_TRUE(seen.x >= low.x && seen.x <= high.x && seen.y >= low.y && seen.y <= high.y)
                        << "seat " << cat["p"].AsString() << " shows at " << seen.x << ", " << seen.y;
                }
            }
        }
    }
}

}  // namespace
