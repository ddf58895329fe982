#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

/// A message's payload: what it says and what it gives.
class InboxMessageData {
public:
    enum class MessageType {
        None = 0,
        ExternalLinkAndGift = 1,
        Gift = 2,
        InfoNotDismissable = 3,
        InfoDismissable = 4,
        ExternalLink = 5,
        Snapshot = 6,
        WhatsNew = 7,
        EventStart = 100,
    };
    /// Which of the message view's icons it shows.
    enum class MessageIcon { Message = 0, Gift = 1, Link = 2 };

    virtual ~InboxMessageData() = default;

    /// Reads the payload, then takes the title and body of `localisation` where it has them.
    virtual void Load(const Json::Object& payload, const Json::Object* localisation);

    bool ShowLinkButton() const {
        return Type == MessageType::ExternalLinkAndGift || Type == MessageType::ExternalLink;
    }
    bool ShowGiftButton() const { return Type == MessageType::ExternalLinkAndGift || Type == MessageType::Gift; }
    bool ShowDismissButton() const { return Type == MessageType::InfoDismissable; }

    /// Any number the server sends is kept, and decides nothing unless it is one of the above.
    MessageType Type = MessageType::None;
    int Icon = 0;
    std::string ExternalLink;
    int SoftCurrency = 0;
    int PremiumCurrency = 0;
    int EnergyAmount = 0;
    std::string CatIdList;
    /// None without cats.
    std::optional<std::vector<std::string>> GiftCats;
    std::string ItemsList;
    /// Item id and amount; none without items.
    std::optional<std::vector<std::pair<int, int>>> Items;
    bool AutoClaim = false;
    std::string Title;
    std::string Body;
};

/// A news page.
class WhatsNewInboxMessageData : public InboxMessageData {
public:
    void Load(const Json::Object& payload, const Json::Object* localisation) override;

    std::string Subtitle;
    std::string WhatsNewImageURL;
};

/// One message of the game server's inbox.
class InboxMessage {
public:
    /// None for a message without both times or without a payload object.
    static std::shared_ptr<InboxMessage> Load(const Json::Object& envelope);

    int ID = -1;
    std::string Guid;
    DateTime StartTime;
    DateTime EndTime;
    int Type = -1;
    int PayloadID = -1;
    bool Read = false;
    std::shared_ptr<InboxMessageData> Data;
};
using InboxMessagePtr = std::shared_ptr<InboxMessage>;
