#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

namespace Ombrel::Solvane::Services {
struct LimitedTimeEvent;
}
namespace Ombrel::UI {
class SmartText;
}

/// A card of the schedule page: one event record of the back end, with its times and raw data.
class DebugScheduledEvent : public Component {
public:
    static void Describe(Type<DebugScheduledEvent>& type);

    /// One "[key, value]" line per entry of the record's data.
    static std::string RawData(const Ombrel::Solvane::Services::LimitedTimeEvent& event);

    void ShowEvent(const Ombrel::Solvane::Services::LimitedTimeEvent& event);
    /// Does nothing.
    void ExpireLocally() {}

private:
    Handle<Ombrel::UI::SmartText> m_id, m_startTime, m_endTime, m_rawData;
};

/// The schedule page: the event schedule fetched again, and every event record of the back end.
class DebugScheduledEventUI : public DebugPage {
public:
    static void Describe(Type<DebugScheduledEventUI>& type);

    /// Unless a check runs.
    void CheckForEventsButton();
    bool Checking() const;

protected:
    void OnFirstFrame() override;

private:
    Routine CheckForEvents();
    void UpdateStateCards();

    Handle<SceneObject> m_checkingForEventsOverlay;
    Handle<DebugScheduledEvent> m_template;
    std::vector<Handle<DebugScheduledEvent>> m_events;
};
