#pragma once

#include <vector>

#include "engine/scene/Component.h"

/// A picture behind an in-person dialogue: a template in the dialogue's scene, copied when a dialogue names its id.
class ConversationBackground : public Component {
public:
    static void Describe(Type<ConversationBackground>& type);

    int ID() const { return m_id; }
    void Init() { Object().SetActive(true); }
    void CloseBackground() { Object().SetActive(false); }

private:
    int m_id = -1;
};

/// The backgrounds that an in-person dialogue can show.
class ConversationBackgroundDatabase : public Component {
public:
    static void Describe(Type<ConversationBackgroundDatabase>& type);

    /// The first template with the id, or null.
    Handle<ConversationBackground> GetForId(int id) const;

private:
    std::vector<Handle<ConversationBackground>> m_backgrounds;
};
