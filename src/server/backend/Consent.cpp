/*
 * Stores each player's latest answer about personalised videos and tells the client whether it
 * still has to ask. `Check` reads the player's row and `Update` writes it, so the table is all
 * that links them. The configured action type is passed on to the client in the scheme, but does
 * not limit which answers `Update` accepts.
 */
#include "server/backend/BackEndCall.h"

#include <algorithm>
#include <array>

// The server cannot tell where a player lives, so everyone gets the one scheme of its settings: by default the
// strictest, nothing without an opt-in.

namespace Server {

namespace {

struct Prompt {
    std::string_view language;
    std::string_view message;
    std::string_view question;
};

// English must stay first, as `Messages` falls back to the first entry. A language added here
// needs a two-letter lowercase code, because that is what the header is compared with.
constexpr std::array Prompts = {
    Prompt{"en",
           "Optional videos keep Velmora free. With your permission they can be chosen to suit your interests. "
           "The game is the same either way.",
           "Allow personalised videos?"},
    Prompt{"fr",
           "Des vidéos facultatives permettent à Velmora de rester gratuit. Avec votre accord, elles peuvent être "
           "choisies selon vos centres d'intérêt. Le jeu reste le même dans les deux cas.",
           "Autoriser les vidéos personnalisées ?"},
    Prompt{"ar",
           "تُبقي مقاطع الفيديو الاختيارية اللعبة مجانية. يمكن اختيارها بما يناسب اهتماماتك إذا وافقت. لن تتغير اللعبة "
           "في الحالتين.",
           "هل تسمح بمقاطع فيديو مخصصة؟"},
};

// Looks at the first two characters alone: "fr-CA,en;q=0.8" gives French, while "de,fr" gives
// English, since later choices are not tried. An empty header matches nothing and gives English
// too.
Json::Array Messages(std::string_view languages) {
    const auto match = std::ranges::find(Prompts, languages.substr(0, 2), &Prompt::language);
    const Prompt& prompt = match == Prompts.end() ? Prompts.front() : *match;
    return {Json::Object{{"message_type", "CONSENT_MESSAGE_DEFAULT"}, {"message", prompt.message}},
            Json::Object{{"message_type", "CONSENT_BUTTON_PROMPT"}, {"message", prompt.question}}};
}

Json::Object Check(BackEndCall& call) {
    const Json::Object scheme{{"incenvitised", false},
                              {"scheme_id", "GDPR"},
                              {"ads_interaction", "set_consent"},
                              {"user_action_type", call.settings.consentUserActionType}};
    const auto answer = call.database.QueryOne("SELECT action FROM consent WHERE user_id = ?", {call.userId});

    Json::Object reply{
        {"consent",
         Json::Object{
             {"name", "Personalised videos"}, {"priority", 1}, {"consent_scheme", Json::Object{{"opt", scheme}}}}},
        {"messages", Messages(call.languages)},
        {"status", answer ? "completed" : "needed"},
    };
    // "action" is present only once the player has answered. The messages are sent in both cases.
    if (answer) {
        reply.Set("action", answer->front().Text());
    }
    return reply;
}

Json::Object Update(BackEndCall& call) {
    const std::string& action = call.arguments.Text("action");
    if (action != "opt_in" && action != "opt_out" && action != "rejected") {
        throw BadArgument("\"action\" must be opt_in, opt_out or rejected");
    }
    // `user_id` is the primary key, so a new answer replaces the old one and its time: opt_in at
    // 100 followed by opt_out at 200 leaves one row, opt_out at 200.
    call.database.Execute("INSERT OR REPLACE INTO consent (user_id, action, given) VALUES (?, ?, ?)",
                          {call.userId, action, call.now});
    return {{"status", "completed"}, {"action", action}};
}

}  // namespace

void AddConsent(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS consent (
            user_id INTEGER PRIMARY KEY REFERENCES users,
            action TEXT NOT NULL,
            given INTEGER NOT NULL);
    )");
    // Both need `Access::Player`, since their statements use `call.userId`, which stays 0 for
    // other kinds of access.
    operations["/consent/v1/check"] = {Access::Player, Check};
    operations["/consent/v1/update"] = {Access::Player, Update};
}

}  // namespace Server
