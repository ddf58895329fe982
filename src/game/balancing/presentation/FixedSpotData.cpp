/*
 * Holds photo spot set-ups and answers questions about them: whether a point lies in a box, where
 * a furniture button is moved to, and which cameras exist. Each spot is an asset with its own
 * record, and a list asset gathers the spots. Button overrides are a plain vector searched by
 * space id, which the setter keeps to one entry per id but loaded data need not. The camera list
 * may hold null entries, which its methods either remove or step over.
 */
#include "game/balancing/presentation/FixedSpotData.h"

#include <algorithm>

#include "engine/assets/Type.h"

VELMORA_TYPE(FixedCameraSpotDataHolder)
VELMORA_TYPE(FixedCameraEditorData)

void SerializedCube::Describe(Type<SerializedCube>& type) {
    type.Optional("position", &SerializedCube::Position).Optional("scale", &SerializedCube::Scale);
}

bool SerializedCube::PointInCube(Vec3 point) const {
    // The scale is the full edge length, so half of it lies on each side: position 0 and scale 2
    // span -1 to 1, and a point at exactly 1 is inside. A negative scale would put the low corner
    // above the high one, and no point would pass.
    const Vec3 low = Position - Scale * 0.5f, high = Position + Scale * 0.5f;
    return glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high));
}

void PropEditPositionOverride::Describe(Type<PropEditPositionOverride>& type) {
    type.Required("spaceID", &PropEditPositionOverride::SpaceID)
        .Required("overridePosition", &PropEditPositionOverride::OverridePosition);
}

void FixedSpotData::Describe(Type<FixedSpotData>& type) {
    type.Required("nodeCameraID", &FixedSpotData::NodeCameraID)
        .Optional("planningCameraID", &FixedSpotData::PlanningCameraID)
        .Optional("pivotRotationMinX", &FixedSpotData::PivotRotationMinX)
        .Optional("pivotRotationMaxX", &FixedSpotData::PivotRotationMaxX)
        .Optional("pivotRotationMinY", &FixedSpotData::PivotRotationMinY)
        .Optional("pivotRotationMaxY", &FixedSpotData::PivotRotationMaxY)
        .Optional("pivotStartX", &FixedSpotData::PivotStartX)
        .Optional("pivotStartY", &FixedSpotData::PivotStartY)
        .Optional("pivotPoint", &FixedSpotData::PivotPoint)
        .Optional("cameraPosition", &FixedSpotData::CameraPosition)
        .Optional("cameraRotation", &FixedSpotData::CameraRotation)
        .Optional("fov", &FixedSpotData::FOV)
        .Optional("minFov", &FixedSpotData::MIN_FOV)
        .Optional("maxFov", &FixedSpotData::MAX_FOV)
        .Optional("focusDistance", &FixedSpotData::FocusDistance)
        .Optional("aperture", &FixedSpotData::Apature)
        .Optional("focalLength", &FixedSpotData::FocalLength)
        .Optional("radius", &FixedSpotData::Radius)
        .Optional("exclusionRects", &FixedSpotData::ExclusionRects)
        .Optional("propEditPositionOverrides", &FixedSpotData::PropEditPositionOverrides);
}

void FixedCameraSpotDataHolder::Describe(Type<FixedCameraSpotDataHolder>& type) {
    type.Required("data", &FixedCameraSpotDataHolder::MyData);
}

bool FixedCameraSpotDataHolder::TryGetPropOverridePosition(int spaceID, Vec2& position) const {
    const auto& overrides = MyData.PropEditPositionOverrides;
    const auto found = std::ranges::find(overrides, spaceID, &PropEditPositionOverride::SpaceID);
    // The output is written on a miss as well, so a caller cannot keep a default of its own in
    // `position` across the call.
    position = found == overrides.end() ? Vec2(0) : found->OverridePosition;
    return found != overrides.end();
}

// Replaces the first entry with the id or appends a new one, which is the entry that
// `TryGetPropOverridePosition` will find.
void FixedCameraSpotDataHolder::SetPropOverride(int spaceID, Vec2 position) {
    auto& overrides = MyData.PropEditPositionOverrides;
    const auto found = std::ranges::find(overrides, spaceID, &PropEditPositionOverride::SpaceID);
    if (found != overrides.end()) {
        found->OverridePosition = position;
    } else {
        overrides.push_back({spaceID, position});
    }
}

bool FixedCameraSpotDataHolder::UsingPropOverride(int spaceID) const {
    return std::ranges::find(MyData.PropEditPositionOverrides, spaceID, &PropEditPositionOverride::SpaceID) !=
           MyData.PropEditPositionOverrides.end();
}

void FixedCameraSpotDataHolder::RemovePropOverride(int spaceID) {
    // Every entry with the id goes, not just the first, so a duplicate from the data cannot come
    // back into effect afterwards.
    std::erase_if(MyData.PropEditPositionOverrides,
                  [spaceID](const PropEditPositionOverride& entry) { return entry.SpaceID == spaceID; });
}

void FixedCameraEditorData::Describe(Type<FixedCameraEditorData>& type) {
    type.Required("cameras", &FixedCameraEditorData::AllCameraData);
}

std::shared_ptr<FixedCameraEditorData> FixedCameraEditorData::Load() {
    constexpr std::string_view Name = "config/photo/PhotoSpots";
    if (!Assets::HasData(Name)) return nullptr;
    // The cast also gives null when the asset under that name is of another type, so null does not
    // prove that the data is absent.
    return std::dynamic_pointer_cast<FixedCameraEditorData>(Assets::LoadDataAsset(std::string(Name)));
}

// Not const, because it drops the null entries from the list itself. That can invalidate iterators
// that a caller still holds into `AllCameraData`, and the result is a reference to the live list,
// which `AddCamera` can change.
const std::vector<std::shared_ptr<FixedCameraSpotDataHolder>>& FixedCameraEditorData::CameraData() {
    std::erase(AllCameraData, nullptr);
    return AllCameraData;
}

bool FixedCameraEditorData::HasCamera(std::string_view cameraID) const {
    // Being const, this cannot clear out null entries as `CameraData` does, so it must test each
    // one before reading its id.
    return std::ranges::any_of(
        AllCameraData, [cameraID](const auto& asset) { return asset && asset->MyData.NodeCameraID == cameraID; });
}
