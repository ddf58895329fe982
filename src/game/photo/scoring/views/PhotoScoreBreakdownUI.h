#pragma once

#include "game/photo/scoring/views/PhotoScoreViews.h"

class ImageGraphic;
namespace Ombrel::UI {
class LocaliseSmartText;
}

/// One row of a score's breakdown: a scoring tag with its likes, a bar and the skills used on it, or a multiplier.
class PhotoScoreBreakdownTagUI : public Component {
public:
    static void Describe(Type<PhotoScoreBreakdownTagUI>& type);

    void ShowTagScore(int tagID, int tagScore, int maxScore, const std::vector<std::string>& appliedSkills);
    void ShowThemeTagMultiplier(int tagID, float multiplier);
    /// A multiplier that no tag gives, named by a text key.
    void ShowArbitraryMultiplier(const std::string& tagKey, float multiplier);
    void SetTagText(int tagID);

private:
    void ShowLayout(bool scoring);

    Handle<Ombrel::UI::LocaliseSmartText> m_tagText;
    std::vector<Handle<ImageGraphic>> m_skillIcons;
    Handle<SceneObject> m_scoringTagUI, m_themeTagUI;
    Handle<SceneObject> m_barTransform;
    Handle<Ombrel::UI::LocaliseSmartText> m_likesText, m_themeTagMultiplierText;
};

/// The passive skills that added to a score, each with its icon and multiplier.
class PhotoScoreBreakdownPassiveSkillsUI : public Component {
public:
    static void Describe(Type<PhotoScoreBreakdownPassiveSkillsUI>& type);

    void ShowPassiveSkills(const VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData& record);

private:
    std::vector<Handle<SceneObject>> m_skillObjects;
    std::vector<Handle<ImageGraphic>> m_skillIcons;
    std::vector<Handle<Ombrel::UI::LocaliseSmartText>> m_multiplierText;
};

/// A submission's score taken apart: its scoring tags with bars, then its theme and kitten multipliers, then its
/// passive skills. The rewarded video's boost is left out.
class PhotoScoreBreakdownUI : public Component, public Ombrel::UI::IInformationView<SubmitPhotoDataPtr> {
public:
    static void Describe(Type<PhotoScoreBreakdownUI>& type);
    void Show(const SubmitPhotoDataPtr& record) override;

private:
    std::vector<Handle<PhotoScoreBreakdownTagUI>> m_tagUI, m_themeTagUI;
    Handle<PhotoScoreBreakdownPassiveSkillsUI> m_passiveSkillsUI;
    SubmitPhotoDataPtr m_photoData;
};
