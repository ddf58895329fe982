/*
 * Shows cats on cards built from text and checks what reaches the other end. A cat agent must
 * arrive at a plain view as its cat data, and two reward cats must each get their own look and
 * their own picture. The second check goes through model loading and camera rendering, so it has
 * to let frames pass before it compares anything.
 */
#include "engine/canvas/graphics/RawImage.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/sanctuary/cats/agents/Cat3DUIDynamicIDComponent.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatAgentCompositeConverter.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "support/CatTest.h"

#include "game/model/cats/CatData.h"
namespace {

using CatViews = CatTest;

struct ShownCat : Component, Ombrel::UI::IInformationView<CatPtr> {
    // Keeps the last cat handed over, so the test can compare it with the agent's data without
    // looking at anything drawn.
    void Show(const CatPtr& value) override { cat = value; }

    CatPtr cat;
};

TEST_F(CatViews, AnAgentIsShownAsItsCat) {
    const auto card = Build("components: [CatComposite, CatAgentCompositeConverter: {targetComponent: .}]");
    const auto view = card->AddComponent<ShownCat>();
    const auto agent = Build("prefab: cats/CatAgent")->GetComponent<CatAgent>();
    agent->Initialise(MakeCat());

    card->GetComponent<CatAgentCompositeConverter>()->Show(agent, true);

    EXPECT_EQ(view->cat, agent->Data());
}

TEST_F(CatViews, RewardCatsSideBySideEachGetTheirOwnLookAndCamera) {
    const auto& rows = BalancingData::InUse().Get<CatCustomBalancingData>();
    std::vector<Handle<RawImage>> pictures;
    for (const char* id : {"CocoaChocStripeBase_O", "FireDChocStripeShortH_LG"}) {
        // Both cards use the handle name Cat, so the second camera and picture must not be mixed
        // up with those of the first card.
        const auto card = Build(
            R"({components: [Cat3DUIDynamicIDComponent: {image: Picture, camera: Camera, visuals: Cat}], children: [
            {name: Cat, prefab: cats/CatModel},
            {name: Camera, components: [Camera, UI3DCamera: {handleName: Cat, camera: .}]},
            {name: Picture, size: 64, components: [RawImage, UI3DImage: {targetHandleName: Cat, rawImage: .}]}]})");
        const auto reward = std::make_shared<Balancing::RewardData>();
        reward->RewardCustomCatID = id;
        card->GetComponent<Cat3DUIDynamicIDComponent>()->Show(reward);

        const auto model = card->GetComponentInChildren<CatVisualsMaterial>();
        ASSERT_TRUE(RunUntil([&] { return !model->IsLoading(); }));
        EXPECT_EQ(model->AppliedVisuals(), CatData::FromCustom(*rows.GetData(id))->Visuals());
        pictures.push_back(card->GetComponentInChildren<RawImage>());
    }
    // Both cards exist by now, and these frames give their cameras time to draw before the
    // textures are compared.
    RunFrames(2);

    ASSERT_TRUE(pictures[0]->GetTexture() && pictures[1]->GetTexture());
    EXPECT_NE(pictures[0]->GetTexture(), pictures[1]->GetTexture());
}

}  // namespace
