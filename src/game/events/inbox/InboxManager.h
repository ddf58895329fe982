#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/events/inbox/InboxMessage.h"
#include "game/gameserver/ILoginInbox.h"
#include "game/model/IInboxNews.h"
#include "lib/core/async/AsyncOperation.h"
#include "lib/ui/flow/UIView.h"

class Texture;

/// The client's copy of the game server's inbox: the list of messages, which of them the player has seen, the gifts
/// that collect themselves, and the pictures of the news pages.
class InboxManager : public Component, public ILoginInbox, public IInboxNews {
public:
    enum class ImageDownloadStatus { Null, Downloading, Success, Failure };

    struct DownloadedImage {
        std::shared_ptr<Texture> Texture;
        ImageDownloadStatus Status = ImageDownloadStatus::Null;
    };

    /// No refresh starts sooner after the last one, or after a list arrived.
    static constexpr float REFRESH_COOLDOWN = 60.0f;
    /// A view entry refreshes once this long has passed.
    static constexpr float AUTO_REFRESH = 300.0f;
    /// Larger pictures are refused.
    static constexpr std::size_t MAX_IMAGE_BYTES = 4 << 20;

    static void Describe(Type<InboxManager>& type);

    /// None, with nothing sent, without a signed-in player, during the cooldown, or while a list request runs.
    AsyncOperationPtr<> RefreshMessages(bool verifySession);
    /// As `RefreshMessages`, but sent during the cooldown too while the messages are in another language than the
    /// player's, since the server writes them in the language that they were asked in.
    AsyncOperationPtr<> RefreshMessagesInCurrentLanguage();
    /// Waits for a refresh, or for one frame when none is made.
    Routine RefreshMessagesAndWait(bool verifySession);
    void ResetTimers();
    /// Collects each message that collects itself, including those that arrive meanwhile.
    Routine ProcessAllAutoClaimableMessages();
    /// A refresh that checks the session, and then every message that collects itself.
    Routine RefreshAtLogin() override;
    /// True when the server accepted it. The message is read once the server says so.
    AsyncOperationPtr<bool> CollectGift(const InboxMessagePtr& message);
    /// None when no message has that id.
    AsyncOperationPtr<> DismissMessage(int id);
    void RemoveByID(int id);

    bool HasNewMessages() const override;
    /// Whether the inbox list shows it.
    static bool ShowMessage(const InboxMessage& message);
    void SetAllMessagesToSeen();
    /// The news pages, newest first.
    std::vector<InboxMessagePtr> GetWhatsNewMessages() const;
    bool HasWhatsNewMessage() const override;
    bool HasUnseenNewsPage() const override;

    /// Starts the download on the first request for an id; a failed one is not tried again.
    std::shared_ptr<DownloadedImage> GetImage(int id, const std::string& url);
    /// Null before the first request.
    std::shared_ptr<DownloadedImage> GetImage(int id) const;

    const std::vector<InboxMessagePtr>& Messages() const { return m_messages; }
    const std::vector<InboxMessagePtr>& AutoClaimableMessages() const { return m_autoClaimable; }

    Event<> OnUpdateBadges;
    Event<>& BadgesUpdatedEvent() override { return OnUpdateBadges; }
    /// Soft and premium currency of a gift that was collected.
    Event<int, int> OnGiftCollected;
    /// A picture finished downloading, or failed to.
    Event<int> OnImageDownloadComplete;

    /// The inbox's record of the save: every recorded key with its value, as the snapshot that support asks for.
    static Json::Object LocalDataSnapshot();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnViewEntered(const Handle<UIView>& previous, const Handle<UIView>& entered);
    void OnLanguageChanged();
    void OnInboxMessages(const Json::Array& list);
    void OnInboxMessageRead(const Json::Object& read);
    Routine AutoClaim(InboxMessagePtr message);
    Routine Download(int id, std::string url, std::shared_ptr<DownloadedImage> image);
    void SaveSeen() const;

    std::vector<InboxMessagePtr> m_messages;
    /// The language the server wrote the messages in.
    std::string m_messagesLanguage;
    std::vector<InboxMessagePtr> m_autoClaimable;
    std::set<int> m_seen;
    /// -1 when stopped. The cooldown starts at 0, which still counts as running until the first frame.
    float m_cooldown = 0;
    float m_autoRefresh = AUTO_REFRESH;
    std::map<int, std::shared_ptr<DownloadedImage>> m_images;
};
