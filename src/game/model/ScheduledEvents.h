#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/balancing/presentation/EventThemeDatabase.h"

class TimeModel;
namespace Balancing {
struct ChapterData;
struct EventData;
}  // namespace Balancing
namespace Ombrel::Solvane::Services {
struct LimitedTimeEvent;
}

/// A live event, made from the back end's limited-time event record of its kind. The schedule updates an event in
/// place on every refresh, so views may keep it, and its time models, while it changes.
class ABaseScheduledEvent {
public:
    virtual ~ABaseScheduledEvent() = default;

    /// Copies the record's id and times, and unpacks its data.
    void UpdateFromLTE(const Ombrel::Solvane::Services::LimitedTimeEvent& record);

    /// Server time is after the start.
    bool Started() const;
    /// Server time is after the end.
    bool Complete() const;
    /// From the start up to, but not including, the end.
    bool Active() const;

    int ID() const { return m_id; }
    DateTime Start() const { return m_start; }
    DateTime End() const { return m_end; }
    /// Null for a time before 1970-01-01 00:00:01.
    const std::shared_ptr<TimeModel>& StartTime() const { return m_startTime; }
    const std::shared_ptr<TimeModel>& EndTime() const { return m_endTime; }

protected:
    virtual void UnpackData(const Ombrel::Solvane::Services::LimitedTimeEvent& record) = 0;

private:
    int m_id = 0;
    DateTime m_start, m_end;
    std::shared_ptr<TimeModel> m_startTime, m_endTime;
};

/// A chapter of the saga map that is open while the event runs.
class SagaMapEvent : public ABaseScheduledEvent {
public:
    const std::string& EventID() const { return m_eventID; }
    /// Null when the chapter table has no row of that id.
    const std::shared_ptr<const Balancing::ChapterData>& ChapterData() const { return m_chapterData; }

protected:
    void UnpackData(const Ombrel::Solvane::Services::LimitedTimeEvent& record) override;

private:
    std::string m_eventID;
    std::shared_ptr<const Balancing::ChapterData> m_chapterData;
};
using SagaMapEventPtr = std::shared_ptr<const SagaMapEvent>;

/// The season that dresses the event screens, and offers an event gacha machine.
class ThemedEvent : public ABaseScheduledEvent {
public:
    EventTheme Theme() const { return m_theme; }
    /// Null when the theme database lists neither this theme nor the default.
    const EventThemeData* GetEventThemeData() const { return m_eventThemeData; }
    const std::string& EventGachaID() const { return m_eventGachaID; }
    /// The price of one pull of the event's machine.
    int GachaCost() const { return m_gachaCost; }
    /// An item type whose items the event hub features; -1 for none.
    int FeaturedCollection() const { return m_featuredCollection; }
    /// A text key.
    const std::string& EventName() const { return m_eventName; }

protected:
    void UnpackData(const Ombrel::Solvane::Services::LimitedTimeEvent& record) override;

private:
    EventTheme m_theme = EventTheme::Default;
    /// Held, so that the theme data that it points into stays.
    std::shared_ptr<EventThemeDatabase> m_themeDatabase;
    const EventThemeData* m_eventThemeData = nullptr;
    std::string m_eventGachaID;
    int m_gachaCost = -1;
    int m_featuredCollection = -1;
    std::string m_eventName;
};
using ThemedEventPtr = std::shared_ptr<const ThemedEvent>;

/// A ranking of the players who entered a photo event. Its id is the game server's leaderboard id.
class LeaderboardEvent : public ABaseScheduledEvent {
protected:
    void UnpackData(const Ombrel::Solvane::Services::LimitedTimeEvent&) override {}
};

/// A photo contest with prompts from the events table.
class PhotoEvent : public ABaseScheduledEvent {
public:
    /// The events table's "event_id" of its prompts.
    const std::string& EventID() const { return m_eventID; }
    /// Its prompts' rows, in table order; empty when the table has none.
    const std::vector<std::shared_ptr<const Balancing::EventData>>& EventData() const { return m_eventData; }

protected:
    void UnpackData(const Ombrel::Solvane::Services::LimitedTimeEvent& record) override;

private:
    std::string m_eventID;
    std::vector<std::shared_ptr<const Balancing::EventData>> m_eventData;
};
