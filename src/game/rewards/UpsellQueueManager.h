#pragma once

#include "engine/base/Statics.h"
#include "engine/scene/Component.h"
#include "game/app/IUpsellQueue.h"
#include "game/app/UpsellHold.h"

/// The queue of popups that open by themselves on the home screen, one each time that the player comes back to it.
class UpsellQueueManager : public Component, public IUpsellQueue {
public:
    /// While this is false, the queue shows nothing.
    static bool CanTriggerUpsell() { return UpsellHold::CanTriggerUpsell(); }
    static void SetCanTriggerUpsell(bool can) { UpsellHold::SetCanTriggerUpsell(can); }
    /// The tutorial's own way to hold it back.
    static bool NUFBlocked() { return *s_nufBlocked; }
    static void SetNUFBlocked(bool blocked) { *s_nufBlocked = blocked; }

    void QueueUpsell(QueueTrigger queueTrigger, bool exclusive = false) override;
    int QueueCount() const override { return static_cast<int>(m_queue.size()); }
    void ClearUpsellsOfType(UpsellType upsellType);
    void ClearQueue() { m_queue.clear(); }

    void OnSanctuaryFocusRegained() override;
    /// Gives up waiting for the home screen.
    void KillCoroutine();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnViewEntered(const Handle<UIView>& previous, const Handle<UIView>& entered);
    void StartDrain();
    Routine ShowNext();

    static inline Resettable<bool> s_nufBlocked;

    /// The next to show is last.
    std::vector<QueueTrigger> m_queue;
    bool m_justShown = false;
    bool m_isDraining = false;
};
