/*
 * Puts a dialogue character into a pose, either by switching whole scene objects on and off or by
 * setting two animator parameters, and finds a character's template by its id. The object version
 * remembers what it last showed, so a change touches two objects at most and leaves the others as
 * the scene set them.
 */
#include "game/tutorial/conversations/ConversationCharacter.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "game/app/LogID.h"

VELMORA_TYPE(ConversationCharacter)
VELMORA_TYPE(ConversationCharacterAnim)
VELMORA_TYPE(ConversationCharacterDatabase)

void ConversationCharacter::Describe(Type<ConversationCharacter>& type) {
    type.Required("id", &ConversationCharacter::m_id)
        .Required("characterPose", &ConversationCharacter::m_characterPose)
        .Optional("listeningSkin", &ConversationCharacter::m_listeningSkin)
        .Optional("floatingIntroSFX", &ConversationCharacter::m_floatingIntroSFX);
}

void ConversationCharacter::SetPose(int poseID) {
    // With no poses there is no front() to fall back on below, so an empty list must leave here.
    if (poseID == m_previousPoseID || m_characterPose.empty()) return;
    if (m_previousPose) m_previousPose->SetActive(false);
    if (poseID >= 0 && poseID < PoseCount()) {
        m_previousPoseID = poseID;
        m_previousPose = m_characterPose[poseID];
    } else {
        // With 3 poses and pose 2 on show, a request for 7 hides object 2, shows object 0 and
        // records 0, so a later request for 0 returns early.
        Log::Info(LogID::CONVERSATIONS, "Invalid pose ID {0}, Char only has {1} poses", poseID, PoseCount());
        // The first pose is the one on show now, so that the next pose asked for hides it.
        m_previousPoseID = 0;
        m_previousPose = m_characterPose.front();
    }
    if (m_previousPose) m_previousPose->SetActive(true);
}

void ConversationCharacterAnim::Describe(Type<ConversationCharacterAnim>& type) {
    type.Required("id", &ConversationCharacterAnim::m_id)
        .Optional("listeningSkin", &ConversationCharacterAnim::m_listeningSkin)
        .Optional("animator", &ConversationCharacterAnim::m_animator);
}

void ConversationCharacterAnim::SetPose(int poseID, float poseBlend) {
    if (!m_animator) return;
    m_animator->SetInteger("PoseID", poseID);
    m_animator->SetFloat("Blend", poseBlend);
}

void ConversationCharacterDatabase::Describe(Type<ConversationCharacterDatabase>& type) {
    type.Required("characters", &ConversationCharacterDatabase::m_characters);
}

Handle<ConversationCharacter> ConversationCharacterDatabase::GetForId(int id, bool /*isListening*/) const {
    for (const auto& character : m_characters) {
        // An empty entry is stepped over before its id is read.
        if (character && character->ID() == id) return character;
    }
    return nullptr;
}
