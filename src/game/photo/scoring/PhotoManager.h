#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/model/IPhotoScore.h"

class PhotoGradeUI;

/// The likes and grade of the game server's last photo score. It is `GameContext`'s `PhotoManager`.
class PhotoManager : public Component, public IPhotoScore {
public:
    /// -1 until a score has come.
    int PhotoLikes() const override { return m_photoLikes; }
    /// 0 is the best grade; -1 a failed photo, or none yet.
    int PhotoGrade() const { return m_photoGrade; }

    /// How grades are shown; null only in a scene that gives none.
    const PhotoGradeUI* GradeUI() const { return m_photoGradeUI.get(); }
    std::optional<std::string> GradeInlineString(int grade) const override;

    /// Set by the saga's screens while the player is taking a photo for a node.
    bool PlayerStartedTakingPhoto = false;
    void SetPlayerStartedTakingPhoto(bool started) override { PlayerStartedTakingPhoto = started; }

    static void Describe(Type<PhotoManager>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhotoScore(const Json::Object& score);
    /// Read and ignored.
    void OnQuickScore(const Json& /*score*/) {}

    int m_photoLikes = -1;
    int m_photoGrade = -1;
    std::shared_ptr<PhotoGradeUI> m_photoGradeUI;
};
