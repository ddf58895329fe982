/*
 * Checks how CatSpawnManager shares out seats among cats, picks a hero, parks the cats that are
 * left over and reuses agents, and how a CatAgent plays its animations. Seat builds a room with
 * one spawn point and Spawn adds a cat with the next id; the tests then shuffle, move or remove
 * and compare both sides of the link, the cat's spawn point and the seat's cat. Positions matter
 * throughout, since cats must keep a distance from each other.
 */
#include <set>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatAnimationTagManager.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatZerodOutSpawnPoint.h"
#include "lib/content/audio/AudioManager.h"
#include "support/CatTest.h"

namespace {

class CatPlacement : public CatTest {
protected:
    /// Waits for the seat to register.
    Handle<CatSpawnPoint> Seat(float x, std::string_view prefab = "Seat", std::string_view more = "") {
        // The text in more is pasted in as further fields of the seat, such as "idles: [Loaf,
        // Stand]". When it is empty a trailing comma remains, which a YAML flow mapping allows.
        const auto room =
            Build(fmt::format("{{name: Corner, components: [CatSpawnPickerParent], children: [{{prefab: cats/{}, "
                              "position: [{}, 0, 0], {}}}]}}",
                              prefab, x, more));
        RunFrames(3);
        return room->GetComponentInChildren<CatSpawnPoint>();
    }

    // Ids run 1, 2, 3 in order of spawning and replace an id given in changes, so a test can look
    // up its second cat as 2.
    Handle<CatAgent> Spawn(const Json::Object& changes = {}) {
        auto cat = changes;
        cat.Set("id", ++m_lastID);
        return m_manager->SpawnCat(MakeCat(cat), -1, -1, true);
    }

    int SeatedCount() const {
        // Asks HasValidSpawnPoint and not whether CurrentSpawnPoint is set, because a cat can go
        // on naming a seat that another cat has taken.
        return static_cast<int>(
            std::ranges::count_if(m_manager->CatAgents(), [](const auto& cat) { return cat->HasValidSpawnPoint(); }));
    }

    Handle<CatSpawnManager> m_manager = Build("{prefab: cats/CatSpawner}")->GetComponent<CatSpawnManager>();
    int m_lastID = 0;
};

TEST_F(CatPlacement, OfThirtyCatsEachSeatedOneHasItsOwnSeatAndAnIdleOfItAndTheRestAreParked) {
    Seat(0, "HeroSeat");
    // The seats stand at 4, 8 and so on up to 40, with the hero's at 0. That makes 11 seats for 30
    // cats, so at least 19 must be parked after a shuffle.
    for (int i = 1; i <= 10; ++i) Seat(i * 4.0f, "Seat", i % 2 ? "idles: [Loaf, Stand]" : "idles: [Scan_Chair]");
    for (int i = 0; i < 30; ++i) Spawn();

    for (int shuffle = 0; shuffle < 10; ++shuffle) {
        m_manager->ShuffleCats();
        RunFrames(2);
        std::vector<Vec3> taken;
        for (const auto& cat : m_manager->CatAgents()) {
            // A parked cat's animator is off and a seated one's is on; either mismatch fails.
            ASSERT_EQ(cat->GetAnimator()->IsEnabled(), cat->HasValidSpawnPoint());
            if (!cat->HasValidSpawnPoint()) {
                ASSERT_EQ(cat->Object().Position(), CatAgent::ParkPosition);
                continue;
            }
            const auto& idles = cat->CurrentSpawnPoint()->ValidIdleAnimationList();
            // The idle must be one that this seat offers, and be listed there once.
            ASSERT_EQ(std::ranges::count(idles, SanctuaryIdleAnimations(cat->GetCurrentIdle())), 1);
            ASSERT_FALSE(cat->GetAnimator()->CurrentState().IsName("Blank"));
            // Neighbouring seats are only 4 apart, so two cats may never sit side by side; the
            // next seat but one, 8 away, is allowed.
            for (const Vec3& other : taken) ASSERT_GE(glm::distance(other, cat->Object().Position()), 5);
            taken.push_back(cat->Object().Position());
        }
        ASSERT_GE(taken.size(), 3u);
        ASSERT_TRUE(m_manager->HeroCatActive());
    }
}

TEST_F(CatPlacement, ChoosingTheHeroAgainNeverLosesACatWhileSeatsAreFree) {
    const auto hero = Seat(0, "HeroSeat");
    // The seat at 3 is too close to a cat on the hero seat, which leaves 10, 20 and 30 for the
    // other two cats.
    for (const float x : {3.0f, 10.0f, 20.0f, 30.0f}) Seat(x);
    for (int i = 0; i < 3; ++i) Spawn();
    for (int visit = 0; visit < 10; ++visit) {
        m_manager->RefreshHeroCat();
        ASSERT_EQ(SeatedCount(), 3);
        // The camera has to follow each new choice and not stay on the previous hero.
        ASSERT_EQ(hero->HeroCamera()->LookAt(), m_manager->HeroCat()->CameraTargetGroup());
        ASSERT_TRUE(hero->HeroCamera()->IsActiveAndEnabled());
    }
    // Once the hero sits on an ordinary seat there is no hero, and the hero seat's camera must go
    // off with it.
    m_manager->MoveCatToValidUnusedSpawnPoint(m_manager->HeroCat());
    EXPECT_FALSE(m_manager->HeroCatActive());
    EXPECT_FALSE(hero->HeroCamera()->IsActiveAndEnabled());
}

TEST_F(CatPlacement, ACatThatMakesRoomForTheHeroKeepsItsDistanceFromTheOthers) {
    Seat(27, "HeroSeat");
    std::map<int, Handle<CatSpawnPoint>> seats;
    for (int x = 4; x <= 24; x += 4) seats[x] = Seat(static_cast<float>(x));
    for (int i = 0; i < 3; ++i) Spawn();
    const auto displaced = seats[24]->CurrentCat();
    // Pins the starting layout, as the moves below only make sense with cats on 24, 16 and 8.
    ASSERT_TRUE(displaced && seats[16]->CurrentCat() && seats[8]->CurrentCat());

    // The hero seat at 27 is 3 away from seat 24, so bringing the cat from 8 to it forces the one
    // on 24 to leave.
    m_manager->RefreshHeroCat(seats[8]->CurrentCat());

    EXPECT_EQ(displaced->CurrentSpawnPoint(), seats[4]) << "20 and 12 are both too close to the cat on 16";
}

TEST_F(CatPlacement, UntriedFurnitureIsSatOnFirstAndOnlyThreePiecesAtOnce) {
    for (const float x : {100.0f, 110.0f}) Seat(x);
    const auto sofa = Seat(0, "PropSeat").As<CatZerodOutSpawnPoint>();
    EXPECT_EQ(sofa->Object().Name(), ".Corner.PropSeat");
    const auto cat = Spawn();
    m_manager->ShuffleCats();
    EXPECT_EQ(cat->CurrentSpawnPoint(), sofa);
    // Being sat on once uses up the priority of a new piece.
    EXPECT_FALSE(sofa->IsPriority());

    for (const float x : {10.0f, 20.0f, 30.0f, 40.0f}) Seat(x, "PropSeat");
    for (int i = 0; i < 8; ++i) Spawn();
    m_manager->ShuffleCats();
    // Five pieces of furniture and two plain seats are free for nine cats. Three pieces plus both
    // plain seats make 5; the seats are 10 or more apart, so distance is not what limits the
    // count.
    EXPECT_EQ(SeatedCount(), 5);
}

TEST_F(CatPlacement, AHiddenCatKeepsItsAgentAndItsIdleButADespawnedOnesAgentIsReused) {
    Seat(0, "Seat", "idles: [LyingOnBack]");
    const auto hidden = Spawn(), leaving = Spawn();
    hidden->Object().SetActive(false);
    // An inactive object alone must not mark an agent as free for reuse.
    EXPECT_NE(Spawn(), hidden);
    hidden->Object().SetActive(true);
    RunFrames();
    // The seat offers a single idle, so the state after waking is certain.
    EXPECT_TRUE(hidden->GetAnimator()->CurrentState().IsName("LyingOnBack"));

    // This is the cat with id 2. Its lookup must come back empty, while the agent itself serves
    // the next spawn.
    m_manager->DespawnCat(leaving);
    EXPECT_FALSE(m_manager->GetCatAgent(2));
    EXPECT_EQ(Spawn(), leaving);
}

TEST_F(CatPlacement, ACatThatLosesItsSeatMovesToAFreeOneOrIsParked) {
    const auto first = Seat(0);
    const auto owner = Spawn(), guest = Spawn();
    // Added only after both cats exist, so owner already holds the first seat and guest is parked
    // when the swap begins.
    const auto second = Seat(10);
    m_manager->SitCatHere(first, guest);
    EXPECT_EQ(first->CurrentCat(), guest);
    EXPECT_EQ(second->CurrentCat(), owner);

    // The first seat belongs to guest by now, so owner has nowhere to go.
    m_manager->RemoveSpawnPoint(second, true);
    EXPECT_EQ(owner->Object().Position(), CatAgent::ParkPosition);
    // Destroying the object must also take the seat off the manager's list, or the list would keep
    // a dead entry.
    first->Object().DestroyImmediate();
    EXPECT_TRUE(m_manager->SpawnPoints().empty());
}

TEST_F(CatPlacement, ACatWhoseSeatWasTakenKeepsNamingItUntilItIsSeatedElsewhere) {
    const auto first = Seat(0), second = Seat(10);
    const auto owner = Spawn(), taker = Spawn();
    // Spawning has already seated both cats, so they are cleared to begin from empty seats.
    for (const auto& cat : {owner, taker}) cat->SetSpawnPoint(nullptr);
    owner->SetSpawnPoint(first);
    taker->SetSpawnPoint(first);
    // The seat is taker's by now. Clearing owner parks it but must not empty the seat under taker,
    // and owner still names the seat until it gets another.
    owner->SetSpawnPoint(nullptr);
    EXPECT_EQ(owner->Object().Position(), CatAgent::ParkPosition);
    EXPECT_EQ(owner->CurrentSpawnPoint(), first);
    EXPECT_FALSE(owner->HasValidSpawnPoint());
    EXPECT_EQ(first->CurrentCat(), taker);

    owner->SetSpawnPoint(second);
    EXPECT_TRUE(owner->HasValidSpawnPoint());
    EXPECT_EQ(first->CurrentCat(), taker);
    EXPECT_EQ(Logged("spawn point was set to a different cat"), 2);
}

TEST_F(CatPlacement, NothingIsShuffledWhileAScopeIsOpen) {
    Seat(0);
    int shuffles = 0;
    CatSpawnManager::OnShuffleCats().Subscribe(m_manager.Get(), [&] { ++shuffles; });
    BlockCatShuffleScope outer, inner;
    // Disposing twice must count once. If the second call also lowered the count, the block would
    // end while outer is still open.
    inner.Dispose();
    inner.Dispose();
    m_manager->ShuffleCats();
    EXPECT_EQ(shuffles, 0);
    outer.Dispose();
    m_manager->ShuffleCats();
    EXPECT_EQ(shuffles, 1);
}

TEST_F(CatPlacement, EveryIdleNumberPlaysAndADraggedCatDanglesUntilItIsPlaced) {
    Seat(0);
    const auto cat = Spawn();
    Animator& animator = *cat->GetAnimator();
    std::set<int> states;
    for (const auto idle : EnumValues<SanctuaryIdleAnimations>()) {
        if (idle == SanctuaryIdleAnimations::None) continue;
        cat->PlaySanctuaryIdleByIndex(EnumValue(idle));
        ASSERT_FALSE(animator.CurrentState().IsName("Blank")) << EnumName(idle);
        // Idles that share a state add one hash between them, so the size below counts distinct
        // states and not enum values.
        states.insert(animator.CurrentState().fullPathHash);
    }
    EXPECT_EQ(states.size(), 16u + 7u);

    Build("name: Audio")->AddComponent<AudioManager>()->LoadBanks();
    cat->PlayDangleAnimation();
    RunSeconds(1);
    EXPECT_TRUE(animator.CurrentState().IsName("Dangle"));
    // Its landing is heard.
    cat->PlayDropAnimation();
    int sounds = 0;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames();
        // The sound may start and end between two checks further apart, so the highest count over
        // 20 frames is kept.
        sounds = std::max(sounds, Audio::GetMixer().PlayingCount());
    }
    EXPECT_EQ(sounds, 1);
    RunSeconds(1.2);
    EXPECT_TRUE(animator.CurrentState().IsName("Sit"));

    cat->PlayPersonalityIdle();
    cat->PlayAddedToSanctuaryAnim();
    RunSeconds(1);
    EXPECT_TRUE(animator.CurrentState().IsName("Arrive"));
    cat->PlaySpecificAnimation(4);
    RunFrames();
    EXPECT_TRUE(animator.CurrentState().IsName("CurledSleeping"));
}

TEST_F(CatPlacement, ANurseryParentStartsFromDefaultAndSettlesIntoTheBreedingIdleOfItsNumber) {
    Seat(0);
    const auto cat = Spawn();
    Animator& animator = *cat->GetAnimator();
    const char* idles[] = {"Sit", "Loaf", "CurledSleeping", "LyingUpOnSide", "SprawledOnBelly"};
    for (int variation = 0; variation < 5; ++variation) {
        cat->PlayBreedingIdle(variation);
        // Read before a frame has run: the animator is back in the default state with the number
        // set, and the transition follows within the second.
        EXPECT_TRUE(animator.CurrentState().IsName("default")) << variation;
        EXPECT_EQ(animator.GetInteger("breedingidle_variation"), variation);
        RunSeconds(1);
        EXPECT_TRUE(animator.CurrentState().IsName(idles[variation])) << variation;
    }
}

TEST_F(CatPlacement, AnAnimationTagLastsAsLongAsItsLatestReport) {
    const auto reporter = Spawn()->GetComponent<CatAnimationTagReporter>();
    // A code is a tag, a dash and seconds. "12-3" followed by "12-1" leaves tag 12 with one
    // second, so the later report wins even when it is shorter. The last four are malformed and
    // add nothing.
    for (const char* coded : {"12-3", "12-1", "7-2", "8", "9-x", "-4-2", "5-1-1"}) reporter->ReportTagForSeconds(coded);
    EXPECT_EQ(CatAnimationTagManager::Instance()->ActiveCatAnimationTags(), (std::vector{7, 12}));
    RunSeconds(1.5);
    // After 1.5 seconds tag 12 has run out and tag 7, reported for 2, remains.
    EXPECT_EQ(CatAnimationTagManager::Instance()->ActiveCatAnimationTags(), std::vector{7});
}

}  // namespace
