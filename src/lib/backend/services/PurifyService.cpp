#include "lib/backend/services/PurifyService.h"

#include "lib/backend/core/Helpers.h"

namespace Ombrel::Solvane::Services {

Task<std::optional<std::string>> PurifyService::PurifyString(std::string str) {
    const Response response = co_await Post("string", {{"replacement_char", "*"}, {"sentence", str}});
    if (!response->IsSuccessful()) co_return str;
    co_return Helpers::ToTyped<std::string>(response->ResponseData().AsObject()["purified_string"]);
}

}  // namespace Ombrel::Solvane::Services
