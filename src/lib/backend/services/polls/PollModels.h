#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

class Json;

/// The poll service's records. `Initialise` throws for bad data; `CreateFromDataTree` logs that and gives none.
namespace Ombrel::Solvane::Services::PollServiceModel {

/// The event that a poll belongs to.
struct Event {
    static std::optional<Event> CreateFromDataTree(const Json& dataTree);
    void Initialise(const Json& dataTree);
    std::string ToString() const;

    int Id = 0;
    std::string Name;
    DateTime StartTime;
    DateTime EndTime;
    std::string Data;
    std::string Meta;
};

struct Question {
    static std::optional<Question> CreateFromDataTree(const Json& dataTree);
    void Initialise(const Json& dataTree);
    std::string ResonsesString() const;
    std::string ToString() const;

    std::string Language;
    std::string Name;
    std::vector<std::string> Responses;
};

struct QuestionAndResult : Question {
    static std::optional<QuestionAndResult> CreateFromDataTree(const Json& dataTree);
    void Initialise(const Json& dataTree);
    std::string ToString() const;

    std::vector<int> Results;
};

struct Poll {
    static std::optional<Poll> CreateFromDataTree(const Json& dataTree);
    void Initialise(const Json& dataTree);
    std::string ToString() const;

    int Id = 0;
    std::string Name;
    std::vector<Question> Questions;
    std::optional<DateTime> CompletionDate;
};

struct PollAndEvent {
    static std::optional<PollAndEvent> CreateFromDataTree(const Json& dataTree);
    void Initialise(const Json& dataTree);
    std::string ToString() const;

    PollServiceModel::Event Event;
    PollServiceModel::Poll Poll;
};

}  // namespace Ombrel::Solvane::Services::PollServiceModel
