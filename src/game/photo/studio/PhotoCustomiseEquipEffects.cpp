/*
 * Answers changes to the photo's cats and props with gain and loss effects, with badges that
 * invite more of either, and with sockets that show who is placed. All of it hangs on the events
 * of the cat and prop managers; the badges and sockets look them up through the studio screen
 * where the asset gives none. The effects keep the last total of tag power and compare it with a
 * new one a frame after an event. The prop badge keeps its own set of empty spaces, while the cat
 * badge and the sockets read the placed cats again on each refresh.
 */
#include "game/photo/studio/PhotoCustomiseEquipEffects.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/effects/VFXPlayer.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseCatSkills.h"
#include "game/photo/studio/PhotoCustomiseDragManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(PhotoCustomiseEquipEffect)
VELMORA_TYPE(PhotoCustomiseEquipEffects)
VELMORA_TYPE(PhotoCustomiseAddCatBadge)
VELMORA_TYPE(PhotoCustomiseAddPropBadge)
VELMORA_TYPE(PhotoCustomiseEquippedCatSocket)
VELMORA_TYPE(PhotoCustomiseEquippedCatsPreview)

namespace {

const Handle<PhotoCustomiseScreen>& Studio() {
    return GameContext::Instance()->PhotoCustomiseScreen;
}

// Null while there is no studio screen, so callers have to check the result.
Handle<PhotoCustomiseCatManager> StudioCats() {
    return Studio() ? Studio()->CatManager() : nullptr;
}

Handle<PhotoCustomisePropManager> StudioProps() {
    return Studio() ? Studio()->PropManager() : nullptr;
}

int OwnedCatCount() {
    const auto user = VOSKUser::Current();
    // No user counts as no cats, which keeps the cat badge and the sockets' m_ctaButton off.
    return user ? user->GetOwnedCatCount() : 0;
}

}  // namespace

// One effect.

void PhotoCustomiseEquipEffect::Describe(Type<PhotoCustomiseEquipEffect>& type) {
    using Effect = PhotoCustomiseEquipEffect;
    type.Optional("positiveEffect", &Effect::m_positiveEffect)
        .Optional("positiveSFX", &Effect::m_positiveSFX)
        .Names("sound")
        .Optional("negativeEffect", &Effect::m_negativeEffect)
        .Optional("negativeSFX", &Effect::m_negativeSFX)
        .Names("sound");
}

// The effect and the sound are independent: either may be missing and the other still plays.
void PhotoCustomiseEquipEffect::PlayPositiveEffect() const {
    if (m_positiveEffect) m_positiveEffect->Play();
    if (!m_positiveSFX.empty()) AudioManager::Instance()->PlayOneShot(m_positiveSFX);
}

void PhotoCustomiseEquipEffect::PlayNegativeEffect() const {
    if (m_negativeEffect) m_negativeEffect->Play();
    if (!m_negativeSFX.empty()) AudioManager::Instance()->PlayOneShot(m_negativeSFX);
}

// Gains and losses.

void PhotoCustomiseEquipEffects::Describe(Type<PhotoCustomiseEquipEffects>& type) {
    using Effects = PhotoCustomiseEquipEffects;
    type.Required("propManager", &Effects::m_propManager)
        .Required("catManager", &Effects::m_catManager)
        .Required("canvas", &Effects::m_canvas)
        .Required("effects", &Effects::m_effectsArray);
}

void PhotoCustomiseEquipEffects::OnFirstFrame() {
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomiseEquipEffects::OnPropEquipped);
    m_catManager->OnCatEquippedInSpot.Subscribe(this, &PhotoCustomiseEquipEffects::OnCatEquipped);
    m_catManager->OnCatUnEquipped.Subscribe(this, &PhotoCustomiseEquipEffects::OnCatRemoved);
    if (GameContext::Instance()->PhotoRequirementManager) m_requirements = PhotoRequirementManager::ActiveRequirement();
    // The baseline for the first comparison, so that what is already in place plays no effect. The
    // requirement has to be read before it, since the total depends on it.
    m_lastTagPower = GetNewTagPower();
}

void PhotoCustomiseEquipEffects::OnDestroy() {
    if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
    if (m_catManager) {
        m_catManager->OnCatEquippedInSpot.Unsubscribe(this);
        m_catManager->OnCatUnEquipped.Unsubscribe(this);
    }
}

int PhotoCustomiseEquipEffects::GetNewTagPower() const {
    // The old total is returned during a drag, so a check that falls within one sees no change and
    // plays nothing.
    if (const auto& drag = m_catManager->DragManager(); drag && drag->CurrentlyDragging()) return m_lastTagPower;
    int total = 0;
    const auto& inventory = GameContext::Instance()->InventoryManager;
    for (const auto& item : m_propManager->GetItemDataEquippedInPhoto()) {
        // An item without an inventory entry adds nothing. Props worth 10 and 5 with a cat worth
        // 20 make 35.
        if (const auto entry = inventory ? inventory->GetInventoryItem(item->ID) : nullptr) {
            total += entry->GetTagPowerForRequirement(m_requirements.get());
        }
    }
    for (const auto& cat : m_catManager->GetCatsEquippedInPhoto())
        total += cat->GetTagPowerForRequirement(m_requirements.get());
    return total;
}

Vec3 PhotoCustomiseEquipEffects::WorldToLocalCanvasPoint(Vec3 pos) const {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    if (!sanctuary || !sanctuary->GetCamera()) return Vec3(0);
    const Vec3 screen = sanctuary->GetCamera()->WorldToScreenPoint(pos);
    const auto local = m_canvas->ScreenToLocal(Vec2(screen));
    return local ? Vec3(*local, 0) : Vec3(0);
}

void PhotoCustomiseEquipEffects::OnPropEquipped(const Handle<SanctuaryPropSpace>& propSpace,
                                                const std::shared_ptr<const Balancing::ItemData>&) {
    // The item isn't looked at: a space that is cleared comes here too, and CheckAt tells gain
    // from loss by the total alone.
    if (propSpace) StartRoutine(CheckAt(WorldToLocalCanvasPoint(propSpace->GetSpaceEditButtonPosition())));
}

void PhotoCustomiseEquipEffects::OnCatEquipped(int, int catID) {
    if (catID == -1) return;
    Vec3 world(0);
    for (const auto& agent : m_catManager->GetCatAgentsEquippedInPhoto()) {
        // The place is read now, though CheckAt uses it a frame later. With no matching agent, the
        // world origin is used.
        if (agent->Data() && agent->Data()->ID() == catID) world = agent->Object().Position();
    }
    StartRoutine(CheckAt(WorldToLocalCanvasPoint(world)));
}

void PhotoCustomiseEquipEffects::OnCatRemoved(int) {
    if (m_effectsArray.empty()) return;
    // The event gives no place, so the check uses that of the effect before the current one in the
    // ring. Adding the size before taking one away keeps the unsigned sum from wrapping: with
    // three effects, index 0 gives 2 and index 1 gives 0.
    const size_t last = (m_effectsIndex + m_effectsArray.size() - 1) % m_effectsArray.size();
    const auto& previous = m_effectsArray[last];
    StartRoutine(CheckAt(previous ? previous->Object().LocalPosition() : Vec3(0)));
}

// The wait lets the events of one frame be judged by their joint result. If a cat worth 10 goes
// and one worth 15 comes, a total of 30 becomes 35: the first check to resume plays one gain at
// its own point and stores 35, and the second finds no change and stops.
Routine PhotoCustomiseEquipEffects::CheckAt(Vec3 canvasPoint) {
    co_await NextFrame();
    const int now = GetNewTagPower();
    if (now == m_lastTagPower || m_effectsArray.empty()) co_return;
    const auto& effect = m_effectsArray[m_effectsIndex];
    if (effect) {
        effect->Object().SetLocalPosition(canvasPoint);
        if (now > m_lastTagPower) {
            effect->PlayPositiveEffect();
        } else {
            effect->PlayNegativeEffect();
        }
    }
    m_lastTagPower = now;
    // Taking the effects in turn leaves the last one in its place while the next plays elsewhere.
    // A null entry uses up its turn too.
    m_effectsIndex = (m_effectsIndex + 1) % m_effectsArray.size();
}

// The badges.

void PhotoCustomiseAddCatBadge::Describe(Type<PhotoCustomiseAddCatBadge>& type) {
    type.Optional("catManager", &PhotoCustomiseAddCatBadge::m_catManager)
        .Required("badges", &PhotoCustomiseAddCatBadge::m_badges)
        .Optional("badgeToUse", &PhotoCustomiseAddCatBadge::m_badgeToUse);
}

void PhotoCustomiseAddCatBadge::OnFirstFrame() {
    if (!m_catManager) m_catManager = StudioCats();
    if (!m_catManager) return m_badges->DisableAll();
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomiseAddCatBadge::Refresh);
}

void PhotoCustomiseAddCatBadge::OnDestroy() {
    if (m_catManager) m_catManager->OnCatEquipped.Unsubscribe(this);
}

void PhotoCustomiseAddCatBadge::Refresh() {
    const int placed = static_cast<int>(m_catManager->GetCatsEquippedInPhoto().size());
    // The photo needs room and the player a cat not yet placed. With two owned and room left, one
    // placed shows the badge and two placed hide it.
    if (placed < MAX_CATS_IN_PHOTO && placed < OwnedCatCount()) {
        m_badges->SetBadgeActive(m_badgeToUse, true);
    } else {
        m_badges->DisableAll();
    }
}

void PhotoCustomiseAddPropBadge::Describe(Type<PhotoCustomiseAddPropBadge>& type) {
    type.Optional("propManager", &PhotoCustomiseAddPropBadge::m_propManager)
        .Required("badges", &PhotoCustomiseAddPropBadge::m_badges)
        .Optional("badgeToUse", &PhotoCustomiseAddPropBadge::m_badgeToUse);
}

void PhotoCustomiseAddPropBadge::OnFirstFrame() {
    if (!m_propManager) m_propManager = StudioProps();
    m_badges->DisableAll();
    if (!m_propManager) return;
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomiseAddPropBadge::OnPropEquipped);
    // The set starts from the spaces that are empty now, and OnPropEquipped then adjusts it event
    // by event without another scan. Locked spaces are left out of this first count.
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (space && space->Unlocked() && !space->PropData()) m_emptySlots.insert(space->ID());
    }
    RefreshBadging();
}

void PhotoCustomiseAddPropBadge::OnDestroy() {
    if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
}

void PhotoCustomiseAddPropBadge::OnPropEquipped(const Handle<SanctuaryPropSpace>& space,
                                                const std::shared_ptr<const Balancing::ItemData>& item) {
    if (!space) return;
    if (item) {
        m_emptySlots.erase(space->ID());
    } else {
        m_emptySlots.insert(space->ID());
    }
    RefreshBadging();
}

void PhotoCustomiseAddPropBadge::RefreshBadging() {
    // With no empty space the badge goes away and doesn't show 0. With three empty, filling one
    // changes the count to 2.
    if (m_emptySlots.empty()) return m_badges->DisableAll();
    m_badges->SetBadgeActive(m_badgeToUse, true);
    m_badges->SetCountBadge(std::to_string(m_emptySlots.size()));
}

// The sockets.

void PhotoCustomiseEquippedCatSocket::Describe(Type<PhotoCustomiseEquippedCatSocket>& type) {
    using Socket = PhotoCustomiseEquippedCatSocket;
    type.Required("composite", &Socket::m_composite)
        .Optional("passiveSkillUI", &Socket::m_passiveSkillUI)
        .Optional("catManager", &Socket::m_catManager)
        .Required("emptySocket", &Socket::m_emptySocket)
        .Required("filledSocket", &Socket::m_filledSocket)
        .Optional("ctaButton", &Socket::m_ctaButton)
        .Method("UnEquipCat", &Socket::UnEquipCat);
}

// Null empties the socket. The composite isn't told, so it keeps the cat it last showed until
// another comes.
void PhotoCustomiseEquippedCatSocket::Show(std::shared_ptr<const CatData> cat) {
    m_currentCat = std::move(cat);
    m_filledSocket->SetActive(m_currentCat != nullptr);
    m_emptySocket->SetActive(m_currentCat == nullptr);
    if (m_currentCat) m_composite->Show(m_currentCat);
    if (!m_passiveSkillUI) return;
    if (!m_catManager) m_catManager = StudioCats();
    // Show may hide the view when there is no learnt passive skill, so the object is switched on
    // first; otherwise a view hidden for one cat could stay hidden for the next.
    m_passiveSkillUI->Object().SetActive(true);
    // The other placed cats go along because their tags can light this cat's skill.
    m_passiveSkillUI->Show(m_currentCat, m_catManager ? m_catManager->GetCatsEquippedInPhoto()
                                                      : std::vector<std::shared_ptr<const CatData>>{});
}

void PhotoCustomiseEquippedCatSocket::UnEquipCat() {
    if (!m_catManager) m_catManager = StudioCats();
    // Only asks the manager for the removal; the socket keeps its cat until the next Show.
    if (m_catManager && m_currentCat) m_catManager->RemoveCat(m_currentCat, false);
}

void PhotoCustomiseEquippedCatSocket::SetCTA(bool enable) const {
    if (m_ctaButton) m_ctaButton->SetActive(enable);
}

void PhotoCustomiseEquippedCatsPreview::Describe(Type<PhotoCustomiseEquippedCatsPreview>& type) {
    type.Required("sockets", &PhotoCustomiseEquippedCatsPreview::m_catSocketComposites)
        .Optional("catManager", &PhotoCustomiseEquippedCatsPreview::m_catManager);
}

void PhotoCustomiseEquippedCatsPreview::OnEnable() {
    if (!m_catManager) m_catManager = StudioCats();
    if (!m_catManager) return;
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomiseEquippedCatsPreview::Refresh);
    // Events that came while this was disabled were missed, so the sockets catch up here.
    Refresh();
}

void PhotoCustomiseEquippedCatsPreview::OnDisable() {
    if (m_catManager) m_catManager->OnCatEquipped.Unsubscribe(this);
}

void PhotoCustomiseEquippedCatsPreview::Refresh() {
    const auto placed = m_catManager->GetCatsEquippedInPhoto();
    const int owned = OwnedCatCount();
    const auto count = static_cast<int>(placed.size());
    for (int i = 0; i < static_cast<int>(m_catSocketComposites.size()); ++i) {
        const auto& socket = m_catSocketComposites[static_cast<size_t>(i)];
        if (!socket) continue;
        if (i < count) {
            socket->Show(placed[static_cast<size_t>(i)]);
            socket->SetCTA(false);
        } else {
            socket->Show(nullptr);
            // An empty socket gets the call only if the player's cats reach that far. With three
            // sockets, two cats owned, one placed and room for more, socket 0 shows the cat,
            // socket 1 gets the call and socket 2 doesn't.
            socket->SetCTA(count < PhotoCustomiseAddCatBadge::MAX_CATS_IN_PHOTO && count < owned && i < owned);
        }
    }
}
