/*
 * Turns the live sanctuary into a photo record, and a recorded cat pose back into animator state.
 * Pack reads the camera, the current room's props and the captured cats, and calls WritePose for
 * each cat that has an animator. RestorePose is the reverse of WritePose and depends on what it
 * stores: the idle picks the controller, the parameters are matched by name, and the layer states
 * by hash. What does not fit the animator is passed over, so an old or foreign record gives a
 * partial pose and not a failure.
 */
#include "game/photo/record/PhotoCapture.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/VisualsDatabase.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/sanctuary/rooms/SanctuaryRoomScreen.h"

namespace {

constexpr std::string_view IdleVariationParameter = "idle_variation";

}  // namespace

void PhotoCapture::WritePose(PackedPhotoData::CatPhotoData& cat, const Animator& animator) {
    // The idle is stored by itself because RestorePose picks the controller from it before it sets
    // any parameter.
    cat.IdleVariation = animator.GetInteger(IdleVariationParameter);
    cat.AnimationData.clear();
    cat.LayerCount = animator.LayerCount();
    for (int layer = 0; layer < cat.LayerCount; ++layer) {
        // The hash says which state the layer was in and the normalised time how far through it;
        // RestorePose hands both to Play.
        const AnimatorStateInfo state = animator.CurrentState(layer);
        cat.AnimationData.push_back({layer, state.fullPathHash, state.normalisedTime});
    }
    for (const AnimatorParameter& parameter : animator.Parameters()) {
        PackedPhotoData::AnimParamData data{.ParameterName = parameter.name};
        switch (parameter.kind) {
            case AnimatorParameter::Kind::Float:
                data.ParameterType = "f";
                data.ParameterValue = animator.GetFloat(parameter.name);
                break;
            case AnimatorParameter::Kind::Int:
                data.ParameterType = "i";
                data.ParameterValue = animator.GetInteger(parameter.name);
                break;
            case AnimatorParameter::Kind::Bool:
                data.ParameterType = "b";
                data.ParameterValue = animator.GetBool(parameter.name);
                break;
            // A trigger has no value to keep. Its entry is still added, without a type, so that
            // the number of entries equals the animator's parameters; RestorePose passes over
            // entries without a type.
            case AnimatorParameter::Kind::Trigger: break;
        }
        cat.ParameterData.push_back(std::move(data));
    }
}

void PhotoCapture::RestorePose(const PackedPhotoData::CatPhotoData& cat, Animator& animator) {
    // A different count only warns, since the parameters are matched by name below and those that
    // exist are still set.
    if (static_cast<std::size_t>(animator.Parameters().size()) != cat.ParameterData.size()) {
        Log::Warning(LogID::DATA,
                     "Mismatch in parameter counts between saved data and restored animator, animations may not "
                     "restore correctly {0} != {1}",
                     animator.Parameters().size(), cat.ParameterData.size());
    }
    // A negative idle leaves the controller alone. Otherwise idles below
    // FURNITURE_CUSTOM_ANIMATIONS take the controller of the cat's personality, and that value and
    // all above it take the furniture one. This comes before the parameters and states because
    // they belong to a controller.
    if (cat.IdleVariation >= 0) {
        const CatVisualsDatabase& visuals = VisualsDatabase::Instance()->GetCatVisualsDatabase();
        const int personality = cat.Genes ? cat.Genes->GetGeneID(GeneType::Personality) : -1;
        auto controller = cat.IdleVariation < EnumValue(SanctuaryIdleAnimations::FURNITURE_CUSTOM_ANIMATIONS)
                              ? visuals.GetAnimController(personality)
                              : visuals.FurnitureAnimationsController();
        if (controller) animator.SetController(std::move(controller));
    }
    for (const PackedPhotoData::AnimParamData& parameter : cat.ParameterData) {
        if (!parameter.ParameterType || !animator.HasParameter(parameter.ParameterName)) continue;
        const Json& value = parameter.ParameterValue;
        // The stored value may be of another kind than its type says, so all go through a number:
        // true becomes 1, which as "b" gives true again, and 2.6 as "i" is rounded to 3.
        const double number = value.IsBool() ? (value.AsBool() ? 1 : 0) : value.DoubleOr(0);
        if (*parameter.ParameterType == "b") animator.SetBool(parameter.ParameterName, number != 0);
        if (*parameter.ParameterType == "f") animator.SetFloat(parameter.ParameterName, static_cast<float>(number));
        if (*parameter.ParameterType == "i") animator.SetInteger(parameter.ParameterName, Maths::RoundToInt(number));
    }
    // Only an animator with too few layers is worth a warning; layers beyond the record's simply
    // keep their state.
    if (animator.LayerCount() < cat.LayerCount) {
        Log::Warning(LogID::DATA,
                     "Mismatch in layer counts between saved data and restored animator, animations may not restore "
                     "correctly {0} != {1}",
                     animator.LayerCount(), cat.LayerCount);
    }
    // A record from another player may name any layer and state; only those this animator has are played.
    for (const PackedPhotoData::AnimLayerData& layer : cat.AnimationData) {
        // The range is tested before HasState, so that it is only asked about layers that exist.
        if (layer.Layer < 0 || layer.Layer >= animator.LayerCount() || !animator.HasState(layer.Layer, layer.Hash)) {
            continue;
        }
        // A time that is infinite or not a number starts the state from its beginning. The pose
        // itself shows once the animator is next updated, which the feed generator does with a
        // step of zero.
        animator.Play(layer.Hash, layer.Layer, std::isfinite(layer.Time) ? layer.Time : 0.0f);
    }
}

std::shared_ptr<PackedPhotoData> PhotoCapture::Pack(const Camera& camera, Vec4 maskSettings,
                                                    const std::vector<Handle<CatAgent>>& capturedCats,
                                                    const std::shared_ptr<const CatData>& heroCatData) {
    auto data = std::make_shared<PackedPhotoData>();
    data->SetDateTaken(DateTime::UtcNow());
    data->CamPos = camera.Object().Position();
    data->CamRot = camera.Object().EulerAngles();
    data->CamFov = camera.FieldOfView();
    // Stored records carry the field of view here too; nothing reads it back.
    data->CamFocusDistance = camera.FieldOfView();
    data->MaskSettings = maskSettings;

    const GameContext& context = *GameContext::Instance();
    // Without a room manager the record keeps its default room, and the furniture below is left
    // out, as no spot can be matched to a room.
    if (context.RoomManager) data->RoomID = context.RoomManager->CurrentRoomID();
    const Handle<SanctuaryPropSpawner> spawner =
        context.Sanctuary3DScreen ? context.Sanctuary3DScreen->PropSpawner() : nullptr;
    if (spawner && context.RoomManager) {
        for (const Handle<SanctuaryPropSpace>& space : spawner->PropSpaces()) {
            if (!space) continue;
            const auto prop = space->PropData();
            if (!prop || prop->PropID <= 0) continue;
            const Handle<SanctuaryRoomScreen> room = context.RoomManager->GetRoomFromSpot(*space);
            // The spawner's spots are not limited to the room in view, so those of other rooms are
            // dropped here.
            if (!room || room->RoomID() != data->RoomID) continue;
            const Handle<SceneObject> visuals = space->PropVisuals();
            if (!visuals) continue;
            // The pose is that of the prop's visuals and not of the spot, while the spot's id is
            // what the feed generator looks the entry up by.
            data->Furniture.push_back({space->ID(), prop->PropID, visuals->Position(), visuals->EulerAngles()});
        }
    }

    // Null agents and agents without data are skipped, so the record can hold fewer cats than were
    // passed in.
    for (const Handle<CatAgent>& agent : capturedCats) {
        if (!agent || !agent->Data()) continue;
        const std::shared_ptr<const CatData>& cat = agent->Data();
        auto photoCat = std::make_shared<PackedPhotoData::CatPhotoData>();
        photoCat->CatID = cat->ID();
        photoCat->Position = agent->Object().Position();
        photoCat->Rotation = agent->Object().EulerAngles();
        photoCat->IsKitten = cat->IsKitten();
        // A cat without an animator is still recorded with its place and genes; its pose fields
        // keep their defaults.
        if (agent->GetAnimator()) WritePose(*photoCat, *agent->GetAnimator());
        // The cat's own genes, kept alive with it.
        photoCat->Genes = std::shared_ptr<const CatGenes>(cat, &cat->Genes());
        data->Cats.push_back(std::move(photoCat));
    }

    if (heroCatData) {
        data->HeroCatName = heroCatData->Name();
        data->HeroCatID = heroCatData->ID();
    }
    return data;
}
