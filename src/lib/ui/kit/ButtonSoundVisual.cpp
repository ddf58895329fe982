/*
 * Plays one configured sound when the button reports a pressed state, and stays silent for every
 * other state.
 */
#include "engine/assets/Type.h"
#include "lib/ui/kit/InterfaceSound.h"
#include "lib/ui/widgets/buttons/SuperButtonVisual.h"

using namespace Ombrel::UI;

/// Makes a super button click as it is pressed.
class ButtonSoundVisual : public SuperButtonVisualHandler {
public:
    static void Describe(Type<ButtonSoundVisual>& type) {
        type.Required("sound", &ButtonSoundVisual::m_sound).Names("sound");
    }

    void OnSelectionStateChanged(SelectionState state, SuperButtonType, bool) override {
        // The state is a set of flags, so pressed is tested whatever else is set.
        if (HasFlag(state, SelectionState::Pressed)) PlayInterfaceSound(m_sound);
    }

private:
    std::string m_sound;
};

VELMORA_TYPE(ButtonSoundVisual)
