#pragma once

#include <string>

/// The pictures that the news pages show, drawn by the server so that it needs no files beside it.
namespace Server::Pictures {

/// The width and height of every picture.
inline constexpr int Width = 640;
inline constexpr int Height = 320;

/// A PNG of the news page with that number, or empty for a number that has none.
std::string NewsPage(int page);

/// The pages that have a picture.
inline constexpr int NewsPages = 3;

/// The PNG of an RGB picture given row by row from the top, three bytes a pixel.
std::string EncodePng(int width, int height, const std::string& rgb);

}  // namespace Server::Pictures
