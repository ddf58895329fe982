/*
 * Builds a small card from a text description, shows it three cats in turn and checks which of its
 * child objects are active after each. The card is built once and reused, so the adult's turn also
 * checks that what the kitten switched on is switched off again.
 */
#include "engine/base/Format.h"
#include "game/breeding/KittenViews.h"
#include "game/model/ServerTime.h"
#include "game/model/cats/CatComposite.h"
#include "support/CatTest.h"

namespace {

class KittenViews : public CatTest {
protected:
    // The doubled braces are fmt's escapes for literal ones; the two {} take the components and
    // the children.
    void Card(std::string_view components, std::string_view children) {
        m_card = Build(fmt::format("{{components: [Canvas, CatComposite, {}], children: {}}}", components, children));
    }
    void Show(const CatPtr& cat) { m_card->GetComponent<CatComposite>()->Show(cat); }
    bool Active(std::string_view path) const { return m_card->Find(path)->IsActiveSelf(); }

    Handle<SceneObject> m_card;
};

TEST_F(KittenViews, AKittenShowsItsTimeAndKittenObjectsAndAnAdultNeither) {
    Card(
        "CatAgeSwapper: {catObjects: [Adult], kittenObjects: [Kitten]}, "
        "CatKittenTimerComponent: {timer: .}, TimerUI: {uiParent: Left}",
        "[{name: Adult}, {name: Kitten}, {name: Left}]");
    const auto growsUp = Utils::GetServerTime().AddSeconds(600).ToUnixSeconds();
    Show(MakeCat({{"id", 1}, {"is_kitten", true}, {"kitten_timer", growsUp}}));
    EXPECT_TRUE(Active("Kitten"));
    EXPECT_FALSE(Active("Adult"));
    EXPECT_TRUE(Active("Left"));

    Show(MakeCat({{"id", 2}, {"is_kitten", false}}));
    EXPECT_FALSE(Active("Kitten"));
    EXPECT_TRUE(Active("Adult"));
    EXPECT_FALSE(Active("Left")) << "an adult has no time left";

    // The adult has already left this object inactive, so the step shows that a timer of 0 does
    // not switch it on.
    Show(MakeCat({{"id", 3}, {"is_kitten", true}, {"kitten_timer", 0}}));
    EXPECT_FALSE(Active("Left")) << "a kitten whose time has not started";
}

}  // namespace
