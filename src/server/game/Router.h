#pragma once

#include "server/game/Call.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

/// The game server's operations. A pattern is a path below the API version, where "{id}" stands for a 32-bit number:
///
///     router.Add("PATCH", "cats/{id}/reveal_hidden_genes", RevealHiddenGenes);
class Router {
public:
    using Handler = std::function<void(Call&)>;

    struct Route {
        std::string method;
        std::vector<std::string> segments;
        Handler handle;
        bool isLogin = false;
        /// Whether a repeat of the request is sent its first reply. See `AddRemade`.
        bool keepsReply = true;
    };

    struct Match {
        const Route* route = nullptr;
        std::vector<int> ids;
    };

    explicit Router(bool allowAdmin) : m_allowAdmin(allowAdmin) {}

    void Add(std::string method, std::string_view pattern, Handler handler);
    /// An operation that is also open to a session which has lain idle too long, and revives it.
    void AddLogin(std::string method, std::string_view pattern, Handler handler);
    /// An operation that grants nothing, and whose every run replaces all that the last one wrote, such as a new vote
    /// queue: a repeat runs it again, so its reply, which is large, is not kept.
    void AddRemade(std::string method, std::string_view pattern, Handler handler);
    /// An operation below "admin". It exists only on a server that was started with admin operations on.
    void AddAdmin(std::string method, std::string_view pattern, Handler handler);
    /// An operation below "admin" that a player's game uses too, on every server. Its handler checks that the player
    /// may do it.
    void AddOpenAdmin(std::string method, std::string_view pattern, Handler handler);

    /// `path` is such as "app/v1/cats/12".
    std::optional<Match> Find(std::string_view method, std::string_view path) const;

private:
    void AddRoute(std::string method, const std::string& pattern, Handler handler);

    bool m_allowAdmin;
    std::vector<Route> m_routes;
};

}  // namespace Server
