/*
 * Compares three kinds of singleton. A SceneSingleton has to be placed in a scene and throws if it
 * is asked for before that, a Singleton creates itself at first use and survives the unloading of
 * scenes, and a SimpleSingleton lives until Destroy is called.
 */
#include "lib/core/Singleton.h"

#include "engine/scene/Scenes.h"
#include "lib/core/SimpleSingleton.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core;

class Placed : public SceneSingleton<Placed> {};
class Lasting : public Singleton<Lasting> {};
class Plain : public SimpleSingleton<Plain> {};

using Singletons = EngineTest;

TEST_F(Singletons, OneThatMustBePlacedGoesWithItsScene) {
    EXPECT_THROW(Placed::Instance(), SingletonError);
    const auto object = Build("name: Holder");
    const auto placed = object->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);
    Scenes::Unload(&object->GetScene());
    EXPECT_FALSE(Placed::Exists());
}

TEST_F(Singletons, OneThatIsCreatedAtFirstUseOutlivesTheScene) {
    const auto scene = Scenes::CreateEmpty("Level");
    // Level is made active so that unloading it would take along anything created there at first
    // use.
    Scenes::SetActive(*scene);
    EXPECT_FALSE(Lasting::Exists());
    const auto lasting = Lasting::Instance();
    Scenes::Unload(scene);
    EXPECT_EQ(lasting->Object().Path(), "Lasting");
}

TEST_F(Singletons, OneThatOutlivesItsSceneLeavesItsParentWhenItRegisters) {
    const auto room = Build("{name: Room, children: [{name: Shelf}]}");
    // Registering moves the object out of Room, so its path becomes plain "Shelf"; as a child it
    // would go down with the room's scene.
    const auto lasting = room->Find("Shelf")->AddComponent<Lasting>();
    EXPECT_EQ(Lasting::Instance(), lasting);
    EXPECT_EQ(lasting->Object().Path(), "Shelf");
    Scenes::Unload(&room->GetScene());
    EXPECT_TRUE(Lasting::Exists());
}

TEST_F(Singletons, ARejectedDuplicateLeavesTheLiveOneRegistered) {
    const auto live = Build("name: First")->AddComponent<Placed>();
    const auto duplicate = Build("name: Second")->AddComponent<Placed>();
    // The duplicate is gone only after a frame has run, so its handle is checked after this.
    RunFrames();
    EXPECT_EQ(Logged("Multiple instances of singleton (type:Placed) detected!"), 1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Placed::Instance(), live);
}

TEST_F(Singletons, APlainOneCannotBeMadeBesideTheInstance) {
    const Handle first = Plain::Instance();
    // The constructor itself refuses a second object while the instance exists.
    EXPECT_THROW(Plain(), SingletonError);
    Plain::Destroy();
    EXPECT_FALSE(first || Plain::Exists());
}

}  // namespace
