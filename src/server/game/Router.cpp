/*
 * Keeps the routes in the order they were added and matches a request's path against them segment
 * by segment. The Add functions put "app/v1/" or "admin/v1/" before the pattern and end in
 * AddRoute, which splits the whole at its slashes. Find splits the path in the same way, and the
 * first route that fits wins. A match points into the list of routes, so all of them are to be
 * added before the first request is looked up.
 */
#include "server/game/Router.h"

#include "engine/base/Strings.h"

namespace Server {

namespace {

// For the pattern "app/v1/cats/{id}", the path "app/v1/cats/12" gives a list with 12, and
// "app/v1/cats/x" gives nothing. A fitting pattern without "{id}" gives an empty list, which still
// counts as a match.
std::optional<std::vector<int>> MatchIds(const std::vector<std::string>& pattern,
                                         const std::vector<std::string>& path) {
    if (pattern.size() != path.size()) {
        return std::nullopt;
    }
    std::vector<int> ids;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] != "{id}") {
            if (pattern[index] != path[index]) {
                return std::nullopt;
            }
        } else if (const std::optional<int> id = Strings::ParseInt(path[index])) {
            ids.push_back(*id);
        } else {
            return std::nullopt;
        }
    }
    return ids;
}

}  // namespace

void Router::Add(std::string method, std::string_view pattern, Handler handler) {
    AddRoute(std::move(method), "app/v1/" + std::string(pattern), std::move(handler));
}

void Router::AddLogin(std::string method, std::string_view pattern, Handler handler) {
    Add(std::move(method), pattern, std::move(handler));
    m_routes.back().isLogin = true;
}

void Router::AddRemade(std::string method, std::string_view pattern, Handler handler) {
    Add(std::move(method), pattern, std::move(handler));
    m_routes.back().keepsReply = false;
}

void Router::AddAdmin(std::string method, std::string_view pattern, Handler handler) {
    // Without the permission the route is never made, so Find gives nothing and the request is
    // answered as an unknown operation.
    if (m_allowAdmin) {
        AddRoute(std::move(method), "admin/v1/" + std::string(pattern), std::move(handler));
    }
}

void Router::AddOpenAdmin(std::string method, std::string_view pattern, Handler handler) {
    AddRoute(std::move(method), "admin/v1/" + std::string(pattern), std::move(handler));
}

std::optional<Router::Match> Router::Find(std::string_view method, std::string_view path) const {
    const std::vector<std::string> segments = Strings::Split(path, '/');
    for (const Route& route : m_routes) {
        if (route.method != method) {
            continue;
        }
        if (auto ids = MatchIds(route.segments, segments)) {
            return Match{.route = &route, .ids = std::move(*ids)};
        }
    }
    return std::nullopt;
}

void Router::AddRoute(std::string method, const std::string& pattern, Handler handler) {
    m_routes.push_back(
        {.method = std::move(method), .segments = Strings::Split(pattern, '/'), .handle = std::move(handler)});
}

}  // namespace Server
