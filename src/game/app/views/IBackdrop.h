#pragma once

#include "engine/base/Handle.h"

class Camera;

/// A 3D scene that the views show behind themselves: the home, the nursery or the saga map. Each implements it, and is
/// found in its `GameContext` slot.
class IBackdrop {
public:
    virtual ~IBackdrop() = default;

    /// The camera that it is seen through.
    virtual Handle<Camera> BackdropCamera() const = 0;
    /// What a still picture of it is taken with; the same camera unless it says otherwise.
    virtual Handle<Camera> StillCamera() const { return BackdropCamera(); }
    /// Switches it, and what moves in it, on or off.
    virtual void SetBackdropActive(bool active) = 0;
    /// A popup has come over it: its default view is to stay as the scene was, on or off.
    virtual void HoldDefaultView(bool /*active*/) {}
};

/// The still picture of a backdrop, shown in its place so that the scene itself can be switched off. The screen that
/// shows it implements it, and is found in `GameContext::RenderTextureScreen`; without one there is no picture.
class IStillBackdrop {
public:
    virtual ~IStillBackdrop() = default;

    /// Whether a still is up, which may not be replaced before `Clear`.
    static bool Locked();
    /// Whether a still has ever been made.
    static bool HasRender();
    /// Shows what the camera sees; with an inactive camera, the last still.
    static void FreezeBackground(const Handle<Camera>& camera);
    static void Clear();

protected:
    virtual bool IsLocked() const = 0;
    virtual bool HasStill() const = 0;
    virtual void Freeze(const Handle<Camera>& camera) = 0;
    virtual void Unlock() = 0;
};
