/*
 * Turns an inbox envelope into an InboxMessage with its payload. InboxMessage::Load checks the
 * envelope's times, parses the payload, picks the data class from the payload's own type, and then
 * lets that class's virtual Load fill in the fields. The payload is read first and the
 * localisation laid over it, so the order of the two decides which text wins.
 */
#include "game/events/inbox/InboxMessage.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/Helpers.h"

using namespace Ombrel::Solvane;

namespace {

// Only numbers count: a JSON true or a text leaves the default.
int Number(const Json::Object& payload, std::string_view key) {
    return Helpers::ToNumber<int>(payload[key]).value_or(0);
}

std::string Text(const Json::Object& payload, std::string_view key) {
    return Helpers::ValueOr(payload, key, std::string());
}

}  // namespace

void InboxMessageData::Load(const Json::Object& payload, const Json::Object* localisation) {
    Type = static_cast<MessageType>(Number(payload, "type"));
    Icon = Number(payload, "icon");
    ExternalLink = Text(payload, "external_link");
    SoftCurrency = Number(payload, "soft_currency");
    PremiumCurrency = Number(payload, "premium_currency");
    EnergyAmount = Number(payload, "user_energy");
    // A 1 or any other non-zero number switches it on, while a JSON true or the text "1" leaves it
    // off.
    AutoClaim = payload["auto_claim"].IsNumber() && payload["auto_claim"].AsDouble() != 0;
    Title = Text(payload, "title");
    Body = Text(payload, "body");
    // Runs before the localisation, so a localised body replaces either of the two.
    if (Body.empty()) Body = Text(payload, "text");

    CatIdList = Text(payload, "cat_id_list");
    GiftCats = CatIdList.empty() ? std::nullopt : std::optional(Strings::Split(CatIdList, '-'));

    ItemsList = Text(payload, "inventory");
    // Without the reset, a second Load on the same object would keep the items of the first.
    Items.reset();
    if (!ItemsList.empty()) {
        Items.emplace();
        for (const std::string& part : Strings::Split(ItemsList, '-')) {
            const auto colon = part.find(':');
            // "12:3-15" gives (12, 3) and (15, 0): without a colon the whole part is the id and
            // the amount stays 0.
            const int id = Strings::ParseInt(part.substr(0, colon)).value_or(0);
            const int amount = colon == std::string::npos ? 0 : Strings::ParseInt(part.substr(colon + 1)).value_or(0);
            Items->emplace_back(id, amount);
        }
    }

    // The key's presence decides, not its content, so an empty localised title still replaces the
    // payload's.
    if (localisation) {
        if (localisation->Contains("title")) Title = Text(*localisation, "title");
        if (localisation->Contains("body")) Body = Text(*localisation, "body");
    }
}

void WhatsNewInboxMessageData::Load(const Json::Object& payload, const Json::Object* localisation) {
    InboxMessageData::Load(payload, localisation);
    // Read from the payload alone: the localisation does not reach these two fields.
    Subtitle = Text(payload, "subtitle");
    WhatsNewImageURL = Text(payload, "image-url");
}

std::shared_ptr<InboxMessage> InboxMessage::Load(const Json::Object& envelope) {
    const auto start = DateTime::TryParse(Text(envelope, "start_time"), DateTimeKind::Utc);
    const auto end = DateTime::TryParse(Text(envelope, "end_time"), DateTimeKind::Utc);
    if (!start || !end || !envelope["data"].IsString()) return nullptr;
    // The payload travels as JSON text inside a string field, so it needs a parse of its own.
    const Json payload = Json::Parse(envelope["data"].AsString());
    if (!payload.IsObject()) return nullptr;

    auto message = std::make_shared<InboxMessage>();
    message->ID = Helpers::ValueOr(envelope, "id", -1);
    message->Guid = Text(envelope, "guid");
    message->StartTime = start->WithKind(DateTimeKind::Utc);
    message->EndTime = end->WithKind(DateTimeKind::Utc);
    message->Type = Helpers::ValueOr(envelope, "type", -1);
    message->PayloadID = Helpers::ValueOr(envelope, "payload_id", -1);
    message->Read = envelope["read"].BoolOr(false);

    // The payload's type, not the envelope's, chooses the class. It is read ahead of Load because
    // the object must exist before its virtual Load can run.
    const bool whatsNew = Helpers::ToNumber<int>(payload["type"]).value_or(0) ==
                          static_cast<int>(InboxMessageData::MessageType::WhatsNew);
    message->Data = whatsNew ? std::make_shared<WhatsNewInboxMessageData>() : std::make_shared<InboxMessageData>();
    const Json& localisations = envelope["localisation"];
    // Points into the envelope, or is null when there is no usable entry. Only the first entry of
    // the array is used.
    const Json::Object* localisation =
        localisations.IsArray() && !localisations.AsArray().empty() && localisations.AsArray().front().IsObject()
            ? &localisations.AsArray().front().AsObject()
            : nullptr;
    message->Data->Load(payload.AsObject(), localisation);
    return message;
}
