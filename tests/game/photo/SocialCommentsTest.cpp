/*
 * Checks which comment a photo gets, how it is shown on a card, and how photos are displayed,
 * crossfaded and shared. Photos enter as server messages: Photo builds a record, Receive
 * dispatches a list of them, and the feed then hands them out by ID to the comments manager or to
 * a view. A photo's place among the received ones decides whether it gets a starting comment, so
 * many tests send a photo 1 just to stand before photo 2. Views are built from scene text, and
 * frames are run before their state is read.
 */
#include <gmock/gmock.h>

#include <memory>

#include "engine/base/Random.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/presentation/CharacterSpriteDatabase.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/social/PhotoDisplayViews.h"
#include "game/photo/social/SocialCommentsManager.h"
#include "game/photo/social/SocialFeedViews.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "support/OnlineTest.h"

namespace {

using Bucket = SocialCommentsManager::CommentBucket;

/// A photo of one cat, the hero, whose personality is the given gene.
std::string Record(int personality) {
    // Doubled braces are fmt's escape for a literal one, so the single pair left takes the
    // personality. The hero ID and the one cat's ID are both 7, which is what puts the hero inside
    // the photo.
    return fmt::format(R"({{"p":"0:1:0","r":"0:0:0","f":[],"hid":7,"hn":"Hugo","c":[{{"c":7,"p":"0:0:0","r":"0:0:0",)"
                       R"("al":[],"ap":[],"g":{{"p":5,"per":{}}}}}]}})",
                       personality);
}

// Every test starts logged in, because Photo stamps each record with the logged-in user's ID and
// reads that user without a check.
class SocialComments : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        LogIn();
    }

    // Looked up on each call and not stored, so a check that runs after Restart asks the manager
    // that the context holds then.
    static SocialCommentsManager& Comments() { return *GameContext::Instance()->SocialCommentsManager; }
    static PhotoFeedManager& Feed() { return *GameContext::Instance()->PhotoFeedManager; }

    // The record travels as a string of JSON inside the message's JSON, so a test can swap
    // photo_data alone and keep the other fields. The node is what the code calls the photo's
    // task.
    static Json Photo(int id, std::string node, int grade, int personality = 501) {
        return Json::Object{{"id", id},
                            {"solvane_id", Online().SolvaneUser()->SolvaneID},
                            {"data_version", 5},
                            {"compressed", false},
                            {"photo_data", Record(personality)},
                            {"score", 100},
                            {"reference_id", std::move(node)},
                            {"grade", grade},
                            {"archived", false}};
    }

    // Sends the whole list in one message, oldest photo first; the order of the array matters to
    // the starting comments.
    static void Receive(Json::Array photos) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json(Json::Object{{"photo_list_received", std::move(photos)}}));
    }

    // Gives "none" when the manager has no comment for the photo. The photo must have been
    // received and hold at least one cat, as neither is checked here; the comment is asked for on
    // behalf of the first cat.
    static std::string CommentOn(int id) {
        const PhotoDataPtr photo = Feed().GetPhoto(id);
        const auto* comment = Comments().GetComment(*photo, *photo->PackedPhotoData()->Cats.at(0));
        return comment ? comment->CommentKey : "none";
    }
};

TEST_F(SocialComments, TheFirstPhotosGetTheStartingCommentsInOrderAndKeepThemAfterARestart) {
    // Newest first they are 4, 3, 2, 1; a photo without a task is not counted.
    Receive({Photo(1, "1_1", 1), Photo(2, "1_1", 0), Photo(5, "", 0), Photo(3, "1_2", 2), Photo(4, "1_2", 0)});
    // Kept as a lambda so that exactly the same checks run before and after the restart. Photo 5
    // stands between 2 and 3 in the list: counted by its place, it would take start_2 and push
    // photo 3 on to start_3.
    const auto expected = [&] {
        EXPECT_EQ(CommentOn(1), "none") << "the oldest has nothing before it";
        EXPECT_EQ(CommentOn(2), "social.comment.start_1");
        EXPECT_EQ(CommentOn(3), "social.comment.start_2");
        EXPECT_EQ(CommentOn(4), "social.comment.start_3");
    };
    expected();

    // The cache stores them in the order they came, and the comments count from the other end.
    Restart();
    // The restart comes after SetUp's login, so the test logs in again. No list is received this
    // time: the photos have to come from the cache.
    LogIn();
    expected();
}

TEST_F(SocialComments, ACommentNamesItsPhotosHeroThroughTheGamesTokensWhichAreKept) {
    // Builds the manager only when the game has none yet, so that there are not two of them.
    if (!StringReplacementManager::Get()) Build("components: [StringReplacementManager]");
    // Photo 1 is the oldest and gets no comment; it is there so that photo 2 gets the first
    // starting one.
    Receive({Photo(1, "1_1", 1), Photo(2, "1_1", 0)});
    const auto card = Build("prefab: photo/PhotoComment");
    card->GetComponent<PhotoCommentDisplay>()->Show(Feed().GetPhoto(2));
    RunFrames();
    const auto body = card->Find("Card/Text/Body")->GetComponent<TextGraphic>();
    EXPECT_THAT(body->Text(), testing::HasSubstr("Hugo"));
    // A bracket left in the text would mean a token that was not replaced.
    EXPECT_THAT(body->Text(), testing::Not(testing::HasSubstr("[")));
    EXPECT_EQ(StringReplacementManager::Get()->Value(StringReplacementManager::HERO_CAT_NAME), "Hugo");
    // The token holds the localisation key of the personality, built from Photo's default gene
    // 501, and not the translated name.
    EXPECT_EQ(StringReplacementManager::Get()->Value(StringReplacementManager::HERO_CAT_PERSONALITY), "gene.name_501");
    // The saved entry's key is the prefix followed directly by the token's name.
    EXPECT_EQ(PlayerProfile::GetString(std::string(StringReplacementManager::PLAYER_PREFS_PREFIX) +
                                       std::string(StringReplacementManager::HERO_CAT_NAME)),
              "Hugo");
}

TEST_F(SocialComments, APhotoWhoseHeroStoodOutsideItGetsAStartingCommentByNameAndNoOtherWithoutAnError) {
    if (!StringReplacementManager::Get()) Build("components: [StringReplacementManager]");
    // The hero, cat 1, was the cat that the camera faced most, but only cat 7 is in the photo.
    auto outside = [](int id, std::string node, int grade, std::string_view name = R"("hn":"Poppy",)") {
        Json photo = Photo(id, std::move(node), grade);
        // The name fragment brings its own trailing comma, so the record stays valid JSON whether
        // or not a name is put in.
        photo["photo_data"] = fmt::format(R"({{"p":"0:1:0","r":"0:0:0","f":[],"hid":1,{}"c":[{{"c":7,"p":"0:0:0",)"
                                          R"("r":"0:0:0","al":[],"ap":[],"g":{{"p":5,"per":501}}}}]}})",
                                          name);
        return photo;
    };
    // Newest first: 5 is past the starting comments, 2 has the first of them.
    Receive({Photo(1, "1_1", 1), outside(2, "1_1", 0), Photo(3, "1_2", 0), Photo(4, "1_2", 0), outside(5, "1_3", 0),
             outside(6, "1_3", 0, "")});
    const auto card = Build("prefab: photo/PhotoComment");
    const auto display = card->GetComponent<PhotoCommentDisplay>();
    display->Show(Feed().GetPhoto(2));
    RunFrames();
    // Cat 1 is missing from the record's cats, so "Poppy" can only come from the name stored
    // beside the hero's ID.
    ASSERT_TRUE(display->HasComment());
    const auto body = card->Find("Card/Text/Body")->GetComponent<TextGraphic>();
    EXPECT_THAT(body->Text(), testing::HasSubstr("Poppy"));
    EXPECT_THAT(body->Text(), testing::Not(testing::HasSubstr("[")));

    // Counting from photo 1, photos 2, 3 and 4 use up the three starting comments. Photo 5 would
    // need its hero's genes for a comment, and the record has none for cat 1. That is an expected
    // case, so nothing is logged.
    display->Show(Feed().GetPhoto(5));
    RunFrames();
    EXPECT_FALSE(display->HasComment()) << "no genes to choose a comment by";
    EXPECT_EQ(Logged("Cannot find"), 0);

    // A record that names a hero of which it holds nothing, not even the name, is broken.
    display->Show(Feed().GetPhoto(2));
    // Photo 2 is shown just before, so the card has a comment to clear when photo 6 yields none.
    display->Show(Feed().GetPhoto(6));
    RunFrames();
    EXPECT_FALSE(display->HasComment()) << "the last photo's comment stays on no card";
    EXPECT_EQ(Logged("Cannot find Cat ID 1 in packed photo data"), 1);
}

TEST_F(SocialComments, ACommentShowsItsCharactersWholeFigureUnlessItsViewAsksForTheHead) {
    // Provides the sprite database that is read further down.
    Build("prefab: systems/CharacterSprites");
    Receive({Photo(1, "1_1", 1), Photo(2, "1_1", 0)});
    const auto shown = [&](const Handle<SceneObject>& view, std::string_view picture) {
        view->GetComponent<PhotoCommentDisplay>()->Show(Feed().GetPhoto(2));
        RunFrames();
        return view->Find(picture)->GetComponent<ImageGraphic>()->GetSprite();
    };
    const auto card = Build("prefab: photo/PhotoComment");
    // A bare view that does not ask for the head, to compare with the card prefab's portrait.
    const auto figure = Build(
        "{components: [PhotoCommentDisplay: {name: Name, body: Body, image: Picture, rootObject: .}], children: "
        "[{name: Name, textKey: \"\"}, {name: Body, textKey: \"\"}, {name: Picture, tint: white, components: "
        "[SpriteAsyncImage]}]}");
    // The first starting comment is the first character's.
    const auto& sprites = *CharacterSpriteDatabase::Instance();
    EXPECT_EQ(shown(card, "Card/Portrait/Picture"), sprites.GetSprite(1, false)) << "the card's round portrait";
    EXPECT_EQ(shown(figure, "Picture"), sprites.GetSprite(1, true));
    // If both variants were the same sprite, the two checks above could not tell the figure from
    // the head.
    EXPECT_NE(sprites.GetSprite(1, true), sprites.GetSprite(1, false));
}

/// The save's own files, counting the times they are written. The count is shared, because the save outlives the test's
/// body: the fixture's shutdown saves once more.
class CountedSave final : public Ombrel::Core::KVS::IO::IKeyValueSaveFileStream {
public:
    // The caller keeps a second owner of the count, and reads it after the stream itself has been
    // moved into the save.
    explicit CountedSave(std::shared_ptr<int> writes) : m_writes(std::move(writes)) {}
    bool Exists() const override { return m_files.Exists(); }
    bool BackupExists() const override { return m_files.BackupExists(); }
    std::string Read() const override { return m_files.Read(); }
    std::string ReadBackup() const override { return m_files.ReadBackup(); }
    void Write(std::string_view bytes) override {
        // Only writes are counted; the call is then passed on, so the save works on real files as
        // before.
        ++*m_writes;
        m_files.Write(bytes);
    }
    void DeleteFile() override { m_files.DeleteFile(); }

private:
    std::shared_ptr<int> m_writes;
    Ombrel::Core::KVS::IO::KeyValueSaveFileStream m_files{Ombrel::Core::KVS::DefaultSave::SAVE_NAME};
};

TEST_F(SocialComments, ShowingACommentSavesItsTokensOnceAndAgainOnlyWhenOneChanges) {
    if (!StringReplacementManager::Get()) Build("components: [StringReplacementManager]");
    Receive({Photo(1, "1_1", 1), Photo(2, "1_1", 0), Photo(3, "1_2", 0, 502)});
    // Lets the received photos settle first, so that a save they bring about is not counted.
    RunFrames();
    const auto writes = std::make_shared<int>(0);
    Ombrel::Core::KVS::DefaultSave::SetCustomDefaultSave(std::make_unique<CountedSave>(writes));
    const auto card = Build("prefab: photo/PhotoComment");
    // Runs frames after each Show, so that a save put off to a later frame is in the count before
    // it is read.
    const auto show = [&](int id) {
        card->GetComponent<PhotoCommentDisplay>()->Show(Feed().GetPhoto(id));
        RunFrames();
    };
    show(2);
    EXPECT_EQ(*writes, 1) << "the hero's name, personality, body, colour and the player's name in one save";
    show(2);
    EXPECT_EQ(*writes, 1) << "nothing changed";
    // Photo 3's record differs from photo 2's hero only in its gene, 502 instead of 501, so one
    // changed token is enough for one more save.
    show(3);
    EXPECT_EQ(*writes, 2) << "another personality";
    EXPECT_EQ(StringReplacementManager::Get()->Value(StringReplacementManager::HERO_CAT_PERSONALITY), "gene.name_502");
}

TEST_F(SocialComments, AVotesSideNamesItsPlayerOrTheCharacterWhoTookItAndShowsItsPhoto) {
    Receive({Photo(1, "1_1", 1)});
    const auto view = Build(
        "{components: [RawImage, PhotoDisplayComponent: {rawImage: .}], children: [{name: Name, style: Body, text: "
        "x, components: [PhotoDataUserNameComponent: {text: .}]}]}");
    const auto name = view->Find("Name")->GetComponent<TextGraphic>();
    // The same object is changed and shown again below; each change of source needs a new Show to
    // reach the text.
    auto vote = std::make_shared<EventVotingData>();
    vote->Source = EventVotingData::DataSource::User;
    vote->UserName = "Misty Paws";
    vote->Photo = Feed().GetPhoto(1);
    const auto names = view->Find("Name")->GetComponent<PhotoDataUserNameComponent>();
    names->Show(std::shared_ptr<const EventVotingData>(vote));
    EXPECT_EQ(name->Text(), "Misty Paws");
    view->GetComponent<PhotoDisplayComponent>()->Show(std::shared_ptr<const EventVotingData>(vote));
    EXPECT_EQ(view->GetComponent<PhotoDisplayComponent>()->Photo(), vote->Photo);

    auto npc = std::make_shared<Balancing::NPCEventPhotoData>();
    npc->CharacterID = 3;
    // UserName still says "Misty Paws", so the source alone decides which name is shown.
    vote->Source = EventVotingData::DataSource::NPC;
    vote->NPCData = npc;
    names->Show(std::shared_ptr<const EventVotingData>(vote));
    EXPECT_EQ(name->Text(), "Juno");
    // The character's name follows a change of language; a player's name is left as it is.
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    // Show is not called again here: the text has to follow the language by itself.
    Await(localisation->ChangeLanguage("arabic"));
    EXPECT_EQ(name->Text(), "جونو");
    vote->Source = EventVotingData::DataSource::User;
    // Shown while the language is still Arabic. The change to English must then not bring back the
    // character's name, so the view has to stop following the character it showed before.
    names->Show(std::shared_ptr<const EventVotingData>(vote));
    Await(localisation->ChangeLanguage("english"));
    EXPECT_EQ(name->Text(), "Misty Paws");
}

TEST_F(SocialComments, LaterPhotosTakeTheSameCommentForTheirGradeAndHeroEveryTime) {
    Json::Array photos;
    // These four take up the starting comments, with none for photo 1 and start_1 to start_3 for
    // the others, so photos 6 and 7 are chosen for by grade and personality.
    for (int id = 1; id <= 4; ++id) photos.push_back(Photo(id, "1_1", 0));
    // A failed photo never takes a starting comment, however early it is.
    photos.push_back(Photo(5, "1_1", -1, 504));
    photos.push_back(Photo(6, "1_1", 3, 505));
    photos.push_back(Photo(7, "1_1", 1, 502));
    Receive(std::move(photos));

    // The key is made of the grade's bucket, the hero's personality and a variant: grade -1 with
    // gene 504 gives fail_504. For the next two only the part before the variant is checked.
    EXPECT_EQ(CommentOn(5), "social.comment.fail_504_a");
    EXPECT_THAT(CommentOn(6), testing::StartsWith("social.comment.low_505_"));
    EXPECT_THAT(CommentOn(7), testing::StartsWith("social.comment.high_502_"));

    // A copy with the same state as the shared generator. Had a lookup drawn from the shared one,
    // the two would no longer give the same next number.
    Random untouched = Random::Shared();
    const std::string first = CommentOn(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CommentOn(7), first);
    EXPECT_EQ(Random::Shared().Next(), untouched.Next()) << "the shared chance is left alone";
}

TEST_F(SocialComments, GradesFallIntoBucketsAndKeysKeepTwoDigits) {
    // A lower grade is the better one, except -1, which is a failure: 0 and 1 are high, 2 and 3
    // low.
    const std::pair<int, Bucket> grades[] = {
        {-1, Bucket::Fail}, {0, Bucket::High}, {1, Bucket::High}, {2, Bucket::Low}, {3, Bucket::Low}};
    for (const auto& [grade, bucket] : grades) EXPECT_EQ(SocialCommentsManager::GetBucketFromGrade(grade), bucket);
    // The sign does not count as a digit, so -1 becomes "-01" and not "-1".
    EXPECT_EQ(SocialCommentsManager::TwoDigits(-1), "-01");
    EXPECT_EQ(SocialCommentsManager::TwoDigits(3), "03");

    // The grade comments run from -1 to the last grade with a text, and each character's to its last text.
    ASSERT_TRUE(Comments().HasGradeComments());
    EXPECT_EQ(Comments().GradeComments(-1).at(0).CommentKey, "photo.comment.-01_01_00");
    EXPECT_EQ(Comments().GradeComments(3).size(), 2u);
    // A grade past the last one gives an empty list, not an error.
    EXPECT_TRUE(Comments().GradeComments(4).empty());
    EXPECT_EQ(Comments().LowerComments().size(), 2u);
    ASSERT_TRUE(Comments().GetRandomGradeComment(0));
    // This is a second draw and may differ from the one above, so only the grade's prefix is
    // compared.
    EXPECT_THAT(Comments().GetRandomGradeComment(0)->CommentKey, testing::StartsWith("photo.comment.00_"));
}

}  // namespace

#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/photo/social/PhotoDisplayViews.h"

namespace {

// Both photos arrive without an image. The display is moved on to photo 2 while it still waits for
// photo 1, and the images then come in the order they were asked for.
TEST_F(SocialComments, APhotoShownLaterIsNotReplacedByAnEarlierOnesImage) {
    Receive({Photo(1, "1_1", 0), Photo(2, "1_1", 0)});
    const auto view = Build("{components: [RawImage, PhotoDisplayComponent: {rawImage: .}]}");
    const auto display = view->GetComponent<PhotoDisplayComponent>();
    display->Show(Feed().GetPhoto(1));
    display->Show(Feed().GetPhoto(2));

    const auto first = std::make_shared<Texture>(Image(4, 4, Colour32{255, 0, 0, 255}));
    const auto second = std::make_shared<Texture>(Image(4, 4, Colour32{0, 0, 255, 255}));
    // Adding a photo the feed already has, now with a texture, is how its image arrives. Textures
    // are compared by pointer below.
    Feed().AddPhoto(*Feed().GetPhoto(1), first);
    RunFrames(3);
    EXPECT_EQ(view->GetComponent<RawImage>()->GetTexture(), nullptr) << "the first photo's image came too late";
    EXPECT_FALSE(display->HasImage());
    Feed().AddPhoto(*Feed().GetPhoto(2), second);
    RunFrames(3);
    EXPECT_EQ(view->GetComponent<RawImage>()->GetTexture(), second);
}

TEST_F(SocialComments, ACrossfadingPhotoWaitsOnlyForTheLatestPhotoAndFadesFromTheOneItShows) {
    Receive({Photo(1, "1_1", 0), Photo(2, "1_1", 0)});
    const auto view = Build(
        "{components: [CrossfadePhotoFeedPhoto: {spinner: Spinner, backImage: Back, frontImage: Front}], children: "
        "[{name: Spinner, active: false, components: [ImageGraphic]}, {name: Back, components: [RawImage]}, "
        "{name: Front, components: [RawImage]}]}");
    const auto crossfade = view->GetComponent<CrossfadePhotoFeedPhoto>();
    const auto back = view->Find("Back")->GetComponent<RawImage>();
    const auto front = view->Find("Front")->GetComponent<RawImage>();
    crossfade->Init(Feed().GetPhoto(1));
    crossfade->Init(Feed().GetPhoto(2));
    // The scene text starts the spinner inactive, so Init must have switched it on while the image
    // is awaited.
    EXPECT_TRUE(view->Find("Spinner")->IsActiveSelf());

    const auto first = std::make_shared<Texture>(Image(4, 4, Colour32{255, 0, 0, 255}));
    const auto second = std::make_shared<Texture>(Image(4, 4, Colour32{0, 0, 255, 255}));
    Feed().AddPhoto(*Feed().GetPhoto(1), first);
    RunFrames(3);
    EXPECT_EQ(back->GetTexture(), nullptr) << "the photo given first was replaced before it came";
    Feed().AddPhoto(*Feed().GetPhoto(2), second);
    RunFrames(3);
    EXPECT_EQ(back->GetTexture(), second);
    // With nothing shown before, there is nothing to fade from, and both layers end up with the
    // same image.
    EXPECT_EQ(front->GetTexture(), second);
    EXPECT_FALSE(view->Find("Spinner")->IsActiveSelf());

    // The next photo fades in from behind the one shown.
    crossfade->Init(Feed().GetPhoto(1));
    // A single frame keeps the fade under way: the front still holds the old image while the back
    // has the new one. Photo 1's image came earlier, so there is no wait for it.
    RunFrames(1);
    EXPECT_EQ(front->GetTexture(), second);
    EXPECT_EQ(back->GetTexture(), first);
}

}  // namespace

#include "engine/base/Files.h"
#include "game/photo/social/PhotoSharing.h"

namespace {

TEST_F(SocialComments, ASharedPhotoIsWrittenForTheSheetAndCountedByTheServer) {
    const auto image = std::make_shared<Texture>(Image(6, 4, Colour32{10, 200, 90, 255}));
    EXPECT_TRUE(Await(PhotoSharing::ShareAndReport(image)));
    const auto sent = m_gameServer.Requests("missions/progress");
    ASSERT_EQ(sent.size(), 1u);
    // Accepts the flag either as a JSON boolean or as the string "True".
    EXPECT_THAT(Json::Parse(sent[0].body)["share_photo"].ToString(), testing::AnyOf("true", "\"True\""));

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder() / "shared")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. Sorting puts the picture, whose name starts with a
    // capital V, first and the text that goes with it second.
    std::ranges::sort(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_THAT(names[0], testing::MatchesRegex("VLR_Temp\\.png_ScreenShot_[0-9a-f-]+\\.png"));
    EXPECT_EQ(*Files::Read(Files::DataFolder() / "shared" / names[1]), "#Velmora https://velmora.example/play\n");
}

}  // namespace
