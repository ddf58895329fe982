/*
 * Shows the inbox's news messages a page at a time and records in the player profile which of them
 * were displayed. Entering the view takes its own copy of the message list, sets up paging over it
 * and draws the current page; turning a page leads to the same drawing code. The picture is asked
 * of the inbox for each page, and a finished download is drawn only if its message is still on
 * screen. The flags written here are the ones that HasUnseenPage reads.
 */
#include "game/events/whatsnew/WhatsNewPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/Texture.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/helpers/PagingNav.h"
#include "game/events/inbox/InboxMessage.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/widgets/layout/ContentFitters.h"

VELMORA_TYPE(WhatsNewPopup)

namespace {

InboxManager* Inbox() {
    auto* context = GameContext::Instance();
    return context ? context->InboxManager.Get() : nullptr;
}

}  // namespace

void WhatsNewPopup::Describe(Type<WhatsNewPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("title", &WhatsNewPopup::m_title)
        .Required("subtitle", &WhatsNewPopup::m_subtitle)
        .Required("body", &WhatsNewPopup::m_body)
        .Required("image", &WhatsNewPopup::m_image)
        .Required("spinner", &WhatsNewPopup::m_spinner)
        .Required("paging", &WhatsNewPopup::m_paging);
}

std::string WhatsNewPopup::SeenKey(int messageID) {
    return Format("whats_new:{0}", messageID);
}

bool WhatsNewPopup::HasUnseenPage() {
    const auto* inbox = Inbox();
    if (!inbox) return false;
    for (const auto& message : inbox->GetWhatsNewMessages()) {
        if (!PlayerProfile::GetBool(SeenKey(message->ID), false)) return true;
    }
    return false;
}

void WhatsNewPopup::OnEnable() {
    if (auto* inbox = Inbox()) inbox->OnImageDownloadComplete.Subscribe(this, &WhatsNewPopup::OnImageDownloadComplete);
}

void WhatsNewPopup::OnDisable() {
    if (auto* inbox = Inbox()) inbox->OnImageDownloadComplete.Unsubscribe(this);
}

void WhatsNewPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto* inbox = Inbox();
    m_messages = inbox ? inbox->GetWhatsNewMessages() : std::vector<std::shared_ptr<InboxMessage>>{};
    Log::Info(LogID::INBOX, "WhatsNewPopup opened with {0} pages", m_messages.size());
    const Handle<WhatsNewPopup> self(this);
    // The callback holds a handle and tests it, so a page change that arrives once the popup is
    // gone does nothing.
    m_paging->Init(0, static_cast<int>(m_messages.size()), [self] {
        if (self) self->ShowMessage();
    });
    Log::Info(LogID::INBOX, "Have got messages");
    if (m_messages.empty()) {
        Log::Error(LogID::INBOX, "Tried to go to whats new, but no messages");
        return;
    }
    ShowMessage();
}

void WhatsNewPopup::OnViewExit() {
    Log::Info(LogID::INBOX, "WhatsNewPopup closed");
    VOSKUIPopup::OnViewExit();
}

void WhatsNewPopup::ShowMessage() {
    const int index = m_paging->Index();
    // With three messages, indexes 0 to 2 pass; -1 or 3 leaves the page as it is and marks nothing
    // as seen.
    if (index < 0 || static_cast<std::size_t>(index) >= m_messages.size()) return;
    const auto& message = m_messages[static_cast<std::size_t>(index)];
    // Data of another type, or none, gives a null page: the texts are blanked and no picture is
    // asked for. The message is still marked as seen below, so HasUnseenPage does not go on
    // reporting it.
    const auto* page = dynamic_cast<const WhatsNewInboxMessageData*>(message->Data.get());
    m_title->SetText(page ? page->Title : "");
    m_subtitle->SetText(page ? page->Subtitle : "");
    m_body->SetText(page ? page->Body : "");
    auto* inbox = Inbox();
    SetImage(inbox && page ? inbox->GetImage(message->ID, page->WhatsNewImageURL).get() : nullptr);
    // Only the pages that were shown count as seen.
    Log::Info(LogID::INBOX, "WhatsNewPopup showed news page {0}", message->ID);
    PlayerProfile::SetBool(SeenKey(message->ID), true);
    PlayerProfile::Save();
}

// Null counts as Status::Null, which hides both picture and spinner. The spinner shows only during
// a download and the picture only after a successful one, so the two are never switched on
// together.
void WhatsNewPopup::SetImage(const InboxManager::DownloadedImage* image) {
    using Status = InboxManager::ImageDownloadStatus;
    const Status status = image ? image->Status : Status::Null;
    const bool shown = status == Status::Success && image->Texture;
    if (shown) {
        m_image->SetTexture(image->Texture);
        // The picture keeps its own shape, and its fitter scales it to cover the frame.
        const Vec2 size(image->Texture->Width(), image->Texture->Height());
        RectTransform& rect = RectTransform::Of(*m_image);
        rect.SetSize(Horizontal, size.x);
        rect.SetSize(Vertical, size.y);
        if (const auto fitter = m_image->GetComponent<Ombrel::UI::ImageContentFitter>()) {
            // The rectangle is centred on the origin: a 400 by 200 texture gives (-200, -100, 400,
            // 200).
            fitter->SetContentRect({-size.x / 2, -size.y / 2, size.x, size.y});
        }
    }
    m_image->Object().SetActive(shown);
    m_spinner->SetActive(status == Status::Downloading);
}

// A download can finish after the player has turned the page. Another page's picture is skipped
// here, as ShowMessage asks for it when that page comes up.
void WhatsNewPopup::OnImageDownloadComplete(int id) {
    const int index = m_paging->Index();
    if (index < 0 || static_cast<std::size_t>(index) >= m_messages.size()) return;
    if (m_messages[static_cast<std::size_t>(index)]->ID != id) return;
    if (auto* inbox = Inbox()) SetImage(inbox->GetImage(id).get());
}
