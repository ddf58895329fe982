#pragma once

#include "server/game/Call.h"

/// Photo events: entries bought with event tickets, the votes of the made-up players that gather on them, the pairs
/// that the player votes on to earn tickets, and the reward that an entry's rating pays once its time is up.
namespace Server::EventPhotos {

/// The event ticket, what an entry costs.
inline constexpr int TicketItem = 4001;
/// Pairs in a vote queue, and tickets for each pair voted on.
inline constexpr int PairsPerQueue = 5;
inline constexpr int TicketsPerPair = 1;

void CreateTables(Database& database);

/// A photo's own score for a prompt, before any vote: 10 for each cat, up to 30, and 1 for each sticker, up to 10.
int RecordWorkingScore(const Json& photo);

struct Tally {
    int presentations = 0;
    int votes = 0;
};
/// How an entry fares by `now`: the made-up players see it evenly through its time, and choose it the more often the
/// better its working score; the votes of real players come on top.
Tally Votes(int photoId, int workingScore, std::int64_t submitted, std::int64_t due, std::int64_t now, Tally real);

/// The 0 to 100 of an entry: its working score plus its share of votes times the setting "votes_ratio_score".
float Score(int workingScore, Tally tally, float votesRatioScore);
/// 2 to 5 stars.
float Rating(float score);
/// Which of a prompt's rewards a score earns: "minimum_reward" below 70, "middle_reward" below 90, else
/// "maximum_reward".
std::string_view RewardColumn(float score);

/// The entries of one prompt that a player keeps in one event: one after another as each waits out its
/// "submission_duration" for votes, as many as the event's time leaves room for, at least two and at most ten. Three
/// days and a day give four, which a player who may enter only once the last entry's wait is up never reaches; a wait
/// shorter than a ninth of the event meets the ten.
int MostEntriesOfAPrompt(const Json& prompt);

/// Enters the request's photo for a prompt of the running photo event, for the tickets. Fills the reply. Refused with
/// `EventEntryStillVotedOn` while the player's last entry of that prompt in this event still waits for its votes, as
/// the game's entry button is off then. Once the player keeps `MostEntriesOfAPrompt` of that prompt in this event, the
/// oldest of them already paid gives way to it, else the oldest: the entry and its photo go. Its votes and pay, and its
/// score on the leaderboard, stay counted.
void Submit(Call& call);
/// The player's entries of an event, as "event_photos".
void SendEntries(Call& call, std::string_view eventId);
/// Pays an entry whose time is up, once. Fills the reply.
void Claim(Call& call, int photoId);

/// A new queue of pairs of the running event, as "voting_queue".
void SendVoteQueue(Call& call);
/// Counts the votes on the queue last sent and pays for its pairs; the queue is then spent. A vote that chooses both
/// photos of a pair is refused.
void SubmitVotes(Call& call, const Json& votes);
/// The video's bonus on the votes last paid, once.
void DoubleTickets(Call& call);

}  // namespace Server::EventPhotos
