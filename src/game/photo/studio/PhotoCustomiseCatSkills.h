#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/Component.h"
#include "lib/text/components/LocaliseTextBase.h"

class CatData;
class CatSkillData;
class ImageGraphic;
class PhotoCustomiseCatManager;
class RectTransform;

/// One placed cat's passive skill: its icon and name, lit while a cat of the photo has the tag that it boosts.
class PhotoCustomiseCatPassiveSkillUI : public Component {
public:
    using CatPtr = std::shared_ptr<const CatData>;

    static void Describe(Type<PhotoCustomiseCatPassiveSkillUI>& type);

    /// Hides itself for no cat, a cat without a passive skill, or one not yet learnt.
    void Show(const CatPtr& cat, const std::vector<CatPtr>& catsInPhoto);
    bool IsActive(const std::vector<CatPtr>& catsInPhoto) const;
    int CatID() const { return m_catID; }

private:
    void TranslateName();

    std::vector<Handle<ImageGraphic>> m_icons;
    Handle<Ombrel::UI::LocaliseTextBase> m_skillName;
    Handle<SceneObject> m_activeState;
    Handle<SceneObject> m_inactiveState;
    int m_catID = -1;
    std::shared_ptr<const CatSkillData> m_skill;
};

/// The panel of the placed cats' passive skills, which slides down out of the way while a strip is open.
class PhotoCustomiseCatSkillsUI : public Component {
public:
    static void Describe(Type<PhotoCustomiseCatSkillsUI>& type);

    void RefreshSkillsUI();
    void SetPosition(bool up);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Handle<PhotoCustomiseCatManager> m_catManager;
    std::vector<Handle<PhotoCustomiseCatPassiveSkillUI>> m_skills;
    float m_upPosition = 0;
    float m_downPosition = -400;
    float m_animationTime = 0.5f;
    Handle<RectTransform> m_rect;
    bool m_up = true;
    Tween m_move;
};
