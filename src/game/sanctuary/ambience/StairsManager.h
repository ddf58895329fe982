#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::FlatFlowManager {
struct UIScreenDefinition;
}  // namespace Ombrel::FlatFlowManager

/// Hides the objects beneath it that are tagged as stairs while certain views are shown, whose cameras they would
/// block. Closing such a popup does not bring them back; the next change of screen or room does.
class StairsManager : public Component {
public:
    static constexpr std::string_view STAIRS_TAG = "Stairs";

    static void Describe(Type<StairsManager>& type);
    /// Screens wait for this before they take a still of the scene.
    static bool StairsEnabled();

    /// The new prop may have stairs of its own.
    void OnPropSwap(int spaceID, int oldPropID, int newPropID);

protected:
    void OnCreate() override;

private:
    using ScreenDefinition = Ombrel::FlatFlowManager::UIScreenDefinition;

    void OnRoomsRefreshed();
    void OnChangeScreenEnd(const ScreenDefinition* from, const ScreenDefinition* to);
    void HideFor(const std::string& viewName);
    bool IsListed(const std::string& viewName) const;
    void Collect();
    Routine CollectLater();
    void SetStairsEnabled(bool enabled) const;

    std::vector<std::string> m_disabledScreens;
    std::vector<Handle<SceneObject>> m_objectsToDisable;
};
