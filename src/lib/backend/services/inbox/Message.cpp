#include "lib/backend/services/inbox/Message.h"

#include "engine/base/Enum.h"
#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services {

VELMORA_ENUM(Message::MessageRecipientType, App, User, Alliance)

namespace {

DateTime TimestampToDatetime(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds).WithKind(DateTimeKind::Unspecified);
}

}  // namespace

std::shared_ptr<Message> Message::CreateFromDataTree(Handle<IMessageMarkReadService> markReadService,
                                                     const Json& dataTree, MessageRecipientType recipientType,
                                                     std::int64_t recipientId) {
    auto message = std::make_shared<Message>();
    message->m_markReadService = std::move(markReadService);
    try {
        message->Initialise(dataTree, recipientType, recipientId);
        return message;
    } catch (const std::exception& error) {
        Log::Warning(LogID::SOLVANE, error.what());
        return nullptr;
    }
}

std::shared_ptr<Message> Message::CreateFromDataTree(Handle<IMessageMarkReadService> markReadService,
                                                     const Json& dataTree) {
    auto message = std::make_shared<Message>();
    if (!message->ReadSharedFields(dataTree)) return nullptr;
    message->m_markReadService = std::move(markReadService);
    message->IsRead = dataTree["read"].BoolOr(false);
    message->TypedMessageID = Helpers::ValueOr(dataTree, "msg_id", -1);
    message->RecipientType = message->TypedMessageID > 0 ? MessageRecipientType::User : MessageRecipientType::App;
    return message;
}

Task<bool> Message::MarkMessageRead() {
    IsRead = true;
    co_return co_await m_markReadService->MarkMessageRead(shared_from_this());
}

std::string Message::ToString() const {
    return Format(
        "[Message: GUID={0}, TypedMessageID={1}, RecipientType={2}, Type={3}, ExpiryTime={4}, ExpireAt={5}, "
        "StartingTime={6}, StartAt={7}, PayloadDescription={8}, IsRead={9}, RecipientID={10}, Localisation={11}]",
        GUID, TypedMessageID, EnumName(RecipientType), Type, ExpiryTime, ExpireAt, StartingTime, StartAt,
        PayloadDescription, IsRead, RecipientID, Json(Localisation));
}

bool Message::ReadSharedFields(const Json& dataTree) {
    if (!Helpers::TryGetTypedValue(dataTree, "guid", GUID) || !Helpers::TryGetTypedValue(dataTree, "type", Type)) {
        return false;
    }
    ExpiryTime = Read<std::int64_t>(dataTree, "expires").value_or(0);
    if (dataTree["data"].IsObject()) Data = dataTree["data"];
    PayloadDescription = Services::PayloadDescription::CreateFromDataTree(dataTree["payload"]);
    return true;
}

void Message::Initialise(const Json& dataTree, MessageRecipientType recipientType, std::int64_t recipientId) {
    if (!ReadSharedFields(dataTree)) throw std::runtime_error("GUID or type not given.");
    TypedMessageID = Helpers::ValueOr(dataTree, "id", -1);
    EventID = Helpers::ValueOr(dataTree, "event_id", 0);
    RecipientType = recipientType;
    RecipientID = recipientType == MessageRecipientType::Alliance
                      ? Read<std::int64_t>(dataTree, "alliance_id").value_or(0)
                      : recipientId;
    SetLocalisation(dataTree);

    ExpireAt = TimestampToDatetime(ExpiryTime);
    if (const auto starts = Convert::IfPresent(dataTree, "starts", Convert::ToLong)) {
        StartingTime = *starts;
        StartAt = TimestampToDatetime(StartingTime);
    }
}

void Message::SetLocalisation(const Json& dataTree) {
    const Json& entries = dataTree.At("localisation");
    if (entries.IsNull()) return;
    for (const Json& entry : entries.AsArray()) {
        Json::Object& texts = Localisation.emplace_back();
        for (const auto& [key, value] : entry.AsObject()) texts.Set(key, value.IsString() ? value : Json());
    }
}

}  // namespace Ombrel::Solvane::Services
