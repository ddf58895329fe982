/*
 * Runs the photo screen in the live game, from framing through the taken photo to stickers, poses,
 * sharing, boosting and submission. Open gathers up to three seated cats and enters the screen
 * through the flow manager, with a saga node if one is named. Snap then takes the photo and moves
 * the screen from Capture to Confirm, where its texture and packed record can be examined. The
 * tests act partly through driver scripts, as a player would, and partly on the screen's objects
 * directly. Those about boosts hold the video and end it themselves.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/model/VOSKUser.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/edit/PhotoEditZoomDisplay.h"
#include "game/photo/edit/poses/PhotoEditAnimationManager.h"
#include "game/photo/edit/poses/PhotoEditAnimationSelectPanel.h"
#include "game/photo/edit/poses/PoseIconDatabase.h"
#include "game/photo/edit/stickers/PhotoSticker.h"
#include "game/photo/edit/stickers/PhotoStickerContainer.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/sanctuary/SanctuaryTest.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/tutorial/steps/PhotoSteps.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/GraphicsTest.h"
#include "support/HeldVideos.h"

namespace {

using State = PhotoEditScreen::ScreenState;

/// A rewarded video that ends when the test says so.
std::shared_ptr<HeldVideos> Videos() {
    return std::make_shared<HeldVideos>(std::set<std::string>{"ivi_boost_photo"});
}

class PhotoEdit : public SanctuaryTest {
protected:
    static PhotoEditScreen& Screen() { return *PhotoEditScreen::Instance(); }
    static PhotoStickerContainer& Stickers() { return *Screen().StickerContainer(); }

    static std::vector<Handle<CatAgent>> SeatedCats() {
        std::vector<Handle<CatAgent>> seated;
        for (const auto& agent : Home().SanctuaryCats()) {
            if (agent->HasValidSpawnPoint() && agent->Object().IsActiveInHierarchy()) seated.push_back(agent);
        }
        // Three at most; the min keeps resize from filling a shorter list up with empty handles.
        seated.resize(std::min<std::size_t>(seated.size(), 3));
        return seated;
    }

    void Open(std::string_view node = {}) {
        const auto agents = SeatedCats();
        std::vector<CatPtr> cats;
        // Same order as the agents, so that a cat and its agent share an index.
        for (const auto& agent : agents) cats.push_back(agent->Data());
        // An empty name means a photo without a saga node, and the screen gets null for it.
        const auto saga =
            node.empty() ? nullptr : BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(node);
        FlowManager::Instance()->Trigger(
            "GoToPhotoEdit", std::make_shared<PhotoEditScreen::EnterParams>(cats, agents, std::vector<ItemPtr>{},
                                                                            nullptr, "LivingSofa", saga));
        Play("wait-view PhotoEditScreen");
    }

    void Snap() {
        Play("tap TakePhoto");
        // The photo is not ready at the tap, so the game is stepped until the screen reaches
        // Confirm; the tests read the texture and the record after that.
        ASSERT_TRUE(GetDriver().StepUntil([] { return Screen().CurrentScreenState() == State::Confirm; }, 20));
    }

    /// The screen's object whose path ends so.
    static SceneObject& Part(std::string_view pathEnd) { return *Screen().Object().FindAll(pathEnd).at(0); }
    static bool Interactable(std::string_view pathEnd) {
        return Part(pathEnd).GetComponent<Selectable>()->Interactable();
    }
};

TEST_F(PhotoEdit, TakingAPhotoPacksAndRendersItAndBackReturnsToFramingThenLeaves) {
    Open();
    EXPECT_EQ(Screen().CurrentScreenState(), State::Capture);
    Snap();
    ASSERT_TRUE(Screen().PhotoTexture());
    const auto& record = *Screen().PackedPhoto();
    EXPECT_EQ(record.Cats.size(), SeatedCats().size());
    EXPECT_TRUE(Screen().HeroCat()) << "some cat in the room faces the camera";
    EXPECT_EQ(record.HeroCatID, Screen().HeroCat()->ID());
    // The frame shows the very texture that is handed on, not a copy.
    EXPECT_EQ(Part("Frame/Snapped").GetComponent<RawImage>()->GetTexture(), Screen().PhotoTexture());

    // The first back drops the record and returns to framing; the next one would leave.
    Play("back");
    EXPECT_EQ(Screen().CurrentScreenState(), State::Capture);
    EXPECT_FALSE(Screen().PackedPhoto());
    // The call returns a reference to the flag. While it is set, back does nothing, so it has to
    // be lowered before the last step can leave the screen.
    PhotoEditScreen::BlockCustomise() = true;
    Play("back\nwait 1");
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PhotoEditScreen");
    PhotoEditScreen::BlockCustomise() = false;
    Play("back\nwait-view SanctuaryScreen");
}

TEST_F(PhotoEdit, WhileFramingEverythingOutsideThePhotoIsDimmedAtEveryShapeOfPicture) {
    Open();
    // Width to height of about 1.78, 1.33 and 2.33. The rectangles are read anew for each, since
    // the shade has to follow the frame when the size changes.
    for (const std::string_view size : {"1280x720", "1024x768", "1680x720"}) {
        Play(fmt::format("resize {}\nwait 0.2", size));
        const Rect whole = RectTransform::Of(Screen()).ScreenRect();
        const Rect frame = RectTransform::Of(Part("Frame")).ScreenRect();
        std::vector<Rect> shade;
        for (const auto& piece : Part("Controls/Shade").Children())
            shade.push_back(RectTransform::Of(*piece).ScreenRect());
        // A grid of points over the picture: dimmed outside the frame, and clear inside it.
        for (float x = 0.01f; x < 1; x += 0.02f) {
            // Steps of 0.02 from 0.01 give about 50 points each way and keep them off the
            // picture's outer edge.
            for (float y = 0.01f; y < 1; y += 0.02f) {
                const Vec2 point = whole.Min() + whole.Size() * Vec2(x, y);
                const bool dimmed =
                    std::ranges::any_of(shade, [&](const Rect& piece) { return piece.Contains(point); });
                // Both directions are tested at once: a point outside the frame has to be covered
                // by some piece, a point inside by none.
                ASSERT_EQ(dimmed, !frame.Contains(point)) << size << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(PhotoEdit, TheTutorialSeesWhetherTheScreenFramesOrShowsThePhoto) {
    const Ombrel::Tutorial::IsInPhotoEditState framing;
    EXPECT_FALSE(framing.IsConditionMet()) << "not on the screen";
    Open();
    EXPECT_TRUE(framing.IsConditionMet());
    Snap();
    EXPECT_FALSE(framing.IsConditionMet()) << "the photo shows";
}

TEST_F(PhotoEdit, AFailedRenderGoesBackToFramingSoThatThePlayerCanTryAgain) {
    Open();
    // Without the generator the next photo cannot be rendered. The script allows the expected
    // error before the tap that causes it.
    PhotoFeedGenerator::Instance()->Object().Destroy();
    Play("allow \"Failed to generate photo\"\nwait 0.2\ntap TakePhoto\nwait 1");
    EXPECT_EQ(Logged("Failed to generate photo"), 1);
    EXPECT_EQ(Screen().CurrentScreenState(), State::Capture);
    EXPECT_TRUE(Interactable("TakePhoto"));
    EXPECT_FALSE(Part("Frame/Snapped").IsActiveSelf());
}

// Read from the right, the sticker panel's next set is to the left, and both arrows stay in its header.
TEST_F(PhotoEdit, ReadFromTheRightTheNextStickersAreToTheLeft) {
    Open();
    Snap();
    Play("tap Stickers\nwait 0.5");
    const auto rect = [](std::string_view part) { return RectTransform::Of(Part(part)).ScreenRect(); };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        // Both sides are booleans: in English Next lies to the right, false on both sides, and in
        // Arabic to the left, true on both.
        EXPECT_EQ(rect("Header/Next").Centre().x < rect("Header/Previous").Centre().x, language == "arabic")
            << language;
        for (const auto arrow : {"Header/Previous", "Header/Next"}) {
            EXPECT_GE(rect(arrow).Min().x, rect("StickerPanel").Min().x) << language << " " << arrow;
            EXPECT_LE(rect(arrow).Max().x, rect("StickerPanel").Max().x) << language << " " << arrow;
        }
    }
    Play("language english");
}

TEST_F(PhotoEdit, TenStickersDisableAddAndOneDroppedBeyondTheFrameIsDeleted) {
    Play(R"(admin POST debug_inventory {"items":{"30101":1,"30102":1}})");
    Open();
    Snap();
    Play("tap Stickers\nwait 0.5");
    Play("tap Sticker");  // The owned ones come first.
    EXPECT_FALSE(Part("StickerPanel").IsActiveSelf());
    // The panel gave the first sticker, so nine more make ten. Owning one 30102 is enough for all
    // nine.
    for (int i = 1; i < 10; ++i) Stickers().AddNewSticker(30102);
    EXPECT_EQ(Stickers().Stickers().size(), 10u);
    EXPECT_FALSE(Interactable("SafeArea/Stickers"));
    EXPECT_FALSE(Stickers().AddNewSticker(30101));

    // The newest one, so that 30101, the first, stays for the record at the end.
    const Handle<PhotoSticker> sticker = Stickers().Stickers().back();
    auto& rect = *sticker->GetComponent<RectTransform>();
    rect.SetAnchoredPosition({640, -440});
    EXPECT_TRUE(sticker->IsValidSpot()) << "the border is inside";
    // A further 40 to the right takes the sticker off the valid area. It still exists during the
    // drag, and is deleted when the drag ends on such a spot.
    PointerEvent drag{.delta = {40, 0}};
    sticker->OnBeginDrag(drag);
    sticker->OnDrag(drag);
    EXPECT_FALSE(sticker->IsValidSpot());
    sticker->OnEndDrag(drag);
    EXPECT_EQ(Stickers().Stickers().size(), 9u);
    EXPECT_FALSE(sticker->Object().IsActiveSelf());
    EXPECT_TRUE(Interactable("SafeArea/Stickers"));

    PackedPhotoData record;
    Stickers().AddStickerDataToPhoto(record);
    ASSERT_EQ(record.Stickers.size(), 9u);
    EXPECT_EQ(record.Stickers.front().ID, 30101);
}

TEST_F(PhotoEdit, TwoFingersScaleWithinTheirLimitsAndAFingerThatReturnsDoesNotJump) {
    Play(R"(admin POST debug_inventory {"items":{"30101":1}})");
    Open();
    Snap();
    const Handle<PhotoSticker> sticker = Stickers().AddNewSticker(30101);
    // The first finger stays at (500, 300) and the second stands apart from it, along y at turn 0
    // and leaning towards x as turn grows. Each call is one frame of the gesture.
    const auto pinch = [&](float apart, float turn = 0) {
        const float radians = glm::radians(turn);
        const Vec2 offset = apart * Vec2(std::sin(radians), std::cos(radians));
        const Touch fingers[] = {{.fingerId = 0, .position = {500, 300}},
                                 {.fingerId = 1, .position = Vec2(500, 300) + offset}};
        sticker->ProcessGesture(fingers);
    };
    pinch(100);
    EXPECT_EQ(sticker->Scale(), 1) << "the first frame only notes where the fingers are";
    // From 100 to 5000 is a ratio of 50, which is held at 10; the squeeze to 10 then ends at 0.1.
    pinch(5000);
    EXPECT_EQ(sticker->Scale(), 10);
    pinch(10);
    EXPECT_FLOAT_EQ(sticker->Scale(), 0.1f);
    pinch(100);
    const float scale = sticker->Scale();
    // An empty list of touches ends the gesture, so the pinch at 400 only notes the new distance.
    // Measured against the 100 from before, it would have made the sticker four times as large at
    // a stroke.
    sticker->ProcessGesture({});
    pinch(400);
    EXPECT_EQ(sticker->Scale(), scale) << "a new gesture starts afresh";
    pinch(400, 30);
    EXPECT_NEAR(sticker->Angle(), -30, 0.01f) << "turned the other way from the fingers";

    PointerEvent drag{.delta = {100, 0}};
    const Vec2 before = sticker->Position();
    // Keeps two fingers down at the same distance, so that the drag that follows is the only thing
    // that could move the sticker.
    pinch(400);
    sticker->OnDrag(drag);
    EXPECT_EQ(sticker->Position(), before) << "two fingers down do not drag";
}

TEST_F(PhotoEdit, TheSharedPictureShowsTheStickersAndTheHandedOnOneDoesNot) {
    Play(R"(admin POST debug_inventory {"items":{"30101":1}})");
    Open();
    Snap();
    // A copy from before the sticker, to hold against both the shared picture and the photo kept
    // by the screen.
    const auto taken = Screen().PhotoTexture()->Pixels();
    Stickers().AddNewSticker(30101)->GetComponent<RectTransform>()->SetAnchoredPosition({-300, 100});
    Play("tap Share\nwait 2");
    // The device names the file by the storage name, a UUID and the type, so that no share overwrites another.
    std::optional<Files::Path> picture;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder() / "shared")) {
        if (entry.path().extension() == ".png") picture = entry.path();
    }
    ASSERT_TRUE(picture);
    EXPECT_THAT(picture->filename().string(), testing::StartsWith("VLR_Temp.png_ScreenShot_"));
    const auto file = Files::Read(*picture);
    ASSERT_TRUE(file);
    const auto shared = Image::Decode(*file, PixelFormat::Rgb8);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Size(), taken.Size());
    EXPECT_NE(*shared, taken);
    EXPECT_EQ(Screen().PhotoTexture()->Pixels(), taken) << "the photo handed on has no stickers";
    EXPECT_EQ(Screen().PackedPhoto()->Stickers.size(), 1u);
    // The text shared with the picture lies beside it under the same name. The path is copied
    // first, because replace_extension changes the path it is called on.
    EXPECT_THAT(*Files::Read(Files::Path(*picture).replace_extension(".txt")), testing::StartsWith("#Velmora "));
    KeepPicture(*shared, "photo-shared");
}

TEST_F(PhotoEdit, AnEventsPhotoShowsItsPromptWhileFramingInPlaceOfThePoseHint) {
    const auto& events = GameContext::Instance()->PhotoEventManager;
    ASSERT_TRUE(events && events->CurrentEvent());
    const auto prompts = events->CurrentPrompts();
    ASSERT_FALSE(prompts.empty());
    // Has to come before Open, so that the screen already finds the prompt as it starts framing.
    GameContext::Instance()->PhotoRequirementManager->SetPhotoEventAsRequirement(*events->CurrentEvent(),
                                                                                 *prompts.front()->EventData());
    Open();
    EXPECT_TRUE(Part("EventPrompt").IsActiveInHierarchy());
    EXPECT_FALSE(Part("PoseHint").IsActiveSelf());
    const std::string name = LocalisationManager::Instance()->Translate(prompts.front()->PromptID());
    Play("expect \"" + name + "\"");
    Snap();
    EXPECT_FALSE(Part("EventPrompt").IsActiveInHierarchy()) << "the sticker help takes its place";

    // A change to the missions, with no node remembered, empties the list and leaves the prompt active: the photo
    // goes to the submit screen as one without a task, so it is framed as one.
    Play("back");
    GameContext::Instance()->PhotoRequirementManager->InitRequirements();
    ASSERT_TRUE(PhotoRequirementManager::ActiveRequirement());
    FlowManager::Instance()->Trigger("GoToSanctuary");
    Play("wait-view SanctuaryScreen");
    Open();
    EXPECT_FALSE(Part("EventPrompt").IsActiveInHierarchy()) << "no prompt for another photo";
    EXPECT_FALSE(Part("PoseHint").IsActiveSelf());
}

TEST_F(PhotoEdit, LowEnergyAtASagaNodeOpensTheRefillPopupAndKeepsThePhoto) {
    Open("1_1");

    Snap();
    const auto energy = VOSKUser::Current()->Energy().GetEnergyState(EnergyType::Photo);
    // Set on the client's record, with a charge that starts now, so that no unit comes back before
    // the photo is submitted.
    energy->Amount = 0;
    energy->ChargeStartTime = DateTime::UtcNow();
    Screen().SubmitPhoto();
    Play("wait-view RefillEnergyPopup");
    // The player stays at Confirm with the photo and its record, ready to submit again after a
    // refill.
    EXPECT_EQ(Screen().CurrentScreenState(), State::Confirm);
    EXPECT_TRUE(Screen().PackedPhoto());
    EXPECT_TRUE(Screen().PhotoTexture());
}

TEST_F(PhotoEdit, BoostedShowsOnlyWhenTheVideoWasWatchedAndTheServerTookIt) {
    const auto videos = Videos();
    HeldVideos::Use(videos);
    const auto boostedShown = [] { return Part("SafeArea/Boosted").IsActiveSelf(); };

    Open("1_1");
    Snap();
    EXPECT_TRUE(Part("SafeArea/Boost").IsActiveSelf());
    Play("tap Boost");
    EXPECT_FALSE(Part("SafeArea/Boost").IsActiveSelf()) << "one try a visit";
    // Ends the video as watched in full. The list keeps videos that have ended, so the second one
    // below is at index 1.
    videos->playing.at(0)(true);
    Play("wait 2");
    EXPECT_TRUE(Screen().BoostSucceeded());
    EXPECT_TRUE(boostedShown());

    // A node that the player cannot play yet: the server refuses, and nothing says boosted.
    Play("back\nback\nwait-view SanctuaryScreen");
    Open("1_5");
    Snap();
    Play("tap Boost");
    videos->playing.at(1)(true);
    Play("wait 2");
    EXPECT_FALSE(Screen().BoostSucceeded());
    EXPECT_FALSE(boostedShown());
}

TEST_F(PhotoEdit, AVideoThatIsNotWatchedThroughSaysSoAndBoostsNothing) {
    const auto videos = Videos();
    HeldVideos::Use(videos);
    Open("1_1");
    Snap();
    Play("tap Boost");
    videos->playing.at(0)(false);
    Play("wait-view RetryPopup 3");
    Play("expect \"so no reward was given\"");
    // Passes if no boost was tried or if one did not succeed; just the two together would mean a
    // reward.
    EXPECT_FALSE(Screen().HasBoosted() && Screen().BoostSucceeded());
}

TEST_F(PhotoEdit, PosesLieOnAHalfCircleUpToEightAndOnAWholeOneBeyond) {
    const Vec2 offset{-400, 400};
    // A lone pose sits on the horizontal axis, at the offset's x.
    EXPECT_EQ(PhotoEditAnimationSelectPanel::ButtonPosition(0, 1, 8, offset), Vec2(-400, 0));
    for (int j = 0; j < 8; ++j) {
        const Vec2 at = PhotoEditAnimationSelectPanel::ButtonPosition(j, 8, 8, offset);
        EXPECT_NEAR(glm::length(at), 400, 0.01f);
        // The ends of the half circle have a y of about 0, which rounding may put just below.
        EXPECT_GE(at.y, -0.01f) << "the half above";
    }
    EXPECT_NEAR(PhotoEditAnimationSelectPanel::ButtonPosition(7, 8, 8, offset).x, 400, 0.01f);
    for (int j = 0; j < 9; ++j) {
        const Vec2 a = PhotoEditAnimationSelectPanel::ButtonPosition(j, 9, 8, offset);
        const Vec2 b = PhotoEditAnimationSelectPanel::ButtonPosition((j + 1) % 9, 9, 8, offset);
        // Nine poses share the whole circle, 360 / 9 = 40 degrees apart. The dot product over both
        // lengths is the cosine of that angle, and the modulo closes the ring from the last pose
        // to the first.
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(a, b) / (400.0f * 400.0f))), 40, 0.01f) << j;
    }

    EXPECT_EQ(PoseIconDatabase::GetIDForAnim(9), "loaf");
    // Ids without a pose get a fallback, here for the icon and below for the text.
    EXPECT_EQ(PoseIconDatabase::GetIDForAnim(1000), "invalid");
    EXPECT_EQ(PoseIconDatabase::TextKeyForAnim(1007), "cat.anim.unknown");
    // A pose and its flourish share an id but each has a name of its own, so a panel offering both names each once.
    std::set<std::string> names;
    for (int anim = 0; anim < 16; ++anim) {
        const auto name =
            Ombrel::Localisation::LocalisationManager::Instance()->TryTranslate(PoseIconDatabase::TextKeyForAnim(anim));
        ASSERT_TRUE(name) << anim;
        EXPECT_TRUE(names.insert(*name).second) << *name;
    }
}

TEST_F(PhotoEdit, ChoosingPosesCountsEachCatOnceAndPosesItInTheScene) {
    Open();
    const auto cats = SeatedCats();
    ASSERT_GE(cats.size(), 2u);
    PhotoEditAnimationManager& poses = *Screen().PoseManager();
    auto& panel = *poses.SelectionPanel();
    Play("tap Cat");
    ASSERT_TRUE(panel.IsOpen());
    ASSERT_GT(panel.ShownButtons(), 0);
    Play("shot photo-poses.png");
    const int pose = panel.Buttons().back()->Animation();
    // Choosing the same pose three times still has to count as one customised cat.
    for (int i = 0; i < 3; ++i) panel.SelectAnimation(pose);
    EXPECT_EQ(panel.SelectedCat()->GetCurrentIdle(), pose);
    Play("wait 1");
    // Equal hashes of the full state path mean that both animators are in the same state.
    EXPECT_EQ(panel.PreviewCat()->GetAnimator()->CurrentState().fullPathHash,
              panel.SelectedCat()->GetAnimator()->CurrentState().fullPathHash)
        << "the preview takes the pose as well";
    EXPECT_EQ(poses.CustomisedCatsCount(), 1);
    panel.ClosePanel();
    poses.SelectCat(cats[1]);
    panel.SelectAnimation(panel.Buttons().front()->Animation());
    EXPECT_EQ(poses.CustomisedCatsCount(), 2);
}

TEST_F(PhotoEdit, TheZoomGaugeShowsWhatIsLeftOfTheZoom) {
    Open();
    auto& zoom = *Part("Zoom").GetComponent<PhotoEditZoomDisplay>();
    Screen().SetEnabled(false);  // Leaves the gauge to the test.
    // A quarter of the zoom is used, so three quarters are left.
    zoom.UpdateZoom(0.25f);
    Play("expect \"75%\"");
}

}  // namespace
