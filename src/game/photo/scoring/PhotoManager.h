#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

/// The likes and grade of the game server's last photo score. It is `GameContext`'s `PhotoManager`.
class PhotoManager : public Component {
public:
    /// -1 until a score has come.
    int PhotoLikes() const { return m_photoLikes; }
    /// 0 is the best grade; -1 a failed photo, or none yet.
    int PhotoGrade() const { return m_photoGrade; }

    /// Set by the saga's screens while the player is taking a photo for a node.
    bool PlayerStartedTakingPhoto = false;

private:
    void OnCreate() override;
    void OnPhotoScore(const Json::Object& score);
    /// Read and ignored.
    void OnQuickScore(const Json& /*score*/) {}

    int m_photoLikes = -1;
    int m_photoGrade = -1;
};
