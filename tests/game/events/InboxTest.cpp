/*
 * Checks how the inbox turns a server's message list into what a player sees, and how it asks for
 * that list. The first group needs no server: messages are pushed in through Receive, and the
 * tests read back the manager's list, its visibility rule and a card built from a prefab. The
 * second group signs in to local servers and looks at the traffic itself: the spacing of requests,
 * their language and the download of pictures. Those calls are asynchronous, so a result may be
 * read only after Await or PumpUntil.
 */
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/render/Image.h"
#include "game/events/inbox/InboxManager.h"
#include "game/events/inbox/InboxTab.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "support/LocalWebServer.h"
#include "support/OnlineTest.h"
#include "support/PlayerTest.h"

namespace {

using MessageType = InboxMessageData::MessageType;

// The payload is dumped to text, so "data" is a JSON string inside the JSON envelope and has to be
// parsed separately. Id, times and read flag belong to the envelope; type, title and gifts belong
// to the payload.
Json::Object Message(int id, std::string_view start, Json::Object payload, bool read = false) {
    return {{"id", id},
            {"start_time", start},
            {"end_time", "2030-01-01 00:00:00Z"},
            {"read", read},
            {"data", Json(std::move(payload)).Dump()}};
}

Json::Object Typed(int type) {
    return {{"type", type}, {"title", "T"}};
}

class Inbox : public PlayerTest {
protected:
    Inbox() : m_inbox(Build("{components: [InboxManager]}")->GetComponent<InboxManager>()) {}

    static void Arrive(Json::Array list) { Receive({{"inbox_messages", std::move(list)}}); }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& message : m_inbox->Messages()) ids.push_back(message->ID);
        return ids;
    }

    // Applies the visibility rule to the same list as Ids and in the same order, so the difference
    // between the two is what the inbox holds but does not show.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& message : m_inbox->Messages()) {
            if (InboxManager::ShowMessage(*message)) ids.push_back(message->ID);
        }
        return ids;
    }

    Handle<InboxManager> m_inbox;
};

// The flag is shared rather than referenced because the routine may still be suspended when its
// caller moves on; its own copy of the pointer keeps the flag alive.
Routine RunAndNote(Routine routine, std::shared_ptr<bool> ended) {
    co_await routine;
    *ended = true;
}

TEST_F(Inbox, ARefreshThatIsNotSentIsAWaitOfOneFrame) {
    ASSERT_EQ(m_inbox->RefreshMessages(false), nullptr) << "no one is signed in";
    const auto ended = std::make_shared<bool>(false);
    m_inbox->StartRoutine(RunAndNote(m_inbox->RefreshMessagesAndWait(false), ended));
    EXPECT_FALSE(*ended);
    RunFrames();
    EXPECT_TRUE(*ended);
}

TEST_F(Inbox, ListsTheNewestFirstAndHidesWhatIsNoNotice) {
    Arrive({Message(1, "2026-01-01 10:00:00Z", Typed(3)), Message(2, "2026-01-01 12:00:00Z", Typed(4)),
            Message(3, "2026-01-01 12:00:00Z", Typed(5)), Message(4, "2026-01-01 13:00:00Z", Typed(0)),
            Message(5, "2026-01-01 13:00:00Z", Typed(6)), Message(6, "2026-01-01 13:00:00Z", Typed(7)),
            Message(7, "2026-01-01 13:00:00Z", Typed(100)), Message(8, "not a time", Typed(3)),
            Json::Object{{"id", 9}, {"start_time", "2026-01-01"}, {"end_time", "2030-01-01"}}});
    // Messages 4 to 7 share 13:00, and 2 and 3 share 12:00; equal times keep their order of
    // arrival. Message 8, whose start cannot be read, and 9, which has no payload, do not enter
    // the list.
    EXPECT_EQ(Ids(), (std::vector<int>{4, 5, 6, 7, 2, 3, 1}));
    // Types 3, 4 and 5 are shown; types 0, 6, 7 and 100 stay in the list but are hidden.
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(m_inbox->HasWhatsNewMessage());
    EXPECT_EQ(m_inbox->GetWhatsNewMessages().size(), 1u);

    EXPECT_TRUE(m_inbox->HasNewMessages());
    m_inbox->SetAllMessagesToSeen();
    EXPECT_FALSE(m_inbox->HasNewMessages());
    // Only the shown ids are stored, in ascending order. The hidden 4 to 7 are left out, and still
    // they do not count as new.
    EXPECT_EQ(PlayerProfile::GetString("SeenMessages"), "[1,2,3]");

    // A seen id stays seen; a new one is new.
    Arrive({Message(2, "2026-01-01 12:00:00Z", Typed(4)), Message(10, "2026-01-01 14:00:00Z", Typed(3))});
    EXPECT_TRUE(m_inbox->HasNewMessages());
}

TEST_F(Inbox, AnIconNumberOutsideTheListShowsTheFirstIcon) {
    const auto card = Build("{components: [Canvas], children: [{name: Card, prefab: events/InboxMessage}]}")
                          ->Find("Card")
                          ->GetComponent<InboxMessageUI>();
    const auto icon = [&card](int number) {
        Json::Object payload = Typed(3);
        payload.Set("icon", number);
        // The one card is reused, so Initialize has to replace the earlier picture: 9 after 2 must
        // turn the globe back into mail. Numbers count from zero, so 1 is the second icon.
        card->Initialize(InboxMessage::Load(Message(1, "2026-01-01 10:00:00Z", payload)), {});
        return card->Object().FindAll("Icon/Picture").at(0)->GetComponent<ImageGraphic>()->GetSprite()->Name();
    };
    EXPECT_EQ(icon(1), "gift");
    EXPECT_EQ(icon(2), "globe");
    EXPECT_EQ(icon(9), "mail");
    EXPECT_EQ(icon(-3), "mail");
}

TEST_F(Inbox, ACollectedGiftLeavesTheListUnlessItCarriesALink) {
    Arrive({Message(1, "2026-01-01 10:00:00Z", Typed(2)), Message(2, "2026-01-01 11:00:00Z", Typed(1))});
    int gifts = 0;
    const Tracked listener;
    m_inbox->OnGiftCollected.Subscribe(&listener, [&](int, int) { ++gifts; });
    Receive({{"inbox_message_read", Json::Object{{"id", 1}}}});
    Receive({{"inbox_message_read", Json::Object{{"id", 2}}}});
    // Both messages were marked read, but only type 2 leaves; type 1 stays for its link. The event
    // is raised for both, whether or not the message remains.
    EXPECT_EQ(Shown(), (std::vector<int>{2}));
    EXPECT_EQ(gifts, 2);

    // What stays for its link no longer offers, nor shows, the gift that has been collected.
    const auto card = Build("{components: [Canvas], children: [{name: Card, prefab: events/InboxMessage}]}")
                          ->Find("Card")
                          ->GetComponent<InboxMessageUI>();
    Json::Object payload = Typed(1);
    payload.Set("soft_currency", 100);
    for (const bool collected : {false, true}) {
        // As the tab lays out each of its messages.
        card->RemoveCollectedItems();
        // The envelope's read flag is what marks the gift as collected; the payload names 100 soft
        // currency both times. The uncollected pass comes first, so the second has to switch off
        // what the first left on.
        card->Initialize(InboxMessage::Load(Message(2, "2026-01-01 11:00:00Z", payload, collected)), {});
        RunFrames(3);
        EXPECT_EQ(card->Object().FindAll("Texts/Gifts").at(0)->IsActiveSelf(), !collected) << collected;
        EXPECT_EQ(card->Object().FindAll("Buttons/Collect").at(0)->IsActiveSelf(), !collected) << collected;
    }
}

TEST_F(Inbox, ReadsGiftsAndTheAutomaticFlagOnlyFromNumbers) {
    Arrive({Message(1, "2026-01-01 10:00:00Z",
                    {{"type", 2.0},
                     {"inventory", "3001:2-3002:1-3003-x:4"},
                     {"cat_id_list", "Latte-Angus"},
                     {"soft_currency", "9"},
                     {"text", "From text"}}),
            Message(2, "2026-01-01 10:00:00Z", {{"type", 2}, {"auto_claim", 1}}),
            Message(3, "2026-01-01 10:00:00Z", {{"type", 2}, {"auto_claim", true}})});
    const InboxMessageData& gift = *m_inbox->Messages().front()->Data;
    EXPECT_EQ(gift.Type, MessageType::Gift);
    // Pairs are split at "-" and then at ":". An item without a count gets 0, as 3003 does, and an
    // id that is no number becomes 0 while its count is kept, so "x:4" gives {0, 4}.
    EXPECT_EQ(*gift.Items, (std::vector<std::pair<int, int>>{{3001, 2}, {3002, 1}, {3003, 0}, {0, 4}}));
    EXPECT_EQ(*gift.GiftCats, (std::vector<std::string>{"Latte", "Angus"}));
    // The amount came as the text "9" and is ignored, whereas the type 2.0 above is a number and
    // is accepted as 2.
    EXPECT_EQ(gift.SoftCurrency, 0);
    EXPECT_EQ(gift.Body, "From text");
    // A numeric auto_claim of 1 moves message 2 out of the list and into the automatic ones; the
    // boolean true of message 3 has no such effect.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
    ASSERT_EQ(m_inbox->AutoClaimableMessages().size(), 1u);
    EXPECT_EQ(m_inbox->AutoClaimableMessages()[0]->ID, 2);
}

TEST_F(Inbox, TheEnvelopesTextsReplaceThePayloadsWhereItHasThem) {
    Json::Object message = Message(1, "2026-01-01 10:00:00Z", {{"type", 3}, {"title", "Hello"}, {"body", "Text"}});
    // The envelope's entry has a title but no body, so only the title is replaced and the
    // payload's body must survive.
    message.Set("localisation", Json::Array{Json::Object{{"title", "Bonjour"}}});
    Arrive({message});
    EXPECT_EQ(m_inbox->Messages()[0]->Data->Title, "Bonjour");
    EXPECT_EQ(m_inbox->Messages()[0]->Data->Body, "Text");
}

}  // namespace

namespace {

/// The inbox against the local servers.
class LiveInbox : public OnlineTest {
protected:
    LiveInbox() {
        // Signing in comes first, because RefreshMessages sends nothing and returns null while no
        // one is signed in.
        LogIn();
        m_inbox = Build("{components: [InboxManager]}")->GetComponent<InboxManager>();
        RunFrames();
    }

    /// Whether a refresh was sent; one that was is waited for.
    bool Refresh() {
        const auto operation = m_inbox->RefreshMessages(false);
        if (operation) Await(operation);
        return operation != nullptr;
    }

    Handle<InboxManager> m_inbox;
};

TEST_F(LiveInbox, AskingAgainWithinAMinuteSendsNothing) {
    const auto sent = [this] { return m_gameServer.Requests("inbox").size(); };
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(sent(), 1u);
    EXPECT_FALSE(m_inbox->Messages().empty()) << "the welcome set";
    RunSeconds(59);
    EXPECT_FALSE(Refresh()) << "within the minute";
    EXPECT_EQ(sent(), 1u);
    // 59 and 1.5 seconds make 60.5 since the request that was sent. The refused attempt in between
    // must not restart the minute, or this refresh would be refused too.
    RunSeconds(1.5);
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(sent(), 2u);
}

TEST_F(LiveInbox, MessagesAskedForInOneLanguageAreAskedForAgainWhenThePlayerPickedAnotherMeanwhile) {
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    ASSERT_TRUE(Refresh()) << "the first list, in English";
    RunSeconds(61);
    Await(localisation->ChangeLanguage("french"));
    const auto inFrench = m_inbox->RefreshMessagesInCurrentLanguage();
    ASSERT_NE(inFrench, nullptr);
    // The language changes back while the French request is still under way. The list must
    // therefore be remembered by the language it was asked for in, not by the one current when it
    // arrives.
    Await(localisation->ChangeLanguage("english"));
    Await(inFrench);
    EXPECT_NE(m_inbox->RefreshMessagesInCurrentLanguage(), nullptr) << "the list came in French, asked for in French";
}

TEST_F(LiveInbox, ANewsPictureThatFailsIsNoPngOrIsTooBigEndsInFailureAndEveryoneWaitingHearsOfIt) {
    LocalWebServer pictures;
    const std::string png = Image(4, 4).EncodePng();
    pictures.Get("/good.png",
                 [&png](const httplib::Request&, httplib::Response& reply) { reply.set_content(png, "image/png"); });
    pictures.Get("/garbage.png", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content("not a picture at all", "image/png");
    });
    pictures.Get("/huge.png", [&png](const httplib::Request&, httplib::Response& reply) {
        // The body starts with a valid picture and exceeds the limit by that picture's own size,
        // so it is the size, not the content, that makes it fail.
        reply.set_content(png + std::string(InboxManager::MAX_IMAGE_BYTES, '\0'), "image/png");
    });
    const std::string address = pictures.Start();
    std::vector<int> told;
    Tracked listener;
    m_inbox->OnImageDownloadComplete.Subscribe(&listener, [&told](int id) { told.push_back(id); });

    using Status = InboxManager::ImageDownloadStatus;
    const auto fetch = [&](int id, const std::string& url) {
        const auto image = m_inbox->GetImage(id, url);
        EXPECT_TRUE(PumpUntil([&image] { return image->Status != Status::Downloading; })) << url;
        return image;
    };
    EXPECT_EQ(fetch(1, address + "/good.png")->Status, Status::Success);
    EXPECT_EQ(fetch(2, address + "/garbage.png")->Status, Status::Failure);
    EXPECT_EQ(fetch(3, address + "/huge.png")->Status, Status::Failure);
    EXPECT_EQ(fetch(4, address + "/missing.png")->Status, Status::Failure);
    // A failed picture is remembered like a good one: the second request for id 2 gives the
    // failure back without a texture and without another notice.
    EXPECT_FALSE(fetch(2, address + "/garbage.png")->Texture);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4})) << "asked again, a known picture is not fetched again";
    EXPECT_EQ(Logged("could not be decoded"), 1);
    EXPECT_EQ(Logged("Network Request Failed"), 2);
}

}  // namespace
