#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Maths.h"

class CatGenes;

/// A photo as a description of its scene, never as an image: the camera, the crop, the room, the props in the room's
/// furniture spots, each photographed cat with its genes and pose, the requirement's tags, the stickers and the hero
/// cat. `PhotoCapture` makes one from the live home, and `PhotoFeedGenerator` renders it again on any device. Its JSON
/// text, with its short keys in a fixed order, is what the server stores, so neither the keys, their order nor the
/// number forms may change.
///
/// The holder owns a record; the submit screen and the sticker container replace its tag and sticker lists before it
/// is written.
class PackedPhotoData {
public:
    /// The most stickers a photo carries. A record from outside with more keeps the first ones.
    static constexpr int MAX_STICKERS = 10;
    /// Longer text is not read at all: the server stores under 6,000 characters, so this is no photo of ours.
    static constexpr std::size_t MAX_TEXT_BYTES = 1 << 20;

    struct AnimLayerData {
        int Layer = 0;
        /// Of the layer's current state ("Layer.State").
        int Hash = 0;
        float Time = 0;
    };

    struct AnimParamData {
        /// "f", "i" or "b"; none for a trigger, which is written and then skipped on restoring.
        std::optional<std::string> ParameterType;
        /// A number, a boolean or null, as it was read.
        Json ParameterValue;
        std::string ParameterName;
    };

    struct FurnitureSpotData {
        int SpotID = 0;
        int PropID = 0;
        /// World position and Euler degrees of the prop's visuals.
        Vec3 Position{0};
        Vec3 Rotation{0};

        Json ToManualJson() const;
        static std::optional<FurnitureSpotData> FromJsonObject(const Json& o);
    };

    struct StickerData {
        /// Anchored in the photo frame, in canvas units.
        Vec2 Position{0};
        float Scale = 1;
        /// Degrees about the view axis.
        float Angle = 0;
        int ID = 0;

        Json ToManualJson() const;
        static std::optional<StickerData> FromJsonObject(const Json& o);
    };

    class CatPhotoData {
    public:
        Json ToManualJson() const;
        /// None when "p", "r", "al", "ap" or "g" is missing or broken.
        static std::shared_ptr<CatPhotoData> FromJsonObject(const Json& o);

        int CatID = -1;
        Vec3 Position{0};
        Vec3 Rotation{0};
        std::vector<AnimLayerData> AnimationData;
        /// Not written: -1 for a record that was read.
        int LayerCount = -1;
        std::vector<AnimParamData> ParameterData;
        std::shared_ptr<const CatGenes> Genes;
        /// Below 1000 a personality idle, from 1000 a furniture idle; -1 for none.
        int IdleVariation = -1;
        bool IsKitten = false;
    };

    /// Null when the text is no record. `dataVersion` changes nothing: every version reads alike.
    static std::shared_ptr<PackedPhotoData> LoadFromData(std::string_view json, int dataVersion);
    /// Fails on a key that holds something other than an array.
    static bool UnpackTags(const Json& dict, std::string_view key, std::vector<int>& list);

    std::string ToJson() const;

    DateTime DateTaken() const { return m_dateTaken; }
    void SetDateTaken(DateTime date) { m_dateTaken = date; }

    Vec3 CamPos{0};
    Vec3 CamRot{0};
    int RoomID = 1;
    float CamFov = 0;
    /// Nothing reads these three. Records on the server hold the field of view in the first, and 0 in the others.
    float CamFocusDistance = 0;
    float CamApature = 0;
    float CamFocalLength = 0;
    std::vector<FurnitureSpotData> Furniture;
    /// Carried, never set or read.
    Vec4 ScreenSettings{0};
    /// The crop of records older than version 5; later ones are cropped by the renderer's own aperture.
    Vec4 MaskSettings{876, 876, -1010.1f, 30.2f};
    std::vector<std::shared_ptr<CatPhotoData>> Cats;
    std::vector<int> RequiredTagIds;
    std::vector<int> OptionalTagIds;
    /// The photo's tags that are required or optional, each once.
    std::vector<int> CompletedTagIds;
    std::vector<StickerData> Stickers;
    std::string HeroCatName;
    int HeroCatID = -1;

private:
    DateTime m_dateTaken;
};

using PackedPhotoPtr = std::shared_ptr<PackedPhotoData>;
