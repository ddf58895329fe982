/*
 * Turns hardware figures and a GPU name into scores by looking them up in tiers read from assets.
 * The order of the tiers matters, and in opposite ways: processor and memory lists stop at the
 * first match, while the GPU list lets a later match replace an earlier one.
 */
#include "lib/content/quality/DeviceTierData.h"

#include <algorithm>
#include <regex>

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "lib/content/quality/LogID.h"

namespace Ombrel::DeviceQualities {

VELMORA_TYPE(DeviceTierData)
VELMORA_TYPE(GraphicsDeviceTierData)

void DeviceTierData::DataTeir::Describe(Type<DataTeir>& type) {
    type.Required("count", &DataTeir::Count).Required("score", &DataTeir::Score);
}

void DeviceTierData::Describe(Type<DeviceTierData>& type) {
    type.Optional("cpuCoreCountTiers", &DeviceTierData::CpuCoreCountTiers)
        .Optional("clockSpeedTiers", &DeviceTierData::ClockSpeedTiers)
        .Optional("memoryTiers", &DeviceTierData::MemoryTiers);
}

// Lists need their highest Count first. With counts 8 and 4 scoring 30 and 20, a value of 6 skips
// the first tier and gives 20, and a value of 3 gives 0. In rising order, 4 would also catch a
// value of 8.
int DeviceTierData::ScoreOf(const std::vector<DataTeir>& tiers, int value) {
    const auto tier = std::ranges::find_if(tiers, [value](const DataTeir& tier) { return tier.Count <= value; });
    return tier == tiers.end() ? 0 : tier->Score;
}

void GraphicsDeviceTierData::GraphicsDevice::Describe(Type<GraphicsDevice>& type) {
    type.Required("make", &GraphicsDevice::GPUMake)
        .Optional("model", &GraphicsDevice::GPUModel)
        .Optional("modelRegex", &GraphicsDevice::GPUModelRegex);
}

// The make is cut out once so that the model is not found inside it. Make "Acme" and model "X2"
// match "ACME GPU X2", since " gpu x2" is left and holds "x2". An entry without a make, or with
// neither expression nor model, matches nothing.
bool GraphicsDeviceTierData::GraphicsDevice::Matches(std::string_view gpuName) const {
    auto rest = Strings::ToLower(gpuName);
    const auto make = rest.find(Strings::ToLower(GPUMake));
    if (GPUMake.empty() || make == std::string::npos) return false;
    rest.erase(make, GPUMake.size());
    if (!GPUModelRegex.empty()) return std::regex_search(rest, std::regex(GPUModelRegex, std::regex::icase));
    return !GPUModel.empty() && Strings::Contains(rest, Strings::ToLower(GPUModel));
}

void GraphicsDeviceTierData::GraphicsDeviceTier::Describe(Type<GraphicsDeviceTier>& type) {
    type.Required("score", &GraphicsDeviceTier::Score).Required("devices", &GraphicsDeviceTier::GraphicsDevices);
}

void GraphicsDeviceTierData::Describe(Type<GraphicsDeviceTierData>& type) {
    type.Optional("defaultValue", &GraphicsDeviceTierData::DefaultValue)
        .Optional("deviceTiers", &GraphicsDeviceTierData::DeviceTiers);
}

int GraphicsDeviceTierData::GetDeviceScore(std::string_view gpuName) const {
    if (gpuName.size() > RAW_GPU_STRING_BUFFER_SIZE)
        Log::Warning(LogID::DeviceQuality, "[DeviceQuality] Raw GPU string size exceeds buffer, increase buffer size.");
    int score = DefaultValue;
    for (const auto& tier : DeviceTiers) {
        if (std::ranges::none_of(tier.GraphicsDevices, [&](const auto& device) { return device.Matches(gpuName); }))
            continue;
        Log::Info(LogID::DeviceQuality, "[GraphicsDeviceQuality] GraphicsDevice tier found");
        // There is no break here, so the search goes on and a later matching tier overrides this
        // score.
        score = tier.Score;
    }
    return score;
}

}  // namespace Ombrel::DeviceQualities
