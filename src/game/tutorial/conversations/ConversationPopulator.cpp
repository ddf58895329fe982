/*
 * Drives the speaker panels of the dialogue screens: each puts a character in a pose, sets its
 * name and line, and tracks when the last line is fully revealed. Init activates the panel,
 * ShowText goes through SetCharacter and SetLine, and a last line starts a routine that polls
 * CanClose and then sets the ready flag. Close only requests the exit when there is an animator;
 * OnExitAnimationFinished then deactivates the panel. The full-screen variant adds a listening
 * state, and the bubble variant adds placement, working in window pixels to judge overlap and in
 * canvas units to move itself.
 */
#include "game/tutorial/conversations/ConversationPopulator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "game/app/LogID.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/effects/SmartTextFadeController.h"
#include "lib/text/effects/SmartTextFadeFX.h"

VELMORA_TYPE(ConversationPopulator)
VELMORA_TYPE(InPersonConversationPopulator)
VELMORA_TYPE(FloatingConversationPopulator)

void ConversationPopulator::Describe(Type<ConversationPopulator>& type) {
    // The optional fields are tested for null wherever they are used, while SetLine, SetCharacter
    // and CanClose dereference the required ones directly, so making one of those optional needs
    // new checks. OnExitAnimationFinished is registered by name because no code here calls it when
    // an animator is set.
    type.Required("database", &ConversationPopulator::m_database)
        .Required("spawnPoint", &ConversationPopulator::m_spawnPoint)
        .Required("conversationText", &ConversationPopulator::m_conversationText)
        .Required("characterName", &ConversationPopulator::m_characterName)
        .Required("fadeController", &ConversationPopulator::m_fadeController)
        .Required("fadeFX", &ConversationPopulator::m_fadeFX)
        .Optional("tapToSkipButton", &ConversationPopulator::m_tapToSkipButton)
        .Optional("tapToSkipText", &ConversationPopulator::m_tapToSkipText)
        .Optional("animatorPopupSequence", &ConversationPopulator::m_animatorPopupSequence)
        .Optional("shield", &ConversationPopulator::m_shield)
        .Method("OnExitAnimationFinished", &ConversationPopulator::OnExitAnimationFinished);
}

// The ready flag is left as it was: a panel used for a second dialogue needs ClearReady as well,
// or it still reports the earlier last line as shown.
void ConversationPopulator::Init(bool blocksInput) {
    m_blocksInput = blocksInput;
    Object().SetActive(true);
    if (m_shield) m_shield->SetActive(blocksInput);
    if (m_tapToSkipButton) m_tapToSkipButton->SetActive(blocksInput);
    if (m_tapToSkipText) m_tapToSkipText->SetActive(blocksInput);
    m_conversationText->SetKey("");
    if (m_animatorPopupSequence) {
        // The animator is reset and evaluated with no time passed before the trigger is set, so
        // the entry starts from the initial state even if the previous dialogue left it in its
        // exit.
        m_animatorPopupSequence->Reset();
        m_animatorPopupSequence->Update(0);
        m_animatorPopupSequence->SetTrigger("Enter");
    }
}

void ConversationPopulator::ShowText(int characterID, int poseID, float /*poseBlend*/, const std::string& stringID,
                                     bool lastLine) {
    SetCharacter(characterID, poseID, false);
    SetLine(stringID);
    // Lines before the last leave the ready flag alone, so the panel can be tapped through many
    // lines without reporting that it may close.
    if (lastLine) WaitUntilReady();
}

void ConversationPopulator::SetLine(const std::string& stringID) {
    // The tokens go in before the key, so that they are there when the text is looked up.
    if (const auto tokens = StringReplacementManager::Get()) tokens->AddReplacementsToLocaliseText(*m_conversationText);
    m_conversationText->SetKey(stringID);
    // Rewinding the offset restarts the reveal, and also keeps CanClose from taking the previous
    // line's finished offset for this one's.
    m_fadeFX->SetFadeOffset(0);
    m_fadeController->ShowFade();
}

void ConversationPopulator::SetCharacter(int characterID, int poseID, bool isListening) {
    // The digit 0 always comes first: character 12 is "character.name.012".
    m_characterName->SetKey(fmt::format("character.name.0{0}", characterID));
    // The same speaker again keeps its copy and only changes pose; it is reactivated in case it
    // was hidden.
    if (m_conversationCharacter && m_conversationCharacter->ID() == characterID) {
        m_conversationCharacter->Object().SetActive(true);
    } else {
        // For speakers 3, 5, 3 the copy of 3 is hidden, 5 is made, and then 3 is found again in
        // m_characters. An id unknown to the database leaves no character on show, though the name
        // key has already been set.
        if (m_conversationCharacter) m_conversationCharacter->Object().SetActive(false);
        m_conversationCharacter = GetCharacter(characterID, isListening);
        if (!m_conversationCharacter) return;
        m_conversationCharacter->Object().SetActive(true);
    }
    m_conversationCharacter->SetPose(poseID);
}

Handle<ConversationCharacter> ConversationPopulator::GetCharacter(int id, bool isListening) {
    // Copies are matched by id alone, so isListening counts only when the copy is first made. A
    // failed lookup is not remembered and asks the database again next time.
    for (const auto& character : m_characters) {
        if (character && character->ID() == id) return character;
    }
    const auto original = m_database->GetForId(id, isListening);
    if (!original) return nullptr;
    auto character = Instantiate(original, m_spawnPoint);
    m_characters.push_back(character);
    return character;
}

bool ConversationPopulator::CanClose() const {
    // Both tests are needed: the offset must have reached the end of the text, and the controller
    // must no longer be running the fade.
    return m_fadeFX->FadeOffset() >= m_fadeFX->FullyVisibleOffset() && !m_fadeController->IsFading();
}

void ConversationPopulator::ClearReady() {
    // The wait is stopped before the flag is cleared; left running, it could set the flag again
    // for a dialogue that is over.
    StopRoutine(m_waitUntilReady);
    m_readyToClose = false;
}

void ConversationPopulator::SkipType() {
    m_fadeController->StopFade(true);
}

void ConversationPopulator::Close() {
    // Closing a hidden panel does nothing, so a screen may ask for it at every step. The shield
    // drops at once rather than at the end of the exit, which lets touches through while the panel
    // animates away.
    if (!Object().IsActiveSelf()) return;
    if (m_shield) m_shield->SetActive(false);
    if (!m_animatorPopupSequence) {
        OnExitAnimationFinished();
        return;
    }
    m_animatorPopupSequence->SetTrigger("Exit");
}

void ConversationPopulator::OnExitAnimationFinished() {
    Object().SetActive(false);
}

void ConversationPopulator::HideNow() {
    if (m_shield) m_shield->SetActive(false);
    Object().SetActive(false);
}

void ConversationPopulator::WaitUntilReady() {
    // A former wait is replaced, so a single routine at a time decides when this panel is ready.
    StopRoutine(m_waitUntilReady);
    m_waitUntilReady = StartRoutine(WaitUntilReadyRoutine());
}

Routine ConversationPopulator::WaitUntilReadyRoutine() {
    while (!CanClose()) co_await NextFrame();
    // The hints follow the mode given to Init, so a dialogue that does not block input never shows
    // them here. The flag comes last, once the panel is in its final state.
    if (m_tapToSkipButton) m_tapToSkipButton->SetActive(m_blocksInput);
    if (m_tapToSkipText) m_tapToSkipText->SetActive(m_blocksInput);
    m_readyToClose = true;
}

void InPersonConversationPopulator::Describe(Type<InPersonConversationPopulator>& type) {
    type.Base<ConversationPopulator>()
        .Required("speechBox", &InPersonConversationPopulator::m_speechBox)
        .Required("characterObjectParent", &InPersonConversationPopulator::m_characterObjectParent)
        .Optional("picture", &InPersonConversationPopulator::m_picture);
}

void InPersonConversationPopulator::ShowText(int characterID, int poseID, float /*poseBlend*/,
                                             const std::string& stringID, bool lastLine) {
    // This returns before WaitUntilReady, so a side without a character does not become ready
    // through this call, even on the last line.
    if (characterID < 0) {
        Close();
        return;
    }
    const bool listening = stringID.empty();
    SetCharacter(characterID, poseID, listening);
    SetListening(listening);
    if (listening) {
        // A listener's line stays as it was, and counts as shown.
        m_fadeController->StopFade(true);
    } else {
        SetLine(stringID);
    }
    if (lastLine) WaitUntilReady();
}

Handle<ConversationCharacter> InPersonConversationPopulator::GetCharacter(int id, bool isListening) {
    return ConversationPopulator::GetCharacter(id, isListening);
}

void InPersonConversationPopulator::SetListening(bool listening) {
    m_listening = listening;
    m_speechBox->SetActive(!listening);
    m_characterObjectParent->SetDepth(listening ? LISTENING_LAYER_ORDER : DEFAULT_LAYER_ORDER);
    // The panels' pictures stack as their cameras draw: the listener's first, the speaker's over it.
    if (listening) {
        // Whichever of two sibling panels is updated first, the result is the same: the listener
        // goes to the front of the drawing order's list and the speaker to its end.
        Object().SetAsFirstSibling();
    } else {
        Object().SetAsLastSibling();
    }
    if (!m_picture) return;
    m_picture->SetLocalScale(Vec3(listening ? 0.9f : 1.0f));
    if (const auto graphic = m_picture->GetComponent<Graphic>()) {
        graphic->SetColour(listening ? Colour{0.7f, 0.68f, 0.74f, 1} : Colour::White());
    }
}

void FloatingConversationPopulator::Describe(Type<FloatingConversationPopulator>& type) {
    type.Base<ConversationPopulator>()
        .Required("uiContainer", &FloatingConversationPopulator::m_uiContainer)
        .Method("PlayCharacterSound", &FloatingConversationPopulator::PlayCharacterSound);
}

void FloatingConversationPopulator::Init(bool blocksInput, RectTransform* anchor) {
    ConversationPopulator::Init(blocksInput);
    // The made size is restored before the height is read below; otherwise a bubble narrowed and
    // grown in the last dialogue would record a wrong home.
    SetNarrow(0);
    RectTransform& container = RectTransform::Of(*m_uiContainer);
    const SceneObject* parent = m_uiContainer->Parent();
    if (!anchor) {
        Log::Error(LogID::CONVERSATIONS, "Locator transform is null! Is it a RectTransform?");
        container.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        container.SetPivot(Vec2(0.5f));
        container.SetAnchoredPosition(Vec2(0));
        m_home = Vec2(0, container.SizeDelta().y);
        return;
    }
    if (!parent) return;
    // The anchor's lower-left corner, in the units of the bubble's own canvas.
    RectTransform& space = RectTransform::Of(const_cast<SceneObject&>(*parent));
    const auto corner = space.ScreenToLocal(anchor->ScreenRect().Min());
    if (!corner) return;
    const Rect own = space.GetRect();
    container.SetAnchors(Vec2(0), Vec2(0));
    container.SetPivot(Vec2(0));
    // Local coordinates are turned into an offset from the parent's lower-left corner, which the
    // zero anchors measure from. With a parent spanning -960 to 960, a corner at -200 gives -200 -
    // (-960) = 760.
    container.SetAnchoredPosition(Vec2(corner->x - own.x, corner->y - own.y));
    // The top is kept instead of the bottom because the height can change. Opened at 300 with
    // height 180, the top is 480; grown to 220, the bubble's home is 480 - 220 = 260.
    m_home = Vec2(corner->x - own.x, corner->y - own.y + container.SizeDelta().y);
}

// Joins the window rectangles of the active children and grandchildren of the container. The
// container's own rectangle is not counted, nor is anything nested deeper.
std::optional<Rect> FloatingConversationPopulator::ShownRect() const {
    if (!m_uiContainer || !m_uiContainer->IsActiveInHierarchy()) return std::nullopt;
    // The box of words with the speaker's name, which stands over its edge, and the head.
    std::optional<Rect> shown;
    for (const auto& part : m_uiContainer->Children()) {
        std::vector<Handle<SceneObject>> pieces = part->Children();
        pieces.emplace_back(part.Get());
        for (const auto& piece : pieces) {
            const auto* rect = piece->Peek<RectTransform>();
            if (!rect || !piece->IsActiveInHierarchy()) continue;
            shown = shown ? shown->Union(rect->ScreenRect()) : rect->ScreenRect();
        }
    }
    return shown;
}

namespace {

// Sums the overlap with each rectangle in square pixels, so a spot shared by two of them counts
// twice: overlaps of 10 by 20 and 5 by 4 give 220.
float Covered(const Rect& bubble, std::span<const Rect> clear) {
    float area = 0;
    for (const Rect& rect : clear) {
        const Rect both = bubble.Intersection(rect);
        if (!both.IsEmpty()) area += both.width * both.height;
    }
    return area;
}

// One pixel of slack on each side absorbs rounding from the canvas conversions: in a window 1920
// wide, a right edge at 1921 still passes.
bool InWindow(const Rect& bubble, Vec2 window) {
    return bubble.x >= -1 && bubble.y >= -1 && bubble.x + bubble.width <= window.x + 1 &&
           bubble.y + bubble.height <= window.y + 1;
}

}  // namespace

bool FloatingConversationPopulator::StandsClear(std::span<const Rect> clear) const {
    const auto shown = ShownRect();
    // A hidden bubble covers nothing and therefore counts as clear.
    if (!shown || shown->IsEmpty()) return true;
    return InWindow(*shown, Rendering::ScreenSize().ToVec2()) && Covered(*shown, clear) <= 0;
}

bool FloatingConversationPopulator::ReturnHome(std::span<const Rect> clear) {
    const auto shown = ShownRect();
    SceneObject* parent = m_uiContainer ? m_uiContainer->Parent() : nullptr;
    if (!m_home || !shown || shown->IsEmpty() || !parent) return false;
    RectTransform& container = RectTransform::Of(*m_uiContainer);
    const Vec2 from = container.AnchoredPosition();
    // The stored top less the present height gives the position for the bubble's current size.
    const Vec2 home{m_home->x, m_home->y - container.SizeDelta().y};
    // The canvas's units to a window pixel, to move what shows by as much as the bubble would move.
    RectTransform& space = RectTransform::Of(*parent);
    const auto low = space.ScreenToLocal(shown->Min());
    const auto high = space.ScreenToLocal(shown->Min() + Vec2(100));
    // The scale is a divisor below, so a degenerate conversion has to be ruled out. At 0.5 canvas
    // units to a pixel, a home 60 units away is 120 pixels away.
    if (!low || !high || high->x == low->x || high->y == low->y) return false;
    const Vec2 perPixel = (*high - *low) / 100.0f;
    const Vec2 corner = shown->Min() + (home - from) / perPixel;
    const Rect there = Rect::FromMinMax(corner, corner + shown->Size());
    // A little clear, so that a cat that breathes beside it, say, does not send it to and fro.
    const Vec2 window = Rendering::ScreenSize().ToVec2();
    const float gap = window.y * 0.05f / 3;
    std::vector<Rect> wider;
    for (const Rect& rect : clear) wider.push_back(Rect::FromMinMax(rect.Min() - Vec2(gap), rect.Max() + Vec2(gap)));
    // Coming back demands the widened gap, while KeepClear moves the bubble only on a real
    // overlap; that difference stops it from flickering between two places. At a window height of
    // 1200 the gap is 20 pixels.
    if (!InWindow(there, window) || Covered(there, wider) > 0) return false;
    container.SetAnchoredPosition(home);
    return true;
}

float FloatingConversationPopulator::KeepClear(std::span<const Rect> clear) {
    const auto shown = ShownRect();
    SceneObject* parent = m_uiContainer ? m_uiContainer->Parent() : nullptr;
    if (!shown || shown->IsEmpty() || !parent) return 0;
    const Vec2 window = Rendering::ScreenSize().ToVec2();
    const Rect screen{0, 0, window.x, window.y};
    const auto covered = [&](const Rect& bubble) { return Covered(bubble, clear); };
    // A bubble that the window cuts, as a new window shape can leave it, is placed again too.
    const auto whole = [&](const Rect& bubble) { return InWindow(bubble, window); };
    if (whole(*shown) && covered(*shown) <= 0) return 0;
    const float margin = screen.height * 0.05f;
    const Vec2 size = shown->Size();
    // Three columns by three rows make nine places, the centre included. For a 2000 by 1000 window
    // and a 400 by 200 bubble the margin is 50, the columns are 50, 800 and 1550, and the rows 50,
    // 400 and 750.
    std::vector<float> xs{margin, (screen.width - size.x) / 2, screen.width - size.x - margin};
    std::vector<float> ys{margin, (screen.height - size.y) / 2, screen.height - size.y - margin};
    std::optional<Vec2> best;
    float bestCover = 0, bestAway = 0;
    const auto tryPlaces = [&](bool beside) {
        for (const float x : xs) {
            for (const float y : ys) {
                const Rect place{x, y, size.x, size.y};
                if (beside && !whole(place)) continue;
                const float cover = covered(place);
                const float away = glm::length(place.Min() - shown->Min());
                // Less cover wins first, and distance from the present place breaks ties,
                // typically among places that cover nothing.
                if (!best || cover < bestCover || (cover == bestCover && away < bestAway)) {
                    best = place.Min();
                    bestCover = cover;
                    bestAway = away;
                }
            }
        }
    };
    tryPlaces(false);
    // Where every one of those covers something, the bubble may also stand just beside what it leaves clear.
    if (bestCover > 0) {
        const float gap = margin / 3;
        for (const Rect& rect : clear) {
            // With a gap of 20 and a bubble 400 wide, a rectangle from 900 to 1100 adds the
            // columns 480 and 1120. New columns and rows also combine with the old ones, and the
            // best place so far is kept, so this pass can only improve on it.
            xs.insert(xs.end(), {rect.Min().x - gap - size.x, rect.Max().x + gap});
            ys.insert(ys.end(), {rect.Min().y - gap - size.y, rect.Max().y + gap});
        }
        tryPlaces(true);
    }
    // A whole bubble moves only for strictly less cover, which keeps it still among equals. One
    // cut by the window moves even if it then covers more.
    if (!best || (whole(*shown) && bestCover >= covered(*shown))) return covered(*shown);
    // The same move in the units of the bubble's canvas.
    RectTransform& space = RectTransform::Of(*parent);
    const auto from = space.ScreenToLocal(shown->Min());
    const auto to = space.ScreenToLocal(*best);
    if (!from || !to) return covered(*shown);
    RectTransform& container = RectTransform::Of(*m_uiContainer);
    // Only the difference of two converted points is added, so the container's anchors and pivot
    // do not matter.
    container.SetAnchoredPosition(container.AnchoredPosition() + (*to - *from));
    return bestCover;
}

void FloatingConversationPopulator::SetNarrow(float share) {
    if (!m_uiContainer || !m_conversationText) return;
    SceneObject& lineObject = m_conversationText->Object();
    SceneObject* box = lineObject.Parent();
    if (!box) return;
    RectTransform& bubble = RectTransform::Of(*m_uiContainer);
    RectTransform& panel = RectTransform::Of(*box);
    RectTransform& line = RectTransform::Of(lineObject);
    // Recorded once, and every later size is computed from it, so repeated calls do not shrink the
    // bubble step by step. A share of 0.5 takes off 110 units.
    if (!m_wide) m_wide = Sizes{bubble.SizeDelta(), panel.SizeDelta(), line.SizeDelta(), line.AnchoredPosition()};
    const float narrower = std::clamp(share, 0.0f, 1.0f) * Narrowing;
    // The width is set before the preferred height is read, because the height depends on where
    // the text wraps.
    line.SetSizeDelta({m_wide->Line.x - narrower, m_wide->Line.y});
    float taller = 0;
    if (const auto text = lineObject.GetComponent<SmartText>(); narrower > 0 && text)
        taller = std::max(0.0f, std::ceil(text->PreferredHeight()) - m_wide->Line.y);
    // A line longer than the box was made for keeps a little more room above the hint to tap.
    const float room = taller > 0 ? TapRoom : 0;
    // If the line was made 90 high and now needs 130, it grows by 40 and the box by 40 + 28 = 68.
    // A box of 150 becomes 218, which stretches a bubble of 200 to 218; a box of 120 becomes 188
    // and the bubble stays at 200.
    const Vec2 size{m_wide->Bubble.x - narrower, std::max(m_wide->Bubble.y, m_wide->Box.y + taller + room)};
    line.SetSizeDelta({m_wide->Line.x - narrower, m_wide->Line.y + taller});
    // Across, the line keeps where it stands: a right-to-left language mirrors that side of it.
    line.SetAnchoredPosition({line.AnchoredPosition().x, m_wide->LinePosition.y + room / 2});
    panel.SetSizeDelta({m_wide->Box.x - narrower, m_wide->Box.y + taller + room});
    // The bubble grows from its lower-left corner: its top stays where it stood.
    const float grown = size.y - bubble.SizeDelta().y;
    // Growth is measured against the current height, so the same share twice moves nothing, and
    // shrinking lifts the bubble back. With its pivot at the bottom, growing by 18 lowers it by
    // 18.
    if (grown == 0 && size.x == bubble.SizeDelta().x) return;
    bubble.SetSizeDelta(size);
    bubble.SetAnchoredPosition(bubble.AnchoredPosition() - Vec2(0, grown * (1 - bubble.Pivot().y)));
}

void FloatingConversationPopulator::PreSetText(const std::string& stringID) {
    if (const auto tokens = StringReplacementManager::Get()) tokens->AddReplacementsToLocaliseText(*m_conversationText);
    m_conversationText->SetKey(stringID);
    // Passing false leaves the text hidden, where SkipType passes true to show it whole; SetLine
    // later starts the reveal.
    m_fadeController->StopFade(false);
}

void FloatingConversationPopulator::PlayCharacterSound() {
    // Stays silent until SetCharacter has put a character on show, so the speaker must be set
    // before the entry animation reaches this call.
    if (!m_conversationCharacter || m_conversationCharacter->FloatingIntroSFX().empty() || !AudioManager::Exists()) {
        return;
    }
    AudioManager::Instance()->PlayOneShot(m_conversationCharacter->FloatingIntroSFX());
}
