/*
 * Stores the messages that players send one another and serves them beside the event
 * announcements, which are worked out from the schedule on each request and never stored. Both
 * reading operations draw on the same two lists and differ only in the shape of their reply. Both
 * sending operations turn their expiry into minutes and end in one function, which checks, inserts
 * and then trims the recipient's messages.
 */
#include "server/backend/BackEndCall.h"
#include "server/frame/WireJson.h"
#include "server/live/Schedule.h"

// The back end's inbox: a message for the whole app announces each event, and players may write to one another. A
// message is the sender's to write and the recipient's to read: nobody reads or marks another player's, and there are
// no alliances. The server has no push service, so a message's push texts are checked and go no further.

namespace Server {

namespace {

constexpr std::size_t MaxContentBytes = 4096;
// 43,200 minutes, or 30 days. The bound also keeps the later conversion to seconds far from
// overflow.
constexpr std::int64_t MaxExpiryMinutes = 30 * 24 * 60;
// The newest of a player's messages, so that nobody can fill another's inbox without end.
constexpr int KeptPerRecipient = 50;

// Every announced event has a message that names it: the client fetches only the events that its messages name.
Json::Array Announcements(std::int64_t now) {
    Json::Array app;
    for (const Schedule::Event& event : Schedule::Announced(now)) {
        // The "event-" prefix keeps this guid apart from that of a player's message with the same
        // number, which begins with "user-".
        app.push_back(Json::Object{{"guid", "event-" + std::to_string(event.id)},
                                   {"type", 0},
                                   {"id", event.id},
                                   {"event_id", event.id},
                                   {"starts", event.start},
                                   {"expires", event.end},
                                   {"data", Json::Object()},
                                   {"localisation", Json::Array()}});
    }
    return app;
}

// One row of user_messages, with its content parsed back from text so that a reply can nest it as
// JSON.
struct Stored {
    int id;
    int type;
    std::int64_t sent, expires;
    bool read;
    Json content;
};

// A message whose expiry equals the present second is already gone, the same boundary by which
// Send deletes. Expired rows may stay in the table until someone next writes to this recipient, so
// the query has to leave them out itself.
std::vector<Stored> MessagesTo(BackEndCall& call) {
    std::vector<Stored> messages;
    for (const SqlRow& row : call.database.Query("SELECT id, type, sent, expires, read, content FROM user_messages "
                                                 "WHERE recipient_id = ? AND expires > ? ORDER BY id",
                                                 {call.userId, call.now})) {
        // The columns are read by position and must follow the order of the SELECT.
        messages.push_back(
            {row[0].Int(), row[1].Int(), row[2].Long(), row[3].Long(), row[4].Int() != 0, Json::Parse(row[5].Text())});
    }
    return messages;
}

// Inbox 1.1 and 1.2 carry no read flag, so a message that has been read is not sent again.
Json::Object Messages(BackEndCall& call) {
    Json::Array user;
    for (const Stored& message : MessagesTo(call)) {
        if (message.read) continue;
        user.push_back(Json::Object{{"guid", "user-" + std::to_string(message.id)},
                                    {"type", message.type},
                                    {"id", message.id},
                                    {"starts", message.sent},
                                    {"expires", message.expires},
                                    {"data", message.content},
                                    {"localisation", Json::Array()}});
    }
    return {{"app", Announcements(call.now)}, {"user", std::move(user)}, {"alliance", Json::Array()}};
}

// Inbox 1.0 has one list, in which a message for the whole app has no id of its own.
Json::Object OneList(BackEndCall& call) {
    Json::Array messages;
    for (Json& announcement : Announcements(call.now)) {
        // Nothing records that an announcement was read, so it is unread in every reply. Its
        // msg_id of 0 matches no stored row, as SQLite numbers those from 1, and marking it as
        // read is refused.
        messages.push_back(Json::Object{{"guid", announcement["guid"]},
                                        {"type", 0},
                                        {"msg_id", 0},
                                        {"expires", announcement["expires"]},
                                        {"read", false},
                                        {"data", announcement["data"]}});
    }
    for (const Stored& message : MessagesTo(call)) {
        messages.push_back(Json::Object{{"guid", "user-" + std::to_string(message.id)},
                                        {"type", message.type},
                                        {"msg_id", message.id},
                                        {"expires", message.expires},
                                        {"read", message.read},
                                        {"data", message.content}});
    }
    return {{"messages", std::move(messages)}};
}

// The recipient is part of the condition, so another player's message gets the same answer as one
// that does not exist. Marking a message twice succeeds both times, because SQLite counts the rows
// that matched, not those whose value differs.
Json::Object MarkRead(BackEndCall& call) {
    if (call.database.Execute("UPDATE user_messages SET read = 1 WHERE id = ? AND recipient_id = ?",
                              {call.arguments.Int("id"), call.userId}) == 0) {
        throw BackEndRefusal(BackEndError::Unknown, "No such message");
    }
    return {};
}

// The alliance list is always sent empty, so no id can name a message in it.
Json::Object MarkAllianceRead(BackEndCall&) {
    throw BackEndRefusal(BackEndError::Unknown, "No such message");
}

// Every check comes before the insert, so a refused message leaves nothing behind and removes none
// of the recipient's older ones.
Json::Object Send(BackEndCall& call, std::int64_t expiryMinutes) {
    const Arguments& arguments = call.arguments;
    const int recipient = arguments.Int("user_id");
    const std::string content = WriteForClient(arguments.Object("content").All());
    // Measured on the serialised text, in bytes, since that is what the row will hold.
    if (content.size() > MaxContentBytes) throw BadArgument("\"content\" is too long");
    if (expiryMinutes < 1 || expiryMinutes > MaxExpiryMinutes) throw BadArgument("The expiry is out of range");
    if (arguments.Has("push_notification")) {
        const Arguments push = arguments.Object("push_notification");
        push.Text("title");
        push.Text("message");
    }
    if (!call.database.QueryOne("SELECT 1 FROM users WHERE id = ?", {recipient})) {
        throw BackEndRefusal(BackEndError::Unknown, "No such player");
    }
    // Times are in seconds: an expiry of 1,440 minutes is stored as now plus 86,400.
    call.database.Execute(
        "INSERT INTO user_messages (recipient_id, sender_id, type, content, sent, expires) VALUES (?, ?, ?, ?, ?, ?)",
        {recipient, call.userId, arguments.Int("type"), content, call.now, call.now + expiryMinutes * 60});
    // Trimming after the insert lets the new message, which has the highest id, count among the 50
    // kept. With 51 unexpired messages, the one with the lowest id goes.
    call.database.Execute(
        "DELETE FROM user_messages WHERE recipient_id = ? AND (expires <= ? OR id NOT IN "
        "(SELECT id FROM user_messages WHERE recipient_id = ? ORDER BY id DESC LIMIT ?))",
        {recipient, call.now, recipient, KeptPerRecipient});
    return {};
}

// The range is left to Send, which takes minutes as they are.
Json::Object SendForMinutes(BackEndCall& call) {
    return Send(call, call.arguments.Long("expiry_mins"));
}

Json::Object SendForDays(BackEndCall& call) {
    const std::int64_t days = call.arguments.Long("expiry_days");
    // Checked in days, before the multiplication, so that a huge number cannot overflow it. 30
    // days give exactly the 43,200 minutes that Send still accepts; 31 are refused here.
    if (days < 1 || days > MaxExpiryMinutes / (24 * 60)) throw BadArgument("The expiry is out of range");
    return Send(call, days * 24 * 60);
}

}  // namespace

void AddInbox(BackEndOperations& operations, Database& database) {
    // The CHECK keeps ids within a 32-bit int, as they are read with Int. AUTOINCREMENT never
    // reuses the id of a deleted row, so a guid such as "user-7" cannot come to name a second
    // message.
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS user_messages (
            id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id <= 2147483647),
            recipient_id INTEGER NOT NULL REFERENCES users,
            sender_id INTEGER NOT NULL REFERENCES users,
            type INTEGER NOT NULL,
            content TEXT NOT NULL,
            sent INTEGER NOT NULL,
            expires INTEGER NOT NULL,
            read INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS user_messages_by_recipient ON user_messages (recipient_id);
    )");
    for (const char* version : {"v1.1", "v1.2"}) {
        operations[std::string("/inbox/") + version + "/get"] = {Access::Player, Messages};
    }
    operations["/inbox/v1.1/set_read/user"] = {Access::Player, MarkRead};
    operations["/inbox/v1.1/set_read/alliance"] = {Access::Player, MarkAllianceRead};
    operations["/inbox/v1.1/send_message/user"] = {Access::Player, SendForMinutes};
    // The paths without a version are those of inbox 1.0. They share MarkRead with 1.1, but give
    // an expiry in days.
    operations["/inbox/get"] = {Access::Player, OneList};
    operations["/inbox/set_message_read"] = {Access::Player, MarkRead};
    operations["/inbox/user_send_user_message"] = {Access::Player, SendForDays};
}

}  // namespace Server
