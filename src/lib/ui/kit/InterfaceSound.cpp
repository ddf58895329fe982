#include "lib/ui/kit/InterfaceSound.h"

void PlayInterfaceSound(const std::string&) {
    // TODO(content): play it through the audio manager.
}
