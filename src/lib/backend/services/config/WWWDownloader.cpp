/*
 * Fetches one payload over HTTP and returns the response, after turning a redirect or a checksum
 * mismatch into a protocol error. Callers therefore meet these cases in the same form as other
 * failed responses.
 */
#include "lib/backend/services/config/WWWDownloader.h"

#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/Transport.h"

namespace Ombrel::Solvane::Services::WWWDownloader {

namespace {

constexpr float TimeoutSeconds = 300;

// The checksum is computed last, only for a successful download with a non-zero CRC. The URL is
// lower-cased first, so "A.BUNDLE" is checked too.
bool IsDamagedBundle(const PayloadDescription& payload, const HttpResponse& download) {
    return download.result == HttpResponse::Result::Success && Strings::ToLower(payload.URL).ends_with(".bundle") &&
           payload.CRC != 0 && Crypto::Crc32(download.body) != payload.CRC;
}

}  // namespace

// The description is taken by value because its URL and CRC are needed again after the wait, when
// the caller's own copy may be gone.
Task<std::shared_ptr<const HttpResponse>> DownloadPayload(PayloadDescription payloadDescription) {
    if (payloadDescription.URL.empty()) {
        Log::Warning(LogID::SOLVANE, "[DownloadPayload]: No URL found in payloadDescription for {0}",
                     payloadDescription.Alias);
        co_return nullptr;
    }
    // With a header of its own the request follows no redirect, which could lead to an address that was never checked.
    HttpResponse download = co_await Transport::Send({.url = payloadDescription.URL,
                                                      .headers = {{"Accept", "*/*"}},
                                                      .timeoutSeconds = TimeoutSeconds,
                                                      .maxReplyBytes = MaxPayloadBytes});
    // Integer division takes in the whole range from 300 to 399: 302 / 100 is 3.
    if (download.status / 100 == 3) {
        download = {.result = HttpResponse::Result::ProtocolError, .error = "The payload has moved"};
    } else if (IsDamagedBundle(payloadDescription, download)) {
        // Assigning a new response also discards the damaged body, so the caller cannot use it by
        // mistake.
        download = {.result = HttpResponse::Result::ProtocolError, .error = "The payload does not match its CRC"};
    }
    co_return std::make_shared<const HttpResponse>(std::move(download));
}

}  // namespace Ombrel::Solvane::Services::WWWDownloader
