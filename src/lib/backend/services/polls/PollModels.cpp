#include "lib/backend/services/polls/PollModels.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services::PollServiceModel {

using namespace Convert;

namespace {

template <class Record>
std::optional<Record> Create(const Json& dataTree, LogLevel failureLevel = LogLevel::Exception) {
    try {
        if (!dataTree.IsObject()) throw std::runtime_error("Data not given.");
        Record record;
        record.Initialise(dataTree);
        return record;
    } catch (const std::exception& error) {
        Log::Write(failureLevel, LogID::SOLVANE, error.what());
        Log::Write(failureLevel, LogID::SOLVANE, dataTree.Dump());
        return std::nullopt;
    }
}

template <class Record>
Record Required(const Json& dataTree, const char* failure) {
    std::optional<Record> record = Record::CreateFromDataTree(dataTree);
    if (!record) throw std::runtime_error(failure);
    return std::move(*record);
}

std::string Joined(const auto& items) {
    std::string text;
    for (const auto& item : items) text += Format("{0}, ", item);
    return std::string(Strings::TrimEnd(text, ", "));
}

}  // namespace

std::optional<Event> Event::CreateFromDataTree(const Json& dataTree) {
    return Create<Event>(dataTree, LogLevel::Verbose);
}

void Event::Initialise(const Json& dataTree) {
    Id = ToInt(dataTree.At("id"));
    Name = ToText(dataTree.At("name"));
    StartTime = ToDateTime(dataTree.At("start_time"));
    EndTime = ToDateTime(dataTree.At("end_time"));
    Data = ToText(dataTree.At("data"));
    Meta = ToText(dataTree.At("meta"));
}

std::string Event::ToString() const {
    return Format("[Event: Id={0}, Name={1}, StartTime={2}, EndTime={3}, Data={4}, Meta={5}]", Id, Name, StartTime,
                  EndTime, Data, Meta);
}

std::optional<Question> Question::CreateFromDataTree(const Json& dataTree) {
    return Create<Question>(dataTree);
}

void Question::Initialise(const Json& dataTree) {
    Language = ToText(dataTree.At("language"));
    Name = ToText(dataTree.At("name"));
    for (const Json& response : dataTree.At("responses").AsArray()) Responses.push_back(ToText(response));
}

std::string Question::ResonsesString() const {
    return Joined(Responses);
}

std::string Question::ToString() const {
    return Format("[Question: Language={0}, Name={1}, Responses=[{2}]]", Language, Name, ResonsesString());
}

std::optional<QuestionAndResult> QuestionAndResult::CreateFromDataTree(const Json& dataTree) {
    return Create<QuestionAndResult>(dataTree);
}

void QuestionAndResult::Initialise(const Json& dataTree) {
    Question::Initialise(dataTree);
    for (const Json& result : dataTree.At("results").AsArray()) Results.push_back(ToInt(result));
}

std::string QuestionAndResult::ToString() const {
    return Format("[QuestionAndResult: Language={0}, Name={1}, Responses=[{2}], Results=[{3}]]", Language, Name,
                  ResonsesString(), Joined(Results));
}

std::optional<Poll> Poll::CreateFromDataTree(const Json& dataTree) {
    return Create<Poll>(dataTree);
}

void Poll::Initialise(const Json& dataTree) {
    Id = ToInt(dataTree.At("id"));
    Name = ToText(dataTree.At("name"));
    for (const Json& question : dataTree.At("data").AsArray()) {
        Questions.push_back(Required<Question>(question, "Question initiation failed."));
    }
    if (!dataTree["completion_date"].IsNull()) CompletionDate = ToDateTime(dataTree["completion_date"]);
}

std::string Poll::ToString() const {
    return Format("[Poll: Id={0}, Name={1}, Questions={2}, CompletionDate={3}]", Id, Name, Joined(Questions),
                  CompletionDate);
}

std::optional<PollAndEvent> PollAndEvent::CreateFromDataTree(const Json& dataTree) {
    return Create<PollAndEvent>(dataTree);
}

void PollAndEvent::Initialise(const Json& dataTree) {
    Event = Required<PollServiceModel::Event>(dataTree["event"], "Event initiation failed.");
    Poll = Required<PollServiceModel::Poll>(dataTree["poll"], "Poll initiation failed.");
}

std::string PollAndEvent::ToString() const {
    return Format("[PollAndEvent: Event={0}, Poll={1}]", Event, Poll);
}

}  // namespace Ombrel::Solvane::Services::PollServiceModel
