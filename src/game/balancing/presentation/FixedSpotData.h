#pragma once

#include "engine/assets/Assets.h"

/// An axis-aligned box, centred on its position.
struct SerializedCube {
    static void Describe(Type<SerializedCube>& type);

    /// Inclusive on every face.
    bool PointInCube(Vec3 point) const;

    Vec3 Position{0};
    Vec3 Scale{1};
};

/// Where a furniture spot's button stands on the planning view, in place of its own.
struct PropEditPositionOverride {
    static void Describe(Type<PropEditPositionOverride>& type);

    int SpaceID = 0;
    Vec2 OverridePosition{0};
};

/// How a photo spot's camera starts, how far it may turn and zoom, and how it focuses. Angles are degrees; the pivot
/// limits count from the start view.
struct FixedSpotData {
    static void Describe(Type<FixedSpotData>& type);

    /// Every field.
    void SaveAll(const FixedSpotData& from) { *this = from; }

    std::string NodeCameraID;
    std::string PlanningCameraID;
    int PivotRotationMinX = -35;
    int PivotRotationMaxX = 20;
    int PivotRotationMinY = -90;
    int PivotRotationMaxY = 90;
    float PivotStartX = 0;
    float PivotStartY = 0;
    Vec3 PivotPoint{0};
    Vec3 CameraPosition{0};
    Quat CameraRotation{1, 0, 0, 0};
    float FOV = 60;
    float MIN_FOV = 30;
    float MAX_FOV = 90;
    /// In the engine's own units: world units for the distance, the f-number and millimetres.
    float FocusDistance = 0;
    float Apature = 0.05f;
    float FocalLength = 1;
    float Radius = 0;
    /// Seats inside these boxes do not count as in frame.
    std::vector<SerializedCube> ExclusionRects;
    std::vector<PropEditPositionOverride> PropEditPositionOverrides;
};

/// One photo spot's set-up, as a data asset of its own.
class FixedCameraSpotDataHolder : public Asset {
public:
    static void Describe(Type<FixedCameraSpotDataHolder>& type);

    void SaveData(const FixedSpotData& record) { MyData.SaveAll(record); }

    /// The zero vector and false without one.
    bool TryGetPropOverridePosition(int spaceID, Vec2& position) const;
    void SetPropOverride(int spaceID, Vec2 position);
    bool UsingPropOverride(int spaceID) const;
    void RemovePropOverride(int spaceID);

    FixedSpotData MyData;
};

/// Every photo spot's set-up, for the checks of the tables that name spots.
class FixedCameraEditorData : public Asset {
public:
    static void Describe(Type<FixedCameraEditorData>& type);
    /// The game's own list, "config/photo/PhotoSpots"; null when it is missing.
    static std::shared_ptr<FixedCameraEditorData> Load();

    /// Without the entries that are missing.
    const std::vector<std::shared_ptr<FixedCameraSpotDataHolder>>& CameraData();
    bool HasCamera(std::string_view cameraID) const;
    void AddCamera(std::shared_ptr<FixedCameraSpotDataHolder> asset) { AllCameraData.push_back(std::move(asset)); }

    std::vector<std::shared_ptr<FixedCameraSpotDataHolder>> AllCameraData;
};
