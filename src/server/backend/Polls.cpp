/*
 * Lists the polls of the settings, records players' answers in the poll_answers table and reports
 * numbers per response. A request names an event, which PollOfEvent turns into a poll; the stored
 * rows carry the poll's own id. Both kinds of report go through Results, which fixes the shape of
 * the reply and takes its numbers from a callback: counts over all players, or 1 and 0 for one
 * player. AddPolls must run first, as it creates the table and registers the operations.
 */
#include "engine/base/DateTime.h"
#include "server/backend/BackEndCall.h"

// The polls of the back end's settings, each run by an event of its own. A player answers a poll while its event runs,
// once, though they may change their answers until it ends; everyone may see how many chose each response, and only
// the player what they chose.

namespace Server {

namespace {

std::string DateText(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds).ToString("u");
}

// The reference points into the call's settings, not to a copy. If two polls shared an event, the
// first listed would be taken.
const BackEndSettings::Poll& PollOfEvent(const BackEndCall& call) {
    const int eventId = call.arguments.Int("event_id");
    for (const BackEndSettings::Poll& poll : call.settings.polls) {
        if (poll.eventId == eventId) return poll;
    }
    throw BackEndRefusal(BackEndError::Unknown, "No poll runs with this event");
}

/// By question, the response that the player chose.
std::map<std::string, int, std::less<>> AnswersOf(const BackEndCall& call, const BackEndSettings::Poll& poll) {
    std::map<std::string, int, std::less<>> answers;
    for (const SqlRow& row : call.database.Query(
             "SELECT question, response FROM poll_answers WHERE poll_id = ? AND user_id = ?", {poll.id, call.userId})) {
        answers[row[0].Text()] = row[1].Int();
    }
    return answers;
}

Json::Object QuestionRecord(const BackEndSettings::Question& question) {
    return {{"language", question.language},
            {"name", question.name},
            {"responses", Json::Array(question.responses.begin(), question.responses.end())}};
}

/// Each question with a whole number for each of its responses, from `countOf(question, response)`.
Json::Object Results(const BackEndSettings::Poll& poll, const std::function<int(const std::string&, int)>& countOf) {
    Json::Array questions;
    for (const BackEndSettings::Question& question : poll.questions) {
        Json::Array results;
        // Walks the responses of the settings rather than the stored rows, so one that nobody
        // chose still gets its 0, and a position in the results is the response's number.
        for (int response = 0; response < std::ssize(question.responses); ++response) {
            results.push_back(countOf(question.name, response));
        }
        Json::Object record = QuestionRecord(question);
        record.Set("results", std::move(results));
        questions.push_back(std::move(record));
    }
    return {{"questions", std::move(questions)}};
}

Json::Object Tally(const BackEndCall& call, const BackEndSettings::Poll& poll) {
    return Results(poll, [&call, &poll](const std::string& question, int response) {
        // A count yields a row even when nothing matches, so the result is dereferenced without a
        // check. One query runs per response: two questions of three responses make six.
        return call.database
            .QueryOne("SELECT COUNT(*) FROM poll_answers WHERE poll_id = ? AND question = ? AND response = ?",
                      {poll.id, question, response})
            ->front()
            .Int();
    });
}

Json::Object AllPolls(BackEndCall& call) {
    Json::Array polls;
    for (const BackEndSettings::Poll& poll : call.settings.polls) {
        Json::Array questions;
        for (const BackEndSettings::Question& question : poll.questions) {
            questions.push_back(QuestionRecord(question));
        }
        // MAX without GROUP BY also yields one row when the player has not answered. It then holds
        // a null, which becomes a null completion date below.
        const auto answered = call.database.QueryOne(
            "SELECT MAX(answered) FROM poll_answers WHERE poll_id = ? AND user_id = ?", {poll.id, call.userId});
        const Json event = Json::Object{{"id", poll.eventId},
                                        {"name", poll.eventName},
                                        {"start_time", DateText(poll.start)},
                                        {"end_time", DateText(poll.end)},
                                        {"data", poll.data},
                                        {"meta", poll.meta}};
        const Json completion = answered->front().IsNull() ? Json() : Json(DateText(answered->front().Long()));
        polls.push_back(Json::Object{{"event", event},
                                     {"poll", Json::Object{{"id", poll.id},
                                                           {"name", poll.name},
                                                           {"data", std::move(questions)},
                                                           {"completion_date", completion}}}});
    }
    return {{"polls", std::move(polls)}};
}

// Every answer names a question of the poll and one of its responses, or nothing of the vote is kept.
Json::Object Vote(BackEndCall& call) {
    const BackEndSettings::Poll& poll = PollOfEvent(call);
    // The end is exclusive: with a start of 100 and an end of 200, votes at 100 and 199 count and
    // one at 200 is refused.
    if (call.now < poll.start || call.now >= poll.end) {
        throw BackEndRefusal(BackEndError::Unknown, "This poll is not running");
    }
    const Arguments answers = call.arguments.Object("response");
    for (const auto& [name, value] : answers.All()) {
        const auto question = std::ranges::find(poll.questions, name, &BackEndSettings::Question::name);
        const int response = answers.Int(name);
        // The test for a missing question must come before the last one, which reads through the
        // iterator. With three responses, 0 to 2 pass and 3 is refused.
        if (question == poll.questions.end() || response < 0 || response >= std::ssize(question->responses)) {
            throw BadArgument("Each answer must name a question of the poll and one of its responses");
        }
        // Runs before the later answers are checked, and no transaction is opened here, so
        // dropping these rows after a bad answer rests on the transaction around the call. A
        // repeated vote replaces the row, so a player counts once per question; questions left out
        // keep their earlier answers.
        call.database.Execute(R"(
            INSERT INTO poll_answers (poll_id, user_id, question, response, answered) VALUES (?, ?, ?, ?, ?)
            ON CONFLICT DO UPDATE SET response = excluded.response, answered = excluded.answered)",
                              {poll.id, call.userId, name, response, call.now});
    }
    return Tally(call, poll);
}

Json::Object PollResults(BackEndCall& call) {
    return Tally(call, PollOfEvent(call));
}

// A player's answers are their own.
Json::Object PlayersAnswers(BackEndCall& call) {
    // The id sent serves only for this check, since AnswersOf takes the player from the call.
    if (call.arguments.Long("user_id") != call.userId) {
        throw BackEndRefusal(BackEndError::Unknown, "A player's answers are theirs to see");
    }
    const BackEndSettings::Poll& poll = PollOfEvent(call);
    const auto answers = AnswersOf(call, poll);
    return Results(poll, [&answers](const std::string& question, int response) {
        const auto answer = answers.find(question);
        // For a player who chose response 2 of three, the list reads 0, 0, 1; an unanswered
        // question gives only zeros.
        return answer != answers.end() && answer->second == response ? 1 : 0;
    });
}

}  // namespace

void AddPolls(BackEndOperations& operations, Database& database) {
    // A table from an earlier run keeps its columns, so changing this text alone does not alter
    // it. The upsert in Vote relies on the primary key.
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS poll_answers (
            poll_id INTEGER NOT NULL,
            user_id INTEGER NOT NULL REFERENCES users,
            question TEXT NOT NULL,
            response INTEGER NOT NULL,
            answered INTEGER NOT NULL,
            PRIMARY KEY (poll_id, user_id, question));
    )");
    operations["/poll/v1.2/all"] = {Access::Player, AllPolls};
    operations["/poll/v1.2/user/vote"] = {Access::Player, Vote};
    operations["/poll/v1.2/results"] = {Access::Player, PollResults};
    operations["/poll/v1.2/user/status"] = {Access::Player, PlayersAnswers};
}

}  // namespace Server
