/*
 * Joins the flow files found under the scenes into one encoded list, then tests that list against
 * the scenes it names. Two static steps tie the functions to the bake's phases, and the check
 * reads back what assembling wrote, so it depends on that having run. Both fill a FlowDefinitions
 * to look views up by name, while Context collects the declared names and the complaints.
 */
#include "bake/flow/FlowStep.h"

#include "engine/assets/Assets.h"
#include "engine/base/Format.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Scenes.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/UIView.h"

namespace Bake {
namespace {

using Ombrel::FlatFlowManager::FlowDefinitions;

const Step s_assemble(Phase::Generate, "flow", AssembleFlow);
const Step s_check(Phase::Check, "flow", CheckFlow);

// Visits screens before popups. The loading screen is in neither list, so callers deal with it
// themselves.
void ForEachView(const DataNode& file, const std::function<void(const DataNode&)>& visit) {
    std::ranges::for_each(file["screens"].Items(), visit);
    std::ranges::for_each(file["popups"].Items(), visit);
}

// `problem` is a pattern whose {0} takes the name; the node's place goes in front of the finished
// text.
void Complain(Context& context, const DataNode& node, std::string_view problem, std::string_view name) {
    context.Error(node.Place() + ": " + Format(problem, name));
}

void DeclareOnce(Context& context, const std::string& kind, const DataNode& node, const std::string& name) {
    // The lookup has to come before the declaration below, or every name would clash with itself.
    if (context.IsDeclared(kind, name)) {
        Complain(context, node, "the " + kind + " '{0}' is declared twice", name);
    }
    context.Declare(kind, name);
}

void DeclareNames(Context& context, const DataNode& file) {
    if (const DataNode* loading = file.Find("loadingScreen")) {
        // The loading screen goes by the view name that a default FlowDefinitions holds, not by a
        // key, so two files that each have one clash here.
        DeclareOnce(context, "view", *loading, FlowDefinitions().LoadingScreenDefinition.ViewName);
    }
    for (const DataNode& trigger : file["triggers"].Items()) {
        DeclareOnce(context, "global trigger", trigger, trigger.Key());
        context.Declare("trigger", trigger.Key());
    }
    ForEachView(file, [&](const DataNode& view) {
        DeclareOnce(context, "view", view, view.Key());
        for (const DataNode& trigger : view["triggers"].Items()) {
            // Several views may answer to the same trigger name, so this skips the duplicate test
            // that global triggers get.
            context.Declare("trigger", trigger.Key());
        }
    });
}

void CheckTargets(Context& context, FlowDefinitions& flow, const DataNode& file) {
    // The value of each entry is the view's name; for a trigger, the key is the trigger itself.
    // Screens and popups are both valid targets.
    const auto check = [&](const DataNode& targets) {
        for (const DataNode& target : targets.Items()) {
            if (!flow.FindScreen(target.AsString()) && !flow.FindPopup(target.AsString())) {
                Complain(context, target, "unknown view '{0}'", target.AsString());
            }
        }
    };
    check(file["triggers"]);
    ForEachView(file, [&](const DataNode& view) {
        check(view["triggers"]);
        check(view["viewsToLoadOnEnter"]);
    });
}

template <class View>
void CheckScene(Context& context, const DataNode& node, const std::string& sceneName) {
    if (!Scenes::Exists(sceneName)) {
        return Complain(context, node, "unknown scene '{0}'", sceneName);
    }
    DeclareOnce(context, "view scene", node, sceneName);

    Scene scene(sceneName);
    // Starts true so that a scene that fails to build is not also reported as lacking its view.
    bool hasView = true;
    try {
        SceneBuilder::Build(scene, *Assets::ReadData("scenes/" + sceneName));
        hasView =
            std::ranges::any_of(scene.Roots(), [](const auto& root) { return root->template Peek<View>() != nullptr; });
    } catch (const ContentError&) {
        // The check of the scenes themselves reports this.
    }
    scene.DestroyObjects();
    if (!hasView) {
        Complain(context, node, "no root object of the scene '{0}' has a " + ShortTypeName(typeid(View)), sceneName);
    }
}

}  // namespace

void AssembleFlow(Context& context) {
    FlowDefinitions flow;
    DataNode files(DataNode::Kind::List);
    for (const std::string& path : context.Sources("assets/scenes", ".flow.yaml")) {
        context.Try([&] {
            DataNode file = context.ReadYaml(path);
            // Must precede the move into `files`, which leaves `file` without its content.
            flow.Add(file);
            DeclareNames(context, files.Add(std::move(file)));
        });
    }
    // A second pass, because a trigger may lead to a view from a file that is read later.
    for (const DataNode& file : files.Items()) {
        context.Try([&] { CheckTargets(context, flow, file); });
    }
    context.Write(std::string(FlowDefinitions::AssetName), files.Encode());
}

void CheckFlow(Context& context) {
    FlowDefinitions flow;
    const DataNode files = DataNode::Decode(context.ReadOutput(FlowDefinitions::AssetName));
    for (const DataNode& file : files.Items()) {
        flow.Add(file);
        if (const DataNode* loading = file.Find("loadingScreen")) {
            CheckScene<UIScreen>(context, *loading, flow.LoadingScreenDefinition.SceneName);
        }
        for (const DataNode& screen : file["screens"].Items()) {
            // The result of the lookup is used untested, which relies on this same file having
            // been added to `flow` above.
            CheckScene<UIScreen>(context, screen, flow.FindScreen(screen.Key())->SceneName);
        }
        for (const DataNode& popup : file["popups"].Items()) {
            CheckScene<UIPopup>(context, popup, flow.FindPopup(popup.Key())->SceneName);
        }
    }
}

}  // namespace Bake
