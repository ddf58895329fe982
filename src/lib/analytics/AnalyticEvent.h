#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Ombrel::Analytics {

/// The kinds an attribute can hold.
using AttributeValue = std::variant<std::string, bool, std::int32_t, std::int64_t, float, double>;

/// A named event with typed attributes, built by game code and handed to `Analytics::Send`. Providers only read it.
class AnalyticEvent {
public:
    using Attribute = std::pair<std::string, AttributeValue>;

    AnalyticEvent(std::string name, bool includeCommonSegmentation)
        : Name(std::move(name)), IncludeCommonSegmentation(includeCommonSegmentation) {}

    /// An empty text is left out and logged.
    AnalyticEvent& AddString(std::string_view name, std::string_view value);
    AnalyticEvent& AddInt(std::string_view name, std::int32_t value) { return Set(name, value); }
    AnalyticEvent& AddFloat(std::string_view name, float value) { return Set(name, value); }
    AnalyticEvent& AddDouble(std::string_view name, double value) { return Set(name, value); }
    /// Any kind; an empty text is left out and logged.
    AnalyticEvent& Add(std::string_view name, AttributeValue value);
    AnalyticEvent& Add(std::string_view name, const char* value) {
        return Add(name, AttributeValue(std::string(value)));
    }

    /// Hands this event to the dispatcher.
    void Send();

    /// Writing a name again replaces the earlier value, which keeps its place.
    AnalyticEvent& Set(std::string_view name, AttributeValue value);
    const AttributeValue* Find(std::string_view name) const;
    const std::vector<Attribute>& Attributes() const { return m_attributes; }

    std::string Name;
    bool IncludeCommonSegmentation;

private:
    std::vector<Attribute> m_attributes;
};

/// Adds attributes of its own to every event that asks for the common ones.
class ICommonSegmentationProvider {
public:
    virtual ~ICommonSegmentationProvider() = default;
    virtual void AttachCommonSegmentationParams(AnalyticEvent& analyticEvent) = 0;
};

}  // namespace Ombrel::Analytics
