#pragma once

#include "engine/scene/Component.h"
#include "game/hud/energy/EnergyFullNotification.h"

class ClipPlayer;

/// The studio's two toasts, one at a time: the one asked for second waits until the first has gone.
class PhotoCustomiseMessageDelivery : public Component {
public:
    static void Describe(Type<PhotoCustomiseMessageDelivery>& type);

    void ShowRequirementMetMessage();
    void ShowItemRemovedMessage();
    /// Stops what waits, and hides both.
    void CleanUp();
    bool AnyShowing() const;

private:
    Routine Deliver(Handle<SceneObject> message);

    float m_timeBetweenMessages = 0.15f;
    float m_messageTime = 2;
    Handle<ClipPlayer> m_animation;
    Handle<SceneObject> m_requirementsMetMessage;
    Handle<SceneObject> m_itemRemovedMessage;
    std::vector<RoutineHandle> m_waiting;
};

/// The local notification that photo energy is full again.
class PhotoEnergyFullNotification : public EnergyFullNotification {
public:
    static constexpr int PhotoEnergyFull = 7;

    int NotificationId() const override { return PhotoEnergyFull; }

protected:
    std::string TitleKey() const override { return "notif.photo_energy_full.title"; }
    std::string DescriptionKey() const override { return "notif.photo_energy_full.desc"; }
    ::EnergyType EnergyType() const override { return EnergyType::Photo; }
};
