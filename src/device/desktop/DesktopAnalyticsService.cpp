/*
 * Queues analytics entries under a mutex and lets a background thread turn them into JSON lines
 * appended to one file per service name. Callers reach a service through a shared map, so the same
 * name leads to the same queue and thread. Recording stamps the time and wakes the thread, which
 * takes the whole queue as one batch. Flush waits until that work is done, while StopSending
 * drains what was queued and joins the thread.
 */
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "device/IAnalyticsService.h"
#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Nothing leaves the machine: each service's events become JSON lines in the data folder's "analytics" folder, one
/// file a service, written by a thread of the service's own.
class DesktopAnalyticsService final : public IAnalyticsService {
public:
    DesktopAnalyticsService(std::string_view service, const std::optional<ClientConfiguration>& configuration)
        : m_file(Files::DataFolder() / "analytics" / (std::string(service) + ".jsonl")), m_thread([this] { Run(); }) {
        if (configuration) Push({Clock::UtcTicks(), {}, {}, *configuration});
    }

    ~DesktopAnalyticsService() override { StopSending(); }

    // The caller only queues what happened and when; the sending thread makes the lines.
    void Record(CustomEvent event) override { Push({Clock::UtcTicks(), {}, std::move(event)}); }
    void PauseSession() override { Push({Clock::UtcTicks(), "pause", {}}); }
    void ResumeSession() override { Push({Clock::UtcTicks(), "resume", {}}); }

    void Flush() override {
        std::unique_lock lock(m_mutex);
        // An empty queue isn't enough: the thread empties it before the batch reaches the file, so
        // m_writing must be false too.
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    }

    void StopSending() override {
        {
            std::lock_guard lock(m_mutex);
            // A later call, such as the destructor's after an explicit stop, returns here, so the
            // thread is joined once.
            if (m_stopping) return;
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    /// An event, a change of the session, or what the client was started with.
    struct Entry {
        int64_t ticks = 0;
        std::string session;
        CustomEvent event;
        std::optional<ClientConfiguration> client;
    };

    static std::string Line(Entry entry) {
        const std::string time = DateTime(entry.ticks, DateTimeKind::Utc).ToString("o");
        // The kind of entry is told by what is filled in: a client first, then a non-empty
        // session, otherwise a custom event.
        if (const auto& client = entry.client) {
            // The pool's credentials would be fetched with its identifier; the identifier itself is no secret.
            const Json started = Json::Object{{"application", client->applicationIdentifier},
                                              {"identityPool", client->identityPoolIdentifier},
                                              {"identityPoolRegion", client->identityPoolRegion},
                                              {"analyticsRegion", client->analyticsRegion},
                                              {"sessionTimeoutSeconds", client->sessionTimeoutSeconds}};
            return Json(Json::Object{{"time", time}, {"client", started}}).Dump() + "\n";
        }
        if (!entry.session.empty()) return Json(Json::Object{{"time", time}, {"session", entry.session}}).Dump() + "\n";
        Json::Object metrics, attributes;
        for (auto& [key, value] : entry.event.values) {
            // Values split by type: a double such as 3.0 goes under metrics, a string under
            // attributes.
            if (const double* number = std::get_if<double>(&value)) {
                metrics.Set(key, *number);
            } else {
                attributes.Set(key, std::move(std::get<std::string>(value)));
            }
        }
        return Json(Json::Object{{"time", time},
                                 {"event", std::move(entry.event.name)},
                                 {"attributes", std::move(attributes)},
                                 {"metrics", std::move(metrics)}})
                   .Dump() +
               "\n";
    }

    void Push(Entry entry) {
        {
            std::lock_guard lock(m_mutex);
            // Entries that arrive after the stop are dropped, since the thread may already have
            // ended.
            if (m_stopping) return;
            m_queue.push_back(std::move(entry));
        }
        m_wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // The wait also ends on a stop, but the loop leaves only once the queue is empty, so
            // entries queued before the stop are still written.
            if (m_queue.empty()) break;
            std::deque<Entry> entries;
            entries.swap(m_queue);
            m_writing = true;
            // Formatting and file writing run without the lock, so Record doesn't wait for the
            // disk.
            lock.unlock();
            std::string lines;
            for (Entry& entry : entries) lines += Line(std::move(entry));
            Files::Append(m_file, lines);
            lock.lock();
            m_writing = false;
            m_idle.notify_all();
        }
        m_idle.notify_all();
    }

    Files::Path m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Entry> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    // Declared last because members are built in this order: Run starts at once and uses the
    // mutex, conditions, queue and flags above.
    std::thread m_thread;
};

}  // namespace

std::shared_ptr<IAnalyticsService> IAnalyticsService::Open(std::string_view service,
                                                           const std::optional<ClientConfiguration>& configuration) {
    static Resettable<std::map<std::string, std::shared_ptr<IAnalyticsService>, std::less<>>> services;
    auto found = services->find(service);
    // The configuration counts only when a name is first opened; later calls get the existing
    // service and their configuration is ignored.
    if (found == services->end()) {
        found =
            services->emplace(std::string(service), std::make_shared<DesktopAnalyticsService>(service, configuration))
                .first;
    }
    return found->second;
}

}  // namespace Device
