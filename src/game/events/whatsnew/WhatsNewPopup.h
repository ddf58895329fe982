#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/events/inbox/InboxManager.h"

class InboxMessage;
class PagingNav;
class RawImage;
class TextGraphic;

/// The news pages of the inbox, one a page, each with its picture, marked seen as it is shown. Fire "WhatsNewPopup".
class WhatsNewPopup : public VOSKUIPopup {
public:
    static void Describe(Type<WhatsNewPopup>& type);
    /// The profile flag of a page that has been shown.
    static std::string SeenKey(int messageID);
    /// Whether a news page waits that the player has not seen.
    static bool HasUnseenPage();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void ShowMessage();

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetImage(const InboxManager::DownloadedImage* image);
    void OnImageDownloadComplete(int id);

    Handle<TextGraphic> m_title, m_subtitle, m_body;
    Handle<RawImage> m_image;
    Handle<SceneObject> m_spinner;
    Handle<PagingNav> m_paging;
    std::vector<std::shared_ptr<InboxMessage>> m_messages;
};
