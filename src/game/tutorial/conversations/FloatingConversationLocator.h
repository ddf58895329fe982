#pragma once

#include <string>

#include "engine/scene/Component.h"

class RectTransform;

/// A named spot of a screen over which a speech bubble opens. It is registered under its id while it is active; a
/// second active spot with the same id is refused, and the first keeps it.
class FloatingConversationLocator : public Component {
public:
    static void Describe(Type<FloatingConversationLocator>& type);

    /// The active spot with the id, or null, which is logged unless `isNullOK`.
    static Handle<FloatingConversationLocator> GetLocator(const std::string& locatorID, bool isNullOK);

    const std::string& LocatorID() const { return m_locatorID; }
    /// Its object's rectangle, or null when the object is not in a canvas.
    RectTransform* GetRectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_locatorID;
};
