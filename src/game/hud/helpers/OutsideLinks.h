#pragma once

#include <string>

/// The publisher's pages, whose addresses are settings in config/Links.
namespace OutsideLinks {

/// Whether the address has been set, rather than being only a path.
bool HasAddress(std::string_view url);
/// Opens the page in the browser. If its address has not been set, a popup says so, and this returns false.
bool Open(const std::string& url);
/// A page behind the publisher's short-link service.
std::string ShortLink(std::string_view page);

}  // namespace OutsideLinks
