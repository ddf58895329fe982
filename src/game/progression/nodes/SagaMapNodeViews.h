#pragma once

#include "engine/scene/Component.h"
#include "game/progression/SagaMapManager.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Graphic;
class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}

using SagaNodePtr = SagaMapManager::NodeRow;

/// Hands a saga node's row to every node view beneath it: on the map's markers and in the node's panel.
class SagaMapNodeDataComposite : public Ombrel::UI::AInformationComposite<SagaNodePtr> {};

/// The node's best grade as words and as stars: three for the top grade, two for the next, one for any pass. A node
/// never tried says so, or hides the view.
class SagaMapNodeGradeComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeGradeComponent>& type);
    void Show(const SagaNodePtr& row) override;

    /// The text key of a best grade; a negative one has not passed.
    static std::string GradeKey(int grade);
    /// How many stars a grade earns.
    static int StarsFor(int grade);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_gradeText;
    std::vector<Handle<SceneObject>> m_stars;
    bool m_hideComponentIfNotSubmitted = false;
};

/// "chapter-node": the arc's number (1 for an event's) and the node's place in it.
class SagaMapNodeNumberComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeNumberComponent>& type);
    void Show(const SagaNodePtr& row) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_localiseText;
    Handle<SceneObject> m_parent;
};

/// The node's own title, "map.node_title.NN" by its order.
class SagaMapNodeTitleComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeTitleComponent>& type);
    void Show(const SagaNodePtr& row) override;

    static std::string TitleKey(int orderID);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_localiseText;
};

/// The name of the room where the node's photo is taken.
class SagaMapNodeRoomNameComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<SagaMapNodeRoomNameComponent>& type);
    void Show(const SagaNodePtr& row) override;

    static std::string RoomKey(int roomID);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// Objects that belong to one room, shown for a node whose photo is taken there.
class SagaMapNodeRoomEnabledComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    struct RoomObject {
        static void Describe(Type<RoomObject>& type);
        int Room = -1;
        Handle<SceneObject> Obj;
    };

    static void Describe(Type<SagaMapNodeRoomEnabledComponent>& type);
    void Show(const SagaNodePtr& row) override;

private:
    std::vector<RoomObject> m_roomObjects;
};

/// How far the node's gate of top-graded nodes is met: "2/3".
class BlockerNodeProgressComponent : public Component, public Ombrel::UI::IInformationView<SagaNodePtr> {
public:
    static void Describe(Type<BlockerNodeProgressComponent>& type);
    void Show(const SagaNodePtr& row) override;

private:
    Handle<TextGraphic> m_text;
};

/// A marker of how far an arc's gate is met, counting that arc's top-graded nodes without a cap.
class SagaMapBlockerNodeUI : public Component {
public:
    static void Describe(Type<SagaMapBlockerNodeUI>& type);
    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }

    int m_arcID = -1;
    Handle<TextGraphic> m_progressText;
    SagaNodePtr m_blockedNode;
};

namespace SagaNodeRules {
/// The room of the node's photo spot: 1 the living room, 2 the bedroom, -1 none.
int RoomOf(const Balancing::SagaMapNodeData& row);
/// The player's best grade on the node, -1 without a pass.
int BestGrade(const Balancing::SagaMapNodeData& row);
}  // namespace SagaNodeRules
