#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "device/IAnalyticsService.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

/// The events that the desktop's mobile-analytics service has written into a data folder so far, in order.
inline std::vector<Json> WrittenAnalyticsEvents(const Files::Path& dataFolder) {
    Device::IAnalyticsService::Open("mobile-analytics")->Flush();
    std::vector<Json> lines;
    std::ifstream file(dataFolder / "analytics" / "mobile-analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        Json parsed = Json::Parse(line);
        if (parsed.Contains("event")) lines.push_back(std::move(parsed));
    }
    return lines;
}
