#include "lib/storage/legacy/Command.h"

#include "engine/base/Format.h"
#include "engine/base/Utf.h"

namespace Ombrel::Core::Storage {

bool Command::IsKnown(std::string_view name) {
    constexpr std::string_view Names[] = {Single::Set,      Generic::Remove,     Generic::Clear,  List::BulkSet,
                                          List::Insert,     List::Remove,        List::RemoveAt,  List::Add,
                                          List::Clear,      Dictionary::BulkSet, Dictionary::Add, Dictionary::Remove,
                                          Dictionary::Clear};
    return std::ranges::find(Names, name) != std::end(Names);
}

std::string ToText(const Value& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, std::monostate>) {
                return {};
            } else if constexpr (std::same_as<T, char16_t>) {
                return Utf::ToUtf8(std::u16string_view(&held, 1));
            } else {
                return FormatValue(held);
            }
        },
        value);
}

}  // namespace Ombrel::Core::Storage
