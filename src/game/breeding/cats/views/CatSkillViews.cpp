/*
 * Shows a cat's skills and tag values, and passes a press of the skill button on to the photo
 * submit screen. `Show` picks the active or passive skill and hands it to `ShowCatSkill`, which
 * stores a copy, fills the widgets and passes the skill to the tooltip. Clicks, hints and changes
 * of language arrive later and work from that copy, so the skill must have been shown first. A
 * click also needs the cat's ID, which `Show` alone records. The used mark lasts until an unhidden
 * skill is next shown.
 */
#include "game/breeding/cats/views/CatSkillViews.h"

#include <climits>

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TriggerWords.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/cats/CatSkillManager.h"
#include "game/model/cats/ICatSkillUse.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(CatSkillComponent)
VELMORA_TYPE(CatSkillsTooltip)
VELMORA_TYPE(CatTagQuality)
VELMORA_TYPE(CatRequiredTagsScoreComponent)

namespace {

void SetActiveIf(const Handle<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsLocked(const CatSkillData& skill) {
    return skill.SkillLevel() < 1;
}

std::string DescriptionText(const CatSkillData& skill) {
    // A skill without a balancing row gets an empty description.
    return skill.SkillData() ? skill.SkillData()->GetTranslatedDescText() : std::string();
}

}  // namespace

void CatSkillComponent::Describe(Type<CatSkillComponent>& type) {
    using Self = CatSkillComponent;
    // `skillNameText` is used without a test when texts are written, so it has to stay required.
    // The optional handles are tested at each use, and code that uses one anew must do the same.
    type.Base<RestrictedCatSexComponent>()
        .Optional("icons", &Self::m_icons)
        .Required("skillNameText", &Self::m_skillNameText)
        .Optional("skillDescText", &Self::m_skillDescText)
        .Optional("activeSkill", &Self::m_activeSkill)
        .Optional("hideWhenLocked", &Self::m_hideWhenLocked)
        .Optional("lockedUI", &Self::m_lockedUI)
        .Optional("canvasGroup", &Self::m_canvasGroup)
        .Optional("unlockLevelText", &Self::m_unlockLevelText)
        .Optional("objectToHideWhenLocked", &Self::m_objectToHideWhenLocked)
        .Optional("animation", &Self::m_animation)
        .Optional("button", &Self::m_button)
        .Optional("skillActiveState", &Self::m_skillActiveState)
        .Optional("flyUp", &Self::m_flyUp)
        .Optional("showHintAnimation", &Self::m_showHintAnimation)
        .Optional("skillsTooltip", &Self::m_skillsTooltip)
        .Optional("activeSkillTutorialTarget", &Self::m_activeSkillTutorialTarget)
        .Optional("activeNextSkillTutorialTarget", &Self::m_activeNextSkillTutorialTarget)
        .Method("ActivateSkillOnClick", &Self::ActivateSkillOnClick);
}

int CatSkillComponent::UnlockLevel(SkillTypes type) {
    // Every row is scanned, so the table need not be in level order: rows for the type at levels 8
    // and 5 give 5.
    int lowest = INT_MAX;
    for (const auto& row : BalancingData::InUse().Get<CatXPRequiredBalancingData>().Data()) {
        if (row->SkillTypeUnlocked == type) lowest = std::min(lowest, row->CatLevel);
    }
    return lowest;
}

std::string CatSkillComponent::NameText(const CatSkillData& skill) {
    const auto& localisation = *LocalisationManager::Instance();
    const std::string id = skill.SkillID();
    // A skill called `nap` at level 2 tries `skill.nap_2_name` and falls back to `skill.nap_name`
    // when that has no translation. A locked skill goes straight to the plain name.
    if (skill.SkillLevel() >= 1) {
        if (auto levelled = localisation.TryTranslate(Format("skill.{0}_{1}_name", id, skill.SkillLevel()))) {
            return *levelled;
        }
    }
    return localisation.Translate(Format("skill.{0}_name", id));
}

void CatSkillComponent::Show(const CatPtr& cat) {
    // No cat hides the object, whereas a cat that `CanShow` turns down leaves the object and the
    // remembered cat untouched.
    if (!cat) return Object().SetActive(false);
    if (!CanShow(cat)) return;
    m_cat = cat;
    m_catID = cat->ID();
    if (cat->Skills().empty()) {
        Object().SetActive(false);
        // A litter cat may have no skills, so only other types are logged as errors.
        if (cat->CatType() != CatData::Type::LitterCat)
            Log::Error(LogID::UI, "{0} Does not have any skills", cat->Name());
        return;
    }
    Object().SetActive(true);
    const CatSkillData* skill = cat->GetCatSkill(m_activeSkill ? SkillTypes::ACTIVE : SkillTypes::PASSIVE);
    if (!skill) {
        Object().SetActive(false);
        Log::Error(LogID::UI, "{0} Does not have the required skill type", cat->Name());
        return;
    }
    ShowCatSkill(*skill);
}

void CatSkillComponent::ShowCatSkill(const CatSkillData& skill) {
    m_catSkillData = skill;
    const bool locked = IsLocked(skill);
    // The skill is stored before this return, so `ShownSkill` reports a locked skill even while
    // its object is hidden.
    if (locked && m_hideWhenLocked) return Object().SetActive(false);
    Object().SetActive(true);

    if (const auto skills = CatSkillManager::Instance()) {
        const auto sprite = skills->GetCatSkillSprite(skill.SkillID());
        for (const auto& icon : m_icons) {
            if (icon) icon->SetSprite(sprite);
        }
    }
    // The texts are set as finished strings and not as keys, so they have to be written again when
    // the language changes.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &CatSkillComponent::TranslateTexts);
    TranslateTexts();
    if (m_canvasGroup) m_canvasGroup->SetAlpha(locked ? LOCKED_CANVAS_ALPHA : 1.0f);

    // The locked object governs this whole block: without one, `m_objectToHideWhenLocked` is left
    // alone and no unlock level is written.
    if (m_lockedUI) {
        m_lockedUI->SetActive(locked);
        for (const auto& object : m_objectToHideWhenLocked) SetActiveIf(object, !locked);
        if (locked && m_unlockLevelText && skill.SkillData()) {
            m_unlockLevelText->UpdateParameters(UnlockLevel(skill.SkillData()->SkillType));
        }
    }
    // Showing a skill again, even the same one, makes it usable again.
    m_used = false;
    // Fills only the half of the tooltip for this component's kind of skill and leaves the other
    // half as it was.
    if (m_skillsTooltip) m_skillsTooltip->ShowSkill(skill, m_activeSkill);
}

void CatSkillComponent::TranslateTexts() {
    if (!m_catSkillData) return;
    m_skillNameText->SetText(NameText(*m_catSkillData));
    if (m_skillDescText) m_skillDescText->SetText(DescriptionText(*m_catSkillData));
}

void CatSkillComponent::ActivateSkillOnClick() {
    // Set before the screen is asked and whatever it answers, so a refused skill counts as used
    // too and `EnableButton(true)` no longer enables its button.
    m_used = true;
    const auto submit = AsInterface<ICatSkillUse>(GameContext::Instance()->PhotoSubmitScreen);
    if (submit && m_catSkillData && !submit->ActivateSkill(m_catID, *m_catSkillData, this)) PlayClip("SkillMissed");
    // The tokens go in before the trigger word is raised, so that a text started by it can already
    // name this cat and skill.
    RegisterSkillTextReplacement();
    TriggerWords::Raise("skill_used");
}

void CatSkillComponent::EnableButton(bool enable) {
    if (m_button) m_button->SetInteractable(enable && !m_used);
}

void CatSkillComponent::EnableSkillActiveState(bool enable) {
    SetActiveIf(m_skillActiveState, enable);
    PlayClip(enable ? "SkillButtonPress" : "SkillUsed");
}

// Shows the fly-up for half a second. The active state is switched on here but not off again, so
// ending it is left to a call of `EnableSkillActiveState(false)`.
Routine CatSkillComponent::BoostSequence(bool skipActivation) {
    if (!skipActivation) EnableSkillActiveState(true);
    SetActiveIf(m_flyUp, true);
    co_await WaitSeconds(0.5f);
    SetActiveIf(m_flyUp, false);
}

bool CatSkillComponent::AssessSkillHint(int tag, bool enableAnimation, bool allowNonSpecific) {
    // Both tutorial targets are cleared ahead of every early return, so a target from an earlier
    // tag cannot linger.
    SetActiveIf(m_activeSkillTutorialTarget, false);
    SetActiveIf(m_activeNextSkillTutorialTarget, false);
    if (!m_showHintAnimation || !m_catSkillData || !m_catSkillData->SkillData()) return false;
    const auto& row = *m_catSkillData->SkillData();
    // -1 stands for no particular tag, and a value that does not parse as a number counts as that
    // too.
    const int target = Strings::ParseInt(row.Data01).value_or(-1);
    if (m_used) return false;

    // With `allowNonSpecific` false, a skill for tag 12 suits tag 12 and no other, and the test
    // against -1 stops a skill for no tag from matching a `tag` of -1. With it true, the skill for
    // tag 12 is turned down even when `tag` is 12.
    const bool suits = allowNonSpecific ? target == -1 : target != -1 && target == tag;
    if (!suits) {
        PlayClip("SkillUnused");
        return false;
    }
    // `enableAnimation` holds back only the ready clip and the tutorial targets; a skill that does
    // not suit has already played its clip above.
    if (!enableAnimation) return true;
    PlayClip("SkillReady");
    if (row.SkillBehaviour == SkillBehaviour::BOOST_TAG) SetActiveIf(m_activeSkillTutorialTarget, true);
    if (row.SkillBehaviour == SkillBehaviour::BOOST_NEXT_TAG) SetActiveIf(m_activeNextSkillTutorialTarget, true);
    return true;
}

void CatSkillComponent::RegisterSkillTextReplacement() const {
    const auto tokens = StringReplacementManager::Get();
    if (!tokens || !m_cat || !m_skillNameText) return;
    // Read back from the widget, so the token matches the name on screen in its level and
    // language.
    const std::string skill = m_skillNameText->Text();
    tokens->RegisterStringReplacements(
        {{StringReplacementManager::SKILL_CAT, m_cat->Name()}, {StringReplacementManager::SKILL_TAG, skill}});
}

void CatSkillComponent::PlayClip(const std::string& name) {
    if (m_animation) m_animation->Play(name);
}

void CatSkillsTooltip::Describe(Type<CatSkillsTooltip>& type) {
    using Self = CatSkillsTooltip;
    type.Required("activeSkillName", &Self::m_activeSkillName)
        .Required("activeSkillDescription", &Self::m_activeSkillDescription)
        .Required("activeLocked", &Self::m_activeLocked)
        .Required("passiveSkillName", &Self::m_passiveSkillName)
        .Required("passiveSkillDesctiption", &Self::m_passiveSkillDesctiption)
        .Required("passiveLocked", &Self::m_passiveLocked);
}

// Picks one set of three widgets by `active`, then shows either the lock or the name and
// description, never both.
void CatSkillsTooltip::ShowSkill(const CatSkillData& skill, bool active) {
    const auto& name = active ? m_activeSkillName : m_passiveSkillName;
    const auto& description = active ? m_activeSkillDescription : m_passiveSkillDesctiption;
    const auto& locked = active ? m_activeLocked : m_passiveLocked;
    const bool isLocked = IsLocked(skill);
    locked->SetActive(isLocked);
    name->Object().SetActive(!isLocked);
    description->Object().SetActive(!isLocked);
    if (isLocked) return;
    // Uses the plain name key at every level, unlike `NameText`, which prefers a name for the
    // level.
    name->SetKey(Format("skill.{0}_name", skill.SkillID()));
    m_shown[active] = skill;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &CatSkillsTooltip::TranslateDescriptions);
    description->SetText(DescriptionText(skill));
}

void CatSkillsTooltip::TranslateDescriptions() {
    // The flag doubles as the index into `m_shown`: false is 0 for passive, true is 1 for active.
    // A half that has shown no unlocked skill is empty and is skipped.
    for (const bool active : {false, true}) {
        const auto& description = active ? m_activeSkillDescription : m_passiveSkillDesctiption;
        if (m_shown[active]) description->SetText(DescriptionText(*m_shown[active]));
    }
}

void CatTagQuality::Describe(Type<CatTagQuality>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("geneType", &CatTagQuality::m_geneType)
        .Required("text", &CatTagQuality::m_text)
        .Optional("lerpUpAudio", &CatTagQuality::m_lerpUpAudio)
        .Names("sound");
}

void CatTagQuality::Show(const CatPtr& cat) {
    if (!cat) return;
    // Remembered before the restriction is tested, so `m_cat` can be a cat whose value is not on
    // screen.
    m_cat = cat;
    if (!CanShow(cat)) return;
    m_value = cat->GetTagQuality(m_geneType);
    m_text->SetText(std::to_string(m_value));
}

void CatTagQuality::SetGeneType(GeneType type) {
    m_geneType = type;
    // Rewrites the number for the cat last given; before any cat, only the type is stored.
    Show(m_cat);
}

// `cat` must not be null. The callback is taken by value because it runs after the wait, when the
// caller's own may be gone.
Routine CatTagQuality::LerpToValue(CatPtr cat, float lerpTime, bool playAudio, std::function<void()> callback) {
    if (playAudio) AudioManager::Instance()->PlayOneShot(m_lerpUpAudio);
    // Stops a count still running, so that two tweens never write to the same text.
    m_countUp.Kill();
    const int target = cat->GetTagQuality(m_geneType);
    // Starts from `m_value`, not from the digits on screen. With 40 stored and 55 on the cat it
    // counts 40 to 55 and `m_value` stays 40, so a second call starts at 40 again unless `Show`
    // ran in between.
    m_countUp =
        Tween::Value(this, m_value, target, lerpTime, [this](int value) { m_text->SetText(std::to_string(value)); });
    co_await m_countUp;
    if (callback) callback();
}

void CatRequiredTagsScoreComponent::Describe(Type<CatRequiredTagsScoreComponent>& type) {
    type.Required("scoreText", &CatRequiredTagsScoreComponent::m_scoreText);
}

void CatRequiredTagsScoreComponent::Show(const CatPtr& cat) {
    const auto requirement = IPhotoRequirements::Active();
    // A photo that asks for no tag gives every cat the same nothing to bring.
    Object().SetActive(requirement && !requirement->GetPowerTags().empty());
    // Written even without a cat or a requirement, as 0, so no earlier cat's score is left behind.
    m_scoreText->SetNumbers("{0:N0}", {cat && requirement ? cat->GetTagPowerForRequirement(requirement.get()) : 0});
}
