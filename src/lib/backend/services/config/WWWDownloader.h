#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "lib/backend/services/PayloadDescription.h"

struct HttpResponse;

namespace Ombrel::Solvane::Services::WWWDownloader {

inline constexpr std::size_t MaxPayloadBytes = 64 << 20;

/// Fetches a payload over a safe connection. A ".bundle" must also match its CRC, unless that is 0. Null, after a
/// warning, when the description has no URL.
Task<std::shared_ptr<const HttpResponse>> DownloadPayload(PayloadDescription payloadDescription);

}  // namespace Ombrel::Solvane::Services::WWWDownloader
