/*
 * An agent is the body of one cat in the scene: it holds the cat's data, its seat at a spawn point
 * and the animation it plays. `Initialise` supplies the data, `SetSpawnPoint` links agent and
 * point, and `PlayValidSanctuaryIdle` then draws an idle that the point allows. Updates of the
 * player's cats run through `Initialise` again while the agent is enabled. The last idle is
 * remembered so that enabling the agent can restart it, and animations that are not idles clear
 * that memory.
 */
#include "game/sanctuary/cats/agents/CatAgent.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/hud/effects/VFXMapper.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/VisualsDatabase.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/cats/touch/PetOnClick.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "lib/core/collections/ListUtils.h"

namespace {

constexpr const char* IdleVariation = "idle_variation";
constexpr const char* IdleOffset = "idle_offset";

/// The animator's flag for each of these body genes.
constexpr std::pair<const char*, int> BodyFlags[] = {{"isPersian", 204}, {"isMaincoon", 206}, {"isSiamese", 203}};

const CatVisualsDatabase& Database() {
    return VisualsDatabase::Instance()->GetCatVisualsDatabase();
}

}  // namespace

VELMORA_TYPE(CatAgent)

void CatAgent::Describe(Type<CatAgent>& type) {
    type.Required("catComposite", &CatAgent::m_catComposite)
        .Required("catVisualsMaterial", &CatAgent::m_catVisualsMaterial)
        .Required("animator", &CatAgent::m_animator)
        .Optional("animatorSoundBridge", &CatAgent::m_animatorSoundBridge)
        .Optional("vfxOnClick", &CatAgent::m_vfxOnClick)
        .Optional("petOnClick", &CatAgent::m_petOnClick)
        .Optional("triggerVFX", &CatAgent::m_triggerVFX)
        .Optional("cameraTargetGroup", &CatAgent::m_cameraTargetGroup)
        .Required("body", &CatAgent::m_body)
        .Required("head", &CatAgent::m_head);
}

void CatAgent::OnEnable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnCatsUpdated.Subscribe(this, &CatAgent::OnCatsUpdated);
    }
    // The cat may have changed while the agent was not listening.
    OnCatsUpdated();
    if (m_idleToResume) StartIdle(*m_idleToResume);
}

void CatAgent::OnDisable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) users->OnCatsUpdated.Unsubscribe(this);
}

void CatAgent::OnCatsUpdated() {
    const VOSKUser* user = VOSKUser::Current();
    // A cat without an id, such as one on sale in the store, is not the player's: there is nothing to look up.
    if (m_blockUpdates || !m_data || m_data->ID() < 0 || !user) return;
    // If the user no longer has the cat, the agent goes on showing the data it holds.
    if (CatPtr fresh = user->GetCat(m_data->ID())) Initialise(std::move(fresh));
}

// The data must not be null, as it is read straight away. `Despawn` is the way to empty an agent.
void CatAgent::Initialise(CatPtr data) {
    m_data = std::move(data);
    m_catComposite->Show(m_data, false);
    m_catVisualsMaterial->Initialise(m_data->Visuals());
    m_catVisualsMaterial->SetKitten(m_data->IsKitten());
    Object().SetName(Format("CatAgent - {0}", m_data->Name()));
}

// Clearing the data and the remembered idle keeps the next `OnEnable` from looking up the old cat
// or restarting its animation.
void CatAgent::Despawn() {
    SetSpawnPoint(nullptr);
    Object().SetActive(false);
    m_data = nullptr;
    m_idleToResume.reset();
    Object().SetName("CatAgent - Deactivated");
}

// The link has two sides, and both must agree: a point that has since been given to another cat no
// longer counts, even though this agent still names it.
bool CatAgent::HasValidSpawnPoint() const {
    return m_currentSpawnPoint && m_currentSpawnPoint->CurrentCat().Get() == this;
}

void CatAgent::SetSpawnPoint(Handle<CatSpawnPoint> point) {
    // Seating a cat again at its own point empties the point and fills it once more below, without
    // resetting the hero cat.
    if (m_currentSpawnPoint) LeaveSpawnPoint(point);
    m_animator->SetEnabled(static_cast<bool>(point));
    if (!point) {
        // Agents without a seat wait at `ParkPosition` with no rotation. One that is already there
        // is left untouched.
        if (Object().Position() != ParkPosition) {
            Object().SetPosition(ParkPosition);
            Object().SetRotation(Quat(1, 0, 0, 0));
        }
        return;
    }
    m_currentSpawnPoint = point;
    // From here on both sides name each other, which `HasValidSpawnPoint` asks for, so an idle for
    // the seat can be played only after this.
    point->SetCat(this);
    Object().SetPosition(point->Position());
    Object().SetRotation(point->CatRotation());
    SetSanctuaryCameraData(point->CameraPosition(), point->CameraRotation());
}

void CatAgent::LeaveSpawnPoint(const Handle<CatSpawnPoint>& next) {
    const auto& manager = GameContext::Instance()->CatSpawnManager;
    // The hero cat is reset only when its point is really given up, for another point or for none.
    // This has to come before the handle is cleared below.
    if (manager && m_currentSpawnPoint->IsHeroSpawn() && m_currentSpawnPoint != next) manager->ResetHeroCat();
    if (HasValidSpawnPoint()) {
        m_currentSpawnPoint->SetCat(nullptr);
        m_currentSpawnPoint = nullptr;
    } else {
        // Another cat has the point: this one keeps naming it until it is given a seat of its own.
        Log::Error(LogID::SANCTUARY, "Cat was set to spawn point, but spawn point was set to a different cat");
    }
}

const std::vector<SanctuaryIdleAnimations>& CatAgent::IdlesAt(const CatSpawnPoint& point) const {
    // The kitten list is used only if the cat is a kitten and the point has separate animations
    // for kittens. In all other cases, including an agent without data, the ordinary list applies.
    const bool asKitten = m_data && m_data->IsKitten() && point.DifferentKittenAnims();
    return asKitten ? point.ValidKittenIdleAnimationList() : point.ValidIdleAnimationList();
}

bool CatAgent::IsValidSpawn(const CatSpawnPoint& point) const {
    // `PlayValidSanctuaryIdle` draws from this same list and counts on its having at least one
    // entry.
    return !IdlesAt(point).empty();
}

void CatAgent::PlayValidSanctuaryIdle() {
    m_animator->SetEnabled(HasValidSpawnPoint());
    if (!HasValidSpawnPoint()) return;
    PlaySanctuaryIdleByIndex(EnumValue(ListUtils::RandomItem(IdlesAt(*m_currentSpawnPoint))));
    // This takes back the disabling done by `PlayDangleAnimation`. The flag set through
    // `SetCanPet` is separate and stays as it is.
    if (m_petOnClick) m_petOnClick->SetEnabled(true);
}

void CatAgent::PlaySanctuaryIdleByIndex(int animIndex) {
    if (!ChooseController(animIndex)) return;
    // Every flag is written, false ones too, so that an agent given another cat does not keep the
    // former body. Gene 206 sets `isMaincoon` and clears the other two, and a gene outside the
    // table clears all three.
    for (const auto& [flag, gene] : BodyFlags)
        m_animator->SetBool(flag, m_data && m_data->Genes().GetGeneID(GeneType::Body) == gene);
    StartIdle(animIndex);
}

void CatAgent::PlayPersonalityIdle() {
    const int idle = EnumValue(SanctuaryIdleAnimations::Sit_Personality);
    if (ChooseController(idle)) StartIdle(idle);
}

bool CatAgent::ChooseController(int animIndex) {
    // Indices from `FURNITURE_CUSTOM_ANIMATIONS` upwards share one controller whatever the cat's
    // personality. Those below it use the controller of the personality gene, or the lookup for -1
    // when there is no cat.
    const bool onFurniture = animIndex >= EnumValue(SanctuaryIdleAnimations::FURNITURE_CUSTOM_ANIMATIONS);
    const int personality = m_data ? m_data->Genes().GetGeneID(GeneType::Personality) : -1;
    const auto controller =
        onFurniture ? Database().FurnitureAnimationsController() : Database().GetAnimController(personality);
    if (!controller) {
        Log::Error(LogID::DATA, "No anim controller found for personality gene {0}", personality);
        return false;
    }
    m_animator->SetController(controller);
    return true;
}

void CatAgent::StartIdle(int animIndex) {
    m_idleToResume = animIndex;
    // Going through "Blank" first takes the animator out of the state it was in, so the idle is
    // entered anew even if its number is unchanged. The random offset keeps cats with the same
    // idle from moving in step, and the update at the end applies all this without waiting for the
    // next frame.
    m_animator->Play("Blank");
    m_animator->SetInteger(IdleVariation, animIndex);
    m_animator->SetFloat(IdleOffset, Random::Shared().Value());
    m_animator->Update(Clock::DeltaTime());
}

// Unlike `StartIdle`, this leaves the change of state to a trigger, set last so that the variation
// and offset are in place when it is acted on.
void CatAgent::StartByTrigger(const std::string& trigger, int animIndex) {
    m_idleToResume = animIndex;
    m_animator->SetInteger(IdleVariation, animIndex);
    m_animator->SetFloat(IdleOffset, 0);
    m_animator->SetTrigger(trigger);
}

void CatAgent::PlaySpecificAnimation(int anim) {
    StartByTrigger("Reset", anim);
    m_currentSelectedAnim = anim;
}

void CatAgent::PlayAddedToSanctuaryAnim() {
    StartByTrigger("NewCat", 0);
    m_currentSelectedAnim = 1;
}

void CatAgent::PlayDangleAnimation() {
    SetCanPet(false);
    if (m_petOnClick) m_petOnClick->SetEnabled(false);
    // With the idle forgotten, disabling and enabling the agent does not start an idle on the
    // dangle controller. The animator is enabled explicitly because an agent without a seat has it
    // switched off.
    m_idleToResume.reset();
    m_animator->SetEnabled(true);
    m_animator->SetController(Database().DangleAnimator());
}

void CatAgent::PlayRevealAnimation(int idleVariation) {
    m_idleToResume.reset();
    m_animator->SetEnabled(true);
    m_animator->SetController(Database().RevealAnimator());
    m_animator->Reset();
    for (const auto& [flag, gene] : BodyFlags)
        m_animator->SetBool(flag, m_data && m_data->Genes().GetGeneID(GeneType::Body) == gene);
    m_animator->SetInteger(IdleVariation, idleVariation);
    m_animator->Play("cat_reveal_Walking_PART_01", 0, 0.0f);
}

void CatAgent::PlayBreedingIdle(int variation) {
    const int personality = m_data ? m_data->Genes().GetGeneID(GeneType::Personality) : -1;
    const auto controller = Database().GetBreedingAnimController(personality);
    if (!controller) {
        Log::Error(LogID::DATA, "No breeding anim controller found for personality gene {0}", personality);
        // Returning before anything is changed leaves the present controller and the idle to
        // resume intact.
        return;
    }
    m_animator->SetController(controller);
    m_idleToResume.reset();
    for (const auto& [flag, gene] : BodyFlags)
        m_animator->SetBool(flag, m_data && m_data->Genes().GetGeneID(GeneType::Body) == gene);
    m_animator->Play("default", 0, 0.0f);
    m_animator->SetInteger("breedingidle_variation", variation);
    m_animator->SetFloat(IdleOffset, Random::Shared().Value());
}

void CatAgent::PlayDropAnimation() {
    m_animator->SetTrigger("PlaceCat");
}

void CatAgent::PlayEquipFX() {
    if (m_triggerVFX) m_triggerVFX->PlayVFX("EquipPoof");
}

int CatAgent::GetCurrentIdle() const {
    // This reads the animator's parameter and not the remembered idle, so after
    // `PlayRevealAnimation` it gives the reveal's variation.
    return m_animator->GetInteger(IdleVariation);
}

int CatAgent::SelectValidAnim(SanctuaryIdleAnimationsPrevious validAnimations) {
    m_currentValidAnims = validAnimations;
    auto idles = EnumValues<SanctuaryIdleAnimationsPrevious>();
    // The values are flags, and what remains are those contained in the mask. Zero is dropped
    // explicitly because it has no bit to test. The mask must contain at least one flag, since the
    // draw below needs something to choose from, and the result is the flag's own value, not its
    // position in the list.
    std::erase_if(idles, [this](auto idle) { return EnumValue(idle) == 0 || !HasFlag(m_currentValidAnims, idle); });
    return EnumValue(ListUtils::RandomItem(idles));
}

void CatAgent::SetCanPet(bool canPet) {
    if (m_vfxOnClick) m_vfxOnClick->CanPet(canPet);
}

void CatAgent::SetAnimationAudio(bool enable) {
    if (m_animatorSoundBridge) m_animatorSoundBridge->SetEnabled(enable);
}

std::optional<int> CatAgent::VoiceIndex() const {
    return m_data ? std::optional(m_data->AudioVoiceIndex()) : std::nullopt;
}

void CatAgent::SetSanctuaryCameraData(Vec3 camPos, Quat camRot) {
    // `SetSpawnPoint` fills these from each new seat. Giving up a seat does not clear them, so
    // they keep the last one's view.
    m_cameraPos = camPos;
    m_cameraRot = camRot;
}
