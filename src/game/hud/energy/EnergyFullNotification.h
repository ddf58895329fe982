#pragma once

#include <memory>

#include "game/app/EnergyType.h"
#include "lib/notifications/ANotification.h"

class TimeModel;

/// The base of the notifications that say that an energy is full again. One that is full already sends none.
class EnergyFullNotification : public Ombrel::Notifications::ANotification {
public:
    void Prepare() override;
    bool ShouldShow() const override { return m_timeModel != nullptr; }
    DateTime NotificationTimeUTC() const override;
    std::string Title() const override;
    std::string Body() const override;

protected:
    virtual std::string TitleKey() const = 0;
    virtual std::string DescriptionKey() const = 0;
    virtual ::EnergyType EnergyType() const = 0;

private:
    std::shared_ptr<TimeModel> m_timeModel;
};
