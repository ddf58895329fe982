#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/widgets/AInformationComposite.h"

// What the HUD's `VOSKUserComposite` fills. Each writes to the text on its own object. The cat count is a
// `CatCountAndPopulationLimitComponent`.
namespace {

class ClubNameComponent : public Component, public Ombrel::UI::IInformationView<VOSKUser> {
    void Show(const VOSKUser& user) override { GetComponent<TextGraphic>()->SetText(user.SocialProfileName()); }
};

VELMORA_TYPE(ClubNameComponent)

}  // namespace
