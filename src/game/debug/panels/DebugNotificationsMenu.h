#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/debug/DebugPage.h"
#include "lib/notifications/ANotification.h"

class ComeBackNotification;
class DebugNotificationsMenu;
class Toggle;

namespace Ombrel::UI {
class SmartText;
}

/// A notification for trying the device's notifications: it always shows, 130 seconds from now.
class TestNotification final : public Ombrel::Notifications::ANotification {
public:
    bool ShouldShow() const override { return true; }
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override;
    std::string Title() const override { return "Test Notification"; }
    std::string Body() const override;
};

/// A row of the notification page: a come-back reminder's title key and its wait.
class DebugNotficationsEntryUI : public Component {
public:
    static void Describe(Type<DebugNotficationsEntryUI>& type);

    /// A wait is never shorter than this.
    static TimeSpan ShortestWait() { return TimeSpan::FromSeconds(130); }

    /// "hh:mm:ss".
    static std::string WaitText(TimeSpan wait);

    void InitNotification(std::string name, int index);
    void SetWaitTime(TimeSpan wait);
    TimeSpan WaitTime() const { return m_currentWaitTime; }
    void SetSelected(bool selected);
    void OnClick();

protected:
    void OnCreate() override;

private:
    Handle<Ombrel::UI::SmartText> m_notficationName, m_notificationTimer;
    Handle<SceneObject> m_selecedImage;
    Handle<Toggle> m_toggle;
    Handle<DebugNotificationsMenu> m_debugMenu;
    TimeSpan m_currentWaitTime = ShortestWait();
};

/// The notification page: a row for each come-back reminder of the balancing, with a wait to edit.
class DebugNotificationsMenu : public DebugPage {
public:
    static void Describe(Type<DebugNotificationsMenu>& type);

    void EntryNotificationValueChanged(Handle<DebugNotficationsEntryUI> entry, bool on);
    void _SetSelectedUIOnClick(Handle<DebugNotficationsEntryUI> entry);
    void _ChangeCurrentTimeOnClick(int seconds);

    const std::vector<Handle<DebugNotficationsEntryUI>>& Rows() const { return m_rows; }
    const std::vector<Handle<DebugNotficationsEntryUI>>& SelectedEntries() const { return m_selectedEntries; }

protected:
    void OnCreate() override;

private:
    Handle<DebugNotficationsEntryUI> m_template;
    Handle<SceneObject> m_notficationParent;
    std::vector<Handle<DebugNotficationsEntryUI>> m_rows, m_selectedEntries;
    std::map<DebugNotficationsEntryUI*, std::shared_ptr<ComeBackNotification>> m_notificationDictionary;
    Handle<DebugNotficationsEntryUI> m_selectedUI;
};
