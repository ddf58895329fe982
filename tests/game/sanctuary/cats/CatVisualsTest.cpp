/*
 * Checks how a cat's genes become a look, and how that look becomes a baked coat texture, a mesh
 * and blend shape weights. Most tests take the same path: genes give a CatVisuals, the model is
 * initialised with it, frames run until loading ends, and the coat is read back from the first
 * body renderer. The coats, the markings' reference counts and the bake material are shared
 * between cats, so several tests watch what one cat's end or failure does to the next. The last
 * two tests drive the blend shape controllers directly, without a whole cat.
 */
#include <set>

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/model/MeshDeformation.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/model/cats/VisualsDatabase.h"
#include "game/sanctuary/cats/visuals/CatBlendShapeController.h"
#include "game/sanctuary/cats/visuals/CatBodyBlendShapeController.h"
#include "game/sanctuary/cats/visuals/CatVisualsManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "support/CatTest.h"

namespace {

class CatLooks : public CatTest {
protected:
    static const CatVisualsDatabase& Database() { return VisualsDatabase::Instance()->GetCatVisualsDatabase(); }
    // Separate calls with the same genes must give equal looks, since the tests compare looks that
    // were made by different calls.
    static CatVisuals Look(const Json::Object& genes = {}) { return MakeCat({}, genes)->Visuals(); }

    Handle<CatVisualsMaterial> Show(const CatVisuals& look) {
        const auto cat = Build("{prefab: cats/CatModel}")->GetComponent<CatVisualsMaterial>();
        cat->Initialise(look);
        // Loading also ends when the bake fails, so a returned cat may have no visible body; the
        // failed bake test relies on this.
        EXPECT_TRUE(RunUntil([&] { return !cat->IsLoading(); }));
        return cat;
    }

    static std::shared_ptr<Texture> Coat(const Handle<CatVisualsMaterial>& cat) {
        // The coat is set as an override on the renderer and not in its material, so null means
        // that no coat is applied, as on a hidden cat.
        const PropertyBlock* overrides = cat->CatBodyRenderers()[0]->Overrides(0);
        return overrides ? overrides->GetTexture("_MainTex") : nullptr;
    }
};

TEST_F(CatLooks, NoTwoLooksShareACacheKey) {
    std::set<uint64_t> keys;
    size_t looks = 0;
    for (int pattern = 1; pattern <= 16; ++pattern) {
        for (int eyes = 101; eyes <= 108; ++eyes) {
            // Pattern and eyes come from genes, while the two colours are written straight into
            // the look below. That makes 16 * 8 = 128 looks for each pair of colours.
            CatVisuals look = Look({{"pattern", pattern}, {"eyes", eyes}});
            for (const CatColourData& primary : Database().PrimaryColours()) {
                for (const CatColourData& secondary : Database().SecondaryColours()) {
                    look.BaseColour = primary.GradientID;
                    look.PrimaryPatternColour = secondary.GradientID;
                    keys.insert(CatVisualsUtils::GetBaseHash(look));
                    ++looks;
                }
            }
        }
    }
    // The set drops duplicates, so the two counts are equal only if no two looks gave the same
    // key.
    EXPECT_EQ(keys.size(), looks);
    // The kitten flag is the top bit and the eye colour starts at bit 48. Body type 3 leaves no
    // trace in the key, which is why cats of different breeds can share a coat.
    EXPECT_EQ(CatVisualsUtils::GetBaseHash({.IsKitten = true, .EyeColour = 1, .BodyType = 3}), 1ull << 63 | 1ull << 48);
}

TEST_F(CatLooks, UnknownGenesAndIndexesFallBackToTheFirstEntry) {
    CatVisuals look = Look({{"pattern", 999}, {"body", 999}});
    // One message for each of the two unknown genes.
    EXPECT_EQ(Logged("Couldn't find"), 2);
    EXPECT_EQ(look, Look({{"pattern", 1}}));

    const auto first = Coat(Show(look))->ReadPixels();
    // These indexes are set behind the genes' back and lie outside the database, so here the
    // fallback has to happen while the coat is baked.
    look.PrimaryPatternMarking = 40;
    look.BaseColourMarking = look.BodyType = 9;
    EXPECT_TRUE(Coat(Show(look))->ReadPixels() == first);
    EXPECT_GT(Logged("Primary pattern ID 40 is outside the available primary patterns."), 0);
}

TEST_F(CatLooks, CatsThatLookAlikeShareACoatWhateverTheirBreed) {
    // The twin differs from the first in body alone, the other in its primary colour.
    const auto first = Show(Look()), twin = Show(Look({{"body", 204}})), other = Show(Look({{"primary_colour", 302}}));
    EXPECT_EQ(Coat(first), Coat(twin));
    EXPECT_NE(Coat(first), Coat(other));
    EXPECT_NE(first->CatBodyRenderers()[1]->GetMesh(), twin->CatBodyRenderers()[1]->GetMesh());

    const Image coat = Coat(twin)->ReadPixels();
    // The twin must keep the shared coat alive after its first owner has gone. Showing and
    // destroying eleven further patterns, 6 to 16, then gives the cache every chance to reuse the
    // texture, which would change the pixels.
    first->Object().DestroyImmediate();
    for (int pattern = 6; pattern <= 16; ++pattern) Show(Look({{"pattern", pattern}}))->Object().DestroyImmediate();
    EXPECT_TRUE(Coat(twin)->ReadPixels() == coat);
}

TEST_F(CatLooks, AHiddenCatHoldsNoTexturesAndComesBackWithItsNewestLook) {
    const CatVisuals tabby = Look(), tuxedo = Look({{"pattern", 2}});
    const auto cat = Show(tabby);
    cat->SetKitten(true);
    cat->Object().SetActive(false);
    EXPECT_EQ(Database().GetPrimaryPatternMarking(tabby).Texture.ReferenceCount(), 0);

    cat->Initialise(tuxedo);
    // A look given to a hidden cat is only remembered: after three frames there is still no coat,
    // and loading starts when the object is active again.
    RunFrames(3);
    EXPECT_FALSE(Coat(cat));
    cat->Object().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return cat->AppliedVisuals() == tuxedo; }));

    cat->Initialise(tabby);
    // The second call overtakes the first before its load can finish. The tabby must neither be
    // applied late nor keep a reference to its marking.
    cat->Initialise(Look({{"pattern", 7}}));
    RunFrames(5);
    EXPECT_EQ(cat->AppliedVisuals(), Look({{"pattern", 7}}));
    EXPECT_EQ(Database().GetPrimaryPatternMarking(tabby).Texture.ReferenceCount(), 0);
}

TEST_F(CatLooks, AFailedBakeEndsTheLoadAndTheNextOneWorks) {
    // The bake material belongs to the manager and serves all bakes, so the working shader is kept
    // here and put back before the second attempt.
    Material& bake = *CatVisualsManager::Instance()->RenderMaterial();
    const auto working = bake.GetShader();
    bake.SetShader(std::make_shared<Shader>("Broken", "not a shader"));
    const auto cat = Show(Look());
    // A body without a coat is hidden, not drawn untextured.
    EXPECT_FALSE(cat->CatBodyRenderers()[0]->IsEnabled());
    EXPECT_EQ(Logged("Generate Textures failed!"), 1);
    EXPECT_EQ(Logged("could not be baked"), 1);

    bake.SetShader(working);
    cat->Initialise(Look());
    EXPECT_TRUE(RunUntil([&] { return cat->CatBodyRenderers()[0]->IsEnabled(); }));
}

TEST_F(CatLooks, AKittenIsSmallerReshapedAndBlinksWithItsOwnLids) {
    CatVisuals look = Look();
    look.IsKitten = true;
    const auto cat = Show(look);
    const auto& body = *cat->CatBodyRenderers()[1];
    const auto weight = [&](const char* shape) { return body.BlendShapeWeight(body.BlendShapeIndex(shape)); };
    const auto blendShapes = cat->GetComponent<VOSK::BlendShape::CatBlendShapeController>();
    RunFrames(2);
    EXPECT_EQ(cat->Object().Find("Root")->LocalScale(), Vec3(0.65f));
    EXPECT_EQ(weight("Kitten"), 100);
    EXPECT_EQ(weight("Sitting"), 100);

    cat->SetKittenBlendShape(75);
    RunFrames();
    // With the kitten shape at 75, a blink of 80 is split into 80 * 0.75 = 60 for the kitten's
    // lids and 80 * 0.25 = 20 for the adult's. The sitting shape has no kitten twin and stays at
    // 100.
    blendShapes->SetBlendShapeWeight(1, 80);
    EXPECT_FLOAT_EQ(weight("KittenLeftUpperBlink"), 60);
    EXPECT_FLOAT_EQ(weight("LeftUpperBlink"), 20);
    EXPECT_FLOAT_EQ(weight("Sitting"), 100);
}

TEST_F(CatLooks, AnAnimatedWeightIsSharedOutAmongTheFormsInTheirProportions) {
    const auto model = Build(R"(
        components:
          - CatBlendShapeController:
              {database: config/cats/BlendShapes, skinnedMeshRenderers: [Close, Far], leftLowerBlink: 60,
               loafingCorrective: 80}
        children: [{name: Close, components: [SkinnedMeshRenderer]}, {name: Far, components: [SkinnedMeshRenderer]}])");
    const auto controller = model->GetComponent<VOSK::BlendShape::CatBlendShapeController>();
    // On the close and the far mesh alike: the kitten's own shape, the adult's and the kitten's blink, and the loaf
    // corrective that both forms share.
    const auto weights = [&] {
        std::vector<float> seen;
        for (const char* mesh : {"Close", "Far"}) {
            const auto& renderer = *model->Find(mesh)->GetComponent<SkinnedMeshRenderer>();
            for (const int shape : {1, 4, 8, 2}) seen.push_back(renderer.BlendShapeWeight(shape));
        }
        return seen;
    };
    // The weights are shares of their sum. With 300 and 100 the kitten has a quarter, so its shape
    // gets 25 and the blink of 60 splits into 45 and 15. The corrective of 80 is never split. The
    // order of the rows matters, because the second keeps the shares of the first.
    const struct {
        float adult, kitten;
        std::vector<float> expected;
    } cases[] = {
        {50, 50, {50, 30, 30, 80, 50, 30, 30, 80}},
        {0, 0, {50, 30, 30, 80, 50, 30, 30, 80}},  // no weight at all keeps the last shares
        {300, 100, {25, 45, 15, 80, 25, 45, 15, 80}},
        {100, 0, {0, 60, 0, 80, 0, 60, 0, 80}},
    };
    for (const auto& [adult, kitten, expected] : cases) {
        controller->SetShapeGroupWeight("Age", "Adult", adult);
        controller->SetShapeGroupWeight("Age", "Kitten", kitten);
        // No form Elder and no group Size show up in the expected weights: names that the database
        // does not pair must not take a share.
        controller->SetShapeGroupWeight("Age", "Elder", 100);
        controller->SetShapeGroupWeight("Size", "Kitten", 100);
        RunFrames();
        EXPECT_EQ(weights(), expected) << adult << " " << kitten;
    }
}

TEST_F(CatLooks, AModelWithEveryBreedInOneMeshShowsOnlyTheBodyTypeAskedFor) {
    // The Maine Coon's shape is missing; a shape that is no body type's is left alone.
    auto deformation = std::make_shared<MeshDeformation>();
    for (const char* shape : {"Smile", "Fold", "British", "Siamese", "Persian"}) {
        deformation->blendShapes.push_back({.name = fmt::format("Tabby_LOD0_Blendshapes.Body_{}", shape)});
    }
    // This leaves Fold, British, Siamese and Persian at shapes 1 to 4, an order that differs from
    // the database's, so shapes have to be found by name.
    deformation->blendShapes[0].name = "Smile";
    auto mesh = std::make_shared<Mesh>(std::vector<Vertex>(3), std::vector<std::uint32_t>{0, 1, 2});
    mesh->SetDeformation(deformation);
    const auto model = Build(R"(
        components:
          [SkinnedMeshRenderer, CatBodyBlendShapeController: {visualsDatabase: config/cats/CatVisuals, meshRenderer: .}])");
    auto& renderer = *model->GetComponent<SkinnedMeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetBlendShapeWeight(0, 55);

    // The body types in the database's order: Moggy (the plain mesh), British, Siamese, Persian, Fold, Maine Coon.
    for (const auto& [bodyType, shown] : {std::pair{2, 3}, {4, 1}, {0, -1}, {9, -1}}) {
        model->GetComponent<CatBodyBlendShapeController>()->SetBlendShapes(bodyType);
        for (int shape = 1; shape < renderer.BlendShapeCount(); ++shape) {
            EXPECT_EQ(renderer.BlendShapeWeight(shape), shape == shown ? 100 : 0) << bodyType << " " << shape;
        }
        EXPECT_EQ(renderer.BlendShapeWeight(0), 55);
    }
    // One message for each of the four calls, whichever body type was asked for.
    EXPECT_EQ(Logged("Given blend shape name 'Tabby_LOD0_Blendshapes.Body_MaineCoon' wasn't valid"), 4);
}

}  // namespace
