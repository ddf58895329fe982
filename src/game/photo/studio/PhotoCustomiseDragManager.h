#pragma once

#include <map>

#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Component.h"

class Camera;
class CatAgent;
class CatData;
class CatSpawnPoint;
class PhotoCustomiseCatManager;
class PhotoCustomiseDragManager;
class PhotoCustomiseCatDragManager;
class RectTransform;

/// A control whose press a drag manager watches, to tell a tap, a double tap and a drag apart.
class PhotoCustomiseDragButton : public Selectable {
public:
    static void Describe(Type<PhotoCustomiseDragButton>& type);

    void Initialise(Handle<PhotoCustomiseDragManager> dragManager) { m_dragManager = std::move(dragManager); }
    /// Interactable and shown, or neither.
    void EnableDraggedObject(bool enable);
    /// At the world position, then under the parent where it is.
    void SetDragObjectPosition(Vec3 pos, Handle<SceneObject> parent);
    Vec3 GetDroppedPosition() const { return Object().Position(); }
    void OnClick() const;
    void OnDoubleTapped() const;

    void OnPointerDown(PointerEvent& event) override;

protected:
    Handle<PhotoCustomiseDragManager> m_dragManager;
};

/// Tells a tap, a double tap and a drag apart for the buttons it is given. A drag begins when a still touch lasts past
/// the pickup time, or moves the drag distance from where it was first seen.
class PhotoCustomiseDragManager : public Component {
public:
    static void Describe(Type<PhotoCustomiseDragManager>& type);

    void StartObservingButton(Handle<PhotoCustomiseDragButton> dragButton);
    void ResetButtonObservation();

    virtual void OnDragBegin(Handle<PhotoCustomiseDragButton> draggedItem);
    virtual void OnDragged(Vec2 /*touchPos*/) {}
    /// A viewport point.
    virtual void OnDragEnd(Vec2 /*screenSpaceDropPos*/) {}
    virtual void DragItemOnClick(Handle<PhotoCustomiseDragButton> /*dragButton*/) {}
    virtual void DragItemOnDoubleTapped(Handle<PhotoCustomiseDragButton> /*dragButton*/) {}
    /// Ends the drag at the dragged button's place.
    void OnDragEnd();

    float DragDistance() const { return m_dragDistance; }
    float PickupTime() const { return m_pickupTime; }

protected:
    static std::optional<Vec2> FirstTouch();

    Handle<RectTransform> m_canvas;
    Handle<Camera> m_mainCamera;
    Handle<PhotoCustomiseDragButton> m_draggedObject;

private:
    Routine ObserveButton(Handle<PhotoCustomiseDragButton> dragButton);
    Routine CheckForDragStart(Handle<PhotoCustomiseDragButton> dragButton);
    Routine CheckForDoubleTap(Handle<PhotoCustomiseDragButton> dragButton, Vec2 initalTouchPosition);
    Routine FollowTouch();

    float m_dragDistance = 20;
    float m_pickupTime = 0.3f;
    float m_doubleTaptime = 0.25f;
    float m_doubleTapDistance = 10;
    RoutineHandle m_observation;
    RoutineHandle m_follow;
    bool m_waitingForDoubleTap = false;
    /// Set by the checks when the observation is over early.
    bool m_observationOver = false;
    Vec2 m_lastTouch{0};
};

/// A placed cat's handle, laid over its body on screen while the studio places cats.
class PhotoCustomiseCatDragButton : public PhotoCustomiseDragButton, public IDragHandler {
public:
    static void Describe(Type<PhotoCustomiseCatDragButton>& type);

    void Initialise(Handle<PhotoCustomiseCatDragManager> catDragManager, std::shared_ptr<const CatData> catData,
                    Vec2 screenPoint);
    const std::shared_ptr<const CatData>& CatData() const { return m_catData; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent&) override {}

private:
    Handle<RectTransform> m_rectTransform;
    std::string m_onPickupSFX = "event:/UIGame/PhotoCustomise/CatPickUp";
    Handle<PhotoCustomiseCatDragManager> m_catDragManager;
    std::shared_ptr<const ::CatData> m_catData;
};

/// Lifts a placed cat under the finger, shows a marker over every seat of the spot, and seats the cat at the nearest
/// marker when it is let go.
class PhotoCustomiseCatDragManager : public PhotoCustomiseDragManager {
public:
    struct DropPoint {
        DropPoint(Vec3 position, Handle<SceneObject> marker, Handle<CatSpawnPoint> seat);

        Vec3 WorldPos{0};
        Handle<RectTransform> UIElement;
        Handle<CatSpawnPoint> SpawnPoint;
    };

    static void Describe(Type<PhotoCustomiseCatDragManager>& type);

    void Initialise();
    void EnableDragging(bool enabled);
    void RefreshSpawnPoints(std::vector<Handle<CatSpawnPoint>> spawnPoints);
    void RefreshDropPoints();
    void PickupCat(const std::shared_ptr<const CatData>& catData);
    /// The canvas position of the cat's body.
    Vec2 CalculatePickupBoxData(const CatAgent& cat3D) const;
    void SetupOverlays();
    void HideOverlays();
    /// The nearest shown marker to a viewport point, and the one that led the scan before it.
    std::pair<const DropPoint*, const DropPoint*> GetClostestDropPoint(Vec2 screenSpacePoint, bool& inRange) const;
    bool CurrentlyDragging() const { return static_cast<bool>(m_dragged3DCat); }
    const std::vector<DropPoint>& DropPoints() const { return m_worldPoints; }
    Handle<PhotoCustomiseCatDragButton> PickupButton(int catID) const;

    void OnDragBegin(Handle<PhotoCustomiseDragButton> draggedItem) override;
    void OnDragged(Vec2 touchPos) override;
    void OnDragEnd(Vec2 screenSpaceDropPos) override;
    using PhotoCustomiseDragManager::OnDragEnd;

protected:
    void OnDestroy() override;

private:
    Routine LayOutWhenSettled();
    void LayOutButtons();
    void OnCatUnEquipped(int catID);
    Handle<PhotoCustomiseCatDragButton> ButtonFor(const std::shared_ptr<const ::CatData>& cat);

    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<SceneObject> m_catDropPointVisualsTemplate;
    float m_3DCatDragYOffset = -6;
    float m_3DCatDragZOffest = -8;
    Handle<PhotoCustomiseCatDragButton> m_dragButtonTemplate;
    Handle<SceneObject> m_positionsParent;
    Handle<SceneObject> m_buttonsParent;
    std::vector<Handle<CatSpawnPoint>> m_catSpawnPoints;
    std::vector<DropPoint> m_worldPoints;
    Handle<PhotoCustomiseCatDragButton> m_draggedCatButton;
    std::shared_ptr<const ::CatData> m_draggedCatData;
    Handle<CatAgent> m_dragged3DCat;
    std::map<int, Handle<PhotoCustomiseCatDragButton>> m_pickupButtons;
    bool m_currentlyEnabled = true;
};
