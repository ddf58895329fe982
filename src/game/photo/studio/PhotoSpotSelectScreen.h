#pragma once

#include "game/app/views/VOSKUIScreen.h"

namespace Balancing {
struct SagaMapNodeData;
}
class PhotoSpotSelectScreen;
class TagObject;
class VOSKButton;

/// One photo spot on the selection screen. A spot whose room is locked, or that has no camera set-up, is shown locked.
class PhotoSpotButton : public Component {
public:
    static void Describe(Type<PhotoSpotButton>& type);

    const std::string& SpotID() const { return m_spotID; }
    bool Available() const { return m_available; }
    void Refresh();
    void OnClick();

private:
    std::string m_spotID;
    Handle<VOSKButton> m_button;
    Handle<SceneObject> m_lockedLook;
    Handle<PhotoSpotSelectScreen> m_screen;
    bool m_available = false;
};

/// Where a photo begins when no spot is given: a trend's, or a saga node's that names none. The player picks one of the
/// sanctuary's photo spots, seeing the tags that the active requirement asks for, and the studio opens there, playing
/// the requirement's saga node when it comes from one.
class PhotoSpotSelectScreen : public VOSKUIScreen {
public:
    static void Describe(Type<PhotoSpotSelectScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override;

    /// Opens the studio at the spot.
    void SelectSpot(const std::string& spotID);
    const std::vector<Handle<PhotoSpotButton>>& SpotButtons() const { return m_spotButtons; }

private:
    void ShowRequirement();
    /// The saga node that the active requirement comes from; null for any other requirement.
    static std::shared_ptr<const Balancing::SagaMapNodeData> RequirementsNode();

    std::vector<Handle<PhotoSpotButton>> m_spotButtons;
    Handle<SceneObject> m_requirement;
    std::vector<Handle<TagObject>> m_tagObjects;
};
