/*
 * Compares versions as lists of numbers, where the first difference decides.
 */
#include "server/frame/Version.h"

#include "engine/base/Strings.h"

#include <vector>

namespace Server {

namespace {

std::vector<int> Numbers(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& part : Strings::Split(version, '.')) {
        numbers.push_back(Strings::ParseInt(part).value_or(0));
    }
    // Trailing zeros go, so "1.2.0" and "1.2" both become {1, 2} and compare equal; otherwise the
    // longer would come later.
    while (!numbers.empty() && numbers.back() == 0) {
        numbers.pop_back();
    }
    return numbers;
}

}  // namespace

std::strong_ordering CompareVersions(std::string_view a, std::string_view b) {
    return Numbers(a) <=> Numbers(b);
}

}  // namespace Server
