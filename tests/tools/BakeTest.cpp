#include <gmock/gmock.h>

#include "bake/data/DataSteps.h"
#include "engine/assets/Content.h"
#include "engine/assets/Type.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace {

struct ATrick : Described {};

struct Leap : ATrick {
    static void Describe(Type<Leap>& type) { type.Required("height", &Leap::height); }
    float height = 0;
};
VELMORA_TYPE(Leap)

struct Lesson : Asset {
    static void Describe(Type<Lesson>& type) {
        type.Optional("tricks", &Lesson::tricks).Optional("next", &Lesson::next);
    }
    void OnLoaded() override { count = tricks.size(); }

    std::vector<std::shared_ptr<ATrick>> tricks;
    std::shared_ptr<Lesson> next;
    size_t count = 0;
};
VELMORA_TYPE(Lesson)

struct Bell : Component {
    static void Describe(Type<Bell>& type) {
        type.Required("sound", &Bell::sound)
            .Names("sound")
            .Optional("pitch", &Bell::pitch)
            .Optional("echo", &Bell::echo)
            .Optional("lesson", &Bell::lesson)
            .Optional("onRing", &Bell::onRing)
            .Method("Tune", &Bell::Tune);
    }
    void Tune(int value) { pitch = value; }

    std::string sound;
    int pitch = 0;
    Handle<Bell> echo;
    std::shared_ptr<Lesson> lesson;
    Binding onRing;
};
VELMORA_TYPE(Bell)

class Baking : public EngineTest {
protected:
    void Author(const std::string& name, std::string_view text) { Files::Write(m_folder / "assets" / name, text); }
    Bake::Context NewContext() { return {m_folder.GetPath(), m_folder / "content", m_folder / "cache"}; }

    std::vector<std::string> BakeData() {
        Restart();
        Content::SetBase(std::make_shared<FolderContent>(m_folder / "content"));
        auto context = NewContext();
        context.Declare("sound", "ding");
        Bake::AssembleData(context);
        Bake::CheckData(context);
        return context.Errors();
    }
};

TEST_F(Baking, RefusesEachMistakeWithItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"components: [Bel]", "unknown class 'Bel'"},
        {"components: [Bell: {sound: ding, pich: 2}]", "no field 'pich'"},
        {"components: [Bell]", "needs its field 'sound'"},
        {"components: [Bell: {sound: dong}]", "unknown sound 'dong'"},
        {"components: [Bell: {sound: ding, pitch: high}]", "'high' is not a whole number"},
        {"components: [Bell: {sound: ding, echo: Plain}]", "no Bell at 'Plain'"},
        {"components: [Bell: {sound: ding, lesson: config/None}]", "no asset 'config/None'"},
        {"components: [Bell: {sound: ding, lesson: {class: Leap, height: 1}}]", "'Leap' is not a Lesson"},
        {"components: [Bell: {sound: ding, onRing: Bell.Tun}]", "no method 'Tun'"},
        {"components: [Bell: {sound: ding, onRing: Bell.Tune(low)}]", "'low' is not a whole number"},
        {"prefab: Nothing", "no prefab 'Nothing'"},
        {"postion: [0, 0, 0]", "no key 'postion'"},
    };
    for (const auto& [mistake, message] : cases) {
        Author("scenes/home/Hall.yaml", "objects:\n  - name: Plain\n  - name: Door\n    " + mistake);
        EXPECT_THAT(BakeData(),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr("assets/scenes/home/Hall.yaml:4: "),
                                                        testing::HasSubstr(message))));
    }
}

TEST_F(Baking, FlattensPrefabsWithParametersSlotsAndOverrides) {
    Author("prefabs/Collar.yaml", R"(
        params: {pitch: 1, charm: ~}
        slot: Ring
        components: [Bell: {sound: ding, pitch: $pitch, echo: Ring}]
        children:
          - {name: Ring, components: [Bell: {sound: ding}]}
          - {name: Charm, if: $charm, tag: $charm}
          - {name: Buckle})");
    Author("scenes/Hall.yaml", R"(
        objects:
          - prefab: Collar
            pitch: 7
            overrides: {Ring: {components: [Bell: {pitch: 3}]}, Buckle: remove}
            children: [{name: Tag}])");
    ASSERT_THAT(BakeData(), testing::IsEmpty());

    const auto collar = Scenes::Load("Hall")->Roots().front();
    EXPECT_EQ(collar->GetComponent<Bell>()->pitch, 7);
    EXPECT_EQ(collar->GetComponent<Bell>()->echo->pitch, 3);
    EXPECT_EQ(collar->ChildCount(), 1);
    EXPECT_TRUE(collar->Find("Ring/Tag"));
}

TEST_F(Baking, DataAssetsHoldPolymorphicListsAndReferToEachOther) {
    Author("config/First.yaml", "{class: Lesson, next: config/Second, tricks: [{class: Leap, height: 2}]}");
    Author("config/Second.yaml", "{class: Lesson, next: config/First}");
    ASSERT_THAT(BakeData(), testing::IsEmpty());

    const auto first = Assets::Load<Lesson>("config/First");
    EXPECT_EQ(first->next->next, first);
    ASSERT_EQ(first->count, 1u);
    EXPECT_EQ(dynamic_cast<Leap&>(*first->tricks.front()).height, 2);
}

TEST_F(Baking, RunsAJobAgainOnlyWhenAnInputChanged) {
    int runs = 0;
    for (const std::string recipe : {"tuna", "tuna", "salmon"}) {
        Author("recipe.txt", recipe);
        auto context = NewContext();
        context.Job("dinner", {"assets/recipe.txt"}, [&](Bake::JobFiles& files) {
            ++runs;
            files["bowl/dinner.txt"] = context.Read("assets/recipe.txt");
        });
        context.RunJobs();
        EXPECT_EQ(context.ReadOutput("bowl/dinner.txt"), recipe);
    }
    EXPECT_EQ(runs, 2);
}

}  // namespace
