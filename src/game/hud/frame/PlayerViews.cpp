#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/widgets/AInformationComposite.h"

// What the HUD's `VOSKUserComposite` fills. Each writes to the text on its own object.
namespace {

class ClubNameComponent : public Component, public Ombrel::UI::IInformationView<VOSKUser> {
    void Show(const VOSKUser& user) override { GetComponent<TextGraphic>()->SetText(user.SocialProfileName()); }
};

/// "3/10".
class CatCountAndPopulationLimitComponent : public Component, public Ombrel::UI::IInformationView<VOSKUser> {
    void Show(const VOSKUser& user) override {
        GetComponent<TextGraphic>()->SetText(Format("{0}/{1}", user.GetOwnedCatCount(), user.PopulationLimit()));
    }
};

VELMORA_TYPE(ClubNameComponent)
VELMORA_TYPE(CatCountAndPopulationLimitComponent)

}  // namespace
