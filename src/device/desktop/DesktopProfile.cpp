/*
 * Fills the device profile once from system calls, environment variables, Linux's /sys and /proc
 * files and SDL, with a fallback where a source may have no answer. It also keeps an installation
 * id in the data folder, created on first use and reused afterwards.
 */
#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "device/DeviceProfile.h"
#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"

namespace Device {
namespace {

/// The user's locale without its encoding: "fr_CA" of "fr_CA.UTF-8".
std::string ReadLocale() {
    // The first variable that is set and not empty decides. If it holds C or POSIX, the search
    // ends with en_GB and doesn't try the next one.
    for (const auto* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto* value = std::getenv(variable);
        if (!value || !*value) continue;
        const auto locale = std::string(value, std::strcspn(value, ".@"));
        if (locale != "C" && locale != "POSIX") return locale;
        break;
    }
    return "en_GB";
}

int ReadMegahertz() {
    int kilohertz = 0;
    // The driver reports kilohertz: 3600000 becomes 3600.
    if (std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz) return kilohertz / 1000;

    // A virtual machine has no frequency driver.
    std::ifstream processors("/proc/cpuinfo");
    for (std::string line; std::getline(processors, line);) {
        if (!line.starts_with("cpu MHz")) continue;
        return static_cast<int>(Strings::ParseDouble(line.substr(line.find(':') + 1)).value_or(0));
    }
    return 0;
}

std::string ReadTimeZone() {
    tzset();
    return tzname[0] ? tzname[0] : "UTC";
}

float ReadDpi() {
    constexpr float OrdinaryMonitor = 96.0f;
    float dpi = 0.0f;
    // Asking SDL makes sense only once its video part is running, so a profile built before that
    // gets 96.
    const bool known = SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0.0f;
    return known ? dpi : OrdinaryMonitor;
}

struct DesktopProfile : DeviceProfile {
    DesktopProfile() {
        utsname system{};
        uname(&system);
        osVersion = std::string(system.sysname) + " " + system.release;
        model = std::string("Desktop ") + system.machine;
        shortModel = "Desktop";
        locale = ReadLocale();
        // "fr_CA" gives "fr"; without an underscore the whole locale is the language.
        language = locale.substr(0, locale.find('_'));
        timeZone = ReadTimeZone();
        dpi = ReadDpi();
        // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
        processorCount = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
        processorMegahertz = ReadMegahertz();
        // Multiplies before shifting: 4194304 pages of 4096 bytes give 16384 megabytes.
        memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    }
};

Resettable<DesktopProfile> s_profile;

}  // namespace

DeviceProfile& DeviceProfile::Current() {
    return *s_profile;
}

std::string InstallationId() {
    constexpr std::size_t Bytes = 8;
    const auto file = Files::DataFolder() / "installation-id";
    auto id = Files::Read(file).value_or("");
    // Eight bytes make 16 hex digits. Text of another length, including the empty text of a
    // missing file, is replaced by a new id.
    if (id.size() != Bytes * 2) {
        id = Crypto::ToHex(Crypto::RandomBytes(Bytes));
        Files::Write(file, id);
    }
    return id;
}

}  // namespace Device
