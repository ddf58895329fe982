#pragma once

#include "engine/assets/Assets.h"

namespace Ombrel::DeviceQualities {

/// What a device's processor and memory add to its score. In each list the first tier that is reached counts.
struct DeviceTierData : Asset {
    struct DataTeir {
        static void Describe(Type<DataTeir>& type);

        int Count = 0;
        int Score = 0;
    };

    static void Describe(Type<DeviceTierData>& type);

    int GetCoreScore(int cores) const { return ScoreOf(CpuCoreCountTiers, cores); }
    int GetClockSpeedScore(int megahertz) const { return ScoreOf(ClockSpeedTiers, megahertz); }
    int GetMemoryScore(int megabytes) const { return ScoreOf(MemoryTiers, megabytes); }

    std::vector<DataTeir> CpuCoreCountTiers;
    std::vector<DataTeir> ClockSpeedTiers;
    std::vector<DataTeir> MemoryTiers;

private:
    static int ScoreOf(const std::vector<DataTeir>& tiers, int value);
};

/// What a device's GPU adds to its score. The last tier that lists it counts.
struct GraphicsDeviceTierData : Asset {
    /// A name matches when it holds the make and, in what is left, the expression or else the model, in any case.
    struct GraphicsDevice {
        static void Describe(Type<GraphicsDevice>& type);

        bool Matches(std::string_view gpuName) const;

        std::string GPUMake;
        std::string GPUModel;
        std::string GPUModelRegex;
    };

    struct GraphicsDeviceTier {
        static void Describe(Type<GraphicsDeviceTier>& type);

        int Score = 0;
        std::vector<GraphicsDevice> GraphicsDevices;
    };

    static void Describe(Type<GraphicsDeviceTierData>& type);

    /// A name longer than this is said to be, in case a device cuts it short; it is matched whole.
    static constexpr std::size_t RAW_GPU_STRING_BUFFER_SIZE = 128;

    int GetDeviceScore(std::string_view gpuName) const;

    int DefaultValue = 4;
    std::vector<GraphicsDeviceTier> DeviceTiers;
};

}  // namespace Ombrel::DeviceQualities
