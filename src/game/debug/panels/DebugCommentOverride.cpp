/*
 * Registers the two message objects and the input field as optional bindings, and exposes
 * SetOverrideKey, whose body is empty, by name alongside the base page's own description.
 */
#include "game/debug/panels/DebugCommentOverride.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/InputField.h"

VELMORA_TYPE(DebugCommentOverride)

void DebugCommentOverride::Describe(Type<DebugCommentOverride>& type) {
    type.Base<DebugPage>()
        .Optional("successMsg", &DebugCommentOverride::m_successMsg)
        .Optional("failMsg", &DebugCommentOverride::m_failMsg)
        .Optional("inputField", &DebugCommentOverride::m_inputField)
        .Method("SetOverrideKey", &DebugCommentOverride::SetOverrideKey);
}
