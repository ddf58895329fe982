/*
 * Watches presses on buttons to tell a tap, a double tap and a drag apart, then carries a placed
 * cat under the finger and seats it on release. A press starts one polling routine, which can end
 * in a drag, a double tap or a click. The pointer's own drag event can lift a cat too, and both
 * ways meet in the virtual OnDragBegin. From there FollowTouch passes the touch to OnDragged every
 * frame until the finger lifts, and OnDragEnd picks a drop point. While m_dragged3DCat is set, the
 * buttons aren't laid out anew.
 */
#include "game/photo/studio/PhotoCustomiseDragManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/camera/CameraBrain.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/InputHelper.h"
#include "game/model/cats/CatData.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(PhotoCustomiseDragButton)
VELMORA_TYPE(PhotoCustomiseDragManager)
VELMORA_TYPE(PhotoCustomiseCatDragButton)
VELMORA_TYPE(PhotoCustomiseCatDragManager)

// A watched control.

void PhotoCustomiseDragButton::Describe(Type<PhotoCustomiseDragButton>& type) {
    type.Base<Selectable>().Optional("dragManager", &PhotoCustomiseDragButton::m_dragManager);
}

void PhotoCustomiseDragButton::EnableDraggedObject(bool enable) {
    SetInteractable(enable);
    Object().SetActive(enable);
}

void PhotoCustomiseDragButton::SetDragObjectPosition(Vec3 pos, Handle<SceneObject> parent) {
    Object().SetPosition(pos);
    Object().SetParent(std::move(parent), Keep::World);
}

void PhotoCustomiseDragButton::OnClick() const {
    Log::Verbose(LogID::UI, "{0} OnClick", Object().Name());
}

void PhotoCustomiseDragButton::OnDoubleTapped() const {
    Log::Verbose(LogID::UI, "{0} OnDoubleTapped", Object().Name());
}

void PhotoCustomiseDragButton::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable() && m_dragManager) m_dragManager->StartObservingButton(this);
}

// Telling the gestures apart.

void PhotoCustomiseDragManager::Describe(Type<PhotoCustomiseDragManager>& type) {
    using Manager = PhotoCustomiseDragManager;
    type.Required("canvas", &Manager::m_canvas)
        .Optional("dragDistance", &Manager::m_dragDistance)
        .Optional("pickupTime", &Manager::m_pickupTime)
        .Optional("doubleTapTime", &Manager::m_doubleTaptime)
        .Optional("doubleTapDistance", &Manager::m_doubleTapDistance);
}

// Each step of a gesture polls this and keeps no touch's identity, so with two fingers down the
// first one listed counts. No value means that no real finger is down.
std::optional<Vec2> PhotoCustomiseDragManager::FirstTouch() {
    const auto touches = InputHelper::GetTouches();
    for (const Touch& touch : touches) {
        if (!touch.isEmulatedPinch) return touch.position;
    }
    return std::nullopt;
}

void PhotoCustomiseDragManager::StartObservingButton(Handle<PhotoCustomiseDragButton> dragButton) {
    // The second tap of a double tap presses a button too. Starting afresh here would stop the
    // routine that waits for that very tap.
    if (m_waitingForDoubleTap) return;
    ResetButtonObservation();
    m_observation = StartRoutine(ObserveButton(std::move(dragButton)));
}

// Clears the waiting flag along with the routine, because a routine stopped in the middle of its
// wait can't do so itself, and a flag left set would make StartObservingButton refuse further
// presses.
void PhotoCustomiseDragManager::ResetButtonObservation() {
    if (m_observation) StopRoutine(m_observation);
    m_observation = nullptr;
    m_waitingForDoubleTap = false;
}

// Runs the two checks in turn. The drag check leaves m_observationOver unset when the finger lifts
// early, and the double-tap check does so when its time runs out; only then is the press a click.
// A click is thus reported about 0.25 seconds after the lift by default.
Routine PhotoCustomiseDragManager::ObserveButton(Handle<PhotoCustomiseDragButton> dragButton) {
    const std::optional<Vec2> start = FirstTouch();
    m_observationOver = false;
    co_await CheckForDragStart(dragButton);
    if (m_observationOver) co_return;
    co_await CheckForDoubleTap(dragButton, start.value_or(Vec2(0)));
    if (m_observationOver) co_return;
    // Cleared before the handler runs, so that a handler which starts another observation doesn't
    // stop the routine that is calling it.
    m_observation = nullptr;
    if (dragButton) DragItemOnClick(dragButton);
}

Routine PhotoCustomiseDragManager::CheckForDragStart(Handle<PhotoCustomiseDragButton> dragButton) {
    const std::optional<Vec2> first = FirstTouch();
    if (!first) co_return;
    const float started = Clock::Time();
    while (true) {
        const std::optional<Vec2> touch = FirstTouch();
        if (!touch) co_return;
        // Either test is enough. With the defaults, a touch that goes from (100, 100) to (112,
        // 116) has moved exactly 20 and starts a drag at once, while a resting one needs more than
        // 0.3 seconds.
        if (glm::distance(*touch, *first) >= m_dragDistance || Clock::Time() - started > m_pickupTime) {
            m_observationOver = true;
            // OnDragBegin calls ResetButtonObservation, which would stop the observation that is
            // still running here if the handle were set.
            m_observation = nullptr;
            if (dragButton) OnDragBegin(dragButton);
            co_return;
        }
        co_await NextFrame();
    }
}

Routine PhotoCustomiseDragManager::CheckForDoubleTap(Handle<PhotoCustomiseDragButton> dragButton,
                                                     Vec2 initalTouchPosition) {
    m_waitingForDoubleTap = true;
    const float started = Clock::Time();
    co_await NextFrame();
    while (Clock::Time() - started < m_doubleTaptime) {
        if (const std::optional<Vec2> touch = FirstTouch()) {
            // A touch within 10 of the first by default is a double tap. One at 15 is neither that
            // nor a click, since the observation is over in both cases.
            if (glm::distance(*touch, initalTouchPosition) <= m_doubleTapDistance && dragButton) {
                DragItemOnDoubleTapped(dragButton);
            }
            m_observationOver = true;
            m_observation = nullptr;
            m_waitingForDoubleTap = false;
            co_return;
        }
        co_await NextFrame();
    }
    m_waitingForDoubleTap = false;
}

// Drops the pending watch, so that the same press can't start a second drag, and replaces a follow
// routine that is still running, so that only one moves the button.
void PhotoCustomiseDragManager::OnDragBegin(Handle<PhotoCustomiseDragButton> draggedItem) {
    m_draggedObject = std::move(draggedItem);
    ResetButtonObservation();
    if (m_follow) StopRoutine(m_follow);
    m_follow = StartRoutine(FollowTouch());
}

Routine PhotoCustomiseDragManager::FollowTouch() {
    while (true) {
        const std::optional<Vec2> touch = FirstTouch();
        if (!touch || !m_draggedObject) {
            // Cleared first, because a drag begun from within OnDragEnd would otherwise stop this
            // routine while it still runs.
            m_follow = nullptr;
            OnDragEnd();
            co_return;
        }
        RectTransform& rect = RectTransform::Of(*m_draggedObject);
        if (const RectTransform* parent = rect.ParentRect()) {
            if (const auto local = parent->ScreenToLocal(*touch)) {
                rect.SetAnchoredPosition(*local - (rect.AnchorMin() - Vec2(0.5f)) * parent->Size() -
                                         (parent->Pivot() - Vec2(0.5f)) * parent->Size());
            }
        }
        m_lastTouch = *touch;
        OnDragged(*touch);
        co_await NextFrame();
    }
}

void PhotoCustomiseDragManager::OnDragEnd() {
    const Vec2 screen = m_mainCamera ? m_mainCamera->Size().ToVec2() : Vec2(1);
    // The finger is already up, so the last touch seen gives the place. On a camera of 1080 by
    // 1920, (540, 480) becomes the viewport point (0.5, 0.25).
    OnDragEnd(m_lastTouch / screen);
    m_draggedObject = nullptr;
}

// The cats' handles.

void PhotoCustomiseCatDragButton::Describe(Type<PhotoCustomiseCatDragButton>& type) {
    type.Base<PhotoCustomiseDragButton>()
        .Optional("onPickupSFX", &PhotoCustomiseCatDragButton::m_onPickupSFX)
        .Names("sound");
}

// Runs again for the same button at each layout, so it can't assume a fresh object. The manager's
// handle is copied before the base takes the original by move.
void PhotoCustomiseCatDragButton::Initialise(Handle<PhotoCustomiseCatDragManager> catDragManager,
                                             std::shared_ptr<const ::CatData> catData, Vec2 screenPoint) {
    Object().SetName("PickupButton " + (catData ? catData->Name() : std::string()));
    m_rectTransform = &RectTransform::Of(*this);
    m_rectTransform->SetAnchoredPosition(screenPoint);
    m_catData = std::move(catData);
    m_catDragManager = catDragManager;
    PhotoCustomiseDragButton::Initialise(std::move(catDragManager));
}

void PhotoCustomiseCatDragButton::OnBeginDrag(PointerEvent&) {
    if (!IsInteractable()) return;
    if (!m_catDragManager) {
        return Log::Error(LogID::UI,
                          "PhotoCustomiseCatPickupButton attempting to pickup a cat but drag manager not set");
    }
    // A hold may already have lifted the cat through the watch, and this keeps the same press from
    // lifting it twice. In the other order, OnDragBegin drops the watch.
    if (m_catDragManager->CurrentlyDragging()) return;
    m_catDragManager->PickupCat(m_catData);
    AudioManager::Instance()->PlayOneShot(m_onPickupSFX);
}

// Lifting and seating the cats.

PhotoCustomiseCatDragManager::DropPoint::DropPoint(Vec3 position, Handle<SceneObject> marker,
                                                   Handle<CatSpawnPoint> seat)
    : WorldPos(position), UIElement(marker ? &RectTransform::Of(*marker) : nullptr), SpawnPoint(std::move(seat)) {}

void PhotoCustomiseCatDragManager::Describe(Type<PhotoCustomiseCatDragManager>& type) {
    using Manager = PhotoCustomiseCatDragManager;
    // The cat manager, the button template and both parents are used without a null check, so they
    // are required. Without the marker template drop points have no UIElement, and as the search
    // looks at shown markers only, no drag can then seat a cat.
    type.Base<PhotoCustomiseDragManager>()
        .Required("catManager", &Manager::m_catManager)
        .Optional("catDropPointVisualsTemplate", &Manager::m_catDropPointVisualsTemplate)
        .Optional("catDragYOffset", &Manager::m_3DCatDragYOffset)
        .Optional("catDragZOffset", &Manager::m_3DCatDragZOffest)
        .Required("dragButtonTemplate", &Manager::m_dragButtonTemplate)
        .Required("positionsParent", &Manager::m_positionsParent)
        .Required("buttonsParent", &Manager::m_buttonsParent);
}

void PhotoCustomiseCatDragManager::Initialise() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    m_mainCamera = sanctuary ? sanctuary->GetCamera() : nullptr;
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomiseCatDragManager::LayOutButtons);
    m_catManager->OnCatUnEquipped.Subscribe(this, &PhotoCustomiseCatDragManager::OnCatUnEquipped);
    StartRoutine(LayOutWhenSettled());
}

void PhotoCustomiseCatDragManager::OnDestroy() {
    if (m_catManager) {
        m_catManager->OnCatEquipped.Unsubscribe(this);
        m_catManager->OnCatUnEquipped.Unsubscribe(this);
    }
}

Routine PhotoCustomiseCatDragManager::LayOutWhenSettled() {
    // The spot's camera takes over on the next frame, and the view blends to it from there.
    co_await NextFrame();
    // Button positions are projected through the camera, so a layout during the blend would leave
    // them beside the cats once the view settles.
    co_await WaitWhile(Sanctuary3DScreen::CameraBlending);
    LayOutButtons();
}

Handle<PhotoCustomiseCatDragButton> PhotoCustomiseCatDragManager::ButtonFor(
    const std::shared_ptr<const ::CatData>& cat) {
    // The reference stores a new button in the map, so each cat ID keeps one button that later
    // layouts reuse.
    auto& button = m_pickupButtons[cat->ID()];
    if (!button) button = Instantiate(m_dragButtonTemplate, m_buttonsParent);
    return button;
}

Handle<PhotoCustomiseCatDragButton> PhotoCustomiseCatDragManager::PickupButton(int catID) const {
    const auto found = m_pickupButtons.find(catID);
    return found == m_pickupButtons.end() ? nullptr : found->second;
}

void PhotoCustomiseCatDragManager::LayOutButtons() {
    // A layout in the middle of a drag would pull the lifted button from under the finger.
    if (CurrentlyDragging()) return;
    for (const auto& agent : m_catManager->GetCatAgentsEquippedInPhoto()) {
        if (!agent->Data()) continue;
        const auto button = ButtonFor(agent->Data());
        button->Initialise(this, agent->Data(), CalculatePickupBoxData(*agent));
        button->EnableDraggedObject(m_currentlyEnabled);
    }
}

void PhotoCustomiseCatDragManager::OnCatUnEquipped(int catID) {
    if (const auto button = PickupButton(catID)) button->EnableDraggedObject(false);
}

Vec2 PhotoCustomiseCatDragManager::CalculatePickupBoxData(const CatAgent& cat3D) const {
    if (!m_mainCamera) return Vec2(0);
    const SceneObject& body = cat3D.Body() ? *cat3D.Body() : cat3D.Object();
    const Vec3 viewport = m_mainCamera->WorldToViewportPoint(body.Position());
    // A viewport point of (0.25, 0.5) on a parent of 1000 by 600 gives (250, 300), measured from
    // the corner where the viewport starts.
    return Vec2(viewport) * RectTransform::Of(*m_buttonsParent).Size();
}

void PhotoCustomiseCatDragManager::EnableDragging(bool enabled) {
    if (enabled == m_currentlyEnabled) return;
    for (const auto& [catID, button] : m_pickupButtons) {
        // Buttons of cats that have left the photo stay in the map, so switching on has to ask
        // about each one, or handles would appear over no cat.
        if (button) button->EnableDraggedObject(enabled && m_catManager->IsCatEquippedForPhoto(catID));
    }
    // Set before the layout, which passes this flag on to the buttons.
    m_currentlyEnabled = enabled;
    // Over the cats where they are now.
    if (enabled) LayOutButtons();
}

void PhotoCustomiseCatDragManager::RefreshSpawnPoints(std::vector<Handle<CatSpawnPoint>> spawnPoints) {
    m_catSpawnPoints = std::move(spawnPoints);
    RefreshDropPoints();
}

// The points grow to the largest number of seats seen and don't shrink, so their markers are
// reused. After five seats, a spot with three leaves points 3 and 4 without a seat, and
// SetupOverlays passes over them. Growth can move the points in memory, so a pointer from
// GetClostestDropPoint mustn't be kept across a refresh.
void PhotoCustomiseCatDragManager::RefreshDropPoints() {
    while (m_worldPoints.size() < m_catSpawnPoints.size()) {
        Handle<SceneObject> marker;
        if (m_catDropPointVisualsTemplate) marker = Instantiate(m_catDropPointVisualsTemplate, m_positionsParent);
        m_worldPoints.emplace_back(Vec3(0), marker, nullptr);
    }
    for (size_t i = 0; i < m_worldPoints.size(); ++i) {
        DropPoint& point = m_worldPoints[i];
        point.SpawnPoint = i < m_catSpawnPoints.size() ? m_catSpawnPoints[i] : nullptr;
        if (point.SpawnPoint) point.WorldPos = point.SpawnPoint->Position();
    }
    HideOverlays();
}

void PhotoCustomiseCatDragManager::HideOverlays() {
    for (const DropPoint& point : m_worldPoints) {
        if (point.UIElement) point.UIElement->Object().SetActive(false);
    }
}

void PhotoCustomiseCatDragManager::SetupOverlays() {
    HideOverlays();
    if (!m_mainCamera) return;
    const RectTransform& parent = RectTransform::Of(*m_positionsParent);
    for (const DropPoint& point : m_worldPoints) {
        if (!point.SpawnPoint || !point.UIElement) continue;
        const Vec3 screen = m_mainCamera->WorldToScreenPoint(point.SpawnPoint->PhotoSpotIconPosition());
        // A point behind the camera has no true place on screen, so its marker stays hidden and
        // can't be chosen.
        if (screen.z <= 0) continue;
        const auto local = parent.ScreenToLocal(Vec2(screen));
        if (!local) continue;
        // Shifts the point from the parent's pivot to its centre, the origin that
        // GetClostestDropPoint measures from. With pivot (0, 0) and a size of 1000 by 600, (700,
        // 300) becomes (200, 0).
        point.UIElement->SetAnchoredPosition(*local + (parent.Pivot() - Vec2(0.5f)) * parent.Size());
        point.UIElement->Object().SetActive(true);
    }
}

void PhotoCustomiseCatDragManager::PickupCat(const std::shared_ptr<const ::CatData>& catData) {
    if (catData) OnDragBegin(PickupButton(catData->ID()));
}

// Fills in the drag's state before the base starts FollowTouch, because that routine calls
// OnDragged, which needs the lifted cat. A missing button, or one without cat data, is turned away
// before anything changes.
void PhotoCustomiseCatDragManager::OnDragBegin(Handle<PhotoCustomiseDragButton> draggedItem) {
    const auto button = draggedItem.As<PhotoCustomiseCatDragButton>();
    if (!button || !button->CatData()) return;
    m_draggedCatButton = button;
    m_draggedCatData = button->CatData();
    button->EnableDraggedObject(true);
    SetupOverlays();
    if (const auto& cats = GameContext::Instance()->CatSpawnManager)
        m_dragged3DCat = cats->GetCatAgent(m_draggedCatData->ID());
    if (m_dragged3DCat) {
        m_dragged3DCat->Object().SetActive(true);
        m_dragged3DCat->PlayDangleAnimation();
    }
    PhotoCustomiseDragManager::OnDragBegin(button);
    // It still follows the finger, unseen, and marks where the cat is dropped.
    if (const auto look = button->GetComponent<Graphic>()) look->SetEnabled(false);
    for (const auto& child : button->Object().Children()) child->SetActive(false);
}

std::pair<const PhotoCustomiseCatDragManager::DropPoint*, const PhotoCustomiseCatDragManager::DropPoint*>
PhotoCustomiseCatDragManager::GetClostestDropPoint(Vec2 screenSpacePoint, bool& inRange) const {
    const Vec2 size = RectTransform::Of(*m_positionsParent).Size();
    const Vec2 target = screenSpacePoint * size - size * 0.5f;
    const DropPoint* closest = nullptr;
    const DropPoint* runnerUp = nullptr;
    float best = 0;
    for (const DropPoint& point : m_worldPoints) {
        if (!point.UIElement || !point.UIElement->Object().IsActiveSelf()) continue;
        const float distance = glm::distance(point.UIElement->AnchoredPosition(), target);
        // Only a new leader passes the old one down. Distances of 50, 30 and 40 in scan order
        // return the second marker with the first as runner-up, and a first marker that is never
        // beaten returns with none. No limit is set on the distance, so one shown marker is enough
        // for inRange.
        if (!closest || distance < best) {
            runnerUp = closest;
            closest = &point;
            best = distance;
        }
    }
    inRange = closest != nullptr;
    return {closest, runnerUp};
}

void PhotoCustomiseCatDragManager::OnDragged(Vec2 touchPos) {
    if (!m_mainCamera || !m_dragged3DCat) return;
    bool inRange = false;
    const Vec2 viewport = Vec2(m_mainCamera->ScreenToViewportPoint(Vec3(touchPos, 0)));
    const auto [a, runnerUp] = GetClostestDropPoint(viewport, inRange);
    if (!a) return Log::Error(LogID::PHOTO, "No cat drop points found!");
    const DropPoint* b = runnerUp ? runnerUp : a;
    const Vec3 eye = m_mainCamera->Object().Position();
    const float dA = glm::distance(a->WorldPos, eye), dB = glm::distance(b->WorldPos, eye);
    const float sA = glm::distance(Vec2(m_mainCamera->WorldToScreenPoint(a->WorldPos)), touchPos);
    const float sB = glm::distance(Vec2(m_mainCamera->WorldToScreenPoint(b->WorldPos)), touchPos);
    // On the only marker both distances are nought, and the depth is that marker's.
    const float t = sA + sB > 0 ? Maths::Clamp01(std::min(sA, sB) / (sA + sB)) : 0;
    // With dA 100, dB 140, sA 30 and sB 90, t is 0.25 and the depth 110, which the default offset
    // of -8 brings to 102 below.
    const float depth = dA + (dB - dA) * t;
    const Vec3 world = m_mainCamera->ScreenToWorldPoint({touchPos.x, touchPos.y, depth + m_3DCatDragZOffest});
    // The height is held at zero or above: with the default offset of -6, a world height of 4
    // would give -2 and becomes 0.
    m_dragged3DCat->Object().SetPosition({world.x, std::max(world.y + m_3DCatDragYOffset, 0.0f), world.z});
}

void PhotoCustomiseCatDragManager::OnDragEnd(Vec2 screenSpaceDropPos) {
    if (m_draggedCatButton) m_draggedCatButton->EnableDraggedObject(false);
    bool inRange = false;
    const DropPoint* drop = GetClostestDropPoint(screenSpaceDropPos, inRange).first;
    const auto agent = m_dragged3DCat;
    const auto cat = m_draggedCatData;
    // Forgotten first, so that the placement's own events lay the buttons out again.
    m_dragged3DCat = nullptr;
    m_draggedCatButton = nullptr;
    m_draggedCatData = nullptr;
    // No shown marker, no cat and a refusal by EquipCat all count as not seated, and the lifted
    // cat's object is then hidden.
    const bool seated = drop && cat && m_catManager->EquipCat(cat, drop->SpawnPoint, false);
    if (!seated && agent) agent->Object().SetActive(false);
    HideOverlays();
    if (!cat || !agent) return;
    const auto button = ButtonFor(cat);
    // Undoes what OnDragBegin hid, since the same button serves the next drag.
    if (const auto look = button->GetComponent<Graphic>()) look->SetEnabled(true);
    for (const auto& child : button->Object().Children()) child->SetActive(true);
    button->Initialise(this, cat, CalculatePickupBoxData(*agent));
    button->EnableDraggedObject(m_currentlyEnabled);
}
