/*
 * Turns authored text into calls on live objects and runs them later. Reading splits each entry
 * into target, method and arguments, and checks the method and its argument count at once, so that
 * bad content fails while it is read. Invoking looks the method up by name again and hands it
 * either the constants or the value passed in, which travels as text just as authored arguments
 * do.
 */
#include "engine/scene/Binding.h"

#include <fmt/format.h>

#include "engine/base/Console.h"
#include "engine/scene/Component.h"
#include "engine/scene/References.h"

namespace {

std::vector<DataNode> SplitArguments(std::string_view text, const DataNode& place) {
    std::vector<DataNode> arguments;
    for (size_t start = 0; (start = text.find_first_not_of(", ", start)) != std::string_view::npos;) {
        const size_t end = text.find(',', start);
        arguments.push_back(DataNode(std::string(text.substr(start, end - start))).At(place));
        // For the last argument end is npos: substr stops at the end of the text and the next
        // search finds nothing. Empty places are skipped, so "1,,2" gives two arguments.
        start = end;
    }
    return arguments;
}

}  // namespace

Binding Binding::FromData(const DataNode& node, const ReadContext& context) {
    Binding binding;
    for (const auto& call : node.IsList() ? node.Items() : std::span(&node, 1))
        binding.m_calls.push_back(ReadCall(call, context));
    return binding;
}

Binding::Call Binding::ReadCall(const DataNode& node, const ReadContext& context) {
    const std::string& text = node.AsString();
    const size_t bracket = text.find('(');
    // Searching back from the bracket keeps a dot inside the arguments, as in Set(0.5), from being
    // taken for the one before the method.
    const size_t dot = text.rfind('.', bracket);
    if (dot == std::string::npos || (bracket != std::string::npos && !text.ends_with(')'))) {
        node.Fail(fmt::format("'{}' is not of the form Class.Method or Class.Method(arguments)", text));
    }
    const std::string target = text.substr(0, dot);
    const size_t colon = target.find(':');
    const std::string className = colon == std::string::npos ? target : target.substr(colon + 1);
    const auto isOfClass = [&](Tracked& candidate) { return References::IsOfClass(candidate, className); };

    // In "Popup.Choose(2)" the dot is at 5 and the bracket at 12, so the name is the 6 characters
    // "Choose"; without a bracket the count is huge and substr runs to the end.
    Call call{.origin = context.object, .method = text.substr(dot + 1, bracket - dot - 1)};
    call.target = &dynamic_cast<EngineObject&>(
        colon == std::string::npos ? References::Nearest(node, context, isOfClass, className)
                                   : References::Resolve(DataNode(target).At(node), context, isOfClass, className));
    if (bracket != std::string::npos)
        call.arguments = SplitArguments(text.substr(bracket + 1, text.size() - bracket - 2), node);

    const BoundMethod method = FindMethod(*call.target, call.method);
    if (!method) node.Fail(fmt::format("{} has no method '{}' that content may call", className, call.method));
    // A method of one parameter may be written without a constant; it then takes the value given
    // to Invoke.
    if (call.arguments.empty() && method.info->arity == 1) return call;
    if (call.arguments.size() != method.info->arity)
        node.Fail(fmt::format("{} takes {} argument(s)", call.method, method.info->arity));
    // Tried without a target: an exception here reaches whoever reads the content, whereas one in
    // InvokeWith is only logged.
    BoundMethod{method.info, nullptr}.Call(call.arguments, context);
    return call;
}

void Binding::Invoke(bool value) const {
    Invoke(std::string(value ? "true" : "false"));
}
void Binding::Invoke(int value) const {
    Invoke(fmt::to_string(value));
}
void Binding::Invoke(float value) const {
    Invoke(fmt::to_string(value));
}

void Binding::Invoke(const std::string& value) const {
    const DataNode node(value);
    InvokeWith(&node);
}

void Binding::InvokeWith(const DataNode* value) const {
    for (const Call& call : m_calls) {
        if (!call.target) continue;
        try {
            const auto arguments = call.arguments.empty() && value ? std::span(value, 1) : std::span(call.arguments);
            FindMethod(*call.target, call.method).Call(arguments, {call.origin.Get()});
        } catch (...) {
            Console::Exception(
                fmt::format("{}, called from {}", call.method, call.origin ? call.origin->Path() : "content"));
        }
    }
}

void Binding::Remap(const CloneMap& clones) {
    for (Call& call : m_calls) {
        Values::Remap(call.target, clones);
        Values::Remap(call.origin, clones);
    }
}
