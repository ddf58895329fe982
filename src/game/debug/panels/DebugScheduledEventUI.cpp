#include "game/debug/panels/DebugScheduledEventUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/events/ScheduledEventManager.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugScheduledEvent)
VELMORA_TYPE(DebugScheduledEventUI)

using Ombrel::Solvane::Services::LimitedTimeEvent;

void DebugScheduledEvent::Describe(Type<DebugScheduledEvent>& type) {
    type.Required("id", &DebugScheduledEvent::m_id)
        .Required("startTime", &DebugScheduledEvent::m_startTime)
        .Required("endTime", &DebugScheduledEvent::m_endTime)
        .Required("rawData", &DebugScheduledEvent::m_rawData)
        .Method("ExpireLocally", &DebugScheduledEvent::ExpireLocally);
}

std::string DebugScheduledEvent::RawData(const LimitedTimeEvent& event) {
    std::string text;
    for (const auto& [key, value] : event.Data) {
        if (!text.empty()) text += '\n';
        text += Format("[{0}, {1}]", key, value.IsString() ? value.AsString() : value.Dump());
    }
    return text;
}

void DebugScheduledEvent::ShowEvent(const LimitedTimeEvent& event) {
    m_id->SetText(std::to_string(event.ID));
    m_startTime->SetText(event.StartTime().ToString());
    m_endTime->SetText(event.EndTime().ToString());
    m_rawData->SetText(RawData(event));
}

void DebugScheduledEventUI::Describe(Type<DebugScheduledEventUI>& type) {
    type.Base<DebugPage>()
        .Required("checkingForEventsOverlay", &DebugScheduledEventUI::m_checkingForEventsOverlay)
        .Required("template", &DebugScheduledEventUI::m_template)
        .Method("CheckForEventsButton", &DebugScheduledEventUI::CheckForEventsButton);
}

void DebugScheduledEventUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    m_template->Object().SetActive(false);
    StartRoutine(CheckForEvents());
}

bool DebugScheduledEventUI::Checking() const {
    return m_checkingForEventsOverlay->IsActiveSelf();
}

void DebugScheduledEventUI::CheckForEventsButton() {
    if (Checking()) {
        Log::Warning(LogID::SCHEDULED_EVENTS, "Cannot check again, check already in progress");
        return;
    }
    StartRoutine(CheckForEvents());
}

Routine DebugScheduledEventUI::CheckForEvents() {
    m_checkingForEventsOverlay->SetActive(true);
    if (const auto& schedule = GameContext::Instance()->ScheduledEventManager) co_await schedule->_RefreshLiveEvents();
    m_checkingForEventsOverlay->SetActive(false);
    UpdateStateCards();
}

void DebugScheduledEventUI::UpdateStateCards() {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    const auto* records = schedule ? schedule->EventRecords() : nullptr;
    std::size_t shown = 0;
    if (records) {
        for (const auto& [id, event] : *records) {
            if (!event) continue;
            if (shown == m_events.size()) {
                m_events.push_back(Instantiate(m_template, m_template->Object().Parent()));
                m_events.back()->Object().SetActive(true);
            }
            m_events[shown]->Object().SetActive(true);
            m_events[shown++]->ShowEvent(*event);
        }
    }
    for (std::size_t i = shown; i < m_events.size(); ++i) m_events[i]->Object().SetActive(false);
    m_template->Object().SetActive(false);
}
