/*
 * Feeds JSON records straight to the event and payload types, with no server involved, and checks
 * which are accepted and what is written back. The event test runs a table of records through
 * reading, writing, reading and writing again. The payload test starts from one whole record and
 * removes or changes one key at a time.
 */
#include <gtest/gtest.h>

#include "lib/backend/services/PayloadDescription.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"

namespace {

using namespace Ombrel::Solvane::Services;

// What the event cache stores is what it reads back: an event that does not survive the trip is lost at a restart.
TEST(BackEndRecords, AnEventReadsOnlyWithItsFourKeysAndIsWrittenBackAsItCame) {
    struct Case {
        const char* record;
        /// Empty when the record must not read.
        const char* writtenBack;
    };
    // Accepted records come back normalised: 2.0 becomes 2, a type of 5 becomes 0, absent times
    // become 0 and empty lists are left out. Unreadable list entries are dropped, such as the
    // leaderboard without a name, and the reward's guid is not written. The rejected records lack
    // type or id, have a hash or data of the wrong kind, or an id of 4294967296, one more than 32
    // bits can hold.
    const Case cases[] = {
        {R"({"id": 1, "hash": "h", "data": {"kind": 2}, "type": 258})",
         R"({"id":1,"hash":"h","data":{"kind":2},"type":258,"start_time":0,"end_time":0})"},
        {R"({"id": 2.0, "hash": "h", "data": {}, "type": 5, "start_time": 60, "end_time": 120.0})",
         R"({"id":2,"hash":"h","data":{},"type":0,"start_time":60,"end_time":120})"},
        {R"({"id": 3, "hash": "h", "data": {}, "type": 257, "leaderboards": [], "rewards": []})",
         R"({"id":3,"hash":"h","data":{},"type":257,"start_time":0,"end_time":0})"},
        {R"({"id": 4, "hash": "h", "data": {}, "type": 258, "leaderboards": [{"id": 3}, 7, {"id": 8, "name": "Best"}],
             "rewards": [1, {"guid": "x", "lb_max_rank": 3, "items": [1, {"type": 2, "amount": 5}]}]})",
         R"({"id":4,"hash":"h","data":{},"type":258,"start_time":0,"end_time":0,"leaderboards":[{"id":8,"name":"Best"}],)"
         R"("rewards":[{"items":[{"type":2,"amount":5,"data":null}],"lb_max_rank":3}]})"},
        {R"({"id": 5, "hash": "h", "data": {}})", ""},
        {R"({"id": 6, "hash": 12, "data": {}, "type": 258})", ""},
        {R"({"id": 7, "hash": "h", "data": [], "type": 258})", ""},
        {R"({"id": 4294967296, "hash": "h", "data": {}, "type": 258})", ""},
        {R"({"hash": "h", "data": {}, "type": 258})", ""},
    };
    for (const auto& [record, writtenBack] : cases) {
        const auto event = LimitedTimeEvent::CreateFromDataTree(Json::Parse(record));
        if (*writtenBack == '\0') {
            EXPECT_FALSE(event) << record;
            continue;
        }
        ASSERT_TRUE(event) << record;
        EXPECT_EQ(event->GenerateDataTree().Dump(), writtenBack);
        // The second trip must give the same text, so whatever the first one dropped or normalised
        // does not change again.
        const auto restored = LimitedTimeEvent::CreateFromDataTree(event->GenerateDataTree());
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->GenerateDataTree().Dump(), writtenBack);
    }

    LimitedTimeEvent unchanged;
    unchanged.ID = 9;
    // The record lacks its type. Although its id of 1 is readable, the object must keep its old
    // ID, so a failed read leaves no half-filled event.
    EXPECT_FALSE(unchanged.PopulateFromDataTree(Json::Parse(R"({"id": 1, "hash": "h", "data": {}})")));
    EXPECT_EQ(unchanged.ID, 9);
    EXPECT_EQ(unchanged.StartTime(), DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
}

TEST(BackEndRecords, APayloadNeedsAllSevenKeysAndKeepsTheLowBitsOfItsCrc) {
    const Json whole = Json::Parse(
        R"({"guid": "g", "id": 1, "url": "https://cdn/a.bundle", "hash": "h", "alias": "a", "crc": 4294967295,
            "version": 2})");
    const auto payload = PayloadDescription::CreateFromDataTree(whole);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->CRC, 4294967295u);
    // Comparing the whole tree also proves that the seven keys are written back.
    EXPECT_EQ(payload->ToDataTree(), whole);

    for (const char* key : {"guid", "id", "url", "hash", "alias", "crc", "version"}) {
        // A fresh copy for each key keeps the record short of exactly one key at a time.
        Json partial = whole;
        partial.AsObject().Remove(key);
        EXPECT_FALSE(PayloadDescription::CreateFromDataTree(partial)) << key;
    }
    Json negative = whole;
    negative["crc"] = -1;
    // -1 keeps its low 32 bits, all set, which read as 4294967295.
    EXPECT_EQ(PayloadDescription::CreateFromDataTree(negative)->CRC, 4294967295u);
}

}  // namespace
