#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "game/gameserver/services/PhotoDataVersion.h"
#include "game/model/photos/PackedPhotoData.h"

/// The game server's record of a submitted photo: its id, owner, score and grade, with the photo record inside. The
/// feed, voting and trend lists build one from each photo object that the server sends.
class PhotoData {
public:
    static constexpr int CURRENT_DATA_VERSION = PhotoDataVersion;

    /// Null when "photo_data" is missing or unreadable.
    static std::shared_ptr<PhotoData> FromData(const Json& data);
    /// The JSON text of a compressed "photo_data": Base64 of GZip of its UTF-8 bytes. None when the text is no such
    /// thing, or would grow longer than any record of ours.
    static std::optional<std::string> UnzipData(std::string_view text);
    static std::string ZipData(std::string_view text);

    int ID() const { return m_id; }
    /// The owner's back-end user id, which needs all 64 bits.
    std::int64_t SolvaneID() const { return m_solvaneID; }
    int DataVersion() const { return m_dataVersion; }
    const PackedPhotoPtr& PackedPhotoData() const { return m_packedPhotoData; }
    int Score() const { return m_score; }
    const std::string& ReferenceID() const { return m_referenceID; }
    int Grade() const { return m_grade; }
    bool Archived() const { return m_archived; }

private:
    int m_id = -1;
    std::int64_t m_solvaneID = -1;
    int m_dataVersion = -1;
    bool m_compressed = false;
    PackedPhotoPtr m_packedPhotoData;
    int m_score = -1;
    std::string m_referenceID;
    /// Sent by the server, used by nothing.
    float m_quality = 0;
    int m_grade = -1;
    bool m_archived = false;
};

using PhotoDataPtr = std::shared_ptr<const PhotoData>;
