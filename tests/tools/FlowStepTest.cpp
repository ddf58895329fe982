/*
 * Bakes a flow from two feature files and checks the joined result or the error reported. Baked
 * sets up the scenes Home and Shop and a fixed first file, and each test supplies the second.
 * Assembly joins the files, and the check follows only if that went well.
 */
#include "bake/flow/FlowStep.h"

#include <gmock/gmock.h>

#include "engine/assets/Content.h"
#include "support/FlowTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FlowStep : public FlowTest {
protected:
    Bake::Context Baked(const std::string& secondFile) {
        AddScene("Home", "components: [UIScreen]");
        // The root component decides how a scene may be used: Shop is a popup here, so listing it
        // under screens is a mistake.
        AddScene("Shop", "components: [UIPopup]");
        Content::Mount(std::make_shared<FolderContent>(m_folder / "content"));
        // Home and GoHome are taken by this file, which is what the "declared twice" cases run
        // into.
        Files::Write(m_folder / "assets/scenes/a/a.flow.yaml", "screens: {Home: {}}\ntriggers: {GoHome: Home}");
        Files::Write(m_folder / "assets/scenes/b/b.flow.yaml", secondFile);

        Bake::Context context(m_folder.GetPath(), m_folder / "content", m_folder / "cache");
        Bake::AssembleFlow(context);
        if (context.Errors().empty()) Bake::CheckFlow(context);
        return context;
    }
};

TEST_F(FlowStep, JoinsTheFeaturesFilesAndDeclaresTheirNames) {
    const auto context = Baked("popups: {Shop: {triggers: {Leave: Home}}}");

    EXPECT_THAT(context.Errors(), ElementsAre());
    EXPECT_TRUE(context.IsDeclared("view", "Shop"));
    EXPECT_TRUE(context.IsDeclared("trigger", "Leave"));
    // Loads through the content folder mounted in Baked, so this reads what the bake wrote.
    auto flow = Ombrel::FlatFlowManager::FlowDefinitions::Load();
    EXPECT_TRUE(flow.FindScreen("Home") && flow.FindPopup("Shop"));
}

TEST_F(FlowStep, NamesTheLineOfEachMistake) {
    const std::pair<std::string, std::string> cases[] = {
        {"triggers:\n  GoShopping: Shpo", "b.flow.yaml:2: unknown view 'Shpo'"},
        {"triggers: {GoHome: Home}", "'GoHome' is declared twice"},
        {"popups: {Home: {}}", "'Home' is declared twice"},
        {"popups: {Shop: {viewsToLoadOnEnter: [Till]}}", "unknown view 'Till'"},
        {"popups: {Shop: {unloadOnExti: true}}", "unloadOnExti"},
        {"popups: {Till: {}}", "unknown scene 'Till'"},
        {"screens: {Shop: {}}", "no root object of the scene 'Shop' has a UIScreen"},
    };
    // Each case overwrites the second file in the same folder and must give one error, no more.
    for (const auto& [file, error] : cases) EXPECT_THAT(Baked(file).Errors(), ElementsAre(HasSubstr(error)));
}

}  // namespace
