/*
 * Turns a photo's scene into compact JSON text and back. ToJson packs vectors into strings and
 * lets each cat, furniture spot and sticker write its own object, and LoadFromData looks the same
 * keys up again, so the two sides must agree on them. Missing plain numbers get defaults, but a
 * malformed vector, tag list, cat or spot makes the reader return null for the whole record
 * instead of a partial photo. The date is treated more mildly: one that cannot be read becomes the
 * present time.
 */
#include "game/model/photos/PackedPhotoData.h"

#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/model/cats/CatGenes.h"
#include "game/model/photos/VectorExtensions.h"

namespace {

// Dates are 100 ns ticks since 0001-01-01 in bits 0 to 61, and the kind in bits 62 and 63, where 1 is UTC.
constexpr std::uint64_t TickBits = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t UtcKind = std::uint64_t{1} << 62;

// Ten million ticks, one second after the epoch, become "4611686018437387904". Bit 63 stays clear,
// so the signed text is positive.
std::string EncodeDate(DateTime date) {
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(date.Ticks()) | UtcKind));
}

std::optional<DateTime> DecodeDate(std::string_view text) {
    const std::optional<std::int64_t> value = Strings::ParseLong(text);
    if (!value) return std::nullopt;
    // The mask also serves values with bit 63 set, which arrive as negative numbers. Whatever kind
    // was stored, the result is marked as UTC.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(*value) & TickBits);
    // 62 bits can hold more ticks than a DateTime allows, so the range is checked before one is
    // built.
    if (ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

// A key that is absent or holds something other than a string takes the fallback. A string that
// does not unpack gives none, and the fallback is not tried.
std::optional<Vec2> Vector2At(const Json& o, std::string_view key, std::string_view fallback) {
    const Json* text = o.Find(key);
    return VectorExtensions::UnpackVec2(text && text->IsString() ? std::string_view(text->AsString()) : fallback);
}

std::optional<Vec3> Vector3At(const Json& o, std::string_view key, std::string_view fallback = {}) {
    const Json* text = o.Find(key);
    if (!text || !text->IsString()) {
        // Without a fallback the vector is required, and its absence gives none before the
        // unpacker is called.
        return fallback.empty() ? std::nullopt : VectorExtensions::UnpackVec3(fallback);
    }
    return VectorExtensions::UnpackVec3(text->AsString());
}

Json Array(const std::vector<int>& values) {
    return Json::Array(values.begin(), values.end());
}

template <class Record>
Json ArrayOf(const std::vector<Record>& records) {
    Json::Array array;
    array.reserve(records.size());
    for (const auto& record : records) {
        // Cats are held by shared pointer and the other records by value, and this test picks the
        // call that fits. The pointer is followed unchecked, so the list must hold no null cat.
        if constexpr (requires { record->ToManualJson(); }) {
            array.push_back(record->ToManualJson());
        } else {
            array.push_back(record.ToManualJson());
        }
    }
    return array;
}

std::optional<PackedPhotoData::AnimLayerData> ReadLayer(const Json& o) {
    if (!o.IsObject()) return std::nullopt;
    return PackedPhotoData::AnimLayerData{o["l"].IntOr(0), o["h"].IntOr(0), o["t"].FloatOr(0)};
}

std::optional<PackedPhotoData::AnimParamData> ReadParameter(const Json& o) {
    const Json* value = o.Find("v");
    // The value must be present, though it may be null, whereas a missing type just leaves
    // ParameterType empty.
    if (!value) return std::nullopt;
    PackedPhotoData::AnimParamData parameter{.ParameterValue = *value, .ParameterName = o["n"].StringOr()};
    if (o["t"].IsString()) parameter.ParameterType = o["t"].AsString();
    return parameter;
}

// Appends what `read` makes of each element. A missing array fails and an empty one succeeds.
// Entries before a broken one stay in the list, so the caller has to drop its target on false, as
// the cat reader does.
bool ReadCatArray(const Json& o, std::string_view key, auto read, auto& into) {
    const Json* array = o.Find(key);
    if (!array || !array->IsArray()) return false;
    for (const Json& element : array->AsArray()) {
        auto entry = read(element);
        if (!entry) return false;
        into.push_back(std::move(*entry));
    }
    return true;
}

}  // namespace

Json PackedPhotoData::FurnitureSpotData::ToManualJson() const {
    return Json::Object{{"s", SpotID},
                        {"p", PropID},
                        {"pos", VectorExtensions::Pack(Position)},
                        {"rot", VectorExtensions::Pack(Rotation)}};
}

std::optional<PackedPhotoData::FurnitureSpotData> PackedPhotoData::FurnitureSpotData::FromJsonObject(const Json& o) {
    const auto rotation = Vector3At(o, "rot", "0:0:0");
    const auto position = Vector3At(o, "pos", "0:0:0");
    // A missing vector has become zero by now, so this refuses only strings that do not unpack,
    // and LoadFromData then refuses the whole record.
    if (!rotation || !position) return std::nullopt;
    // The values go in by position: the two ids share a type, as do the two vectors, so a swap
    // here or in the struct would still compile.
    return FurnitureSpotData{o["s"].IntOr(0), o["p"].IntOr(0), *position, *rotation};
}

Json PackedPhotoData::StickerData::ToManualJson() const {
    return Json::Object{{"i", ID}, {"p", VectorExtensions::Pack(Position)}, {"s", Scale}, {"a", Angle}};
}

std::optional<PackedPhotoData::StickerData> PackedPhotoData::StickerData::FromJsonObject(const Json& o) {
    // A sticker without a position is logged by the vector reader, and sits at the frame's centre.
    const auto position = Vector2At(o, "p", "0:0:0");
    if (!position) return std::nullopt;
    return StickerData{*position, o["s"].FloatOr(1), o["a"].FloatOr(0), o["i"].IntOr(0)};
}

Json PackedPhotoData::CatPhotoData::ToManualJson() const {
    Json::Array layers;
    for (const AnimLayerData& layer : AnimationData) {
        layers.emplace_back(Json::Object{{"l", layer.Layer}, {"h", layer.Hash}, {"t", layer.Time}});
    }
    Json::Array parameters;
    for (const AnimParamData& parameter : ParameterData) {
        parameters.emplace_back(Json::Object{
            {"t", parameter.ParameterType}, {"v", parameter.ParameterValue}, {"n", parameter.ParameterName}});
    }
    // A cat without genes still writes an empty object under "g", because the reader refuses a cat
    // that has none there.
    return Json::Object{{"c", CatID},
                        {"p", VectorExtensions::Pack(Position)},
                        {"r", VectorExtensions::Pack(Rotation)},
                        {"g", Genes ? Genes->GetPhotoData() : Json(Json::Object{})},
                        {"i", IdleVariation},
                        {"k", IsKitten},
                        {"al", std::move(layers)},
                        {"ap", std::move(parameters)}};
}

std::shared_ptr<PackedPhotoData::CatPhotoData> PackedPhotoData::CatPhotoData::FromJsonObject(const Json& o) {
    if (!o.IsObject()) return nullptr;
    auto cat = std::make_shared<CatPhotoData>();
    cat->CatID = o["c"].IntOr(0);
    const auto position = Vector3At(o, "p");
    const auto rotation = Vector3At(o, "r");
    // Unlike a furniture spot, a cat has no default place, so a missing vector refuses it too.
    if (!position || !rotation) return nullptr;
    cat->Position = *position;
    cat->Rotation = *rotation;
    cat->IsKitten = o["k"].BoolOr(false);
    if (!ReadCatArray(o, "al", ReadLayer, cat->AnimationData)) return nullptr;
    if (!ReadCatArray(o, "ap", ReadParameter, cat->ParameterData)) return nullptr;

    const Json* genes = o.Find("g");
    if (!genes || !genes->IsObject()) return nullptr;
    // Filled through a pointer to non-const first, since the cat holds its genes as const.
    auto loaded = std::make_shared<CatGenes>();
    loaded->LoadPhotoData(*genes);
    cat->Genes = std::move(loaded);
    cat->IdleVariation = o["i"].IntOr(-1);
    return cat;
}

// A missing key means an empty list, not a failure. The list is cleared first, so old tags do not
// survive even when the result is false. An element that cannot be read as an integer becomes 0
// and keeps its place.
bool PackedPhotoData::UnpackTags(const Json& dict, std::string_view key, std::vector<int>& list) {
    list.clear();
    const Json* tags = dict.Find(key);
    if (!tags) return true;
    if (!tags->IsArray()) return false;
    for (const Json& tag : tags->AsArray()) list.push_back(tag.IntOr(0));
    return true;
}

std::string PackedPhotoData::ToJson() const {
    const Json record = Json::Object{
        {"d", EncodeDate(m_dateTaken)},
        {"p", VectorExtensions::Pack(CamPos)},
        {"r", VectorExtensions::Pack(CamRot)},
        {"v", CamFov},
        {"t", CamFocusDistance},
        {"a", CamApature},
        {"l", CamFocalLength},
        {"s", VectorExtensions::Pack(ScreenSettings)},
        {"m", VectorExtensions::Pack(MaskSettings)},
        {"rid", Array(RequiredTagIds)},
        {"oid", Array(OptionalTagIds)},
        {"cid", Array(CompletedTagIds)},
        {"o", RoomID},
        {"hn", HeroCatName},
        {"hid", HeroCatID},
        {"f", ArrayOf(Furniture)},
        {"c", ArrayOf(Cats)},
        {"stickers", ArrayOf(Stickers)},
    };
    // Names outside ASCII are written as they are, which keeps the text shorter than escapes
    // would.
    return record.Dump({.formatted = false, .escapeNonAscii = false});
}

std::shared_ptr<PackedPhotoData> PackedPhotoData::LoadFromData(std::string_view json, int /*dataVersion*/) {
    // Checked ahead of parsing, so an oversized text costs no more than this comparison and a log
    // entry.
    if (json.size() > MAX_TEXT_BYTES) {
        Log::Error(LogID::DATA, "Photo record of {0} bytes is over the limit of {1}, not read", json.size(),
                   MAX_TEXT_BYTES);
        return nullptr;
    }
    // Older writers escaped their text twice; the text is read as it is first, so that a name with a quote survives.
    Json dict = Json::Parse(json);
    if (!dict.IsObject()) {
        std::string stripped(json);
        // Every backslash goes, so {\"o\":2} becomes {"o":2} and parses on the second try.
        std::erase(stripped, '\\');
        dict = Json::Parse(stripped);
    }
    if (!dict.IsObject()) {
        Log::Error(LogID::DATA, "Photo record is no JSON object");
        return nullptr;
    }

    auto data = std::make_shared<PackedPhotoData>();
    const Json& date = dict["d"];
    const std::optional<DateTime> taken =
        date.IsString() && !date.AsString().empty() ? DecodeDate(date.AsString()) : std::nullopt;
    // An absent or unreadable date does not refuse the record, but the photo then counts as taken
    // at the moment of loading.
    data->m_dateTaken = taken.value_or(DateTime::UtcNow());

    const auto position = Vector3At(dict, "p");
    const auto rotation = Vector3At(dict, "r");
    if (!position || !rotation) return nullptr;
    data->CamPos = *position;
    data->CamRot = *rotation;
    data->CamFov = dict["v"].FloatOr(0);
    data->CamFocusDistance = dict["t"].FloatOr(0);
    data->CamApature = dict["a"].FloatOr(0);
    data->CamFocalLength = dict["l"].FloatOr(0);
    data->HeroCatName = dict["hn"].StringOr();
    data->HeroCatID = dict["hid"].IntOr(-1);
    data->RoomID = dict["o"].IntOr(1);

    // Either setting may be absent or of another type, and then the default from the class stays,
    // such as 876 for the first two numbers of the mask. A string that does not unpack refuses the
    // record.
    for (const auto& [key, into] : {std::pair{"s", &data->ScreenSettings}, std::pair{"m", &data->MaskSettings}}) {
        const Json& text = dict[key];
        if (!text.IsString()) continue;
        const auto value = VectorExtensions::UnpackVec4(text.AsString());
        if (!value) return nullptr;
        *into = *value;
    }

    if (!UnpackTags(dict, "rid", data->RequiredTagIds) || !UnpackTags(dict, "oid", data->OptionalTagIds) ||
        !UnpackTags(dict, "cid", data->CompletedTagIds)) {
        return nullptr;
    }

    const Json& furniture = dict["f"];
    const Json& cats = dict["c"];
    // Both lists must be there, though either may be empty.
    if (!furniture.IsArray() || !cats.IsArray()) return nullptr;
    for (const Json& spot : furniture.AsArray()) {
        auto entry = FurnitureSpotData::FromJsonObject(spot);
        if (!entry) return nullptr;
        data->Furniture.push_back(*entry);
    }
    for (const Json& cat : cats.AsArray()) {
        auto entry = CatPhotoData::FromJsonObject(cat);
        if (!entry) return nullptr;
        data->Cats.push_back(std::move(entry));
    }

    const Json& stickers = dict["stickers"];
    for (const Json& sticker : stickers.Elements()) {
        // Tested before the next sticker is read. Ten stickers load without a warning; with
        // twelve, the eleventh ends the loop, so a broken sticker past the limit does not refuse
        // the record.
        if (static_cast<int>(data->Stickers.size()) == MAX_STICKERS) {
            Log::Warning(LogID::PHOTO, "Photo record has {0} stickers, keeping the first {1}", stickers.Size(),
                         MAX_STICKERS);
            break;
        }
        auto entry = StickerData::FromJsonObject(sticker);
        if (!entry) return nullptr;
        data->Stickers.push_back(*entry);
    }
    return data;
}
