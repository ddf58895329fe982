/*
 * Connects the photo event routes to EventPhotos. Each handler takes at most one argument from the
 * call and passes it on, so the rules for entering, claiming and voting are applied there and not
 * here.
 */
#include "server/game/rules/EventPhotos.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void GetSubmitted(Call& call) {
    EventPhotos::SendEntries(call, call.arguments.Text("event_id"));
}

void SubmitPhoto(Call& call) {
    EventPhotos::Submit(call);
}

void ClaimPhoto(Call& call) {
    EventPhotos::Claim(call, call.arguments.Int("photo_id"));
}

void VoteQueue(Call& call) {
    EventPhotos::SendVoteQueue(call);
}

void SubmitVotes(Call& call) {
    // The votes go on as plain Json, with no look at their shape at this point.
    EventPhotos::SubmitVotes(call, Json(call.arguments.All().At("votes")));
}

void DoubleVotingTickets(Call& call) {
    EventPhotos::DoubleTickets(call);
}

}  // namespace

void AddEventsService(Router& router) {
    router.Add("GET", "events/get_submitted", GetSubmitted);
    router.Add("POST", "events/submit_photo", SubmitPhoto);
    router.Add("POST", "events/claim_photo", ClaimPhoto);
    router.AddRemade("GET", "events/vote_queue", VoteQueue);
    router.Add("POST", "events/votes_submit", SubmitVotes);
    router.Add("POST", "events/double_voting_tickets", DoubleVotingTickets);
}

}  // namespace Server
