/*
 * Decodes the baked flow files and gathers their screens, popups and triggers into one
 * `FlowDefinitions`. `Load` passes each file to `Add`, which checks its keys and lets `ReadView`
 * fill in a definition, with defaults for what is left out. The lookups hand out pointers into the
 * deques, so the `FlowDefinitions` must outlive whoever keeps one.
 */
#include "lib/ui/flow/FlowDefinitions.h"

#include "engine/assets/Content.h"
#include "engine/assets/DataNode.h"

#include <algorithm>

namespace Ombrel::FlatFlowManager {
namespace {

constexpr std::string_view DefaultPhase = "Game";

void ReadTriggers(const DataNode& map, std::vector<UIViewTrigger>& triggers) {
    // A list has no keys to serve as trigger names.
    if (map.IsList()) {
        map.Fail("triggers are written as a map from each trigger to its view");
    }
    for (const DataNode& target : map.Items()) {
        // A null target becomes an empty view name, which `FlowManager::TryTriggers` reports as an
        // error and passes over.
        triggers.push_back({target.Key(), target.IsNull() ? "" : target.AsString()});
    }
}

BackBehaviour ReadBackBehaviour(const DataNode& node) {
    // A null node gives the default, while an unknown name gives an empty optional and fails
    // below.
    const auto behaviour = node.IsNull() ? BackBehaviour::BackOrClose : ParseEnum<BackBehaviour>(node.AsString());
    if (!behaviour) {
        node.Fail("'back' is one of BackOrClose, ExitApp, Custom and None");
    }
    return *behaviour;
}

UIViewDefinition ReadView(const std::string& name, const DataNode& node) {
    node.AllowOnly({"scene", "phase", "loadOnPhaseChange", "unloadOnExit", "neverUnload", "alwaysEnabled", "back",
                    "viewsToLoadOnEnter", "triggers"});
    const auto text = [&](std::string_view key, std::string_view fallback) {
        return node.Find(key) ? node[key].AsString() : std::string(fallback);
    };
    const auto flag = [&](std::string_view key) { return node.Find(key) && node[key].AsBool(); };

    // A view declared as "Shop" with neither key gets the scene "Shop" and the phase "Game".
    UIViewDefinition view{
        .ViewName = name,
        .SceneName = text("scene", name),
        .Phase = text("phase", DefaultPhase),
        .LoadOnPhaseChange = flag("loadOnPhaseChange"),
        .UnloadOnExit = flag("unloadOnExit"),
        .NeverUnload = flag("neverUnload"),
        .AlwaysEnabled = flag("alwaysEnabled"),
        .BackButtonBehaviour = ReadBackBehaviour(node["back"]),
    };
    for (const DataNode& preload : node["viewsToLoadOnEnter"].Items()) {
        view.ViewsToLoadOnEnter.push_back(preload.AsString());
    }
    ReadTriggers(node["triggers"], view.Triggers);
    return view;
}

template <class Definition>
Definition* Find(std::deque<Definition>& definitions, std::string_view viewName) {
    // Of several views with the same name, the first is found.
    const auto found = std::ranges::find(definitions, viewName, &UIViewDefinition::ViewName);
    return found != definitions.end() ? &*found : nullptr;
}

}  // namespace

FlowDefinitions FlowDefinitions::Load() {
    FlowDefinitions flow;
    const DataNode files = DataNode::Decode(Content::Read(AssetName));
    for (const DataNode& file : files.Items()) {
        flow.Add(file);
    }
    return flow;
}

void FlowDefinitions::Add(const DataNode& flow) {
    flow.AllowOnly({"loadingScreen", "screens", "popups", "triggers"});
    if (const DataNode* loading = flow.Find("loadingScreen")) {
        // The name is kept and the rest replaced, so the last file to declare a loading screen
        // wins.
        LoadingScreenDefinition = {ReadView(LoadingScreenDefinition.ViewName, *loading)};
        // Set after reading, so it holds even when the file says false.
        LoadingScreenDefinition.NeverUnload = true;
    }
    for (const DataNode& screen : flow["screens"].Items()) {
        Screens.push_back({ReadView(screen.Key(), screen)});
    }
    for (const DataNode& popup : flow["popups"].Items()) {
        Popups.push_back({ReadView(popup.Key(), popup)});
    }
    ReadTriggers(flow["triggers"], GlobalTriggers);
}

UIScreenDefinition* FlowDefinitions::FindScreen(std::string_view viewName) {
    return Find(Screens, viewName);
}

UIPopupDefinition* FlowDefinitions::FindPopup(std::string_view viewName) {
    return Find(Popups, viewName);
}

}  // namespace Ombrel::FlatFlowManager
