#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/Json.h"
#include "lib/backend/core/requests/ResponseStatus.h"

namespace Ombrel::RequestManager {

struct WebRequest;

inline constexpr std::string_view JsonMimeType = "application/json";

/// A parsed reply. It has a status once it has handled an attempt, is complete when the error handler has let it
/// through, and has neither after `Abort`.
class AResponse {
public:
    virtual ~AResponse() = default;

    void HandleResponse(const WebRequest& webRequest, bool isTimedOut, float runTime);
    virtual void Complete() { m_isComplete = true; }
    void Abort();

    bool IsComplete() const { return m_isComplete; }
    bool IsSuccessful() const;
    const std::optional<ResponseStatus>& Status() const { return m_status; }
    virtual std::string_view MimeType() const = 0;
    /// Null when the reply had nothing that this parser reads.
    const Json& ResponseData() const { return m_responseData; }

    /// The only kind of reply that a service reads.
    bool IsSuccessfulJson() const { return IsSuccessful() && MimeType() == JsonMimeType; }
    /// The data of such a reply, and null for any other, so that a failure reads like a reply without the wanted key.
    const Json& SuccessData() const;

protected:
    /// Fills the data. Returns a status only when the body reports an error, or is one.
    virtual std::optional<ResponseStatus> ParseResponse(const std::string& body) = 0;
    /// For a failure to which the server gave no code.
    virtual int UnexplainedErrorCode() const { return 0; }
    ResponseStatus UnexplainedError(std::string description) const;

    Json m_responseData;

private:
    ResponseStatus ProcessResponse(const WebRequest& webRequest, bool isTimedOut);
    void LogRequest(const WebRequest& webRequest, float runTime) const;

    std::optional<ResponseStatus> m_status;
    bool m_isComplete = false;
};

using Response = std::shared_ptr<AResponse>;

/// A JSON object, whose top-level keys go to the message dispatcher on completion.
class JsonResponse : public AResponse {
public:
    void Complete() override;
    std::string_view MimeType() const override { return JsonMimeType; }

protected:
    std::optional<ResponseStatus> ParseResponse(const std::string& body) override;
    /// The member of the "error" object that holds the code.
    virtual std::string_view ErrorCodeKey() const { return "error"; }
};

/// The body's bytes as they came.
class DefaultResponse : public AResponse {
public:
    std::string_view MimeType() const override { return "application/octet-stream"; }

protected:
    std::optional<ResponseStatus> ParseResponse(const std::string& body) override;
};

/// Chooses a reply's parser by its exact content type.
class ResponseHandlerRegistry {
public:
    using CreateInstanceDelegate = std::function<Response()>;

    ResponseHandlerRegistry() : ResponseHandlerRegistry(Create<JsonResponse>, Create<DefaultResponse>) {}
    /// A back end's own parsers: one for JSON, and one for every type that is not registered.
    ResponseHandlerRegistry(CreateInstanceDelegate json, CreateInstanceDelegate fallback);

    template <class TResponse>
    static Response Create() {
        return std::make_shared<TResponse>();
    }

    /// Throws when the type already has a parser.
    void RegisterResponseHandler(std::string_view mimeType, CreateInstanceDelegate create);
    Response HandleResponse(const WebRequest& webRequest, bool isTimedOut, float runTime) const;

private:
    std::map<std::string, CreateInstanceDelegate> m_responseHandlerFactories;
    CreateInstanceDelegate m_createFallbackHandler;
};

}  // namespace Ombrel::RequestManager
