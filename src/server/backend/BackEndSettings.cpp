/*
 * Builds the back end's settings from an optional JSON file. `Load` returns the defaults when the
 * file does not exist; otherwise `Read` starts from the default members and overwrites those that
 * the file gives, with `ReadPoll` and `Texts` for the nested parts. A `std::runtime_error` thrown
 * along the way leaves `Load` with the file's path in front, so a bad file yields no partial
 * settings.
 */
#include "server/backend/BackEndSettings.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "server/frame/Arguments.h"

namespace Server {

namespace {

// Keeps the order and any duplicates. For achievements the order carries meaning, as the first
// text gets id 1.
std::vector<std::string> Texts(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& element : list.AsArray()) {
        texts.push_back(element.AsString());
    }
    return texts;
}

BackEndSettings::Poll ReadPoll(const Arguments& fields) {
    const Arguments event = fields.Object("event");
    BackEndSettings::Poll poll{.id = fields.Int("id"),
                               .name = fields.Text("name"),
                               .eventId = event.Int("id"),
                               .eventName = event.Text("name"),
                               .start = event.Long("start"),
                               .end = event.Long("end"),
                               .data = event.Has("data") ? event.Text("data") : "",
                               .meta = event.Has("meta") ? event.Text("meta") : ""};
    for (const Json& question : fields.All()["questions"].AsArray()) {
        // Written out and parsed again so that the question's fields can be read through
        // `Arguments`, as the poll's are.
        const Arguments asked = Arguments::FromJson(question.Dump());
        poll.questions.push_back({asked.Text("language"), asked.Text("name"), Texts(asked.All()["responses"])});
        // The question is already in the list, so its name counts once for itself and a count of 2
        // means a repeat: with "a", "b", "a" the third is refused. The language is not compared,
        // so one name in two languages is refused as well.
        if (std::ranges::count(poll.questions, poll.questions.back().name, &BackEndSettings::Question::name) > 1) {
            throw BadArgument("the poll \"" + poll.name + "\" asks \"" + poll.questions.back().name + "\" twice");
        }
    }
    return poll;
}

BackEndSettings Read(const Arguments& fields) {
    BackEndSettings settings;
    settings.maintenance = fields.Flag("maintenance");
    if (fields.Has("minimum_version")) {
        settings.minimumVersion = fields.Text("minimum_version");
    }
    if (fields.Has("consent_user_action_type")) {
        settings.consentUserActionType = fields.Text("consent_user_action_type");
        // Narrower than the answers a player may give, which also include "rejected".
        if (settings.consentUserActionType != "opt_in" && settings.consentUserActionType != "opt_out") {
            throw BadArgument("\"consent_user_action_type\" must be opt_in or opt_out");
        }
    }
    if (fields.Has("resources")) {
        settings.resources = fields.All()["resources"].AsArray();
    }
    if (fields.Has("achievements")) {
        settings.achievements = Texts(fields.All()["achievements"]);
    }
    for (const Json& promotion : fields.All()["cross_promotions"].Elements()) {
        if (!promotion["id"].IsInteger() || !promotion["url"].IsString()) {
            throw BadArgument("each cross promotion has a whole \"id\" and a \"url\"");
        }
        settings.crossPromotions.push_back({promotion["id"].AsInt(), promotion["url"].AsString()});
    }
    for (const Json& poll : fields.All()["polls"].Elements()) {
        settings.polls.push_back(ReadPoll(Arguments::FromJson(poll.Dump())));
    }
    for (const auto& [test, versions] : fields.All()["ab_tests"].Members()) {
        // Players are shared out among a test's versions, so a test needs at least one.
        if (versions.Size() == 0) {
            throw BadArgument("the test \"" + test + "\" has no versions");
        }
        settings.abTests.emplace_back(test, Texts(versions));
    }
    return settings;
}

}  // namespace

BackEndSettings BackEndSettings::Load(const std::filesystem::path& file, std::vector<std::string> defaultAchievements) {
    if (!std::filesystem::exists(file)) {
        BackEndSettings settings;
        settings.achievements = std::move(defaultAchievements);
        return settings;
    }
    try {
        const Arguments fields = Arguments::FromJson(Files::Read(file).value_or(""));
        BackEndSettings settings = Read(fields);
        // The file's fields are asked, not whether the list is empty: a file with "achievements":
        // [] means none and keeps its empty list, while a file without the key gets the defaults.
        if (!fields.Has("achievements")) {
            settings.achievements = std::move(defaultAchievements);
        }
        return settings;
    } catch (const std::runtime_error& error) {
        // Adds which file is at fault, as in: backend.json: the poll "x" asks "q" twice.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace Server
