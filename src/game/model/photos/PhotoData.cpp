/*
 * Builds a photo from the server's JSON object, unpacking the record inside when it is marked as
 * compressed. FromData either returns a photo whose packed record is set, or logs the cause and
 * returns null. Score, grade and the other plain fields fall back to defaults when absent.
 */
#include "game/model/photos/PhotoData.h"

#include "engine/base/Crypto.h"
#include "engine/base/GZip.h"
#include "game/app/LogID.h"

std::shared_ptr<PhotoData> PhotoData::FromData(const Json& data) {
    auto photo = std::make_shared<PhotoData>();
    // Read first, so that the failures below can name the photo in the log.
    photo->m_id = data["id"].IntOr(-1);
    photo->m_solvaneID = data["solvane_id"].LongOr(-1);
    photo->m_dataVersion = data["data_version"].IntOr(-1);
    photo->m_compressed = data["compressed"].BoolOr(false);

    const Json& text = data["photo_data"];
    if (!text.IsString()) {
        Log::Error(LogID::DATA, "Photo {0} has no photo data", photo->m_id);
        return nullptr;
    }
    std::optional<std::string> record = text.AsString();
    // The optional starts out filled, so the next test can fail only after an unsuccessful unzip.
    if (photo->m_compressed) record = UnzipData(*record);
    if (!record) {
        Log::Error(LogID::DATA, "Photo {0} has compressed data that does not unzip", photo->m_id);
        return nullptr;
    }
    photo->m_packedPhotoData = ::PackedPhotoData::LoadFromData(*record, photo->m_dataVersion);
    if (!photo->m_packedPhotoData) {
        Log::Error(LogID::DATA, "Photo {0} has a record that cannot be read", photo->m_id);
        return nullptr;
    }

    photo->m_score = data["score"].IntOr(-1);
    photo->m_referenceID = data["reference_id"].StringOr();
    photo->m_quality = data["quality"].FloatOr(0);
    photo->m_grade = data["grade"].IntOr(-1);
    photo->m_archived = data["archived"].BoolOr(false);
    return photo;
}

std::optional<std::string> PhotoData::UnzipData(std::string_view text) {
    const auto bytes = Crypto::FromBase64(text);
    if (!bytes) return std::nullopt;
    // A short compressed text can grow enormously, so its growth is capped at the same limit that
    // LoadFromData puts on its input.
    return GZip::Decompress(*bytes, PackedPhotoData::MAX_TEXT_BYTES);
}

std::string PhotoData::ZipData(std::string_view text) {
    return Crypto::ToBase64(GZip::Compress(text));
}
