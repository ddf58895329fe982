/*
 * Pins the stored form of a photo: the JSON text a record is written to, what reading accepts,
 * fills in or refuses, and the crop rectangles and gzip streams that go with it. Staged() builds
 * the sample record, and the tests send it or hand-written text through ToJson and LoadFromData,
 * then compare values or the text written again. A pose goes from record to animator and back, and
 * a server photo wraps the same text, plain or as gzip in Base64. Expected complaints are counted
 * with Logged, so the wording of those log messages is part of what is tested.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"

#include "engine/base/Crypto.h"
#include "engine/base/GZip.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/model/photos/PhotoData.h"
#include "game/model/photos/VectorExtensions.h"
#include "game/photo/record/PhotoCapture.h"
#include "game/photo/record/PhotoGenerationUtils.h"
#include "server/live/PhotoTemplates.h"
#include "support/CatTest.h"

namespace {

using testing::ElementsAre;

class PhotoRecord : public CatTest {
protected:
    /// A record as the studio packs one, with one cat mid-pose, a prop, and a trigger among the parameters.
    std::shared_ptr<PackedPhotoData> Staged() {
        auto record = std::make_shared<PackedPhotoData>();
        record->SetDateTaken(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        // The x has four decimals on purpose: the record keeps three, so it must come out as
        // 1.235.
        record->CamPos = {1.2345f, 2, 3};
        record->CamRot = {10, 350.5f, 0};
        record->CamFov = 60;
        record->CamFocusDistance = 60;
        record->RoomID = 2;
        record->MaskSettings = {1100, 880, 0.25f, 0.1f};
        record->Furniture.push_back({12, 3001, {1, 0, -2.5f}, {0, 90, 0}});
        auto cat = std::make_shared<PackedPhotoData::CatPhotoData>();
        cat->CatID = 7;
        cat->Position = {0.5f, 0, 1};
        cat->Rotation = {0, 180, 0};
        cat->IdleVariation = 1004;
        cat->IsKitten = true;
        cat->AnimationData = {{0, -12345, 0.75f}, {1, 99, 0.1f}};
        // The order matters to readers of the list: the idle variation comes first and repeats
        // IdleVariation, the offset comes second. The trigger has neither type nor value, only a
        // name.
        cat->ParameterData = {{"i", 1004, "idle_variation"},
                              {"f", 0.3f, "idle_offset"},
                              {"b", true, "fat"},
                              {std::nullopt, nullptr, "Pet"}};
        const auto owner = MakeCat();
        // This shared_ptr points at the genes but shares ownership of the whole cat, so the genes
        // stay valid after the local owner is gone.
        cat->Genes = std::shared_ptr<const CatGenes>(owner, &owner->Genes());
        record->Cats.push_back(cat);
        return record;
    }
};

// Stored photos are read by key and compared as text, so the key names, their order and the number
// formats are all pinned here.
TEST_F(PhotoRecord, WritesItsKeysInOrderWithTheirTextForms) {
    auto record = Staged();
    const Json written = Json::Parse(record->ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.Members()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("d", "p", "r", "v", "t", "a", "l", "s", "m", "rid", "oid", "cid", "o", "hn", "hid",
                                  "f", "c", "stickers"));

    // The date is the tick count 638396640000000000 plus 4611686018427387904, which is 2 to the
    // power 62 and marks the time as UTC. It is written as a string, not as a number.
    EXPECT_EQ(written["d"], Json("5250082658427387904"));
    EXPECT_EQ(written["p"], Json("1.235:2:3"));
    EXPECT_EQ(written["s"], Json("0:0:0:0"));
    EXPECT_EQ(written["m"], Json("1100:880:0.25:0.1"));
    // Staged() leaves these fields alone: unset values are written out with their defaults and
    // unset lists as empty arrays, so no key is dropped.
    EXPECT_EQ(written["hn"], Json(""));
    EXPECT_EQ(written["hid"], Json(-1));
    for (const char* empty : {"rid", "oid", "cid", "stickers"}) EXPECT_EQ(written[empty], Json(Json::Array{})) << empty;
    EXPECT_EQ(written["f"].Dump(), R"([{"s":12,"p":3001,"pos":"1:0:-2.5","rot":"0:90:0"}])");

    const std::string cat = written["c"][0].Dump();
    EXPECT_THAT(cat, testing::StartsWith(R"({"c":7,"p":"0.5:0:1","r":"0:180:0","g":{"p":5,"e":101,"b":201,)"));
    EXPECT_THAT(cat, testing::HasSubstr(R"("i":1004,"k":true,"al":[{"l":0,"h":-12345,"t":0.75},)"));
    EXPECT_THAT(cat, testing::HasSubstr(R"({"t":"f","v":0.3,"n":"idle_offset"})"));
    // A trigger keeps its place in the list with an explicit null for both type and value.
    EXPECT_THAT(cat, testing::HasSubstr(R"({"t":null,"v":null,"n":"Pet"})"));
}

TEST_F(PhotoRecord, ReadsBackWhatItWrote) {
    auto record = Staged();
    // The quotes and the backslash put real escapes into the text. The reader also accepts text
    // whose escapes were doubled, so this checks that it does not strip escapes from text that is
    // sound already.
    record->HeroCatName = "Mochi \"the brave\" \\ 猫";
    record->HeroCatID = 7;
    record->RequiredTagIds = {3, 4};
    record->CompletedTagIds = {4};
    record->Stickers = {{{-120.5f, 33}, 2.5f, 45, 9001}, {{0, 0}, 0.1f, -10, 9002}};

    const std::string text = record->ToJson();
    const auto read = PackedPhotoData::LoadFromData(text, 5);
    ASSERT_TRUE(read);
    // Writing the read record again and comparing the text covers each written field at once; the
    // checks below look at single values directly.
    EXPECT_EQ(read->ToJson(), text);
    EXPECT_EQ(read->HeroCatName, record->HeroCatName);
    EXPECT_EQ(read->DateTaken().Ticks(), record->DateTaken().Ticks());
    // The count is -1 after reading although this cat has two animation layers, so it must not be
    // used as the size of AnimationData.
    EXPECT_EQ(read->Cats.at(0)->LayerCount, -1);
    EXPECT_FALSE(read->Cats.at(0)->ParameterData.at(3).ParameterType);
    EXPECT_THAT(text, testing::HasSubstr("猫")) << "non-ASCII text stays UTF-8";
    EXPECT_EQ(PackedPhotoData::LoadFromData(text, 3)->ToJson(), text) << "the version changes nothing";
}

TEST_F(PhotoRecord, AStoredCatsPoseRestoresOntoTheControllerItWasTakenWith) {
    const auto names = [](const PackedPhotoData::CatPhotoData& cat) {
        std::vector<std::string> names;
        for (const auto& parameter : cat.ParameterData) names.push_back(parameter.ParameterName);
        return names;
    };
    for (const auto& photo : Server::PhotoTemplates::All()) {
        const auto record = PackedPhotoData::LoadFromData(photo.photoData, 5);
        ASSERT_TRUE(record) << photo.spot;
        for (const auto& stored : record->Cats) {
            // Once on the personality's idles and once on the furniture's.
            for (const int idle : {stored->IdleVariation, 1004}) {
                // The pose is changed below, so each round works on its own copy and the loaded
                // record stays as it was.
                auto cat = std::make_shared<PackedPhotoData::CatPhotoData>(*stored);
                // The idle is held twice, here and as the value of the first parameter. Both have
                // to change together or the pose would contradict itself.
                cat->IdleVariation = idle;
                cat->ParameterData.at(0).ParameterValue = idle;
                const Handle<Animator> animator = Build("{prefab: cats/CatModel}")->GetComponent<Animator>();
                // Restoring a second time onto an animator that is already posed must give the
                // same result as restoring once.
                PhotoCapture::RestorePose(*cat, *animator);
                PhotoCapture::RestorePose(*cat, *animator);
                // A step of zero seconds lets the animator take up the state without moving the
                // idle on, so the offset can still be compared.
                animator->Update(0);

                PackedPhotoData::CatPhotoData again;
                PhotoCapture::WritePose(again, *animator);
                EXPECT_EQ(names(again), names(*cat)) << photo.spot << ' ' << idle;
                EXPECT_EQ(again.IdleVariation, idle);
                // The two fallbacks differ, so a value that is no number on both sides fails
                // instead of comparing equal.
                EXPECT_FLOAT_EQ(again.ParameterData.at(1).ParameterValue.FloatOr(-1),
                                cat->ParameterData.at(1).ParameterValue.FloatOr(-2));
            }
        }
    }
    EXPECT_EQ(Logged("Mismatch in parameter counts"), 0);
}

TEST_F(PhotoRecord, ALeanRecordReadsWithTheDefaults) {
    const auto read = PackedPhotoData::LoadFromData(R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[]})", 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RoomID, 1);
    EXPECT_EQ(read->MaskSettings, Vec4(876, 876, -1010.1f, 30.2f));
    EXPECT_TRUE(read->Stickers.empty());
    EXPECT_EQ(read->HeroCatID, -1);
    // A record without a date takes the present time, hence the tolerance of one second.
    EXPECT_NEAR(read->DateTaken().Ticks(), DateTime::UtcNow().Ticks(), TimeSpan::TicksPerSecond);

    // A sticker without any keys is kept. Its missing position is read as the three-part 0:0:0,
    // which logs the complaint about the length but does not refuse the record.
    const auto sticker = PackedPhotoData::LoadFromData(R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[],"stickers":[{}]})", 5);
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->Stickers.at(0).Scale, 1);
    EXPECT_EQ(Logged("Unable to unpack 0:0:0 into a Vector2"), 1);
}

TEST_F(PhotoRecord, RefusesTextThatIsNoRecord) {
    const std::string cat = R"({"c":1,"p":"0:0:0","r":"0:0:0","g":{},"al":[],"ap":[]})";
    // After the first entry, each text differs from a readable record in one thing, so a refusal
    // can be traced to it by the printed name.
    const std::pair<std::string, std::string> cases[] = {
        {"not JSON", "photo"},
        {"no camera position", R"({"r":"0:0:0","f":[],"c":[]})"},
        {"a rotation of two parts", R"({"p":"0:0:0","r":"0:0","f":[],"c":[]})"},
        {"a part that is no number", R"({"p":"0:x:0","r":"0:0:0","f":[],"c":[]})"},
        {"furniture that is no array", R"({"p":"0:0:0","r":"0:0:0","f":{},"c":[]})"},
        {"no cats", R"({"p":"0:0:0","r":"0:0:0","f":[]})"},
        {"tags that are no array", R"({"p":"0:0:0","r":"0:0:0","rid":3,"f":[],"c":[]})"},
        {"a cat without layers",
         R"({"p":"0:0:0","r":"0:0:0","f":[],"c":[{"c":1,"p":"0:0:0","r":"0:0:0","g":{},"ap":[]}]})"},
        {"a cat without genes",
         R"({"p":"0:0:0","r":"0:0:0","f":[],"c":[{"c":1,"p":"0:0:0","r":"0:0:0","al":[],"ap":[]}]})"},
        {"a parameter without a value",
         R"({"p":"0:0:0","r":"0:0:0","f":[],"c":[{"c":1,"p":"0:0:0","r":"0:0:0","g":{},"al":[],"ap":[{"t":"f","n":"x"}]}]})"},
    };
    // The control for the cat cases: the complete cat loads, even with empty genes and lists, so
    // those cases fail for the key they lack.
    ASSERT_TRUE(PackedPhotoData::LoadFromData(R"({"p":"0:0:0","r":"0:0:0","f":[],"c":[)" + cat + "]}", 5));
    for (const auto& [name, text] : cases) EXPECT_FALSE(PackedPhotoData::LoadFromData(text, 5)) << name;
    Logged("");
}

// Each quote in the text has a backslash before it, so it does not parse as it stands; one level
// of escaping has to come off first.
TEST_F(PhotoRecord, ReadsTextWhoseEscapesWereDoubled) {
    // Older writers escaped the record again inside their own text.
    const auto read =
        PackedPhotoData::LoadFromData(R"({\"p\":\"1:2:3\",\"r\":\"0:0:0\",\"hn\":\"Tom\",\"f\":[],\"c\":[]})", 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HeroCatName, "Tom");
    EXPECT_EQ(read->CamPos, Vec3(1, 2, 3));
}

TEST_F(PhotoRecord, VectorsKeepThreeDecimalsAndSayWhenTheirLengthIsWrong) {
    EXPECT_EQ(VectorExtensions::Pack(Vec3(1.5f, 0, -2.25f)), "1.5:0:-2.25");
    EXPECT_EQ(VectorExtensions::Pack(Vec3(0.12345f, 10, 3)), "0.123:10:3");
    EXPECT_EQ(VectorExtensions::UnpackVec3("1.235:2:3"), Vec3(1.235f, 2, 3));
    // Too many parts are tolerated with a log line and the first ones are used, while too few give
    // no vector at all.
    EXPECT_EQ(VectorExtensions::UnpackVec2("4:5:6"), Vec2(4, 5));
    EXPECT_EQ(Logged("Unable to unpack 4:5:6 into a Vector2"), 1);
    EXPECT_FALSE(VectorExtensions::UnpackVec4("1:2:3"));
    EXPECT_EQ(Logged("Unable to unpack 1:2:3 into a Vector4"), 1);
    // Standard float parsing accepts "nan", so it has to be refused separately.
    EXPECT_FALSE(VectorExtensions::UnpackVec3("nan:0:0"));
}

TEST_F(PhotoRecord, ARecordFromOutsideIsBounded) {
    const std::string lean = R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[],"hn":")";
    // The text is well formed once the name is closed, so its size of over 50 MiB is the only
    // reason to refuse it.
    EXPECT_FALSE(PackedPhotoData::LoadFromData(lean + std::string(50 << 20, 'a') + "\"}", 5));
    EXPECT_EQ(Logged("over the limit"), 1);

    std::string many = R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[],"stickers":[)";
    // Doubled braces are how fmt writes a single one. Each round leaves a comma at the end, and
    // the last comma is then overwritten by the bracket that closes the array.
    for (int i = 0; i < 10'000; ++i) many += fmt::format(R"({{"i":{},"p":"1:2","s":1,"a":0}},)", i);
    many.back() = ']';
    const auto read = PackedPhotoData::LoadFromData(many + "}", 5);
    ASSERT_TRUE(read);
    // Too many stickers do not refuse the record: the first ten, IDs 0 to 9, stay in their order.
    ASSERT_EQ(read->Stickers.size(), 10u);
    EXPECT_EQ(read->Stickers.back().ID, 9);
    EXPECT_EQ(Logged("Photo record has 10000 stickers, keeping the first 10"), 1);
}

TEST_F(PhotoRecord, TheServersPhotoCarriesA64BitOwnerAndMayBeCompressed) {
    const std::string text = Staged()->ToJson();
    // The owner's number is above 4294967295, so reading it through 32 bits would change it.
    const Json plain = Json::Object{{"id", 41},          {"solvane_id", 9'000'000'001LL},
                                    {"data_version", 5}, {"photo_data", text},
                                    {"score", 812},      {"grade", 3}};
    const auto photo = PhotoData::FromData(plain);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->SolvaneID(), 9'000'000'001LL);
    EXPECT_EQ(photo->Score(), 812);
    EXPECT_FALSE(photo->Archived());
    EXPECT_EQ(photo->PackedPhotoData()->ToJson(), text);

    Json compressed = plain;
    compressed["compressed"] = true;
    // Gzip output is binary and a JSON string is text, so it is compressed first and then encoded;
    // reading undoes the two in reverse.
    compressed["photo_data"] = Crypto::ToBase64(GZip::Compress(text));
    ASSERT_TRUE(PhotoData::FromData(compressed));
    EXPECT_EQ(PhotoData::FromData(compressed)->PackedPhotoData()->ToJson(), text);

    // 64 MiB of spaces shrink to a small string, so a limit on the incoming text would not catch
    // this; the limit has to hold for the unpacked size.
    compressed["photo_data"] = Crypto::ToBase64(GZip::Compress(std::string(64 << 20, ' ')));
    EXPECT_FALSE(PhotoData::FromData(compressed));
    EXPECT_EQ(Logged("does not unzip"), 1);
    EXPECT_FALSE(PhotoData::FromData(Json::Object{{"id", 3}}));
    EXPECT_EQ(Logged("Photo 3 has no photo data"), 1);
}

TEST(PhotoCrop, OlderRecordsAreCroppedByTheirMaskAndNewerOnesByTheAperture) {
    PackedPhotoData record;
    const Rect wide = PhotoGenerationUtils::CalculateMaskRect_1_14(record, false, {2436, 1125}, {1920, 1080});
    // The mask's centre lies 1010.1 units left of the canvas's right edge: (2436 - 1010.1) / 2436
    // * 1920 is 1123.9, and less half the width, 345.2, that is 778.6. Down the picture, (562.5 -
    // 30.2) / 1125 * 1080 is 511.0, less 420.5 gives 90.5.
    EXPECT_NEAR(wide.x, 778.6f, 0.1f);
    EXPECT_NEAR(wide.y, 90.5f, 0.1f);
    EXPECT_NEAR(wide.width, 690.4f, 0.1f);
    EXPECT_NEAR(wide.height, 840.96f, 0.01f);

    const Rect game = PhotoGenerationUtils::CalculateMaskRect_1_14(record, false, {2000, 1125}, {1920, 1080});
    // On a canvas of 2000 by 1125 both sides come to 840.96, which the cast cuts to 840, so the
    // crop is square.
    EXPECT_EQ(static_cast<int>(game.width), 840);
    EXPECT_EQ(static_cast<int>(game.height), 840);

    record.MaskSettings = {876, 876, 0, 0};
    const Rect centred = PhotoGenerationUtils::CalculateMaskRect_1_14(record, true, {2000, 1125}, {1920, 1080});
    EXPECT_NEAR(centred.Centre().x, 960, 0.01f);
    EXPECT_NEAR(centred.Centre().y, 540, 0.01f);

    const Rect aperture =
        PhotoGenerationUtils::CalculateMaskRect_1_15({2000, 1125}, {3000, 800}, 0.5f, {0, 0}, {1280, 720});
    EXPECT_EQ(aperture.width, 1280) << "an aperture wider than the canvas is held to it";
    // 800 of 1125 units become 512 of 720 pixels, starting at 104, which leaves 104 below as well.
    EXPECT_NEAR(aperture.height, 800.0f / 1125 * 720, 0.01f);
    EXPECT_NEAR(aperture.y, (1125.0f / 2 - 400) / 1125 * 720, 0.01f);
}

TEST(GZipStreams, RoundTripAndRefuseWhatIsBrokenOrTooBig) {
    const std::string text = "Mochi sits on the sofa. " + std::string(100'000, 'z') + "\xE7\x8C\xAB";
    const std::string stream = GZip::Compress(text);
    EXPECT_LT(stream.size(), text.size() / 10);
    // These two bytes open a gzip stream and tell it from bare deflate or zlib data.
    EXPECT_EQ(stream.substr(0, 2), "\x1F\x8B");
    // The limit is inclusive: a text of exactly that size passes, and one byte less is refused
    // below rather than cut short.
    EXPECT_EQ(GZip::Decompress(stream, text.size()), text);
    EXPECT_EQ(GZip::Decompress(GZip::Compress(""), 0), "");
    // The gzip format allows several streams in a row, which unpack to one joined text.
    EXPECT_EQ(GZip::Decompress(GZip::Compress("ab") + GZip::Compress("cd"), 10), "abcd");

    EXPECT_FALSE(GZip::Decompress(stream, text.size() - 1));
    // The last eight bytes of a gzip stream hold its checksum and length, so here the data is
    // whole and only the trailer is cut. That must still be refused.
    EXPECT_FALSE(GZip::Decompress(stream.substr(0, stream.size() - 5), text.size()));
    EXPECT_FALSE(GZip::Decompress("not a stream", 100));
}

}  // namespace
