#pragma once

#include "game/debug/DebugPage.h"

class InputField;
class SceneObject;

/// The comment override page: a field for a comment key. Applying it changes nothing yet.
class DebugCommentOverride : public DebugPage {
public:
    static void Describe(Type<DebugCommentOverride>& type);

    void SetOverrideKey() {}

private:
    Handle<SceneObject> m_successMsg, m_failMsg;
    Handle<InputField> m_inputField;
};
