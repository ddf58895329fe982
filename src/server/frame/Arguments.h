#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

/// A request is malformed. Each server answers it with its own error code.
class BadArgument : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A request's arguments, whether they came as a JSON object or as a query. Every read checks kind and range, and
/// throws `BadArgument` for what is missing or wrong, so a handler has no checks of that sort to make.
class Arguments {
public:
    Arguments() = default;
    static Arguments FromJson(std::string_view text);
    /// The client escapes nothing in a query, so nothing is unescaped.
    static Arguments FromQuery(std::string_view query);

    /// True for a null too.
    bool Has(std::string_view key) const { return m_values.Contains(key); }
    int Int(std::string_view key) const;
    std::int64_t Long(std::string_view key) const;
    double Real(std::string_view key) const;
    const std::string& Text(std::string_view key) const;
    /// False when missing. Besides booleans it takes the texts "True" and "False", which the client also sends.
    bool Flag(std::string_view key) const;
    std::vector<int> Ints(std::string_view key) const;
    /// A nested object, read with the same checks.
    Arguments Object(std::string_view key) const;

    const Json::Object& All() const { return m_values; }

private:
    Json::Object m_values;
    bool m_allText = false;
};

}  // namespace Server
