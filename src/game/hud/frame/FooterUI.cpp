#include "engine/assets/Type.h"
#include "engine/scene/Component.h"
#include "lib/content/audio/AudioManager.h"

namespace {

/// A footer whose back button has a sound of its own.
class FooterUI : public Component {
public:
    static void Describe(Type<FooterUI>& type) {
        type.Required("backButtonEvent", &FooterUI::m_backButtonEvent)
            .Names("sound")
            .Method("OnBackClick", &FooterUI::OnBackClick);
    }

private:
    void OnBackClick() { AudioManager::Instance()->PlayOneShot(m_backButtonEvent); }

    std::string m_backButtonEvent;
};

VELMORA_TYPE(FooterUI)

}  // namespace
