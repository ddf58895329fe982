/*
 * Runs a flow manager over scenes that the test writes into its own data folder. The first screen
 * is loaded and settled on, after which each trigger is fired and waited out before the view on
 * top is read.
 */
#include "support/FlowTest.h"

#include "bake/Bake.h"
#include "bake/data/Assembler.h"
#include "engine/assets/Content.h"
#include "engine/scene/Scenes.h"

void FlowTest::AddScene(const std::string& name, std::string_view objectYaml) {
    DataNode object = Bake::ParseYaml(objectYaml, name);
    object.Set("name", DataNode(name));
    DataNode scene(DataNode::Kind::Map);
    scene.Set("objects", DataNode(DataNode::Kind::List)).Add(std::move(object));
    const Bake::Assembler assembler([](const std::string&) { return nullptr; });
    // The folder that `EnterFirstScreen` mounts. A made-up first screen must be added before the
    // flow starts, as it is loaded there.
    Files::Write(m_folder / "content/scenes" / (name + ".data"), assembler.AssembleScene(scene).Encode());
}

std::string FlowTest::Fire(const std::string& trigger, const ViewParams& params) {
    m_flow->Trigger(trigger, params);
    Settle();
    return m_flow->CurrentViewName();
}

void FlowTest::Settle() {
    // Closing and going back are not transitions, so there is nothing to ask about them.
    constexpr int FramesForAnExit = 10;
    // Waits at most ten virtual seconds; running out records a failure, but the test goes on.
    EXPECT_TRUE(RunUntil([&] { return m_flow->CurrentScreen() && !m_flow->IsTransitioning(); }));
    RunFrames(FramesForAnExit);
}

void FlowTest::EnterFirstScreen(std::string_view flowYaml, const std::string& firstScreen) {
    // Content and definitions are in place before the first scene becomes active.
    Content::Mount(std::make_shared<FolderContent>(m_folder / "content"));
    Ombrel::FlatFlowManager::FlowDefinitions definitions;
    definitions.Add(Bake::ParseYaml(flowYaml, "flow"));
    m_flow->SetFlowDefinitions(std::move(definitions));
    Scenes::SetActive(*Scenes::Load(firstScreen));
    Settle();
}
