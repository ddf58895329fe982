#include "game/debug/panels/DebugNotificationsMenu.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/cloud/GameNotifications.h"
#include "game/cloud/Notifications.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugNotficationsEntryUI)
VELMORA_TYPE(DebugNotificationsMenu)

DateTime TestNotification::NotificationTimeUTC() const {
    return DateTime::UtcNow() + TimeSpan::FromSeconds(130);
}

int TestNotification::NotificationId() const {
    return static_cast<int>(NotificationID::Test);
}

std::string TestNotification::Body() const {
    return "A notification for testing that notifications arrive.";
}

void DebugNotficationsEntryUI::Describe(Type<DebugNotficationsEntryUI>& type) {
    type.Required("notficationName", &DebugNotficationsEntryUI::m_notficationName)
        .Required("notificationTimer", &DebugNotficationsEntryUI::m_notificationTimer)
        .Required("selecedImage", &DebugNotficationsEntryUI::m_selecedImage)
        .Required("toggle", &DebugNotficationsEntryUI::m_toggle)
        .Method("OnClick", &DebugNotficationsEntryUI::OnClick);
}

std::string DebugNotficationsEntryUI::WaitText(TimeSpan wait) {
    const auto seconds = static_cast<long long>(wait.TotalSeconds());
    return Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void DebugNotficationsEntryUI::OnCreate() {
    m_debugMenu = GetComponentInParent<DebugNotificationsMenu>(Inactive::Include);
    m_toggle->OnValueChanged.Subscribe(this, [this](bool on) {
        if (m_debugMenu) m_debugMenu->EntryNotificationValueChanged(this, on);
    });
}

void DebugNotficationsEntryUI::InitNotification(std::string name, int index) {
    m_notficationName->SetText(std::move(name));
    Object().SetActive(true);
    SetWaitTime(TimeSpan::FromSeconds(index * 60.0) + ShortestWait());
}

void DebugNotficationsEntryUI::SetWaitTime(TimeSpan wait) {
    m_currentWaitTime = wait;
    m_notificationTimer->SetText(WaitText(wait));
}

void DebugNotficationsEntryUI::SetSelected(bool selected) {
    m_selecedImage->SetActive(selected);
}

void DebugNotficationsEntryUI::OnClick() {
    if (m_debugMenu) m_debugMenu->_SetSelectedUIOnClick(this);
}

void DebugNotificationsMenu::Describe(Type<DebugNotificationsMenu>& type) {
    type.Base<DebugPage>()
        .Required("template", &DebugNotificationsMenu::m_template)
        .Required("notficationParent", &DebugNotificationsMenu::m_notficationParent)
        .Method("_ChangeCurrentTimeOnClick", &DebugNotificationsMenu::_ChangeCurrentTimeOnClick);
}

void DebugNotificationsMenu::OnCreate() {
    DebugPage::OnCreate();
    m_template->Object().SetActive(false);
    const auto& settings = BalancingSettings::Current().ComeBackNotificationSettings.Settings;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const auto row = Instantiate(m_template, m_notficationParent);
        row->Object().SetName("Notification_" + std::to_string(i));
        m_notificationDictionary[&*row] = std::make_shared<ComeBackNotification>(
            static_cast<int>(i), settings[i].Title, settings[i].Description, settings[i].DaysTillNotificationHappens);
        row->InitNotification(settings[i].Title, static_cast<int>(i));
        row->SetSelected(false);
        m_rows.push_back(row);
    }
}

void DebugNotificationsMenu::EntryNotificationValueChanged(Handle<DebugNotficationsEntryUI> entry, bool on) {
    std::erase(m_selectedEntries, entry);
    if (on) m_selectedEntries.push_back(entry);
}

void DebugNotificationsMenu::_SetSelectedUIOnClick(Handle<DebugNotficationsEntryUI> entry) {
    if (m_selectedUI) m_selectedUI->SetSelected(false);
    m_selectedUI = entry;
    if (m_selectedUI) m_selectedUI->SetSelected(true);
}

void DebugNotificationsMenu::_ChangeCurrentTimeOnClick(int seconds) {
    if (!m_selectedUI) return;
    const TimeSpan wait = m_selectedUI->WaitTime() + TimeSpan::FromSeconds(seconds);
    m_selectedUI->SetWaitTime(
        wait > DebugNotficationsEntryUI::ShortestWait() ? wait : DebugNotficationsEntryUI::ShortestWait());
}
