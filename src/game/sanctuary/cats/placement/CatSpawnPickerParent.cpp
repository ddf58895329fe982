/*
 * Gathers the child seats that leave it to a parent to offer them, and keeps at most one of them
 * on offer to the manager. A routine started on the first frame waits for the manager, subscribes
 * to its shuffle event and makes the first pick; from then on each shuffle picks again. Every pick
 * goes through `SetCurrentSpawnPoint`, which withdraws the old seat before it offers the new one.
 */
#include "game/sanctuary/cats/placement/CatSpawnPickerParent.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatZerodOutSpawnPoint.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(CatSpawnPickerParent)

void CatSpawnPickerParent::OnCreate() {
    for (const auto& point : GetComponentsInChildren<CatSpawnPoint>()) {
        if (!point->ParentControlsThisSpawnPoint()) continue;
        point->SetSpawnPickerParent(this);
        m_childSpawnPoints.push_back(point);
    }
}

void CatSpawnPickerParent::OnFirstFrame() {
    // The room may be switched off before the manager is there.
    CoroutineManager::Instance()->StartRoutine(StartPicking());
}

Routine CatSpawnPickerParent::StartPicking() {
    co_await WaitUntil([this] { return IsDestroyed() || GameContext::Instance()->CatSpawnManager; });
    if (IsDestroyed()) co_return;
    CatSpawnManager::OnShuffleCats().Subscribe(this, &CatSpawnPickerParent::AddSpawnPoint);
    co_await NextFrame();
    // A shuffle may have picked a seat meanwhile, and put a cat on it.
    if (!IsDestroyed() && !m_currentSpawnPoint) AddSpawnPoint();
}

void CatSpawnPickerParent::AddSpawnPoint() {
    if (m_childSpawnPoints.empty()) return;
    // The first match in child order wins; without one, the random pick may repeat the current
    // seat.
    const auto untried = std::ranges::find_if(m_childSpawnPoints, [](const Handle<CatSpawnPoint>& point) {
        const auto seat = point.As<CatZerodOutSpawnPoint>();
        return seat && seat->IsPriority() && seat->CatProfileCameraPoint();
    });
    SetCurrentSpawnPoint(untried != m_childSpawnPoints.end() ? *untried : ListUtils::RandomItem(m_childSpawnPoints));
}

void CatSpawnPickerParent::SetCurrentSpawnPoint(Handle<CatSpawnPoint> point) {
    // The same seat picked again is withdrawn here and offered anew below. One without a camera
    // point becomes current but is not offered.
    DeactivateCurrentSpawnPoint(false);
    m_currentSpawnPoint = point;
    const auto& manager = GameContext::Instance()->CatSpawnManager;
    if (manager && point && point->CatProfileCameraPoint()) manager->AddSpawnPoint(point);
}

void CatSpawnPickerParent::DeactivateCurrentSpawnPoint(bool doShuffle) {
    // Cleared before the manager is called, so a nested or second call finds nothing to remove.
    const auto point = std::exchange(m_currentSpawnPoint, nullptr);
    const auto& manager = GameContext::Instance()->CatSpawnManager;
    if (manager && point) manager->RemoveSpawnPoint(point, doShuffle);
}
