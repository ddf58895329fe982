/*
 * Checks which views a composite hands its value to when Show() is called, and when it looks for
 * them again.
 */
#include "engine/assets/Type.h"
#include "lib/ui/widgets/AInformationComposite.h"
#include "support/EngineTest.h"

namespace {

struct NumberView : Component, Ombrel::UI::IInformationView<int> {
    void Show(const int& value) override { shown = value; }
    int shown = 0;
};
// These two differ only in class, which is what decides nesting: a card passes its value through a
// badge beneath it, but stops at another card, so the view under Parent keeps its 0.
struct NumberCard : Ombrel::UI::AInformationComposite<int> {};
struct NumberBadge : Ombrel::UI::AInformationComposite<int> {};
VELMORA_TYPE(NumberView)
VELMORA_TYPE(NumberCard)
VELMORA_TYPE(NumberBadge)

using InformationComposite = EngineTest;

TEST_F(InformationComposite, ReachesEveryViewBeneathItButThoseOfANestedCompositeOfItsClass) {
    const auto card = Build(R"(
        name: Card
        components: [NumberCard, NumberView]
        children:
          - {name: Hidden, active: false, components: [NumberView]}
          - {name: Badge, components: [NumberBadge, NumberView]}
          - {name: Parent, components: [NumberCard], children: [{name: Name, components: [NumberView]}]})");
    const auto shown = [&](std::string_view path) { return card->Find(path)->GetComponent<NumberView>()->shown; };
    const auto composite = card->GetComponent<NumberCard>();

    composite->Show(7);
    EXPECT_EQ(card->GetComponent<NumberView>()->shown, 7);
    EXPECT_EQ(shown("Hidden"), 7);
    EXPECT_EQ(shown("Badge"), 7);
    EXPECT_EQ(shown("Parent/Name"), 0);

    // The views were gathered by the first Show, so a view added later misses the 8. Passing true
    // gathers them anew, and it gets the 9.
    SceneObject::Create("Late", card)->AddComponent<NumberView>();
    composite->Show(8);
    EXPECT_EQ(shown("Late"), 0);
    composite->Show(9, true);
    EXPECT_EQ(shown("Late"), 9);
}

}  // namespace
