#pragma once

// The components that, beside a `VirtualCamera`, say how it moves. A damping is the seconds it takes to catch up.

#include <optional>

#include "engine/scene/Component.h"

/// Decides where a virtual camera stands.
class ACameraBody : public Component {
public:
    static void Describe(Type<ACameraBody>& type);

    /// None leaves the camera where it is.
    virtual std::optional<Vec3> Place(const SceneObject* follow) const = 0;
    float Damping() const { return m_damping; }

private:
    float m_damping = 0;
};

/// Keeps an offset from the followed object. The offset turns with that object's heading, unless `worldSpace` is set.
class CameraFollow : public ACameraBody {
public:
    static void Describe(Type<CameraFollow>& type);

    Vec3 FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vec3 offset) { m_followOffset = offset; }

    std::optional<Vec3> Place(const SceneObject* follow) const override;

protected:
    virtual float ExtraHeading() const { return 0; }

private:
    Vec3 m_followOffset{0, 0, -10};
    bool m_worldSpace = false;
};

/// Follows, with the offset swung round the object by an angle.
class CameraOrbit : public CameraFollow {
public:
    static void Describe(Type<CameraOrbit>& type);

    /// In degrees, clockwise from above.
    float Angle() const { return m_angle; }
    void SetAngle(float degrees) { m_angle = degrees; }

protected:
    float ExtraHeading() const override { return m_angle; }

private:
    float m_angle = 0;
};

/// A smooth path through points in its object's space, for dollies to ride.
class DollyTrack : public Component {
public:
    static void Describe(Type<DollyTrack>& type);

    /// In the world, for a position from 0 to 1.
    Vec3 PointAt(float position) const;

private:
    std::vector<Vec3> m_points;
};

/// Puts the camera on a track.
class CameraDolly : public ACameraBody {
public:
    static void Describe(Type<CameraDolly>& type);

    /// From 0 to 1.
    float TrackPosition() const { return m_trackPosition; }
    void SetTrackPosition(float position) { m_trackPosition = position; }

    std::optional<Vec3> Place(const SceneObject* follow) const override;

private:
    Handle<DollyTrack> m_track;
    float m_trackPosition = 0;
};

/// Aims at a point beside the look-at target, along that target's own axes.
class CameraAim : public Component {
public:
    static void Describe(Type<CameraAim>& type);

    Vec3 TrackedOffset() const { return m_trackedOffset; }
    void SetTrackedOffset(Vec3 offset) { m_trackedOffset = offset; }
    float Damping() const { return m_damping; }

private:
    Vec3 m_trackedOffset{0};
    float m_damping = 0;
};

/// Slides the shot along the camera's own axes once it is aimed. The camera's object does not move.
class CameraOffset : public Component {
public:
    static void Describe(Type<CameraOffset>& type);

    Vec3 Offset() const { return m_offset; }
    void SetOffset(Vec3 offset) { m_offset = offset; }

private:
    Vec3 m_offset{0};
};
