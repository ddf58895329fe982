#pragma once

#include "game/app/views/VOSKUIScreen.h"

class AutoScroll;
class TextGraphic;
namespace Ombrel::UI::Credits {
struct CreditsData;
}

/// The rolling credits, in three groups. A group without names is left out, heading and all.
class Credits : public VOSKUIScreen {
public:
    static void Describe(Type<Credits>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// Goes back, and opens the settings again over that screen.
    void OnDoneClick();
    /// The back key does what Done does, so that the settings the credits came from open again.
    void PerformCustomBackBehaviour() override { OnDoneClick(); }

private:
    /// `baseObject` shows the first name and is the template for the others.
    void PopulateTeam(const Handle<TextGraphic>& baseObject, const std::vector<std::string>& nameList);

    std::shared_ptr<Ombrel::UI::Credits::CreditsData> m_creditsData;
    Handle<TextGraphic> m_developmentTeamObject, m_supportTeamObject, m_managementTeamObject, m_versionNumber;
    Handle<AutoScroll> m_autoscroll;
    std::vector<Handle<SceneObject>> m_clones;
};
