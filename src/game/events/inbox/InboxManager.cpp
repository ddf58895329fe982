/*
 * Keeps the player's inbox in step with the server. Requests go out through the inbox service,
 * while the lists and read notices come back separately as dispatcher messages, so an awaited
 * request and the handler that fills the list are two paths. Two countdowns decide when a refresh
 * may start and when a view entry should start one; a language change stops both. An arriving list
 * is split into messages to display and messages to claim without the player, and the login
 * routine works through the latter. Seen ids are kept in the player profile, and pictures are
 * downloaded once per message id and shared.
 */
#include "game/events/inbox/InboxManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/net/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/events/whatsnew/WhatsNewPopup.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "lib/core/platform/NetworkState.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(InboxManager)

using MessageType = InboxMessageData::MessageType;
using VOSK::Online::MessageDispatcher;
using VOSK::Online::VOSKInboxService;

namespace {

// Profile entry that holds the seen ids as a JSON array of numbers.
constexpr std::string_view SeenKey = "SeenMessages";

// Looked up afresh on each call and null while there is no service manager, so callers test the
// result before using it.
VOSKInboxService* Inbox() {
    const auto& services = GameContext::Instance()->VOSKServiceManager;
    return services ? services->GetService<VOSKInboxService>() : nullptr;
}

}  // namespace

void InboxManager::Describe(Type<InboxManager>&) {}

// Restores the seen ids before the handlers are registered. A stored value that is not an array
// leaves the set empty, and elements that are not numbers are skipped.
void InboxManager::OnCreate() {
    GameContext::Instance()->InboxManager = this;
    const Json seen = Json::Parse(PlayerProfile::GetString(SeenKey, ""));
    if (seen.IsArray()) {
        for (const Json& id : seen.AsArray()) {
            if (id.IsNumber()) m_seen.insert(id.AsInt());
        }
    }
    MessageDispatcher::Instance()->AddMessageHandler("inbox_messages", this, &InboxManager::OnInboxMessages);
    MessageDispatcher::Instance()->AddMessageHandler("inbox_message_read", this, &InboxManager::OnInboxMessageRead);
}

void InboxManager::OnFirstFrame() {
    if (const auto flow = FlowManager::Instance()) flow->OnViewEnterEvent.Subscribe(this, &InboxManager::OnViewEntered);
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &InboxManager::OnLanguageChanged);
}

void InboxManager::OnLanguageChanged() {
    // The server writes the messages in the language asked for: once the player picks another, the next view, or the
    // inbox's tab, asks again.
    const std::string language = LocalisationManager::Instance()->CurrentLanguage();
    // OnInboxMessages and RefreshMessagesInCurrentLanguage call this as well, without knowing
    // whether the language differs, so it must leave the timers alone when the held messages
    // already match or there are none.
    if (m_messages.empty() || m_messagesLanguage.empty() || language == m_messagesLanguage) return;
    m_cooldown = -1;
    m_autoRefresh = -1;
}

void InboxManager::OnUpdate() {
    for (float* timer : {&m_cooldown, &m_autoRefresh}) {
        // Stopped is exactly -1, a value that is assigned and never counted down to, which makes
        // the float comparison reliable.
        if (*timer == -1) continue;
        *timer -= Clock::DeltaTime();
        // Snaps to the stopped value: with 0.01 s left and a frame of 0.016 s the timer would hold
        // -0.006, and RefreshMessages, which tests for exactly -1, would go on refusing.
        if (*timer <= 0) *timer = -1;
    }
}

void InboxManager::OnViewEntered(const Handle<UIView>&, const Handle<UIView>&) {
    // Without a network the call could only bring the connection popup over a screen that the player opened for
    // something else; the first screen after the network is back asks instead.
    if (Ombrel::Core::NetworkState::CurrentState() == Ombrel::Core::NetworkState::Status::Offline) return;
    // A stopped timer is -1 and so passes this test too.
    if (m_autoRefresh <= 0) RefreshMessages(false);
}

AsyncOperationPtr<> InboxManager::RefreshMessages(bool verifySession) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    // The cooldown must have stopped, not merely be low. Callers have to expect null from here.
    if (!online || !online->SolvaneUser() || m_cooldown != -1 || !Inbox()) return nullptr;
    auto operation = Inbox()->GetInboxMessages(verifySession);
    // Only a request that was really made restarts the timers, so a declined one can be tried
    // again at once.
    if (operation) ResetTimers();
    return operation;
}

AsyncOperationPtr<> InboxManager::RefreshMessagesInCurrentLanguage() {
    OnLanguageChanged();
    return RefreshMessages(false);
}

Routine InboxManager::RefreshMessagesAndWait(bool verifySession) {
    if (const AsyncOperationPtr<> refresh = RefreshMessages(verifySession)) {
        co_await refresh;
    } else {
        co_await NextFrame();
    }
}

void InboxManager::ResetTimers() {
    m_cooldown = REFRESH_COOLDOWN;
    m_autoRefresh = AUTO_REFRESH;
}

// Replaces the displayed list but only appends to the claimable one, which
// ProcessAllAutoClaimableMessages may be partway through.
void InboxManager::OnInboxMessages(const Json::Array& list) {
    m_messagesLanguage = Inbox() ? Inbox()->AskedLanguage() : "";
    m_messages.clear();
    for (const Json& element : list) {
        if (!element.IsObject()) continue;
        auto message = InboxMessage::Load(element.AsObject());
        if (!message) continue;
        (message->Data->AutoClaim ? m_autoClaimable : m_messages).push_back(std::move(message));
    }
    // Stable, so that messages of the same start keep the server's order.
    std::ranges::stable_sort(m_messages, std::greater<>(),
                             [](const InboxMessagePtr& message) { return message->StartTime.Ticks(); });
    // Must come before the language check below, which stops both timers when the list is already
    // in the wrong language; the other way round, the reset would undo that.
    ResetTimers();
    // The player picked another language while these were on their way: the next view asks again.
    if (LocalisationManager::Exists()) OnLanguageChanged();
    OnUpdateBadges.Raise();
}

// Searches the displayed messages only, so a message that was claimed automatically raises no gift
// event here. An unknown or absent id is ignored.
void InboxManager::OnInboxMessageRead(const Json::Object& read) {
    const int id = read["id"].IntOr(-1);
    const auto found = std::ranges::find(m_messages, id, [](const InboxMessagePtr& message) { return message->ID; });
    if (found == m_messages.end()) return;
    (*found)->Read = true;
    if ((*found)->Data->ShowGiftButton()) {
        OnGiftCollected.Raise((*found)->Data->SoftCurrency, (*found)->Data->PremiumCurrency);
    }
}

// The range test relies on the order of the MessageType enumerators: one inserted between
// ExternalLinkAndGift and ExternalLink would be listed too. Once read, only ExternalLinkAndGift
// stays listed.
bool InboxManager::ShowMessage(const InboxMessage& message) {
    const MessageType type = message.Data->Type;
    if (message.Read) return type == MessageType::ExternalLinkAndGift;
    return type >= MessageType::ExternalLinkAndGift && type <= MessageType::ExternalLink;
}

bool InboxManager::HasNewMessages() const {
    return std::ranges::any_of(m_messages, [this](const InboxMessagePtr& message) {
        return ShowMessage(*message) && !m_seen.contains(message->ID);
    });
}

void InboxManager::SetAllMessagesToSeen() {
    // Rebuilt instead of extended, so ids of messages that are gone leave the save: with 3 and 5
    // seen and 5 and 8 now listed, the set becomes 5 and 8.
    m_seen.clear();
    for (const InboxMessagePtr& message : m_messages) {
        if (ShowMessage(*message)) m_seen.insert(message->ID);
    }
    SaveSeen();
    OnUpdateBadges.Raise();
}

void InboxManager::SaveSeen() const {
    Json::Array ids(m_seen.begin(), m_seen.end());
    PlayerProfile::SetString(SeenKey, Json(std::move(ids)).Dump());
    PlayerProfile::Save();
}

std::vector<InboxMessagePtr> InboxManager::GetWhatsNewMessages() const {
    std::vector<InboxMessagePtr> pages;
    std::ranges::copy_if(m_messages, std::back_inserter(pages),
                         [](const InboxMessagePtr& message) { return message->Data->Type == MessageType::WhatsNew; });
    return pages;
}

bool InboxManager::HasWhatsNewMessage() const {
    return std::ranges::any_of(
        m_messages, [](const InboxMessagePtr& message) { return message->Data->Type == MessageType::WhatsNew; });
}

bool InboxManager::HasUnseenNewsPage() const {
    return WhatsNewPopup::HasUnseenPage();
}

AsyncOperationPtr<bool> InboxManager::CollectGift(const InboxMessagePtr& message) {
    std::optional<std::string> payload;
    // This type alone sends data along: the saved keys and values, serialised as JSON.
    if (message->Data->Type == MessageType::Snapshot) payload = Json(LocalDataSnapshot()).Dump();
    return Inbox() ? Inbox()->CollectInboxGift(message->ID, payload) : nullptr;
}

// Only sends the request. The message stays in the list until RemoveByID or a new list drops it.
AsyncOperationPtr<> InboxManager::DismissMessage(int id) {
    const bool held =
        std::ranges::any_of(m_messages, [id](const InboxMessagePtr& message) { return message->ID == id; });
    return held && Inbox() ? Inbox()->DismissInboxMessage(id) : nullptr;
}

void InboxManager::RemoveByID(int id) {
    std::erase_if(m_messages, [id](const InboxMessagePtr& message) { return message->ID == id; });
}

Routine InboxManager::RefreshAtLogin() {
    // Comes first because an arriving list is what fills the claimable messages.
    co_await RefreshMessagesAndWait(true);
    co_await ProcessAllAutoClaimableMessages();
}

Routine InboxManager::ProcessAllAutoClaimableMessages() {
    // Indexed, with the size read again on each pass, because a list arriving during the wait can
    // append and reallocate the vector, which would invalidate iterators. AutoClaim takes its
    // message by value for the same reason.
    for (std::size_t i = 0; i < m_autoClaimable.size(); ++i) co_await AutoClaim(m_autoClaimable[i]);
    m_autoClaimable.clear();
}

Routine InboxManager::AutoClaim(InboxMessagePtr message) {
    if (co_await CollectGift(message)) {
        Log::Info(LogID::CORE, "Auto claimed message successfully");
    } else {
        // A failure is only logged; the message is still dropped when the whole queue is cleared.
        Log::Error(LogID::CORE, "Failed to auto claimed message");
    }
}

std::shared_ptr<InboxManager::DownloadedImage> InboxManager::GetImage(int id, const std::string& url) {
    if (auto known = GetImage(id)) return known;
    // Stored before the download starts, so a second request meanwhile gets this same object.
    // Holders see its status and texture change in place. The url counts only on the first request
    // for an id.
    auto image = m_images[id] = std::make_shared<DownloadedImage>();
    image->Status = ImageDownloadStatus::Downloading;
    StartRoutine(Download(id, url, image));
    return image;
}

std::shared_ptr<InboxManager::DownloadedImage> InboxManager::GetImage(int id) const {
    const auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second;
}

// Whatever the outcome, whoever waits is told: a failed page shows neither picture nor spinner.
Routine InboxManager::Download(int id, std::string url, std::shared_ptr<DownloadedImage> image) {
    image->Status = ImageDownloadStatus::Downloading;
    const auto transfer = Http::Send({.url = url, .timeoutSeconds = 30, .maxReplyBytes = MAX_IMAGE_BYTES});
    co_await WaitUntil([transfer] { return transfer->IsDone(); });
    const HttpResponse& response = transfer->Response();
    if (response.result != HttpResponse::Result::Success) {
        Log::Error(LogID::ONLINE, "Network Request Failed");
        image->Status = ImageDownloadStatus::Failure;
    } else if (auto decoded = Image::Decode(response.body)) {
        image->Texture = std::make_shared<Texture>(std::move(*decoded));
        image->Status = ImageDownloadStatus::Success;
    } else {
        Log::Error(LogID::ONLINE, "Downloaded picture of message {0} could not be decoded", id);
        image->Status = ImageDownloadStatus::Failure;
    }
    // Raised after the status is final in each branch, so a handler can look the picture up by id
    // and read the outcome.
    OnImageDownloadComplete.Raise(id);
}

// Reads each key with the getter of its recorded type; a key of a type not listed here is left
// out.
Json::Object InboxManager::LocalDataSnapshot() {
    using Types = PlayerProfile::ValueTypes;
    Json::Object snapshot;
    for (const auto& [key, type] : PlayerProfile::GetAllSavedKeys().keys) {
        if (type == Types::Int)
            snapshot.Set(key, PlayerProfile::GetInt(key));
        else if (type == Types::Long)
            snapshot.Set(key, PlayerProfile::GetLong(key));
        else if (type == Types::Float)
            snapshot.Set(key, PlayerProfile::GetFloat(key));
        else if (type == Types::Bool)
            snapshot.Set(key, PlayerProfile::GetBool(key));
        else if (type == Types::String)
            snapshot.Set(key, PlayerProfile::GetString(key));
    }
    return snapshot;
}
