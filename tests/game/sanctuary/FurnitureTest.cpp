/*
 * Changes what stands in the sofa's spot, by server messages, previews and direct spawns, and
 * checks what can be seen there and what is still held in memory. A message changes the layout,
 * and SpawnProp then brings the layout's prop into view, so most tests do the two in that order.
 * Loads run as routines over several frames and can overlap. Counting the visible props and the
 * references to each prop's template shows whether a load that was overtaken has left anything
 * behind.
 */
#include "engine/render/Material.h"
#include "engine/render/scene/Renderer.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/sanctuary/SanctuaryTest.h"
#include "game/sanctuary/cats/placement/CatZerodOutSpawnPoint.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"

namespace {

constexpr int TealSofa = 10011, CornerSofa = 10012, ChaiseLongue = 10013, LilacRug = 10021;

class Furniture : public SanctuaryTest {
protected:
    static SanctuaryPropSpace& Sofa() { return *Home().PropSpawner()->GetPropSpace(1); }
    static SanctuaryManager& Layout() { return *Context().SanctuaryManager; }
    // Counts the holds on the prop's template, so a test can tell whether a replaced or abandoned
    // prop has given its hold back.
    static int References(int propID) {
        return Data::PropDatabase::Instance()->GetPropByID(propID)->Template.ReferenceCount();
    }

    static void Receive(std::string_view sanctuary) {
        const Json reply = Json::Parse(fmt::format(R"({{"sanctuary": {}}})", sanctuary));
        // The message goes in through the dispatcher, as a server's reply, so no request is needed
        // to change the layout.
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply);
    }
    static void PutInSofaSpot(int propID) {
        Receive(fmt::format(R"({{"spaces": [{{"space_id": 1, "prop_id": {}}}]}})", propID));
    }

    /// How many props can be seen in the sofa's spot.
    static int Shown() {
        // A preview and the real prop both count while active, so an overlap of the two gives 2
        // and a gap between them gives 0.
        return static_cast<int>(std::ranges::count_if(Sofa().Object().Children(), [](const auto& child) {
            return child->IsActiveSelf() && child->Find("Model");
        }));
    }
};

TEST_F(Furniture, AMalformedMessageKeepsTheLayoutAndAnEmptyOneClearsIt) {
    Play("allow \"without a list of spaces\"");
    // In the last message the first entry is well formed, but the 7 after it makes the whole list
    // refused, so all 12 spaces stay.
    for (const char* malformed : {"{}", R"({"spaces": 3})", R"({"spaces": [{"space_id": 1}, 7]})"}) {
        Receive(malformed);
        EXPECT_EQ(Layout().Spaces().size(), 12u) << malformed;
    }
    EXPECT_EQ(Logged("without a list of spaces"), 3);

    Receive(R"({"spaces": [{"space_id": 1}]})");
    // A space that is listed without a prop is empty, -1, while one that the list leaves out falls
    // back to its placeholder.
    EXPECT_EQ(Layout().GetSpacePropID(Sofa()), -1);
    Receive(R"({"spaces": []})");
    EXPECT_EQ(Layout().GetSpacePropID(Sofa()), Sofa().PlaceholderPropID());
    EXPECT_FALSE(Layout().IsPropInUse(TealSofa));
}

TEST_F(Furniture, APreviewBecomesTheRealPropWithoutAGapOnceTheServerAgrees) {
    Play(R"(admin POST debug_inventory {"items":{"10012":1}})");
    EXPECT_TRUE(Sofa().Unlocked());
    EXPECT_TRUE(Sofa().DoesItemFit(CornerSofa));
    EXPECT_FALSE(Sofa().DoesItemFit(LilacRug));

    // The second preview replaces the first, whose template must be released: the last check
    // expects 0 references to it.
    Sofa().PreviewProp(ChaiseLongue);
    Sofa().PreviewProp(CornerSofa);
    ASSERT_TRUE(Await(Layout().SetPropInSpace(1, CornerSofa)));
    Play("wait 0.1");
    // The layout already names the new prop, yet the real visuals stay hidden until the preview is
    // replaced.
    EXPECT_FALSE(Sofa().PropVisuals()->IsActiveSelf());

    Sofa().StartRoutine(Sofa().ReplacePreviewProp());
    // The check comes before each step, so the frame in which the routine starts is covered too,
    // and the test stops at the first frame that shows 0 or 2 props.
    for (int frame = 0; frame < 60; ++frame, GetDriver().Step()) ASSERT_EQ(Shown(), 1) << frame;
    EXPECT_FALSE(Sofa().UsingPreviewObject());
    EXPECT_EQ(Sofa().PropData()->PropID, CornerSofa);
    EXPECT_EQ(std::tuple(References(TealSofa), References(CornerSofa), References(ChaiseLongue)), std::tuple(0, 1, 0));
}

TEST_F(Furniture, ASpotEndsWithOnePropHoweverItsLoadsOverlap) {
    // The three spawns start without a frame between them. The last prop wins, and although it is
    // asked for twice, it ends with one reference, not two.
    for (const int propID : {CornerSofa, ChaiseLongue, ChaiseLongue}) {
        PutInSofaSpot(propID);
        Sofa().StartRoutine(Sofa().SpawnProp(true, true));
    }
    Play("wait 0.2");
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(std::tuple(References(TealSofa), References(CornerSofa), References(ChaiseLongue)), std::tuple(0, 0, 1));

    PutInSofaSpot(TealSofa);
    Sofa().StartRoutine(Sofa().SpawnProp(true, false));
    // The cleanup comes while the load is still under way; a load that ends later must neither
    // show a prop nor keep its template.
    Sofa().Cleanup();
    Play("wait 0.2");
    EXPECT_EQ(std::pair(Shown(), References(TealSofa)), std::pair(0, 0));
}

TEST_F(Furniture, AnUnknownPropIsReportedAndNoPropIsNot) {
    Play("allow \"can't find in the database\"");
    Sofa().PreviewProp(CornerSofa);
    Sofa().PreviewProp(999);
    // The first preview hid the real prop. An unknown id ends that preview, so the real prop has
    // to be visible again.
    EXPECT_TRUE(Sofa().PropVisuals()->IsActiveSelf());
    EXPECT_EQ(Logged("trying to preview a prop id"), 1);

    // Id 0 stands for no prop and is not logged, so the two passes together log once, for 999.
    for (const int propID : {0, 999}) {
        PutInSofaSpot(propID);
        Run(Sofa(), Sofa().SpawnProp(true, false));
        EXPECT_EQ(Shown(), 0);
    }
    EXPECT_EQ(Logged("you've asked for a prop id"), 1);
}

TEST_F(Furniture, APulsingOutlinePeaksHalfWayAndPutsTheMaterialsBack) {
    const auto renderer = Sofa().PropRenderers().front();
    const auto own = renderer->Materials();
    const auto thickness = [&] { return renderer->Materials().front()->GetFloat("_Thickness"); };

    Sofa().PulseOutline(0, 2);
    // The pulse lasts 2 s, so it peaks after 1 s; the tolerance allows for the frame on which the
    // wait ends. By 2.1 s the renderer has its own materials back.
    Play("wait 1");
    EXPECT_TRUE(renderer->Materials().front()->GetShader()->HasOutline());
    EXPECT_NEAR(thickness(), 0.25f, 0.02f);
    Play("wait 1.1");
    EXPECT_EQ(renderer->Materials(), own);

    // The pulse that this cuts short must not hide it.
    Sofa().PulseOutline(0, 2);
    Sofa().ShowOutline(-1, 0, Ease::Linear);
    // The wait outlasts the 2 s pulse, so if the pulse were still running, its end would have
    // removed the outline by now.
    Play("wait 3");
    EXPECT_EQ(thickness(), 0.25f);
    Sofa().HideOutline();
    EXPECT_EQ(renderer->Materials(), own);
}

TEST_F(Furniture, EachSeatOfAPropRemembersWhetherACatHasTriedItWhileItsPropIsAway) {
    // The seats are looked up on each call, because spawning another prop changes which seats the
    // spot has.
    const auto seats = [] { return Sofa().Object().GetComponentsInChildren<CatZerodOutSpawnPoint>(); };
    const auto untried = [&] {
        // One sign for each seat, in order: with two seats, of which the first has been tried,
        // this gives "-+".
        std::string flags;
        for (const auto& seat : seats()) flags += seat->IsPriority() ? "+" : "-";
        return flags;
    };
    PutInSofaSpot(TealSofa);
    Run(Sofa(), Sofa().SpawnProp(true, false));
    // With a single seat the test could not show that trying one leaves the others as they were.
    ASSERT_GE(seats().size(), 2u);
    const auto tried = seats().front();
    // The name joins the seat's own name with the prop's id, so the same seat name under another
    // prop gives a different one.
    EXPECT_EQ(tried->GetEquippedName(), tried->Object().Name() + "-PropIDEquipped:10011");
    const std::string fresh = untried();
    EXPECT_EQ(fresh, std::string(fresh.size(), '+'));
    tried->SetIsPriority(false);
    EXPECT_EQ(untried(), "-" + fresh.substr(1));

    PutInSofaSpot(CornerSofa);
    Run(Sofa(), Sofa().SpawnProp(true, false));
    EXPECT_EQ(untried().find('-'), std::string::npos) << "another prop's seats are its own";
    PutInSofaSpot(TealSofa);
    Run(Sofa(), Sofa().SpawnProp(true, false));
    // The sofa has been spawned again, and its first seat still counts as tried: the flag outlives
    // the prop that was taken away.
    EXPECT_EQ(untried(), "-" + fresh.substr(1));

    // While the spot shows a prop to try, its seats share one flag.
    Sofa().PreviewProp(ChaiseLongue);
    for (const auto& seat : seats()) EXPECT_EQ(seat->GetEquippedName(), "Null Prop Space");
}

}  // namespace
