#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Animator;

/// Someone who speaks in a dialogue: a template in the dialogue's scene, with one object for each pose, of which one
/// shows at a time. Speaker panels copy it under their spawn point the first time its id speaks.
class ConversationCharacter : public Component {
public:
    static void Describe(Type<ConversationCharacter>& type);

    int ID() const { return m_id; }
    /// Carried with the template; the dialogue draws a listener the same way whatever it says.
    bool ListeningSkin() const { return m_listeningSkin; }
    /// The sound played as a speech bubble of this character opens; empty for none.
    const std::string& FloatingIntroSFX() const { return m_floatingIntroSFX; }

    /// Shows the pose, hiding the one before. An id that names no pose is logged and shows the first.
    void SetPose(int poseID);
    /// The pose shown, or -1 before the first.
    int PoseShown() const { return m_previousPoseID; }
    int PoseCount() const { return static_cast<int>(m_characterPose.size()); }

private:
    int m_id = -1;
    bool m_listeningSkin = false;
    /// Indexed by pose id.
    std::vector<Handle<SceneObject>> m_characterPose;
    std::string m_floatingIntroSFX;
    Handle<SceneObject> m_previousPose;
    int m_previousPoseID = -1;
};

/// A character whose poses are states of an animation state machine, chosen by its "PoseID" and "Blend" parameters.
class ConversationCharacterAnim : public Component {
public:
    static void Describe(Type<ConversationCharacterAnim>& type);

    int ID() const { return m_id; }
    bool ListeningSkin() const { return m_listeningSkin; }
    void SetPose(int poseID, float poseBlend);

private:
    int m_id = -1;
    bool m_listeningSkin = false;
    Handle<Animator> m_animator;
};

/// The characters that the panels of one dialogue screen can show.
class ConversationCharacterDatabase : public Component {
public:
    static void Describe(Type<ConversationCharacterDatabase>& type);

    /// The first template with the id, or null. Listening or not, a character has the same template.
    Handle<ConversationCharacter> GetForId(int id, bool isListening = false) const;

private:
    std::vector<Handle<ConversationCharacter>> m_characters;
};
