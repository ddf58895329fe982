#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"
#include "engine/base/Format.h"

namespace Ombrel::RequestManager {

enum class ResponseErrorType { NoError, ResponseError, NetworkError, Timeout };
VELMORA_ENUM(ResponseErrorType, NoError, ResponseError, NetworkError, Timeout)

/// How an attempt ended. The codes belong to the back end, and this library never interprets them.
struct ResponseStatus {
    /// Whether the code is this member of the back end's error enumeration.
    template <class TErrorEnum>
    bool Is(TErrorEnum error) const {
        return ResponseErrorCode == EnumValue(error);
    }

    std::string ToString() const {
        return Format("[RequestStatus: HttpStatusCode={0}, ErrorType={1}, ResponseErrorCode={2}, Description={3}",
                      HttpStatusCode, EnumName(ErrorType), ResponseErrorCode, Description);
    }

    std::string Description;
    ResponseErrorType ErrorType = ResponseErrorType::NoError;
    int ResponseErrorCode = 0;
    /// 0 without a reply.
    std::int64_t HttpStatusCode = 0;
};

}  // namespace Ombrel::RequestManager
