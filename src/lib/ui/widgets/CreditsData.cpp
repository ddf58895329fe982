/*
 * Loads the credits and joins their names into text; each section is optional, so one the asset
 * leaves out keeps its initial value.
 */
#include "lib/ui/widgets/CreditsData.h"

#include "engine/assets/Type.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI::Credits {

VELMORA_TYPE(CreditsData)

void CreditsData::Describe(Type<CreditsData>& type) {
    type.Optional("coreTeam", &CreditsData::CoreTeam)
        .Optional("management", &CreditsData::Management)
        .Optional("supportAndPublishing", &CreditsData::SupportAndPublishing)
        .Optional("specialThanks", &CreditsData::SpecialThanks);
}

std::shared_ptr<CreditsData> CreditsData::LoadFromResources() {
    const auto credits = Assets::TryLoad<CreditsData>("config/Credits");
    if (!credits) Log::Error(LogID::UI, "Unable to load credits assets! They belong in assets/config/Credits.yaml.");
    return credits;
}

std::string CreditsData::BlockFormat(const std::vector<std::string>& names) {
    std::string block;
    // Two names give two line breaks, so the block ends in an empty line; an empty list gives an
    // empty string.
    for (const std::string& name : names) block += name + '\n';
    return block;
}

}  // namespace Ombrel::UI::Credits
