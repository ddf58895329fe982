/*
 * Fills the guide's trend tokens from the active photo requirement. The step reads the first three
 * optional tags, turns each into an item-type text key and registers all three in one call, so the
 * tokens change together or not at all.
 */
#include "game/tutorial/steps/TextTokenSteps.h"

#include <fmt/format.h>

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/PhotoRequirement.h"
#include "game/photo/scoring/PhotoRequirementManager.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(RegisterTrendStringReplacements)
VELMORA_TYPE(RegisterWorsePhotoStringReplacement)

void RegisterTrendStringReplacements::Describe(Type<RegisterTrendStringReplacements>& type) {
    type.Base<AInstantAction>();
}

void RegisterTrendStringReplacements::PerformInstant() {
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    // Guards the fixed indexes 0 to 2 below; a missing requirement takes the same path and logs
    // the same error.
    if (!requirement || requirement->OptionalTags.size() < 3) {
        Log::Error(LogID::NUF, "Not enough tags for the string replacements");
        return;
    }
    const auto tokens = StringReplacementManager::Get();
    if (!tokens) return;
    const auto& tags = requirement->OptionalTags;
    // The value is a text key, not finished text: a tag that prints as 12 becomes "items.type_12".
    const std::string tag1 = fmt::format("items.type_{0}", tags[0]);
    const std::string tag2 = fmt::format("items.type_{0}", tags[1]);
    const std::string tag3 = fmt::format("items.type_{0}", tags[2]);
    tokens->RegisterStringReplacements({{StringReplacementManager::NUF_TRENDS_TAG_1, tag1},
                                        {StringReplacementManager::NUF_TRENDS_TAG_2, tag2},
                                        {StringReplacementManager::NUF_TRENDS_TAG_3, tag3}});
}

void RegisterWorsePhotoStringReplacement::Describe(Type<RegisterWorsePhotoStringReplacement>& type) {
    type.Base<AInstantAction>();
}

}  // namespace Ombrel::Tutorial
