/*
 * Answers HTTP/1.x requests on the loopback address, one request to a connection, from several
 * epoll loops that share one listening socket. In each loop a single thread accepts connections,
 * gathers head and body, and sends the replies, so connections need no lock. A complete request
 * goes under a mutex to the loop's own handler threads, or straight to an asynchronous handler.
 * The answer comes back as ready bytes in a second list, tagged with the connection's id, and an
 * eventfd wakes the loop to send it. Shutting down follows that path: first the handlers end, then
 * the sending thread, then the sockets close.
 */
#include "server/frame/Listener.h"

#include "engine/base/Console.h"
#include "engine/base/Strings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Loopback = "127.0.0.1";
// These two ids share epoll's user data with the connections, whose ids count up from `WakeId +
// 1`, so an event's id alone tells what it is about.
constexpr std::uint64_t ListeningId = 0;
constexpr std::uint64_t WakeId = 1;
// Enough that several requests share each flush of the database.
constexpr int HandlerThreads = 48;
constexpr std::size_t ReadChunk = 64 * 1024;
// Also the longest that `epoll_wait` sleeps, so a quiet loop still notices a passed deadline
// within about this time.
constexpr std::chrono::milliseconds SweepInterval{50};
// After a refusal the peer may still be sending: what it sends is read and dropped for a moment, since closing on
// unread bytes would reset the connection before the refusal is read.
constexpr std::chrono::milliseconds LingerTime{1000};
constexpr std::size_t MostLingeringBytes = 4 * Listener::MaxBodyBytes;

constexpr std::array AllowedMethods = {"GET", "POST", "PATCH", "PUT", "DELETE"};

std::string_view Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

/// A reply's bytes as they go out, none of them copied: its head, the start that it shares with other replies, if any,
/// and its body.
struct Outgoing {
    std::string head;
    std::shared_ptr<const std::string> shared;
    std::string body;

    std::size_t Size() const { return head.size() + (shared ? shared->size() : 0) + body.size(); }
};

// Takes the reply by value so that its body and shared start can be moved on rather than copied.
// The length covers both: a shared start of 1000 bytes and a body of 24 give `Content-Length:
// 1024`.
Outgoing Serialise(RawReply reply) {
    const std::size_t length = reply.body.size() + (reply.sharedStart ? reply.sharedStart->size() : 0);
    return {.head = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                reply.status, Reason(reply.status), reply.contentType, length),
            .shared = std::move(reply.sharedStart),
            .body = std::move(reply.body)};
}

Outgoing Refusal(int status) {
    return Serialise({.status = status, .body = {}, .contentType = "text/plain"});
}

// An empty name fails, and so does one with a space, as in `Host : x`. The characters are taken as
// unsigned because `isalnum` is undefined for negative values.
bool IsToken(std::string_view text) {
    constexpr std::string_view Punctuation = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::ranges::all_of(text, [&](unsigned char c) {
        return std::isalnum(c) || Punctuation.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

struct Head {
    RawRequest request;
    std::size_t bodyLength = 0;
    bool expectsContinue = false;
};

/// The status to refuse the request with, or 0.
int ReadHead(std::string_view text, Head& head) {
    // The caller cuts the text off before the blank line, so the last line has no line break of
    // its own. `min` turns the failed search into the end of the text, here and in the loop below.
    const std::size_t lineEnd = std::min(text.find("\r\n"), text.size());
    const std::vector<std::string> words = Strings::Split(text.substr(0, lineEnd), ' ');
    if (words.size() != 3 || !words[2].starts_with("HTTP/1.") || !words[1].starts_with('/')) return 400;
    if (std::ranges::find(AllowedMethods, words[0]) == AllowedMethods.end()) return 405;
    head.request.method = words[0];
    head.request.target = words[1];

    // Kept apart from an empty value: an absent length is fine for a GET, while an empty one is
    // refused below.
    std::optional<std::string_view> length;
    // For `GET / HTTP/1.1\r\nHost: a` the first line ends at 14 and this starts at 16; the search
    // finds no further break, so the line ends at 23, and `start` becomes 25, which ends the loop.
    for (std::size_t start = lineEnd + 2; start < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        // This also refuses a header folded onto a second line, since such a line begins with a
        // space or tab.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return 400;
        const std::string name = Strings::ToLower(line.substr(0, colon));
        const std::string_view value = Strings::Trim(line.substr(colon + 1), " \t");
        // The explicit 3 keeps the zero byte in the set; a view made from the literal alone would
        // end before it.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return 400;
        if (name == "content-length") {
            // Even two equal lengths are refused, so that there is no choice to make about where
            // the body ends.
            if (length) return 400;
            length = value;
        }
        // `emplace` leaves an existing entry alone, so of a repeated header the first value is
        // kept.
        head.request.headers.emplace(name, value);
    }

    const std::string_view method = head.request.method;
    const bool hasBody = method == "POST" || method == "PATCH" || method == "PUT";
    // The size limit goes by Content-Length; a chunked, compressed or open-ended body would slip past it.
    if (head.request.headers.contains("transfer-encoding") || head.request.headers.contains("content-encoding") ||
        (hasBody && !length)) {
        return 411;
    }
    if (length) {
        // Eighteen digits always fit 64 bits, so `stoull` cannot overflow. The digit test matters
        // too, as `stoull` would accept a sign or leading space.
        if (length->empty() || length->size() > 18 || !std::ranges::all_of(*length, ::isdigit)) return 400;
        head.bodyLength = std::stoull(std::string(*length));
        // Refused on the announced length, before the loop waits for the body.
        if (head.bodyLength > Listener::MaxBodyBytes) return 413;
    }
    head.expectsContinue = Strings::EqualsIgnoreCase(head.request.Header("expect"), "100-continue");
    return 0;
}

// Goes from Head through Body and Handling to Replying, then closes or lingers. A refusal jumps
// straight from Head or Body to Replying.
struct Connection {
    enum class Stage { Head, Body, Handling, Replying, Lingering };

    int socket = -1;
    Stage stage = Stage::Head;
    // When it was accepted. Later stages leave it unchanged, and `EvictOne` compares it.
    Clock::time_point since;
    // The end of the present stage's time, set as the stage begins and not moved by arriving
    // bytes, so a slow trickle gains no time. Ignored while Handling.
    Clock::time_point deadline;
    std::string input;
    Head head;
    // Index in `input` of the first byte after the blank line; meaningful once the head has been
    // read.
    std::size_t headEnd = 0;
    Outgoing output;
    // Counts through head, shared start and body as if they were one run of bytes.
    std::size_t written = 0;
    std::size_t dropped = 0;
    bool lingers = false;
    // Whether epoll has already been asked to report room for writing, which saves a system call
    // on each further partial send.
    bool wantsWrite = false;
    /// Reset while its request was being handled, and so no longer watched.
    bool gone = false;
};

}  // namespace

class Listener::Loop {
public:
    Loop(int listening, Handler handler, AsyncHandler async)
        : m_listening(listening), m_handler(std::move(handler)), m_async(std::move(async)) {
        m_epoll = epoll_create1(EPOLL_CLOEXEC);
        m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_epoll < 0 || m_wake < 0) throw std::runtime_error("Cannot wait for connections");
        // Each loop takes the connections that it accepts; only one of them is woken for each.
        Watch(m_listening, ListeningId, EPOLLIN | EPOLLEXCLUSIVE, EPOLL_CTL_ADD);
        Watch(m_wake, WakeId, EPOLLIN, EPOLL_CTL_ADD);
        if (!m_async) {
            for (int index = 0; index < HandlerThreads / IoThreads; ++index)
                m_handlers.emplace_back([this] { Handle(); });
        }
        // Started last, when both descriptors are being watched and the handlers exist.
        m_io = std::thread([this] { Run(); });
    }

    // The handlers finish what they have begun, and the replies that they make are still sent.
    ~Loop() {
        {
            // Once `m_stopping` is set, `Advance` turns new asynchronous requests away with 503,
            // so `m_outstanding` can only fall and the wait can end. An asynchronous request that
            // is never answered would hold this up for good.
            std::unique_lock lock(m_mutex);
            m_stopping = true;
            m_answered.wait(lock, [this] { return m_outstanding == 0; });
        }
        m_ready.notify_all();
        for (std::thread& thread : m_handlers) thread.join();
        // Set only when nothing can add a reply any more, so the last `SendReplies` in `Run` finds
        // them all. `Wake` then cuts the current wait short.
        m_ioStopping = true;
        Wake();
        m_io.join();
        for (const auto& [id, connection] : m_connections) close(connection.socket);
        close(m_wake);
        close(m_epoll);
    }

private:
    // Events are level-triggered: epoll reports a condition for as long as it lasts, so a handler
    // may leave bytes unread, but an unwanted condition must be masked out.
    void Watch(int socket, std::uint64_t id, std::uint32_t events, int operation) const {
        epoll_event event{.events = events, .data = {.u64 = id}};
        epoll_ctl(m_epoll, operation, socket, &event);
    }

    // Called from any thread. Several wakes before the loop reads the counter merge into one,
    // which is enough because `SendReplies` takes everything that is waiting.
    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(m_wake, &one, sizeof(one));
    }

    void Run() {
        pthread_setname_np(pthread_self(), "server-io");
        std::array<epoll_event, 256> events;
        Clock::time_point nextSweep = Clock::now();
        while (!m_ioStopping) {
            // An interrupted wait returns -1; the loop over events is then skipped, and replies
            // and deadlines are still looked after.
            const int count = epoll_wait(m_epoll, events.data(), events.size(), SweepInterval.count());
            for (int index = 0; index < count; ++index) {
                // Looked up afresh for each event, because an earlier event of the same batch may
                // have closed this connection, for instance when `Accept` evicted it.
                const std::uint64_t id = events[index].data.u64;
                if (id == ListeningId) {
                    Accept();
                } else if (id == WakeId) {
                    // Reading sets the counter back to zero; otherwise the next wait would return
                    // at once.
                    std::uint64_t ignored = 0;
                    [[maybe_unused]] const auto read = ::read(m_wake, &ignored, sizeof(ignored));
                } else if (const auto found = m_connections.find(id); found != m_connections.end()) {
                    Serve(id, found->second, events[index].events);
                }
            }
            SendReplies();
            // Checked by the clock rather than by a timed-out wait, since under steady load the
            // wait may never time out.
            if (const auto now = Clock::now(); now >= nextSweep) {
                Sweep(now);
                nextSweep = now + SweepInterval;
            }
        }
        // Takes the replies that were added between the last round and the stop.
        SendReplies();
    }

    void Accept() {
        for (;;) {
            const int socket = accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                // Out of descriptors: a waiting connection makes room, or the new one stays in the backlog.
                if ((errno == EMFILE || errno == ENFILE) && EvictOne()) continue;
                return;
            }
            // The limit is shared out evenly among the loops. If every connection here is being
            // handled or replied to, none can be evicted and the new one is closed without a
            // reply.
            if (m_connections.size() >= MaxConnections / IoThreads && !EvictOne()) {
                close(socket);
                continue;
            }
            const int yes = 1;
            // Without this the tail of a reply could be held back until the peer acknowledges what
            // came before.
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
            const auto now = Clock::now();
            const std::uint64_t id = m_nextId++;
            m_connections.emplace(id, Connection{.socket = socket, .since = now, .deadline = now + HeadTime});
            Watch(socket, id, EPOLLIN, EPOLL_CTL_ADD);
        }
    }

    // The connection that has waited longest for its request to arrive.
    bool EvictOne() {
        auto oldest = m_connections.end();
        for (auto entry = m_connections.begin(); entry != m_connections.end(); ++entry) {
            // Lingering connections count as waiting too: their reply has gone out, so little is
            // lost by closing them.
            const bool waits = entry->second.stage != Connection::Stage::Handling &&
                               entry->second.stage != Connection::Stage::Replying;
            if (waits && (oldest == m_connections.end() || entry->second.since < oldest->second.since)) {
                oldest = entry;
            }
        }
        if (oldest == m_connections.end()) return false;
        Close(oldest->first);
        return true;
    }

    void Serve(std::uint64_t id, Connection& connection, std::uint32_t events) {
        using enum Connection::Stage;
        switch (connection.stage) {
            case Head:
            case Body:
            // A hang-up needs no case of its own here, as `recv` reports it.
            case Lingering: Receive(id, connection); break;
            case Replying:
                // An error also leads to `Send`, whose failing call then closes the connection.
                if (events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) Send(id, connection);
                break;
            case Handling:
                // Reported whether asked for or not: without this, the wait would return at once until the reply.
                if (events & (EPOLLERR | EPOLLHUP)) {
                    // The entry and its socket stay until the answer arrives, when `SendReplies`
                    // closes them.
                    connection.gone = true;
                    epoll_ctl(m_epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
                }
                break;
        }
    }

    void Receive(std::uint64_t id, Connection& connection) {
        std::array<char, ReadChunk> buffer;
        for (;;) {
            const ssize_t count = recv(connection.socket, buffer.data(), buffer.size(), 0);
            // Zero means that the peer has finished sending. In these stages the request is still
            // incomplete or the reply already sent, so there is nothing left to answer.
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Close(id);
                return;
            }
            if (count < 0) return;
            if (connection.stage == Connection::Stage::Lingering) {
                connection.dropped += static_cast<std::size_t>(count);
                if (connection.dropped > MostLingeringBytes) {
                    Close(id);
                    return;
                }
                continue;
            }
            connection.input.append(buffer.data(), static_cast<std::size_t>(count));
            // After false the connection may already be erased, so the reference must not be
            // touched again.
            if (!Advance(id, connection)) return;
        }
    }

    /// Moves the request on with the bytes that have come. False once it needs no more of them.
    bool Advance(std::uint64_t id, Connection& connection) {
        if (connection.stage == Connection::Stage::Head) {
            const std::size_t end = connection.input.find("\r\n\r\n");
            if (end == std::string::npos) {
                // The limit is tested only while the end of the head is missing, so body bytes
                // that came along with a complete head do not count against it.
                if (connection.input.size() <= MaxHeadBytes) return true;
                Refuse(id, connection, 431);
                return false;
            }
            if (const int status = ReadHead(std::string_view(connection.input).substr(0, end), connection.head)) {
                Refuse(id, connection, status);
                return false;
            }
            // Skips the four bytes of the blank line: found at 23, the body starts at 27.
            connection.headEnd = end + 4;
            connection.stage = Connection::Stage::Body;
            connection.deadline = Clock::now() + BodyTime;
            // Sent only if part of the body is still to come; a peer that has sent it all is not
            // waiting for leave.
            if (connection.head.expectsContinue &&
                connection.input.size() - connection.headEnd < BodyLength(connection)) {
                constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
                send(connection.socket, Continue.data(), Continue.size(), MSG_NOSIGNAL);
            }
        }
        // Reached in the same call that completes the head, since the body may have come with it
        // or have no length at all.
        const std::size_t received = connection.input.size() - connection.headEnd;
        if (received < BodyLength(connection)) return true;

        // Bytes beyond the body are not read, and closing on them would lose the reply.
        connection.lingers = received > BodyLength(connection);
        RawRequest request = std::move(connection.head.request);
        // With the body starting at 27, a length of 5 and 40 bytes received, this takes bytes 27
        // to 31; the 8 left over are what makes the connection linger.
        request.body = connection.input.substr(connection.headEnd, BodyLength(connection));
        connection.input = {};
        connection.stage = Connection::Stage::Handling;
        // Asks for no events while the handler works, as unread bytes would otherwise wake the
        // loop again and again. Errors and hang-ups are still reported.
        Watch(connection.socket, id, 0, EPOLL_CTL_MOD);
        if (m_async) {
            {
                const std::scoped_lock lock(m_mutex);
                if (m_stopping) {
                    // Needs no `Wake`: this is the loop's own thread, which calls `SendReplies`
                    // after the current events.
                    m_replies.emplace_back(id, Refusal(503));
                    return false;
                }
                ++m_outstanding;
            }
            // Called with the mutex released, since the answer may come before this call returns
            // and `Answer` takes the same mutex. The request was counted beforehand for the same
            // reason. The callback must be called exactly once for each request.
            m_async(std::move(request), [this, id](RawReply reply) { Answer(id, Serialise(std::move(reply))); });
            return false;
        }
        {
            const std::scoped_lock lock(m_mutex);
            m_requests.emplace_back(id, std::move(request));
        }
        m_ready.notify_one();
        return false;
    }

    static std::size_t BodyLength(const Connection& connection) { return connection.head.bodyLength; }

    void Refuse(std::uint64_t id, Connection& connection, int status) {
        // Set before `Reply`, which may send everything at once and then decides by this flag
        // whether to close.
        connection.lingers = true;
        Reply(id, connection, Refusal(status), LingerTime);
    }

    void Reply(std::uint64_t id, Connection& connection, Outgoing bytes, Clock::duration time) {
        connection.input = {};
        connection.output = std::move(bytes);
        connection.written = 0;
        connection.stage = Connection::Stage::Replying;
        connection.deadline = Clock::now() + time;
        // Tried at once, as most sockets have room and then need no further event. The connection
        // may be gone when this returns.
        Send(id, connection);
    }

    void Send(std::uint64_t id, Connection& connection) {
        while (connection.written < connection.output.Size()) {
            const ssize_t count = SendFrom(connection.socket, connection.output, connection.written);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // `exchange` returns the old value, so epoll is changed only the first time that
                // the socket is full.
                if (!std::exchange(connection.wantsWrite, true)) Watch(connection.socket, id, EPOLLOUT, EPOLL_CTL_MOD);
                return;
            }
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                Close(id);
                return;
            }
            connection.written += static_cast<std::size_t>(count);
        }
        if (!connection.lingers) {
            Close(id);
            return;
        }
        // Ends only the sending side, so the peer sees the end of the reply while `Receive` goes
        // on dropping what it sends.
        shutdown(connection.socket, SHUT_WR);
        // Lets go of the shared start as well, rather than holding it through the linger.
        connection.output = {};
        connection.stage = Connection::Stage::Lingering;
        connection.deadline = Clock::now() + LingerTime;
        Watch(connection.socket, id, EPOLLIN, EPOLL_CTL_MOD);
    }

    /// The bytes of the reply from `written` on, as one call.
    static ssize_t SendFrom(int socket, const Outgoing& output, std::size_t written) {
        std::array<iovec, 3> pieces{};
        std::size_t count = 0;
        for (const std::string* piece : {&output.head, output.shared.get(), &output.body}) {
            if (!piece) continue;
            // With a head of 100 bytes, a shared start of 1000, a body of 50 and 600 written, the
            // head is skipped and leaves 500; the shared start goes from its byte 500 on and the
            // body whole, 550 bytes in all. Empty pieces are skipped too.
            if (written >= piece->size()) {
                written -= piece->size();
                continue;
            }
            // `iovec` has no const form; `sendmsg` only reads from it.
            pieces[count++] = {.iov_base = const_cast<char*>(piece->data() + written),
                               .iov_len = piece->size() - written};
            written = 0;
        }
        msghdr message{};
        message.msg_iov = pieces.data();
        message.msg_iovlen = count;
        // With this flag a closed peer gives an error here instead of a signal that would end the
        // process.
        return sendmsg(socket, &message, MSG_NOSIGNAL);
    }

    void SendReplies() {
        std::vector<std::pair<std::uint64_t, Outgoing>> replies;
        {
            const std::scoped_lock lock(m_mutex);
            // Swapped out so that handlers can add replies while these are being sent.
            replies.swap(m_replies);
        }
        for (auto& [id, bytes] : replies) {
            const auto found = m_connections.find(id);
            if (found == m_connections.end()) continue;
            if (found->second.gone) {
                Close(id);
            } else {
                Reply(id, found->second, std::move(bytes), ReplyTime);
            }
        }
    }

    void Sweep(Clock::time_point now) {
        // Collected first, because `Refuse` and `Close` can erase entries, which would break the
        // walk over the map.
        std::vector<std::uint64_t> late;
        for (const auto& [id, connection] : m_connections) {
            // A request being handled has no time limit here; its reply gets a fresh deadline.
            if (connection.stage != Connection::Stage::Handling && now >= connection.deadline) late.push_back(id);
        }
        for (const std::uint64_t id : late) {
            Connection& connection = m_connections.at(id);
            if (connection.stage == Connection::Stage::Head || connection.stage == Connection::Stage::Body) {
                // Only a request that never fully arrived is told so; a late reply or linger is
                // simply cut off.
                Refuse(id, connection, 408);
            } else {
                Close(id);
            }
        }
    }

    // Closing the socket also takes it out of the epoll set. References to the connection are
    // invalid afterwards, so callers return at once or go on to another id.
    void Close(std::uint64_t id) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) return;
        close(found->second.socket);
        m_connections.erase(found);
    }

    void Answer(std::uint64_t id, Outgoing bytes) {
        {
            const std::scoped_lock lock(m_mutex);
            // Added under the same lock that lowers the count, so when the destructor sees zero,
            // the reply is already in the list.
            m_replies.emplace_back(id, std::move(bytes));
            --m_outstanding;
        }
        m_answered.notify_all();
        Wake();
    }

    void Handle() {
        for (;;) {
            std::pair<std::uint64_t, RawRequest> job;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
                // Requests still queued at this point are not begun; their connections close with
                // the loop.
                if (m_stopping) return;
                job = std::move(m_requests.front());
                m_requests.pop_front();
            }
            Outgoing bytes;
            try {
                // Runs without the lock, so the handler is called on several threads at once.
                bytes = Serialise(m_handler(job.second));
            } catch (const std::exception& error) {
                // The reason goes to the console alone; the peer gets a bare 500. The query is
                // left out of the message.
                Console::Error(
                    fmt::format("Server: {} {} failed: {}", job.second.method, job.second.Path(), error.what()));
                bytes = Refusal(500);
            }
            {
                const std::scoped_lock lock(m_mutex);
                m_replies.emplace_back(job.first, std::move(bytes));
            }
            Wake();
        }
    }

    // Belongs to the `Listener`, which closes it after its loops have ended.
    int m_listening;
    Handler m_handler;
    // When set, it is used instead of `m_handler`, and no handler threads are started.
    AsyncHandler m_async;
    int m_epoll = -1;
    int m_wake = -1;
    /// Only the reading and writing thread touches the connections.
    std::unordered_map<std::uint64_t, Connection> m_connections;
    std::uint64_t m_nextId = WakeId + 1;

    // Guards the two lists below, `m_stopping` and `m_outstanding`.
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::pair<std::uint64_t, RawRequest>> m_requests;
    std::vector<std::pair<std::uint64_t, Outgoing>> m_replies;
    bool m_stopping = false;
    /// Handed to the asynchronous handler and not yet answered.
    int m_outstanding = 0;
    std::condition_variable m_answered;
    // Atomic because `Run` reads it without taking the mutex.
    std::atomic<bool> m_ioStopping = false;

    std::vector<std::thread> m_handlers;
    std::thread m_io;
};

Listener::Listener(int port) {
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Not SO_REUSEPORT, which would let a second server share the port unnoticed.
    const int yes = 1;
    // Allows a restart to bind the port while old connections on it are still timing out.
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
    inet_pton(AF_INET, Loopback, &address.sin_addr);
    socklen_t size = sizeof(address);
    // The range is checked before `bind`, since the cast above wraps: 70000 would become 4464.
    // `getsockname` then reads back the real port, which the system chooses when asked for port 0.
    if (m_socket < 0 || !std::in_range<std::uint16_t>(port) ||
        bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_socket, SOMAXCONN) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (m_socket >= 0) close(m_socket);
        throw std::runtime_error("Cannot listen on port " + std::to_string(port));
    }
    m_port = ntohs(address.sin_port);
}

Listener::~Listener() {
    // The loops must end first, as their threads accept on this socket until they are joined.
    m_loops.clear();
    close(m_socket);
}

void Listener::Start(Handler handler) {
    // Every loop gets its own copy of the handler and begins to accept as soon as it is made.
    for (int loop = 0; loop < IoThreads; ++loop) m_loops.push_back(std::make_unique<Loop>(m_socket, handler, nullptr));
}

void Listener::StartAsync(AsyncHandler handler) {
    // The handler is called on the thread that reads and writes, so one that blocks would stall
    // all the connections of that loop.
    for (int loop = 0; loop < IoThreads; ++loop) m_loops.push_back(std::make_unique<Loop>(m_socket, nullptr, handler));
}

std::string Listener::Address() const {
    return std::string("http://") + Loopback + ":" + std::to_string(m_port);
}

}  // namespace Server
