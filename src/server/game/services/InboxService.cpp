/*
 * Keeps players' messages as rows of inbox_messages and serves those that are not dismissed and
 * whose time window holds the present. Listing first seeds the welcome set for a player without
 * rows, then builds the reply. Collecting and dismissing look the message up under the same
 * conditions before they change its flags. The payload's "type" decides what a message allows:
 * gifts and snapshots can be collected, and one kind of notice can be dismissed. The tables must
 * have been created before the handlers run.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Rewards.h"
#include "server/game/services/Services.h"
#include "server/live/Pictures.h"

// The player's inbox: notices, links, gifts, a request for the device's data, and the news pages. A new player finds a
// welcome set; the admin operations add any message.

namespace Server {

namespace {

// The kinds of the payload's "type".
constexpr int ExternalLinkAndGift = 1;
constexpr int Gift = 2;
constexpr int InfoNotDismissable = 3;
constexpr int InfoDismissable = 4;
constexpr int ExternalLink = 5;
constexpr int Snapshot = 6;
constexpr int WhatsNew = 7;

constexpr std::int64_t Day = 24 * 60 * 60;
// Counted from a message's back-dated start, not from the seeding: one with an age of 3600 ends 30
// days less an hour after it is inserted.
constexpr std::int64_t WelcomeLifetime = 30 * Day;
// A device's data is a few hundred keys; anything far larger is not one.
constexpr std::size_t MaxSnapshot = 1 << 20;

struct Texts {
    const char* english;
    const char* french;
    const char* arabic;
};

// One message of the welcome set. The age is the number of seconds before now at which it claims
// to have started. Title and body stay outside the payload because SeedWelcome stores English in
// the payload and the other languages in the localisation column.
struct Welcome {
    std::int64_t age;
    Texts title;
    Texts body;
    Json::Object payload;
};

// Covers French and Arabic only, since the English texts travel in the payload itself.
Json::Object Localised(const Texts& title, const Texts& body, bool french) {
    return {{"title", french ? title.french : title.arabic}, {"body", french ? body.french : body.arabic}};
}

// A news page's picture is kept by its path below the media address, which the list completes as it is sent, so that
// a server that has moved to another address still serves it.
constexpr std::string_view NewsPrefix = "news/";

std::vector<Welcome> WelcomeSet() {
    // Builds the payload of a news page: number 2 gives the path "news/2.png", which Payload
    // completes when it is sent and NewsPicture takes apart again.
    auto page = [&](int number, const char* subtitle) {
        return Json::Object{{"type", WhatsNew},
                            {"subtitle", subtitle},
                            {"image-url", std::string(NewsPrefix) + std::to_string(number) + ".png"}};
    };
    // Oldest first: the client shows the newest on top.
    return {
        {3600,
         {"Welcome to Velmora", "Bienvenue à Velmora", "مرحبًا بك في فيلمورا"},
         {"Your sanctuary is ready. Settle your cats in, and say hello to the neighbours.",
          "Votre refuge est prêt. Installez vos chats, et saluez les voisins.",
          "ملاذك جاهز. رتّب قططك، وألقِ التحية على الجيران."},
         {{"type", InfoNotDismissable}, {"icon", 0}}},
        {3000,
         {"Photo tips", "Conseils photo", "نصائح للتصوير"},
         {"Cats love the window in the morning. Try a photo there while the light is soft.",
          "Les chats adorent la fenêtre le matin. Tentez une photo quand la lumière est douce.",
          "تحب القطط النافذة في الصباح. جرّب صورة هناك والضوء ناعم."},
         {{"type", InfoDismissable}, {"icon", 0}}},
        {2400,
         {"Join the club", "Rejoignez le club", "انضم إلى النادي"},
         {"Read the latest stories from the sanctuary on our page.",
          "Lisez les dernières nouvelles du refuge sur notre page.", "اقرأ آخر أخبار الملاذ على صفحتنا."},
         {{"type", ExternalLink}, {"icon", 2}, {"external_link", "velmora/news"}}},
        {1800,
         {"A treat for reading", "Une douceur pour la lecture", "مكافأة للقراءة"},
         {"Visit our page and keep these coins for the trip.", "Visitez notre page et gardez ces pièces pour la route.",
          "زر صفحتنا واحتفظ بهذه العملات للطريق."},
         {{"type", ExternalLinkAndGift}, {"icon", 2}, {"external_link", "velmora/news"}, {"soft_currency", 250}}},
        {1200,
         {"Housewarming gift", "Cadeau de bienvenue", "هدية الانتقال"},
         {"A little something to decorate your first room.",
          "Un petit quelque chose pour décorer votre première pièce.", "شيء صغير لتزيين غرفتك الأولى."},
         {{"type", Gift}, {"icon", 1}, {"soft_currency", 500}, {"premium_currency", 5}, {"user_energy", 10}}},
        {900,
         {"Photo events are here", "Les événements photo sont là", "وصلت فعاليات التصوير"},
         {"Enter your best shots, vote for your favourites and climb the leaderboard.",
          "Présentez vos meilleurs clichés, votez pour vos favoris et grimpez au classement.",
          "شارك بأفضل لقطاتك، وصوّت لما تفضّله، وتقدّم في لوحة الصدارة."},
         page(1, "Seasonal contests")},
        {600,
         {"A calendar of treats", "Un calendrier de douceurs", "تقويم من المكافآت"},
         {"Come back every day for a new reward, and a cat at the end of each week.",
          "Revenez chaque jour pour une nouvelle récompense, et un chat à la fin de chaque semaine.",
          "عُد كل يوم لمكافأة جديدة، وقطة في نهاية كل أسبوع."},
         page(2, "Daily rewards")},
        {300,
         {"Letters for you", "Du courrier pour vous", "رسائل لك"},
         {"News and gifts now arrive in your inbox, in the settings.",
          "Les nouvelles et les cadeaux arrivent dans votre boîte, dans les réglages.",
          "تصل الأخبار والهدايا الآن إلى صندوق الوارد في الإعدادات."},
         page(3, "Your inbox")},
    };
}

// Times are stored and compared as Unix seconds, and become text only in the reply.
std::string TimeText(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds).ToString("u");
}

// Stores one message for the calling player. It begins unread and undismissed, because the columns
// that the statement leaves out take their default of 0.
Json::Object Insert(Call& call, std::int64_t start, std::int64_t end, const Json::Object& payload,
                    const Json::Object& localisation) {
    call.database.Insert(
        "INSERT INTO inbox_messages (user_id, start_time, end_time, data, localisation) VALUES (?, ?, ?, ?, ?)",
        {call.userId, start, end, Json(payload).Dump(), Json(localisation).Dump()});
    return payload;
}

void SeedWelcome(Call& call) {
    // Any row counts here, even a dismissed or expired one, so a player who has cleared the inbox
    // does not get the set again. A message added by an admin before the first listing also keeps
    // the set away.
    if (call.database.QueryOne("SELECT 1 FROM inbox_messages WHERE user_id = ?", {call.userId})) return;
    for (Welcome& welcome : WelcomeSet()) {
        // Quiet new players get the five other messages without the three news pages.
        if (call.quietNewPlayers && welcome.payload.At("type") == WhatsNew) continue;
        // The English texts double as the fallback: a client whose language has no localisation
        // still finds a title and a body in the payload.
        welcome.payload.Set("title", welcome.title.english);
        welcome.payload.Set("body", welcome.body.english);
        const Json::Object localisation{{"french", Localised(welcome.title, welcome.body, true)},
                                        {"arabic", Localised(welcome.title, welcome.body, false)}};
        Insert(call, call.now - welcome.age, call.now - welcome.age + WelcomeLifetime, welcome.payload, localisation);
    }
}

// The first language of the Accept-Language header that the messages have texts in.
std::string LanguageOf(const std::string& header) {
    // The order of the header decides, and the quality values are cut off without being compared.
    // "de-DE,fr;q=0.8,en;q=0.9" gives "french": no texts exist for the first tag, and French comes
    // before English. Matching by prefix lets regional tags such as "fr-CA" count too.
    for (const std::string& part : Strings::Split(header, ',')) {
        const std::string tag = Strings::ToLower(Strings::Trim(part.substr(0, part.find(';'))));
        if (tag.starts_with("fr")) return "french";
        if (tag.starts_with("ar")) return "arabic";
        if (tag.starts_with("en")) return "english";
    }
    return "english";
}

// A payload without a type gives 0, which equals none of the kinds above.
int PayloadType(const std::string& data) {
    return Json::Parse(data)["type"].IntOr(0);
}

/// The stored payload, with a news picture's path made a whole address.
std::string Payload(const std::string& stored, const std::string& mediaUrl) {
    Json payload = Json::Parse(stored);
    const Json& image = payload["image-url"];
    // Anything but a path under the news prefix, including a missing picture, returns the stored
    // text unchanged, so an outside address is never altered.
    if (!image.IsString() || !image.AsString().starts_with(NewsPrefix)) return stored;
    // Nothing is put between the two parts, so the media address must bring its own final
    // separator. The sum is a new string, complete before the assignment replaces the value that
    // the reference points to.
    payload["image-url"] = mediaUrl + image.AsString();
    return payload.Dump();
}

void SendList(Call& call, const std::string& mediaUrl) {
    const std::string language = call.arguments.Has("Accept-Language")
                                     ? LanguageOf(call.arguments.Text("Accept-Language"))
                                     : std::string("english");
    Json::Array list;
    // The window includes its start and excludes its end: a message that starts this very second
    // is listed, and one that ends this second is not. Ordering by id gives the order of
    // insertion, which is why the welcome set is inserted oldest first.
    for (const auto& row :
         call.database.Query("SELECT id, start_time, end_time, read, data, localisation FROM inbox_messages "
                             "WHERE user_id = ? AND dismissed = 0 AND start_time <= ? AND end_time > ? ORDER BY id",
                             {call.userId, call.now, call.now})) {
        Json message = Json::Object{{"id", row[0].Int()},
                                    {"guid", "inbox-" + std::to_string(row[0].Int())},
                                    {"start_time", TimeText(row[1].Long())},
                                    {"end_time", TimeText(row[2].Long())},
                                    {"type", PayloadType(row[4].Text())},
                                    {"payload_id", row[0].Int()},
                                    {"read", row[3].Bool()},
                                    {"data", Payload(row[4].Text(), mediaUrl)}};
        // Only the texts of the chosen language are sent, as a list of one. Without an entry for
        // it, as with English in the welcome set, the field is left out and the payload's own
        // texts remain.
        const Json texts = Json::Parse(row[5].Text())[language];
        if (texts.IsObject()) message["localisation"] = Json::Array{texts};
        list.push_back(std::move(message));
    }
    call.reply["inbox_messages"] = std::move(list);
}

// The client asks for its inbox before it logs in, so this must not need the player to exist.
void List(Call& call, const std::string& mediaUrl) {
    // Seeding has to come first so that the first listing already shows the welcome set, whose
    // start times lie in the past.
    SeedWelcome(call);
    SendList(call, mediaUrl);
}

struct Stored {
    int type;
    Json payload;
    bool read;
};

// Repeats the conditions of SendList, so a player can act only on a message that a listing would
// show now. Another player's message is refused just like an id that does not exist.
Stored Find(Call& call) {
    const auto row = call.database.QueryOne(
        "SELECT data, read FROM inbox_messages WHERE id = ? AND user_id = ? AND dismissed = 0 AND start_time <= ? "
        "AND end_time > ?",
        {call.ids.at(0), call.userId, call.now, call.now});
    if (!row) throw Refusal(GameError::InboxEditNonExistentMessage, "No such message");
    Json payload = Json::Parse((*row)[0].Text());
    // Braced initialisers run from left to right, so the type is read before the payload is moved
    // away. Swapping the fields of Stored would break this.
    return {payload["type"].IntOr(0), std::move(payload), (*row)[1].Bool()};
}

Reward GiftOf(const Json& payload) {
    Reward gift;
    gift.softCurrency = payload["soft_currency"].IntOr(0);
    gift.premiumCurrency = payload["premium_currency"].IntOr(0);
    gift.photoEnergy = payload["user_energy"].IntOr(0);
    // The inventory text lists item:amount pairs joined by dashes. "12:3-12:2-9" gives five of
    // item 12, as repeats add up, and none of item 9, since a part without a colon counts as an
    // amount of 0.
    for (const std::string& part : Strings::Split(payload["inventory"].StringOr(), '-')) {
        const auto colon = part.find(':');
        const auto item = Strings::ParseInt(part.substr(0, colon));
        const auto amount =
            colon == std::string::npos ? std::optional<int>(0) : Strings::ParseInt(part.substr(colon + 1));
        if (item && amount && *amount > 0) gift.items[*item] += *amount;
    }
    return gift;
}

// Gifts are paid once; the snapshot of the device's data is kept for support to read.
void Collect(Call& call) {
    const Stored message = Find(call);
    // This check is what keeps a gift from being paid twice, so it must stay ahead of the grants.
    // It applies to snapshots as well, whose table has room for one row per message.
    if (message.read) throw Refusal(GameError::InboxMessageAlreadyRead, "Already collected");
    if (message.type == ExternalLinkAndGift || message.type == Gift) {
        Rewards::Grant(call, GiftOf(message.payload));
        for (const std::string& catId : Strings::Split(message.payload["cat_id_list"].StringOr(), '-')) {
            // An absent or empty list can still yield an empty part, which names no cat.
            if (catId.empty()) continue;
            Cat cat = Cats::Predefined(call, catId);
            cat.analytics = Cats::GainedAnalytics("inbox", "game_inbox");
            Cats::Add(call, std::move(cat));
        }
    } else if (message.type == Snapshot) {
        const std::string& snapshot = call.arguments.Text("payload");
        // A snapshot of exactly 1,048,576 bytes still passes. The size is checked before anything
        // is stored.
        if (snapshot.size() > MaxSnapshot) throw BadArgument("The snapshot is too large");
        call.database.Execute("INSERT INTO inbox_snapshots (message_id, user_id, received, data) VALUES (?, ?, ?, ?)",
                              {call.ids.at(0), call.userId, call.now, snapshot});
    } else {
        // Plain notices, links and news pages end here, so they are not marked as read.
        throw Refusal(GameError::InboxUnknownMessageType, "Nothing to collect");
    }
    // Reached only when the gift was granted or the snapshot stored, since a refusal above leaves
    // by exception.
    call.database.Execute("UPDATE inbox_messages SET read = 1 WHERE id = ?", {call.ids.at(0)});
    call.reply["inbox_message_read"] = Json::Object{{"id", call.ids.at(0)}};
}

// Only the notices that offer it can be thrown away.
void Dismiss(Call& call, const std::string& mediaUrl) {
    if (Find(call).type != InfoDismissable) throw Refusal(GameError::InboxUnknownMessageType, "Cannot be dismissed");
    // The row is flagged and not deleted: lists and lookups skip it, while SeedWelcome still sees
    // that this player has had messages.
    call.database.Execute("UPDATE inbox_messages SET dismissed = 1 WHERE id = ?", {call.ids.at(0)});
    SendList(call, mediaUrl);
}

// {"data": {the payload}, "start_offset": seconds from now (0), "lifetime": seconds (a day),
//  "localisation": {"french": {"title", "body"}}}
// An "image-url" that begins with "news/" names one of this server's own news pictures.
void DebugAdd(Call& call, const std::string& mediaUrl) {
    const Json::Object payload = call.arguments.Object("data").All();
    const std::int64_t start =
        call.now + (call.arguments.Has("start_offset") ? call.arguments.Long("start_offset") : 0);
    // The lifetime runs from the start, not from now. An offset of 3600 with a lifetime of 60
    // shows the message for one minute in an hour's time; an offset of -120 with the same lifetime
    // makes it over already.
    const std::int64_t lifetime = call.arguments.Has("lifetime") ? call.arguments.Long("lifetime") : Day;
    if (lifetime <= 0) throw BadArgument("A message must live for a while");
    const Json::Object localisation =
        call.arguments.Has("localisation") ? call.arguments.Object("localisation").All() : Json::Object();
    Insert(call, start, start + lifetime, payload, localisation);
    SendList(call, mediaUrl);
}

// Dismisses messages that have yet to start as well, so the list sent back is empty. The welcome
// set does not return, because the rows remain.
void DebugClear(Call& call, const std::string& mediaUrl) {
    call.database.Execute("UPDATE inbox_messages SET dismissed = 1 WHERE user_id = ?", {call.userId});
    SendList(call, mediaUrl);
}

}  // namespace

// Creates what is absent and leaves existing tables as they are, so a repeated run changes
// nothing. For the same reason a column added to this text does not reach a database that already
// has the table.
void CreateInboxTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS inbox_messages (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            start_time INTEGER NOT NULL,
            end_time INTEGER NOT NULL,
            data TEXT NOT NULL,                      -- the payload, as the client reads it
            localisation TEXT NOT NULL DEFAULT '{}', -- title and body by language
            read INTEGER NOT NULL DEFAULT 0,
            dismissed INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS inbox_by_user ON inbox_messages (user_id);

        CREATE TABLE IF NOT EXISTS inbox_snapshots (
            message_id INTEGER PRIMARY KEY,
            user_id INTEGER NOT NULL,
            received INTEGER NOT NULL,
            data TEXT NOT NULL);
    )");
}

std::string NewsPicture(std::string_view path) {
    constexpr std::string_view Prefix = "news/";
    if (!path.starts_with(Prefix) || !path.ends_with(".png")) return {};
    // Takes what stands between the prefix and the four characters of ".png": "news/2.png" has 10
    // characters, so one is left, "2". The prefix ends in a slash and the ending begins with a
    // dot, so they cannot overlap and the length cannot fall below zero.
    const auto page = Strings::ParseInt(path.substr(Prefix.size(), path.size() - Prefix.size() - 4));
    return page ? Pictures::NewsPage(*page) : std::string();
}

void AddInboxService(Router& router, const std::string& mediaUrl) {
    // Each handler captures its own copy of the address, since it runs long after this function's
    // reference parameter is gone.
    router.AddLogin("GET", "inbox/login", [mediaUrl](Call& call) { List(call, mediaUrl); });
    router.Add("GET", "inbox", [mediaUrl](Call& call) { List(call, mediaUrl); });
    router.Add("PATCH", "inbox/{id}", Collect);
    router.Add("DELETE", "inbox/{id}", [mediaUrl](Call& call) { Dismiss(call, mediaUrl); });
    router.AddAdmin("POST", "debug_inbox", [mediaUrl](Call& call) { DebugAdd(call, mediaUrl); });
    router.AddAdmin("DELETE", "debug_inbox", [mediaUrl](Call& call) { DebugClear(call, mediaUrl); });
}

}  // namespace Server
