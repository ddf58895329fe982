#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

/// One of several choices, with an object for when it is selected and one for when it is not.
class AOptionButton : public Component {
public:
    static void Describe(Type<AOptionButton>& type);

    void ToggleState(bool isSelected);
    virtual void OnClick() = 0;

private:
    Handle<SceneObject> m_defaultState, m_selectedState;
};

class LanguageOptionButton : public AOptionButton {
public:
    /// Shows the language's own name for itself.
    void ShowLanguageOptionButton(std::string language);
    const std::string& Language() const { return m_language; }
    void OnClick() override { OnLanguageSelected.Raise(this); }

    Event<Handle<LanguageOptionButton>> OnLanguageSelected;

private:
    std::string m_language;
};

class GraphicsOptionButton : public AOptionButton {
public:
    static void Describe(Type<GraphicsOptionButton>& type);

    const std::string& Quality() const { return m_quality; }
    void SetQuality(std::string quality) { m_quality = std::move(quality); }
    void MakeRecommended() { m_recommendedBadge->SetActive(true); }
    void OnClick() override { OnQualitySelected.Raise(this); }

    Event<Handle<GraphicsOptionButton>> OnQualitySelected;

private:
    Handle<SceneObject> m_recommendedBadge;
    std::string m_quality;
};
