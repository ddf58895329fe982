#pragma once

#include <string>
#include <string_view>

namespace Device {

/// The words of a web page, without its markup, scripts and styles.
struct PageText {
    static PageText FromHtml(std::string_view html);

    std::string title;
    /// One line for each paragraph, heading or list item.
    std::string body;
};

}  // namespace Device
