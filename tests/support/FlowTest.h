#pragma once

#include "lib/ui/flow/FlowManager.h"
#include "support/EngineTest.h"

/// A fixture with a running flow manager. Its definitions may mix the game's scenes with ones made up for the test.
class FlowTest : public EngineTest {
protected:
    /// A scene of one object, written as in a scene file but without prefabs.
    void AddScene(const std::string& name, std::string_view objectYaml);

    /// `flowYaml` is written as a ".flow.yaml" file. Returns once `firstScreen` has been entered.
    template <class Manager>
    void StartFlow(std::string_view flowYaml, const std::string& firstScreen) {
        m_flow = SceneObject::Create("Flow")->AddComponent<Manager>();
        EnterFirstScreen(flowYaml, firstScreen);
    }

    /// Fires a trigger, lets what it starts finish, and gives the name of the view then on top.
    std::string Fire(const std::string& trigger, const ViewParams& params = nullptr);
    void Settle();

    Handle<FlowManager> m_flow;

private:
    void EnterFirstScreen(std::string_view flowYaml, const std::string& firstScreen);
};
