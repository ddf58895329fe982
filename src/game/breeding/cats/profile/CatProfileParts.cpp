/*
 * Scrolls the cat profile between its sections and marks gene tags as new. The scroller turns a
 * section's offset into a normalised position, then either tweens to it on request or sets it at
 * once when the profile announces another cat. A tag keeps its ID and cat, and works out its
 * hidden look and badge from them at each update.
 */
#include "game/breeding/cats/profile/CatProfileParts.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/breeding/cats/views/GeneNews.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/frame/FrameTagState.h"

VELMORA_TYPE(CatProfileQuickJumpUI)
VELMORA_TYPE(CatProfileTag)

void CatProfileQuickJumpUI::Describe(Type<CatProfileQuickJumpUI>& type) {
    type.Required("scrollRect", &CatProfileQuickJumpUI::m_scrollRect)
        .Required("targetTransforms", &CatProfileQuickJumpUI::m_targetTransforms)
        .Optional("scrollTime", &CatProfileQuickJumpUI::m_scrollTime)
        .Method("JumpTo", &CatProfileQuickJumpUI::JumpTo);
}

void CatProfileQuickJumpUI::OnCreate() {
    // The subscription lasts from creation to destruction, so a cat change also resets the
    // scroller while it is disabled.
    CatProfilePopup::OnCatChanged().Subscribe(this, [this](const CatPtr&) { Reset(); });
}

void CatProfileQuickJumpUI::OnDestroy() {
    CatProfilePopup::OnCatChanged().Unsubscribe(this);
}

float CatProfileQuickJumpUI::PositionOf(int target) const {
    // Position 1 is the top and 0 the bottom. With content 1000 high, a viewport of 400 and a
    // section at -300, y is 300, range is 600 and the result is 0.5. Sections too near the end
    // clamp to 0, and content that fits the viewport gives 1.
    const float y = -m_targetTransforms.at(target)->OffsetMax().y;
    const float range = m_scrollRect->Content().GetRect().height - m_scrollRect->Viewport().GetRect().height;
    return range > 0 ? std::clamp(1 - y / range, 0.0f, 1.0f) : 1.0f;
}

void CatProfileQuickJumpUI::Reset() {
    // A tween left running would overwrite the position set below.
    m_scroll.Kill();
    if (!m_targetTransforms.empty()) m_scrollRect->SetNormalisedPosition(Vertical, PositionOf(0));
}

void CatProfileQuickJumpUI::JumpTo(int target) {
    const int count = static_cast<int>(m_targetTransforms.size());
    if (target < 0 || target >= count) {
        Log::Error(LogID::UI, "target number greater than targets available ({0} requested but max is {1})", target,
                   count - 1);
        return;
    }
    m_scroll.Kill();
    // Read after the kill, so a jump that interrupts another carries on from where that one
    // stopped.
    const float from = m_scrollRect->NormalisedPosition(Vertical);
    m_scroll = Tween::Value(this, from, PositionOf(target), m_scrollTime,
                            [this](float position) { m_scrollRect->SetNormalisedPosition(Vertical, position); });
}

void CatProfileTag::Describe(Type<CatProfileTag>& type) {
    type.Base<TagObject>()
        .Optional("newBadge", &CatProfileTag::m_newBadge)
        .Optional("hiddenState", &CatProfileTag::m_hiddenState)
        .Optional("isHiddenTag", &CatProfileTag::m_isHiddenTag)
        .Optional("playNewAnimation", &CatProfileTag::m_playNewAnimation);
}

bool CatProfileTag::IsNewTag(const CatData* cat, int tagID) {
    // The cat's own gene decides if it has one with this tag. Otherwise the balancing table is
    // asked, and a tag found in neither is not new.
    if (const GenePtr gene = cat ? cat->Genes().GetGeneDataFromTag(tagID) : nullptr)
        return GeneNews::IsNewGene(gene->ID);
    const auto row = BalancingData::InUse().Get<GeneBalancingData>().GetByTagID(tagID);
    return row && GeneNews::IsNewGene(row->ID);
}

void CatProfileTag::ShowTag(TagState state, int id, bool /*visible*/) {
    // The ID must be stored before the update, which looks up the badge with it.
    m_tagID = id;
    Object().SetActive(true);
    UpdateState(state);
}

void CatProfileTag::UpdateState() {
    UpdateState(m_isHiddenTag ? TagState::ThemeHidden : TagState::ScoringVisible);
}

void CatProfileTag::UpdateState(TagState state) {
    const bool hidden = state == TagState::ThemeHidden;
    if (m_hiddenState) m_hiddenState->SetActive(hidden, {});
    m_defaultState->SetActive(!hidden, hidden ? std::string() : NameKey());
    if (!m_newBadge) return;
    // The badge depends on the m_isHiddenTag setting, not on the state passed in.
    const bool isNew = !m_isHiddenTag && IsNewTag(m_cat.get(), m_tagID);
    m_newBadge->SetActive(isNew);
    const auto badge = m_newBadge->GetComponent<NewGeneBadge>();
    if (badge && isNew && m_playNewAnimation) badge->PlayNewAnimation();
}
