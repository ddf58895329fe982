#include "game/tutorial/conversations/ConversationPopulator.h"

#include <fmt/format.h>

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/base/Statics.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/tutorial/conversations/StringReplacementManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/effects/SmartTextFadeController.h"
#include "lib/text/effects/SmartTextFadeFX.h"

VELMORA_TYPE(ConversationCharacterDatabase)
VELMORA_TYPE(FloatingConversationLocator)
VELMORA_TYPE(ConversationPopulator)
VELMORA_TYPE(InPersonConversationPopulator)
VELMORA_TYPE(FloatingConversationPopulator)

namespace {

Resettable<std::map<std::string, Handle<FloatingConversationLocator>, std::less<>>> s_locators;

constexpr float FadeSeconds = 0.25f;

}  // namespace

void ConversationCharacterDatabase::Character::Describe(Type<Character>& type) {
    type.Required("id", &Character::ID)
        .Required("catCustomID", &Character::CatCustomID)
        .Optional("portrait", &Character::Portrait);
}

void ConversationCharacterDatabase::Describe(Type<ConversationCharacterDatabase>& type) {
    type.Required("characters", &ConversationCharacterDatabase::m_characters);
}

const ConversationCharacterDatabase::Character* ConversationCharacterDatabase::GetForId(int id) const {
    for (const auto& character : m_characters) {
        if (character.ID == id) return &character;
    }
    return nullptr;
}

void FloatingConversationLocator::Describe(Type<FloatingConversationLocator>& type) {
    type.Required("locatorID", &FloatingConversationLocator::m_locatorID);
}

Handle<FloatingConversationLocator> FloatingConversationLocator::GetLocator(const std::string& locatorID,
                                                                            bool isNullOK) {
    const auto found = s_locators->find(locatorID);
    if (found != s_locators->end() && found->second) return found->second;
    if (!isNullOK) {
        Log::Error(LogID::CONVERSATIONS, "Unable to find FloatingConversationLocator with ID {0}", locatorID);
    }
    return nullptr;
}

void FloatingConversationLocator::OnEnable() {
    auto& slot = (*s_locators)[m_locatorID];
    if (slot && slot.Get() != this) {
        Log::Error(LogID::CONVERSATIONS, "Locator ID {0} already exists - unable to add {1}", m_locatorID,
                   Object().Name());
        return;
    }
    slot = this;
}

void FloatingConversationLocator::OnDisable() {
    const auto found = s_locators->find(m_locatorID);
    if (found != s_locators->end() && found->second.Get() == this) s_locators->erase(found);
}

void ConversationPopulator::Describe(Type<ConversationPopulator>& type) {
    type.Required("database", &ConversationPopulator::m_database)
        .Required("agent", &ConversationPopulator::m_agent)
        .Required("conversationText", &ConversationPopulator::m_conversationText)
        .Required("characterName", &ConversationPopulator::m_characterName)
        .Required("fadeController", &ConversationPopulator::m_fadeController)
        .Required("fadeFX", &ConversationPopulator::m_fadeFX)
        .Optional("tapToSkipButton", &ConversationPopulator::m_tapToSkipButton)
        .Optional("shield", &ConversationPopulator::m_shield)
        .Optional("tapToSkipText", &ConversationPopulator::m_tapToSkipText)
        .Optional("speechBox", &ConversationPopulator::m_speechBox);
}

void ConversationPopulator::HideNow() {
    StopRoutine(m_exit);
    Object().SetActive(false);
    if (m_agent) m_agent->Object().SetActive(false);
    if (m_shield) m_shield->SetActive(false);
}

void ConversationPopulator::Init(bool blocksInput) {
    StopRoutine(m_exit);
    m_blocksInput = blocksInput;
    m_readyToClose = false;
    Object().SetActive(true);
    if (m_shield) m_shield->SetActive(blocksInput);
    if (m_tapToSkipButton) m_tapToSkipButton->SetActive(false);
    if (m_tapToSkipText) m_tapToSkipText->SetActive(false);
    m_conversationText->SetKey("");
    if (const auto group = GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        Tween::Alpha(group, 1, FadeSeconds);
    }
}

void ConversationPopulator::ShowText(int characterID, int poseID, float /*poseBlend*/, const std::string& stringID,
                                     bool lastLine) {
    SetCharacter(characterID, poseID, false);
    SetLine(stringID);
    if (lastLine) StartRoutine(WaitUntilReady());
}

void ConversationPopulator::SetLine(const std::string& stringID) {
    if (const auto tokens = StringReplacementManager::Get()) tokens->AddReplacementsToLocaliseText(*m_conversationText);
    m_conversationText->SetKey(stringID);
    m_fadeFX->SetFadeOffset(0);
    m_fadeController->ShowFade();
}

void ConversationPopulator::SetCharacter(int characterID, int poseID, bool isListening) {
    m_characterName->SetKey(fmt::format("character.name.0{0}", characterID));
    m_listening = isListening;
    const bool sameCharacter = m_shownCharacter == characterID;
    m_shownCharacter = characterID;
    ApplyListening(isListening);
    if (sameCharacter && m_agent->Data()) {
        m_agent->Object().SetActive(true);
    } else {
        const auto* character = m_database->GetForId(characterID);
        const auto row =
            character ? BalancingManager::Get<CatCustomBalancingData>().GetData(character->CatCustomID) : nullptr;
        if (!row) {
            m_agent->Object().SetActive(false);
            return;
        }
        m_agent->Object().SetActive(true);
        m_agent->Initialise(row->ToCatData());
    }
    if (poseID >= 0) m_agent->PlaySanctuaryIdleByIndex(poseID);
}

void ConversationPopulator::ApplyListening(bool listening) {
    if (m_speechBox) m_speechBox->SetActive(!listening);
}

bool ConversationPopulator::CanClose() const {
    return m_fadeFX->FadeOffset() >= m_fadeFX->FullyVisibleOffset() && !m_fadeController->IsFading();
}

void ConversationPopulator::SkipType() {
    m_fadeController->StopFade(true);
}

void ConversationPopulator::Close() {
    if (!Object().IsActiveSelf()) return;
    if (m_shield) m_shield->SetActive(false);
    StopRoutine(m_exit);
    m_exit = StartRoutine(ExitRoutine());
}

Routine ConversationPopulator::ExitRoutine() {
    if (const auto group = GetComponent<CanvasGroup>()) co_await Tween::Alpha(group, 0, FadeSeconds);
    HideNow();
}

Routine ConversationPopulator::WaitUntilReady() {
    while (!CanClose()) co_await NextFrame();
    if (m_tapToSkipButton) m_tapToSkipButton->SetActive(m_blocksInput);
    if (m_tapToSkipText) m_tapToSkipText->SetActive(m_blocksInput);
    m_readyToClose = true;
}

void InPersonConversationPopulator::Describe(Type<InPersonConversationPopulator>& type) {
    type.Base<ConversationPopulator>()
        .Required("picture", &InPersonConversationPopulator::m_picture)
        .Optional("drawing", &InPersonConversationPopulator::m_drawing);
}

bool InPersonConversationPopulator::IsDrawn() const {
    const auto* character = m_database->GetForId(m_shownCharacter);
    return m_drawing && character && character->Portrait;
}

void InPersonConversationPopulator::ShowText(int characterID, int poseID, float poseBlend, const std::string& stringID,
                                             bool lastLine) {
    if (characterID < 0) {
        Close();
        return;
    }
    const bool listening = stringID.empty();
    SetCharacter(characterID, poseID, listening);
    // A character with a drawn look shows it here as everywhere else, in place of a cat on stage.
    if (IsDrawn()) m_agent->Object().SetActive(false);
    if (!listening) {
        SetLine(stringID);
    } else {
        m_conversationText->SetKey("");
    }
    (void)poseBlend;
    if (lastLine) StartRoutine(WaitUntilReady());
}

void InPersonConversationPopulator::ApplyListening(bool listening) {
    ConversationPopulator::ApplyListening(listening);
    // The speaker is drawn over the listener, who steps back a little and into the shade.
    if (listening) {
        Object().SetAsFirstSibling();
    } else {
        Object().SetAsLastSibling();
    }
    const bool drawn = IsDrawn();
    if (m_drawing) {
        m_drawing->Object().SetActive(drawn);
        if (drawn) m_drawing->SetSprite(m_database->GetForId(m_shownCharacter)->Portrait);
    }
    m_picture->SetActive(!drawn);
    SceneObject& shown = drawn ? m_drawing->Object() : *m_picture;
    shown.SetLocalScale(Vec3(listening ? 0.86f : 1.0f));
    if (const auto graphic = shown.GetComponent<Graphic>()) {
        graphic->SetColour(listening ? Colour{0.62f, 0.6f, 0.66f, 1} : Colour::White());
    }
}

void FloatingConversationPopulator::Describe(Type<FloatingConversationPopulator>& type) {
    type.Base<ConversationPopulator>()
        .Required("uiContainer", &FloatingConversationPopulator::m_uiContainer)
        .Optional("portrait", &FloatingConversationPopulator::m_portrait)
        .Optional("head", &FloatingConversationPopulator::m_head);
}

void FloatingConversationPopulator::ApplyListening(bool listening) {
    ConversationPopulator::ApplyListening(listening);
    // Set with every line, once the character is known.
    const auto* character = m_database->GetForId(m_shownCharacter);
    const bool drawn = m_portrait && character && character->Portrait;
    if (m_portrait) {
        m_portrait->Object().SetActive(drawn);
        if (drawn) m_portrait->SetSprite(character->Portrait);
    }
    if (m_head) m_head->SetActive(!drawn);
}

void FloatingConversationPopulator::Init(bool blocksInput, const Handle<FloatingConversationLocator>& anchor) {
    ConversationPopulator::Init(blocksInput);
    RectTransform& container = RectTransform::Of(*m_uiContainer);
    const SceneObject* parent = m_uiContainer->Parent();
    if (!anchor || !parent) {
        container.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        container.SetPivot(Vec2(0.5f));
        container.SetAnchoredPosition(Vec2(0));
        return;
    }
    RectTransform& space = RectTransform::Of(const_cast<SceneObject&>(*parent));
    const Rect screen = RectTransform::Of(anchor->Object()).ScreenRect();
    const auto corner = space.ScreenToLocal(screen.Min());
    if (!corner) return;
    const Rect own = space.GetRect();
    container.SetAnchors(Vec2(0), Vec2(0));
    container.SetAnchoredPosition(Vec2(corner->x - own.x, corner->y - own.y));
}

void FloatingConversationPopulator::PreSetText(const std::string& stringID) {
    if (const auto tokens = StringReplacementManager::Get()) tokens->AddReplacementsToLocaliseText(*m_conversationText);
    m_conversationText->SetKey(stringID);
    m_fadeController->StopFade(false);
    m_fadeFX->SetFadeOffset(0);
}
