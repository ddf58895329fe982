#pragma once

#include "engine/base/Enum.h"
#include "lib/ui/flow/ViewEnterParams.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class DataNode;

namespace Ombrel::FlatFlowManager {

/// What the back key does while a view is on top.
enum class BackBehaviour {
    BackOrClose,  ///< A screen returns to the one before it, and a popup closes.
    ExitApp,      ///< Asks whether to quit.
    Custom,       ///< The view's `PerformCustomBackBehaviour`.
    None,
};
VELMORA_ENUM(BackBehaviour, BackOrClose, ExitApp, Custom, None)

struct UIViewTrigger {
    std::string Trigger;
    std::string TargetView;
};

/// One screen or popup, which lives in a scene of its own.
struct UIViewDefinition {
    std::string ViewName;
    std::string SceneName;
    /// Going to a screen of another phase unloads every view, behind the loading screen.
    std::string Phase;
    bool LoadOnPhaseChange = false;  ///< Loaded, hidden, as its phase begins.
    bool UnloadOnExit = false;
    bool NeverUnload = false;    ///< Survives phase changes.
    bool AlwaysEnabled = false;  ///< Its object stays active for as long as it is loaded.
    BackBehaviour BackButtonBehaviour = BackBehaviour::BackOrClose;
    std::vector<std::string> ViewsToLoadOnEnter;
    /// Handled while this is the current screen or the top popup.
    std::vector<UIViewTrigger> Triggers;
};

struct UIScreenDefinition : UIViewDefinition {
    // The flow manager keeps these two as the player moves about.
    UIScreenDefinition* PreviousUIScreen = nullptr;
    ViewParams ViewEnterParams;
};

struct UIPopupDefinition : UIViewDefinition {};

/// Every view of the game, and the triggers that lead to them. Each feature declares its own in a ".flow.yaml" file
/// beside its scenes, and the bake joins these into one asset.
struct FlowDefinitions {
    static constexpr std::string_view AssetName = "scenes/FlowDefinitions.bin";

    static FlowDefinitions Load();
    /// Adds what one flow file declares. Throws a `ContentError` for what it does not understand.
    void Add(const DataNode& flow);

    UIScreenDefinition* FindScreen(std::string_view viewName);
    UIPopupDefinition* FindPopup(std::string_view viewName);

    /// Consulted last, on every screen.
    std::vector<UIViewTrigger> GlobalTriggers;
    /// Shown during phase changes. It is not among `Screens`.
    UIScreenDefinition LoadingScreenDefinition{{.ViewName = "Loading"}};
    // Views point at their definitions, so adding one must not move the others.
    std::deque<UIScreenDefinition> Screens;
    std::deque<UIPopupDefinition> Popups;
};

}  // namespace Ombrel::FlatFlowManager
