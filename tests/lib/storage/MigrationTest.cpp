/*
 * Follows old data on its way into the present save. The `LegacyStore` tests write journal bytes
 * by hand or through `KeyValueStorage`, then replay them or let `Migrate` carry the values into
 * `DefaultSave`; a `Restart` in between shows what really reached the disk. Other tests cover how
 * a legacy `Value` converts between kinds and how old `Preferences` move into `PlayerProfile`.
 * Both migrations must do their work once and leave later runs nothing to do.
 */
#include <gmock/gmock.h>

#include "engine/base/Crypto.h"
#include "engine/base/Format.h"
#include "engine/base/Preferences.h"
#include "lib/core/platform/Application.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/KVSMigration.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/storage/legacy/KeyValueStorage.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core;
using namespace Ombrel::Core::Storage;
using namespace std::string_literals;
using KVS::DefaultSave;
using KVS::Migration::KVSMigration::Migrate;

class LegacyStore : public EngineTest {
protected:
    // Numbers the records from 0 in file order. The digest depends on that number, so a record
    // that changes its place is refused.
    static std::string JournalOf(const std::vector<Command>& commands) {
        std::string file(Journal::Header);
        int ordinal = 0;
        for (const auto& command : commands) file += Journal::Record(command, ordinal++);
        return file;
    }

    // Carries out no command; just the reading and its checks count.
    static Journal::Replay Replay(std::string_view file) {
        return Journal::ExecuteCommands(file, [](const Command&) {});
    }

    const Files::Path m_file = Files::DataFolder() / "Shared.storage";
};

TEST_F(LegacyStore, WritesARecordByteForByte) {
    const auto record = Journal::Record({"SSET", "a", {5, u'é'}}, 0);
    EXPECT_EQ(Crypto::ToHex(record.substr(0, 24)), "260424045353455424016125050905000000250304c3a940");
    // Behind the 24 compared bytes, which end with the `@`, come eight more, then `#`, the 20
    // bytes of the HMAC-SHA1 and a line feed: 54 in all.
    EXPECT_EQ(record.size(), 24u + 8 + 1 + 20 + 1);
}

TEST_F(LegacyStore, ReadsSevenBitNumbersAsTheJournalWroteThem) {
    // A byte carries seven bits, the lowest group first, and a set top bit says that more follow:
    // `ac02` is 44 + 2 * 128 = 300. A number that still goes on after five bytes, or when the
    // input ends, counts as 0.
    const std::pair<std::string_view, int32_t> cases[] = {
        {"7f", 127}, {"8001", 128}, {"ac02", 300}, {"ffffffff0f", -1}, {"8080808080", 0}, {"8081", 0}, {"", 0}};
    for (const auto& [hex, expected] : cases) {
        const auto bytes = Crypto::FromHex(hex).value();
        ByteReader reader(bytes);
        EXPECT_EQ(Journal::ReadCompressedInt32(reader), expected) << hex;
    }
    // A count of five bytes that go on is 0, so the record's digest is checked and only then found to lack its name.
    auto record = Journal::Record({"SSET", "a", {5}}, 0);
    std::string flawed = "&" + std::string(5, '\x80') + record.substr(record.find('@'), 9);
    // The digest also takes in four bytes that are not in the file, zero for the record numbered
    // 0. With a wrong digest the replay would stop before it looked for the name.
    flawed += '#' + Crypto::HmacSha1("OmbrelStore", flawed + std::string(4, '\0')) + '\n';
    EXPECT_THAT(Replay(std::string(Journal::Header) + flawed).failure, testing::HasSubstr("out_of_range"));
}

TEST_F(LegacyStore, AcceptsNoRecordAfterAChangedOne) {
    const std::vector<Command> commands(3, {"SSET", "a", {"text"s}});
    const auto good = JournalOf(commands);
    const auto size = Journal::Record(commands[0], 0).size();
    for (std::size_t i = 0; i < size; ++i) {
        auto changed = good;
        // The 4 skips the header and `size` the first record. The third record is intact, yet the
        // count must stay at 1, because reading ends at the first bad one.
        changed[4 + size + i] ^= 1;
        EXPECT_EQ(Replay(changed).commandCount, 1) << "changed at " << i;
        EXPECT_EQ(Replay(good.substr(0, 4 + size + i)).commandCount, 1) << "cut at " << i;
    }
    // The remaining records keep their bytes but move up by one, so their digests no longer fit.
    EXPECT_EQ(Replay(std::string(good).erase(4, size)).endState, JournalReadEndState::FailedInvalidHash);
    // Loose bytes between two records are skipped.
    EXPECT_EQ(Replay(std::string(good).insert(4 + size, "stray")).commandCount, 3);
}

TEST_F(LegacyStore, ReportsAJournalThatIsNotAsTheStoreLeftIt) {
    const std::vector<Command> three = {{"SSET", "a", {1}}, {"SSET", "b", {2}}, {"SSET", "c", {3}}};
    auto changed = JournalOf(three);
    const auto second = 4 + Journal::Record(three[0], 0).size();
    // A record ends with a line feed, so the byte before it is the last of the digest. The command
    // stays readable and just its digest is wrong.
    changed[second + Journal::Record(three[1], 1).size() - 2] ^= 1;
    const auto cut = JournalOf(three).substr(0, second + 20);
    const auto end = second + Journal::Record(three[1], 1).size();
    struct Case {
        std::string file;
        int lines;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {JournalOf({{"SSET", "JournalWasCompactedKey", {false}}, {"SSET", "a", {1}}}),
         2,
         {"LoadCompactedFailed: Profile contains starting compaction marker, but not ending",
          " Has finished compacting key failed to see compaction markers."}},
        {changed,
         2,
         {Format("ReadCommandsFinishedEarly: Only read {0}/{1} from journalRead {0}/{1} from buffer failed to see "
                 "compaction markers",
                 end, changed.size()),
          Format("End state journal: FailedInvalidHashRead {0}/{1} from journal", end, changed.size()),
          "Last read key: account: 1 Handled: 1 NoHandler: 0 No finished compacting key"}},
        {cut, 3, {"> MalformedData: the data ends too early", "End state journal: Unknown", " message: MalformedData"}},
        {JournalOf(three), 0, {}},
    };
    for (const auto& [file, lines, texts] : cases) {
        Files::Write(m_file, file);
        // The log runs on through the cases, so the lines of one case are a difference. The texts
        // are counted over the whole test, so a text may belong to one case alone.
        const int before = Logged("[Journal]");
        KeyValueStorage::Instance();
        EXPECT_EQ(Logged("[Journal]") - before, lines) << Crypto::ToHex(file);
        for (const auto& text : texts) EXPECT_EQ(Logged(text), 1) << text;
        Restart();
    }
}

TEST_F(LegacyStore, MigratesEveryKindOnceAndEmptiesTheJournal) {
    const auto noon = DateTime(2020, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    // The list goes from a b c to z a b c, z b c and z b. The map drops the key without a value,
    // takes 2.5 for `x` and loses `y`. Adding to `small`, which is no list, and the unknown
    // command change nothing.
    Files::Write(m_file, JournalOf({{"SSET", "char", {u'é'}},
                                    {"SSET", "small", {int8_t{-3}}},
                                    {"SSET", "absent", {Value()}},
                                    {"SSET", "when", {noon.ToLocalTime()}},
                                    {"SSET", "price", {*KVS::Data::Decimal::Parse("-1.50")}},
                                    {"LBLK", "list", {"a"s, "b"s, "c"s}},
                                    {"LINS", "list", {0, "z"s}},
                                    {"LRAT", "list", {1}},
                                    {"LREM", "list", {"c"s}},
                                    {"LADD", "small", {1}},
                                    {"WHAT", "list"},
                                    {"DBLK", "map", {"x"s, 1, "y"s, 2, "unpaired"s}},
                                    {"DADD", "map", {"x"s, 2.5}},
                                    {"DREM", "map", {"y"s}}}));
    Migrate();
    // The values below are thus read from the save on disk.
    Restart();

    auto& values = DefaultSave::Instance()->Chunk();
    // The letter is E9, or 233. Characters and signed bytes end up in the wider kinds `UShort` and
    // `Short`.
    EXPECT_EQ(values.GetUShort("char"), 0xE9);
    EXPECT_EQ(values.GetShort("small"), -3);
    EXPECT_FALSE(values.ContainsKey("absent"));
    // Journalled as local time, but the save takes UTC, so the migration has to convert it.
    EXPECT_EQ(values.GetDateTime("when"), noon);
    EXPECT_EQ(values.GetDecimal("price").ToString(), "-1.50");
    EXPECT_EQ(values.GetList("list")->Values(), (std::vector<KVS::Data::KVSValue>{"z"s, "b"s}));
    EXPECT_EQ(values.GetDictionary("map")->Values(), (KVS::KVSDictionary::Map{{"x", 2.5}}));
    EXPECT_TRUE(KeyValueStorage::Instance().GetKeySpace().empty());

    // A value that arrives after the migration stays in the old store, since the second `Migrate`
    // does nothing.
    KeyValueStorage::Instance().SetValue("late", 1);
    Migrate();
    EXPECT_FALSE(values.ContainsKey("late"));
}

TEST_F(LegacyStore, MigratesTheRecordsBeforeTheDamage) {
    auto file = JournalOf({{"SSET", "first", {1}}, {"SSET", "second", {2}}, {"SSET", "third", {3}}});
    // One changed letter breaks the second record's digest. The first still moves, the intact
    // third is out of reach behind it, and the migration counts as complete.
    file[file.find("second")] = 'S';
    Files::Write(m_file, file);
    Migrate();
    EXPECT_EQ(DefaultSave::Instance()->Chunk().Keys(), (std::vector{"first"s, "kvs:migration_complete"s}));
}

TEST_F(LegacyStore, KeepsTheJournalUntilTheSaveIsOnDisk) {
    Files::Write(m_file, JournalOf({{"SSET", "coins", {7}}}));
    // A folder at the staging path makes the save fail. The journal must then keep its values, or
    // they would be in neither store.
    create_directory(Files::DataFolder() / "CoreSave.sav.tmp");
    Migrate();
    EXPECT_EQ(Logged("Exception when writing to disk!"), 1);
    Restart();
    EXPECT_EQ(KeyValueStorage::Instance().GetValue("coins"), Value(7));
}

TEST_F(LegacyStore, RecordsNoCommandThatFailsAndCompactsOnPause) {
    auto& store = KeyValueStorage::Instance();
    store.Execute({"LBLK", "list"});
    EXPECT_THROW(store.Execute({"LRAT", "list", {0}}), std::out_of_range);
    store.Remove("list");
    store.SetValue("Banana", 1);
    store.SetValue("apple", 2);
    store.Flush();
    // Two compaction markers and four commands: the list, its removal and two values. The command
    // that threw left no record.
    EXPECT_EQ(Replay(*Files::Read(m_file)).commandCount, 6);
    Application::ApplicationPaused().Raise(true);

    std::vector<std::string> keys;
    Journal::ExecuteCommands(*Files::Read(m_file), [&](const Command& command) { keys.push_back(command.Key); });
    // Compaction keeps the live entries between two markers, so the removed list is gone. `apple`
    // comes before `Banana` because case does not count; by bytes the capital would be first.
    EXPECT_EQ(keys, (std::vector<std::string>{"JournalWasCompactedKey", "apple", "Banana", "JournalWasCompactedKey"}));
}

TEST_F(LegacyStore, RecordsOnlyTheChangesThatChangeSomething) {
    auto& store = KeyValueStorage::Instance();
    store.SetValue("a", 5);
    store.SetValue("a", "x"s);
    store.SetList("list", {1, 2});
    store.Execute({"LINS", "list", {0, "v"s}});
    store.Execute({"LREM", "list", {"absent"s}});
    store.SetDictionary("map", {"k"s, 1, "unpaired"s});
    EXPECT_FALSE(store.Execute({"DADD", "map", {"k"s, 1}}));
    EXPECT_FALSE(store.Execute({"DREM", "map", {"absent"s}}));
    EXPECT_FALSE(store.Execute({"LADD", "a", {1}}));
    EXPECT_FALSE(store.Remove("absent"));
    store.Flush();

    EXPECT_EQ(store.TryGetValue<std::string>("a"), "x");
    // Nothing is converted here: the entry now holds text, so asking for a number finds none.
    EXPECT_FALSE(store.TryGetValue<int32_t>("a"));
    EXPECT_EQ(store.TryGetKeyValue<ListValue>("list")->Items(), (std::vector<Value>{"v"s, 1, 2}));
    EXPECT_EQ(store.TryGetKeyValue<DictionaryValue>("map")->Pairs(), (std::vector<DictionaryValue::Pair>{{"k", 1}}));
    // Two markers and six changes; the four calls that returned false added nothing.
    EXPECT_EQ(Replay(*Files::Read(m_file)).commandCount, 2 + 6);
}

TEST_F(LegacyStore, GoesOnFromThePreviousFileWhenCompactionFails) {
    // The older file is the one there is, and it ends in a record cut short. What is appended
    // afterwards must be readable all the same, as `new` shows after the restart.
    Files::Write(m_file.string() + "previous", JournalOf({{"SSET", "old", {1}}}) + "&\x02$");
    // A folder with something in it cannot be replaced by a file, so compaction fails at both
    // starts, which gives the counts of 2.
    create_directories(Files::Path(m_file.string() + "backup") / "in the way");
    KeyValueStorage::Instance().SetValue("new", 2);
    Restart();
    EXPECT_EQ(KeyValueStorage::Instance().GetValue("old"), Value(1));
    EXPECT_EQ(KeyValueStorage::Instance().GetValue("new"), Value(2));
    EXPECT_EQ(Logged("compaction did not occur"), 2);
    EXPECT_EQ(Logged("Could not write the legacy store's compacted file"), 2);
}

TEST_F(LegacyStore, RecordsTheChangesOfAttachedEntriesUntilTheyLeave) {
    // Has to be set before the first `Instance`, which opens the file.
    KeyValueStorage::FileNameOverride() = "Other.storage";
    auto& store = KeyValueStorage::Instance();
    const auto list = store.SetList("list", {1, 2});
    // `Set` puts the value in front of the one at that position: 1 2 becomes v 1 2, and `Add`
    // makes it v 1 2 3, as the reopened list shows.
    list->Set(0, "v"s);
    list->Add(3);
    EXPECT_FALSE(list->Remove("absent"s));
    EXPECT_THROW(list->Insert(9, 4), std::out_of_range);
    const auto map = store.SetDictionary("map", std::map<std::string, int32_t>{{"k", 1}});
    // A pair that is already there is accepted without effect, while another value for its key
    // throws; `Set` is the call that overwrites.
    map->Add("k", 1);
    EXPECT_THROW(map->Add("k", 2), std::invalid_argument);
    map->Set("k", 2);
    map->Set("new", 3);
    EXPECT_FALSE(map->Remove("absent"));
    // Key and value must both match. `new` holds 3, so it stays.
    EXPECT_FALSE(map->Remove(DictionaryValue::Pair{"new", 4}));
    store.SetDictionary("pairs", std::vector<DictionaryValue::Pair>{{"b", 1}, {"a", 2}});
    const auto single = store.SetValue("single", 1);
    single->Set(2);
    const auto gone = store.SetValue("gone", 1);
    gone->Remove();
    // Once removed, the entry is a loose object: it still takes a value, but the store records
    // nothing of it.
    gone->Set(5);
    const auto replaced = store.SetList("replaced", {});
    // The value takes over the key and pushes the list out, so the list's later `Add` is not
    // recorded.
    store.SetValue("replaced", 1);
    replaced->Add(1);
    EXPECT_EQ(store.TryGetKeyValue<ListValue>("single"), nullptr);
    store.Dispose();
    EXPECT_FALSE(exists(m_file));

    // Fourteen records after the markers; the changes that changed nothing, and those of the entries that had
    // left, made none.
    EXPECT_EQ(Replay(*Files::Read(Files::DataFolder() / "Other.storage")).commandCount, 2 + 14);
    auto& reopened = KeyValueStorage::Instance();
    EXPECT_EQ(reopened.TryGetKeyValue<ListValue>("list")->Items(), (std::vector<Value>{"v"s, 1, 2, 3}));
    EXPECT_EQ(reopened.TryGetKeyValue<DictionaryValue>("map")->Pairs(),
              (std::vector<DictionaryValue::Pair>{{"k", 2}, {"new", 3}}));
    EXPECT_EQ(reopened.TryGetKeyValue<DictionaryValue>("pairs")->Get<int32_t>("a"), 2);
    EXPECT_EQ(reopened.GetValue("single"), Value(2));
    EXPECT_EQ(reopened.GetValue("replaced"), Value(1));
    EXPECT_FALSE(reopened.Contains("gone"));
    // The handle keeps the entry alive after its store was disposed of.
    EXPECT_EQ(gone->Get(), Value(5));
}

TEST(LegacyValue, ConvertsBetweenKinds) {
    const auto noon = DateTime(2020, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Value("42"s).ToInt32(), 42);
    EXPECT_EQ(Value("18446744073709551615"s).ToUInt64(), 18446744073709551615u);
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and, further down, -1.5 to -2.
    EXPECT_EQ(Value(2.5).ToInt32(), 2);
    EXPECT_EQ(Value(3.5f).ToInt64(), 4);
    EXPECT_EQ(Value(true).ToByte(), 1);
    EXPECT_EQ(Value(u'A').ToInt32(), 65);
    EXPECT_EQ(Value(int32_t{65}).ToChar(), u'A');
    EXPECT_EQ(Value("é"s).ToChar(), u'é');
    EXPECT_TRUE(Value(int16_t{-1}).ToBoolean());
    EXPECT_FALSE(Value("False"s).ToBoolean());
    EXPECT_EQ(Value("1.25"s).ToDouble(), 1.25);
    EXPECT_EQ(Value(*KVS::Data::Decimal::Parse("-1.5")).ToInt32(), -2);
    EXPECT_EQ(Value(7).ToDecimal().ToString(), "7");
    EXPECT_EQ(Value(noon).ToDateTime(), noon);
    EXPECT_EQ(Value().ToInt32(), 0);
    EXPECT_EQ(Value(uint16_t{9}).To<std::string>(), "9");
    EXPECT_EQ(Value(int8_t{-1}).GetTypeCode(), 5);
    EXPECT_EQ(Value("x"s).ToType<std::string>(), "x");
    // `ToType` gives a value just when it has the very kind asked for, so an `int32_t` is no
    // `int64_t`; `To` converts.
    EXPECT_FALSE(Value(1).ToType<int64_t>());

    // A number that does not fit gives `out_of_range`, a kind or text without a conversion
    // `invalid_argument`. Text is not rounded, so `1.5` fails where the number 2.5 does not.
    EXPECT_THROW(Value(300).ToByte(), std::out_of_range);
    EXPECT_THROW(Value(int64_t{-1}).ToUInt64(), std::out_of_range);
    EXPECT_THROW(Value(noon).ToInt32(), std::invalid_argument);
    EXPECT_THROW(Value(1.0).ToChar(), std::invalid_argument);
    EXPECT_THROW(Value(u'A').ToDouble(), std::invalid_argument);
    EXPECT_THROW(Value("1.5"s).ToInt32(), std::invalid_argument);
    EXPECT_THROW(Value("soon"s).ToBoolean(), std::invalid_argument);
    EXPECT_THROW(Value(1).ToDateTime(), std::invalid_argument);
}

using OldPreferences = EngineTest;

TEST_F(OldPreferences, MoveIntoTheProfileOnceWithoutTouchingLiveValues) {
    using Types = PlayerProfile::ValueTypes;
    PlayerProfile::AllKeys old;
    for (const auto& [key, type] : {std::pair{"flag", Types::Bool},
                                    {"big", Types::Long},
                                    {"rooms", Types::List},
                                    {"stamp", Types::DateTime},
                                    {"live", Types::Float}}) {
        old.keys.push_back({key, std::string(type)});
    }
    // The old list names the type of an entry, which the migration needs because longs, lists and
    // dates lie there as text. `live` is listed without an old value.
    Preferences::SetString(PlayerProfile::ALL_KEYS_KEY, old.ToJson());
    Preferences::SetInt("flag", 2);
    Preferences::SetString("big", "5000000000");
    Preferences::SetString("rooms", R"(["hall"])");
    Preferences::SetString("stamp", "yesterday");
    Preferences::Save();
    Restart();

    // Set before the migration runs, so the migration must leave it alone.
    PlayerProfile::SetFloat("live", 0.5f);
    PlayerProfile::Migrate();
    Restart();
    PlayerProfile::Migrate();

    EXPECT_EQ(Logged("Migrating PlayerProfile"), 1);
    // The fallback is true, so false must be the migrated value: a stored 2 does not count as
    // true.
    EXPECT_FALSE(PlayerProfile::GetBool("flag", true));
    EXPECT_EQ(PlayerProfile::GetLong("big"), 5'000'000'000);
    EXPECT_EQ(PlayerProfile::GetList("rooms"), std::vector{"hall"s});
    EXPECT_EQ(PlayerProfile::GetFloat("live"), 0.5f);
    EXPECT_EQ(PlayerProfile::GetAllSavedKeys().keys.size(), 5u);
    EXPECT_FALSE(Preferences::HasKey("big"));
    // Text that is no date cannot be moved and stays where it was, whereas `big` was taken out
    // after its move.
    EXPECT_EQ(Preferences::GetString("stamp"), "yesterday");
}

}  // namespace
