/*
 * Builds the strip of photos and keeps the large photo, the buttons and the saga's current node in
 * step with what is selected in it. On entry the screen fills the strip, shows the newest photo
 * large, and then lays itself out by its enter params: with a submission or without one. A click
 * travels from the item to the list, which clears the highlights and calls the screen's
 * `ChangePhoto`; the item then highlights itself. The saga manager's `CurrentNode` is shared
 * state: picking a node writes it and replaying reads it. The feed and the saga manager may be
 * absent and are tested before use.
 */
#include "game/photo/social/SocialFeedScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/hud/TransitionPopup.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"
#include "game/photo/social/SocialFeedViews.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(SocialFeedPhotoItemUI)
VELMORA_TYPE(SocialFeedPhotoList)
VELMORA_TYPE(SocialFeedScreen)

namespace {

const Handle<PhotoFeedManager>& Feed() {
    return GameContext::Instance()->PhotoFeedManager;
}

const Handle<SagaMapManager>& Saga() {
    return GameContext::Instance()->SagaMapManager;
}

PhotoDataPtr GetPhoto(int id) {
    return Feed() ? Feed()->GetPhoto(id) : nullptr;
}

PhotoDataPtr NewestPhoto() {
    return Feed() && !Feed()->AllPhotoData().empty() ? Feed()->AllPhotoData().front() : nullptr;
}

/// The best photo that the player has handed in for the node, if any.
PhotoDataPtr BestPhotoOf(const SagaNodeRow& node) {
    const auto record = node && Saga() ? Saga()->GetNode(node->Id) : nullptr;
    return GetPhoto(record ? record->BestSubmittedPhotoID : -1);
}

}  // namespace

void SocialFeedPhotoItemUI::Describe(Type<SocialFeedPhotoItemUI>& type) {
    using Self = SocialFeedPhotoItemUI;
    type.Optional("nodeName", &Self::m_nodeName)
        .Optional("sagaMapNodeDataComposite", &Self::m_sagaMapNodeDataComposite)
        .Required("photoComposite", &Self::m_photoComposite)
        .Required("highlight", &Self::m_highlight)
        .Method("OnClick", &Self::OnClick);
}

// Pooled items come through here again with other data, so both `Init` overloads set the node as
// well as the photo. The node kept here also decides which overload of `SelectAnotherPhoto` a
// click calls.
void SocialFeedPhotoItemUI::Init(SagaNodeRow node, Handle<SocialFeedPhotoList> list) {
    m_photoList = std::move(list);
    m_sagaMapNodeData = std::move(node);
    m_photoData = BestPhotoOf(m_sagaMapNodeData);
    m_photoComposite->Show(m_photoData, true);
    if (m_sagaMapNodeDataComposite) {
        // The node's views name it, "Task 1-2", as the map does.
        if (m_nodeName) m_nodeName->SetKey("map.task_title");
        m_sagaMapNodeDataComposite->Show(m_sagaMapNodeData);
    } else if (m_nodeName) {
        m_nodeName->SetText("photo_node.level_title", m_sagaMapNodeData ? m_sagaMapNodeData->ArcNodeID : 0);
    }
    EnableHighlight(false);
}

void SocialFeedPhotoItemUI::Init(PhotoDataPtr photo, Handle<SocialFeedPhotoList> list) {
    m_photoList = std::move(list);
    // Clears what an earlier population may have left in a pooled item; otherwise a click would
    // select that old node instead of this photo.
    m_sagaMapNodeData = nullptr;
    m_photoData = std::move(photo);
    m_photoComposite->Show(m_photoData, true);
    if (m_nodeName) m_nodeName->SetKey("social.first_photo");
    EnableHighlight(false);
}

void SocialFeedPhotoItemUI::OnClick() {
    if (!m_photoList) return;
    if (m_sagaMapNodeData) {
        m_photoList->SelectAnotherPhoto(m_sagaMapNodeData);
    } else {
        m_photoList->SelectAnotherPhoto(m_photoData);
    }
    // Comes after the list's call, which switches off the highlight of every item, this one
    // included.
    EnableHighlight(true);
}

void SocialFeedPhotoItemUI::EnableHighlight(bool enable) {
    m_highlight->SetActive(enable);
}

void SocialFeedPhotoList::Describe(Type<SocialFeedPhotoList>& type) {
    type.Required("listParent", &SocialFeedPhotoList::m_listParent)
        .Required("template", &SocialFeedPhotoList::m_template)
        .Optional("blankPhotoItems", &SocialFeedPhotoList::m_blankPhotoItems);
}

// `m_photos.size()` is the index of the next free item of the pool. With five pooled items and
// three in use, the next call reuses `m_pool[3]`; only the sixth item of a population is made new
// and added to the pool.
Handle<SocialFeedPhotoItemUI> SocialFeedPhotoList::CreateItem() {
    Handle<SocialFeedPhotoItemUI> item;
    if (m_photos.size() < m_pool.size()) {
        item = m_pool[m_photos.size()];
    } else {
        item = Instantiate(m_template, m_listParent);
        m_pool.push_back(item);
    }
    item->Object().SetActive(true);
    // Each goes first, so the strip runs from the last made to the first.
    item->Object().SetAsFirstSibling();
    m_photos.push_back(item);
    return item;
}

void SocialFeedPhotoList::PopulateUserPhotos() {
    m_photos.clear();
    for (const auto& item : m_pool) item->Object().SetActive(false);
    m_template->Object().SetActive(false);

    const auto& saga = Saga();
    // The items are made in this order and each goes to the front, so the last record of the order
    // heads the strip.
    if (saga) std::ranges::sort(saga->UserSagaMapNodes(), UserSagaMapNodeChapterOrderSorter());

    const std::string key(TUTORIAL_PHOTO_KEY);
    // The key has three states: absent while the question is open, -1 once the first photo turned
    // out to have a task, otherwise the photo's id, with 0 a valid one. With no photo yet nothing
    // is stored, so the next population asks again.
    if (PlayerProfile::HasKey(key)) {
        const int id = PlayerProfile::GetInt(key, -1);
        if (const PhotoDataPtr first = id >= 0 ? GetPhoto(id) : nullptr) CreateItem()->Init(first, this);
    } else if (Feed() && !Feed()->AllPhotoData().empty()) {
        // Remembered once: the first photo of all, when it was taken without a task.
        const auto& all = Feed()->AllPhotoData();
        // The lowest id counts as the first photo, whatever the order of the list. The list was
        // tested for photos above, so there is an element to dereference.
        const PhotoDataPtr lowest = *std::ranges::min_element(all, {}, &PhotoData::ID);
        if (lowest->ReferenceID().empty()) {
            PlayerProfile::SetInt(key, lowest->ID());
            CreateItem()->Init(lowest, this);
        } else {
            PlayerProfile::SetInt(key, -1);
        }
    }
    if (saga) {
        for (const auto& record : saga->UserSagaMapNodes()) {
            if (const auto row = record->GetCorrespondingSagaMapNodeData()) CreateItem()->Init(row, this);
        }
    }
    // With five placeholders and two photos, indexes 0 to 2 pass `i + 2 < 5`, so three stay on;
    // from five photos on none does.
    for (std::size_t i = 0; i < m_blankPhotoItems.size(); ++i) {
        // Placeholders fill the strip while it is short: each item takes the place of the last one.
        m_blankPhotoItems[i]->SetActive(i + m_photos.size() < m_blankPhotoItems.size());
        m_blankPhotoItems[i]->SetAsLastSibling();
    }
}

void SocialFeedPhotoList::HighlightCurrentPhotoInFeed() {
    const PhotoDataPtr newest = NewestPhoto();
    for (const auto& item : m_photos) {
        item->EnableHighlight(newest && item->GetPhoto() && item->GetPhoto()->ID() == newest->ID());
    }
}

void SocialFeedPhotoList::SelectAnotherPhoto(const PhotoDataPtr& photo) {
    for (const auto& item : m_photos) item->EnableHighlight(false);
    if (m_socialFeedScreen) m_socialFeedScreen->ChangePhoto(photo);
}

void SocialFeedPhotoList::SelectAnotherPhoto(const SagaNodeRow& node) {
    for (const auto& item : m_photos) item->EnableHighlight(false);
    if (m_socialFeedScreen) m_socialFeedScreen->ChangePhoto(node);
}

void SocialFeedScreen::Describe(Type<SocialFeedScreen>& type) {
    using Self = SocialFeedScreen;
    // Optional members may be null and are tested before use; required ones are used without a
    // test. The close button shares the handler of the back behaviour, so both leave the screen
    // the same way.
    type.Base<VOSKUIScreen>()
        .Optional("animator", &Self::m_animator)
        .Required("photoList", &Self::m_photoList)
        .Required("currentPhotoComposite", &Self::m_currentPhotoComposite)
        .Required("commentsPanel", &Self::m_commentsPanel)
        .Required("latestPostCallout", &Self::m_latestPostCallout)
        .Required("replayButton", &Self::m_replayButton)
        .Required("nextButton", &Self::m_nextButton)
        .Required("likesHeader", &Self::m_likesHeader)
        .Optional("likesHeaderText", &Self::m_likesHeaderText)
        .Optional("submitPhotoDataComposite", &Self::m_submitPhotoDataComposite)
        .Optional("emptyState", &Self::m_emptyState)
        .Optional("photoView", &Self::m_photoView)
        .Method("ExitOnClick", &Self::ExitOnClick)
        .Method("ReplayOnClick", &Self::ReplayOnClick)
        .Method("CloseOnClick", &Self::PerformCustomBackBehaviour);
}

void SocialFeedScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // The list needs its screen before the player can click an item, and it must be populated
    // before the highlight, which walks the items just made. The newest photo goes up first
    // because the layout without a submission may keep it.
    m_photoList->Init(this);
    m_photoList->PopulateUserPhotos();
    m_photoList->HighlightCurrentPhotoInFeed();
    ShowLarge(NewestPhoto());

    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    const bool submitted = m_enterParams && m_enterParams->SubmitPhotoData;
    // Beside a submission's score taken apart the column has room for one comment, so that the window keeps its size.
    m_commentsPanel->ShowComments(submitted ? 1 : SocialFeedCommentsPanel::AllComments);
    if (m_submitPhotoDataComposite) {
        m_submitPhotoDataComposite->Object().SetActive(submitted);
        if (submitted) m_submitPhotoDataComposite->Show(SubmitPhotoDataPtr(m_enterParams->SubmitPhotoData));
    }
    if (!submitted) {
        SetupWithoutPrevious();
        return;
    }
    isFromHubEntry = false;
    m_replayButton->SetActive(true);
    m_nextButton->SetActive(true);
    m_likesHeader->SetActive(true);
    if (m_likesHeaderText)
        m_likesHeaderText->SetText("social.likes_earned", m_enterParams->SubmitPhotoData->TotalLikes);
    const auto& current = Saga() ? Saga()->CurrentNode : nullptr;
    const auto record = current && Saga() ? Saga()->GetNode(current->Id) : nullptr;
    // A new player is not yet asked to try the node again.
    if (m_animator) {
        // The flag is on when the best submitted grade is 0 and also while the tutorial flow is
        // unfinished. With the flow finished, a best grade of 1 or no record at all leaves it off.
        m_animator->SetBool("NodeMaxed",
                            (record && record->BestSubmittedPhotoGrade == 0) || !TutorialGate::IsFlowComplete());
    }
    UserXPComponent::SetProgLevelPopupBlocked(false);
}

// Entering this way also moves the saga's current node and the photo requirement to the highest
// completed node, so whatever reads them next works with that node and not with the one set
// before.
void SocialFeedScreen::SetupWithoutPrevious() {
    isFromHubEntry = true;
    if (const auto& saga = Saga()) {
        if (const auto highest = saga->GetHighestCompletedNode()) {
            saga->CurrentNode = highest;
            if (const auto& requirements = GameContext::Instance()->PhotoRequirementManager) {
                requirements->SetMapNodeAsRequirement(highest);
            }
            // Without a node that has a photo the newest photo stays.
            if (const PhotoDataPtr best = BestPhotoOf(highest)) ShowLarge(best);
        }
    }
    m_replayButton->SetActive(false);
    m_nextButton->SetActive(false);
    m_likesHeader->SetActive(false);
    // Must stay after `ShowLarge`, which switches the callout on when the node's best photo is
    // also the newest.
    m_latestPostCallout->SetActive(false);
}

void SocialFeedScreen::ShowLarge(const PhotoDataPtr& photo) {
    m_shownPhoto = photo;
    if (m_emptyState) m_emptyState->SetActive(!photo);
    if (m_photoView) m_photoView->SetActive(photo != nullptr);
    m_currentPhotoComposite->Show(photo, true);
    const PhotoDataPtr newest = NewestPhoto();
    m_latestPostCallout->SetActive(photo && newest && photo->ID() == newest->ID());
}

void SocialFeedScreen::ChangePhoto(const SagaNodeRow& node) {
    if (!Saga() || !Saga()->CurrentNode || !node) return;
    ShowLarge(BestPhotoOf(node));
    m_replayButton->SetActive(!isFromHubEntry);
    m_nextButton->SetActive(!isFromHubEntry);
    Saga()->CurrentNode = node;
    if (const auto& requirements = GameContext::Instance()->PhotoRequirementManager) {
        requirements->SetMapNodeAsRequirement(node);
    }
}

// A photo on its own has no node to replay, so both buttons go and `CurrentNode` stays as it was.
// The callout is hidden even when `ShowLarge` has just switched it on.
void SocialFeedScreen::ChangePhoto(const PhotoDataPtr& photo) {
    ShowLarge(photo);
    m_latestPostCallout->SetActive(false);
    m_replayButton->SetActive(false);
    m_nextButton->SetActive(false);
}

void SocialFeedScreen::ExitOnClick() {
    // Back to whichever screen started the node's photo: the map or the chapter's node list.
    Trigger(Saga() ? Saga()->PhotoTaskReturnTrigger : "GoToPhotoNodeSelect");
}

void SocialFeedScreen::ReplayOnClick() {
    const auto node = Saga() ? Saga()->CurrentNode : nullptr;
    if (!node) return;
    ANXTracking::SendSagaMapStartedEvent(*node);
    if (node->PhotoSpotID.empty()) {
        Trigger("PhotoSpotSelectScreen");
        return;
    }
    if (const auto transition = TransitionPopup::Instance()) transition->EnableTransition(true);
    Trigger("GotoPhotoCustomiseScreen", std::make_shared<PhotoStudioParams>(node->PhotoSpotID, node, nullptr));
}

// After a submission the player does not return to the previous screen: back follows the saga's
// return trigger, as the exit button does.
void SocialFeedScreen::PerformCustomBackBehaviour() {
    if (isFromHubEntry) {
        ReturnToPreviousScreen();
    } else {
        ExitOnClick();
    }
}
