/*
 * Checks that cat portraits are rendered in turn, shared, cached and refused as they should be.
 * Show builds a card whose CatComposite passes the cat to a CatPortraitComponent, which asks for a
 * texture and covers itself until it is ready. PictureOf waits for that and reads the pixels back,
 * so tests compare either whole pictures or the texture objects. Two tests break the shared bake
 * shader on purpose to see which portraits still succeed.
 */
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scenes.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "support/CatTest.h"

namespace {

class CatPortraits : public CatTest {
protected:
    using Widget = Handle<CatPortraitComponent>;

    Widget Show(const CatPtr& cat, std::string_view fields = "") {
        // The text in fields sets further properties of the portrait component, such as a preset
        // or a restriction.
        const auto card = Build(fmt::format(R"(
            name: Card
            components: [CatComposite, RawImage, CatPortraitComponent: {{image: ., coverObject: Cover, {}}}]
            children: [{{name: Cover, active: false}}])",
                                            fields));
        card->GetComponent<CatComposite>()->Show(cat);
        return card->GetComponent<CatPortraitComponent>();
    }

    static std::shared_ptr<Texture> TextureOf(const Widget& widget) {
        return widget->GetComponent<RawImage>()->GetTexture();
    }

    Image PictureOf(const Widget& widget) {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(RunUntil([&] { return widget->Ready(); }));
        return TextureOf(widget)->ReadPixels();
    }

    Handle<Scene> m_stage = Scenes::Load("PortraitScreen");
};

TEST_F(CatPortraits, EqualRequestsShareATextureAndEveryGeneChangesThePicture) {
    const Widget tiger = Show(MakeCat());
    EXPECT_TRUE(tiger->Object().Find("Cover")->IsActiveSelf());
    // The ids differ but the looks do not, and the texture is already shared before it has been
    // rendered.
    EXPECT_EQ(TextureOf(Show(MakeCat({{"id", 2}}))), TextureOf(tiger));
    const Image picture = PictureOf(tiger);

    // One gene at a time differs from the default cat, so a gene that the renderer ignored would
    // be named in the failure.
    for (const auto& gene : Json::Object{
             {"pattern", 7}, {"eyes", 105}, {"body", 202}, {"primary_colour", 309}, {"secondary_colour", 408}}) {
        EXPECT_FALSE(PictureOf(Show(MakeCat({}, {gene}))) == picture) << gene.first;
    }
    EXPECT_FALSE(tiger->Object().Find("Cover")->IsActiveSelf());
}

TEST_F(CatPortraits, APresetChoosesTheBackdropAndWhetherAKittenIsShownGrown) {
    const auto kitten = MakeCat({{"is_kitten", true}});
    const Image adult = PictureOf(Show(MakeCat(), "portraitType: AdultTransparentBG"));
    // With the adult preset a kitten must match the grown cat pixel for pixel.
    EXPECT_TRUE(PictureOf(Show(kitten, "portraitType: AdultTransparentBG")) == adult);
    EXPECT_FALSE(PictureOf(Show(kitten, "portraitType: TransparentBG")) == adult);
    // Pixel (2, 2) lies in the backdrop by the corner and (80, 80) on the cat, so alpha tells a
    // transparent backdrop from an empty picture.
    EXPECT_EQ(adult.Pixel(2, 2).a, 0);
    EXPECT_EQ(adult.Pixel(80, 80).a, 255);
    EXPECT_EQ(PictureOf(Show(kitten)).Pixel(2, 2).a, 255);
}

TEST_F(CatPortraits, OneHiddenBeforeItIsDoneFreesTheQueueAndIsRenderedWhenShownAgain) {
    const Widget first = Show(MakeCat()), second = Show(MakeCat({}, {{"pattern", 2}})),
                 third = Show(MakeCat({}, {{"pattern", 3}}));
    RunFrames();
    ASSERT_FALSE(second->Ready());
    // Hidden while its request is pending. If it kept its place in the queue, the third would
    // never become ready.
    second->Object().SetActive(false);
    PictureOf(third);
    second->Object().SetActive(true);
    // Two points in one row must differ, which rules out a blank or evenly filled picture.
    EXPECT_NE(PictureOf(second).Pixel(80, 80), PictureOf(second).Pixel(2, 80));
    EXPECT_TRUE(first->Ready());
}

TEST_F(CatPortraits, AKittenThatGrowsUpGivesBackItsKittenPortrait) {
    const auto cat = MakeCat({{"is_kitten", true}});
    const Widget widget = Show(cat);
    const Image kitten = PictureOf(widget);
    // Loading a default message into the same object turns the kitten into an adult; showing it
    // again makes the widget swap portraits.
    cat->Load(CatMessage());
    widget->GetComponent<CatComposite>()->Show(cat);
    EXPECT_FALSE(PictureOf(widget) == kitten);
    // The one unused texture is the kitten's, released to the cache when the adult portrait
    // replaced it.
    EXPECT_EQ(CatPortraitManager::Instance()->GetTextureCacheManager(PortraitSizes::Size160).UnusedCount(), 1);
}

TEST_F(CatPortraits, AFailedCoatFailsOnlyItsOwnPortrait) {
    Material& bake = *CatVisualsManager::Instance()->RenderMaterial();
    const auto working = bake.GetShader();
    // The material is shared by all bakes, so the working shader is kept aside and must be put
    // back before another cat can succeed.
    bake.SetShader(std::make_shared<Shader>("Broken", "not a shader"));
    const Widget failed = Show(MakeCat());
    RunFrames(10);
    EXPECT_EQ(Logged("Generate Textures failed!") + Logged("could not be baked"), 2);

    bake.SetShader(working);
    PictureOf(Show(MakeCat({}, {{"pattern", 2}})));
    // The failed portrait is not tried again just because baking works once more.
    EXPECT_FALSE(failed->Ready());
}

TEST_F(CatPortraits, APortraitWearsTheCoatOfTheSameCatInTheRoom) {
    const auto cat = MakeCat();
    const auto model = Build("{prefab: cats/CatModel}")->GetComponent<CatVisualsMaterial>();
    model->Initialise(cat->Visuals());
    // The model's coat must be finished before the shader is broken, or there would be nothing to
    // reuse.
    ASSERT_TRUE(RunUntil([&] { return !model->IsLoading(); }));
    // With baking broken, only the coat that the cat in the room already wears can dress a portrait.
    Material& bake = *CatVisualsManager::Instance()->RenderMaterial();
    const auto working = bake.GetShader();
    bake.SetShader(std::make_shared<Shader>("Broken", "not a shader"));

    // The second cat differs in its primary colour, needs a bake of its own and therefore fails.
    const Widget same = Show(cat), other = Show(MakeCat({}, {{"primary_colour", 309}}));
    EXPECT_TRUE(RunUntil([&] { return same->Ready(); }));
    RunFrames(10);
    EXPECT_FALSE(other->Ready());
    EXPECT_EQ(Logged("Generate Textures failed!") + Logged("could not be baked"), 2);
    bake.SetShader(working);
}

TEST_F(CatPortraits, ARestrictedWidgetKeepsItsPictureForACatItMayNotShow) {
    const Widget widget = Show(MakeCat(), "restriction: MaleOnly");
    const auto texture = TextureOf(widget);
    // The pattern differs as well as the sex. With equal looks the shared texture would make the
    // check pass even if the cat were accepted.
    widget->Show(CatPtr(MakeCat({{"sex", "female"}}, {{"pattern", 2}})));
    EXPECT_EQ(TextureOf(widget), texture);
}

}  // namespace
