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
    explicit DesktopAnalyticsService(std::string_view service)
        : m_file(Files::DataFolder() / "analytics" / (std::string(service) + ".jsonl")), m_thread([this] { Run(); }) {}

    ~DesktopAnalyticsService() override { StopSending(); }

    void Record(CustomEvent event) override {
        Json::Object metrics, attributes;
        for (auto& [key, value] : event.values) {
            if (const double* number = std::get_if<double>(&value)) {
                metrics.Set(key, *number);
            } else {
                attributes.Set(key, std::get<std::string>(value));
            }
        }
        Push(Json::Object{{"time", Now()},
                          {"event", std::move(event.name)},
                          {"attributes", std::move(attributes)},
                          {"metrics", std::move(metrics)}});
    }

    void PauseSession() override { Push(Json::Object{{"time", Now()}, {"session", "pause"}}); }
    void ResumeSession() override { Push(Json::Object{{"time", Now()}, {"session", "resume"}}); }

    void Flush() override {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    }

    void StopSending() override {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    static std::string Now() { return DateTime(Clock::UtcTicks(), DateTimeKind::Utc).ToString("o"); }

    void Push(Json line) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            m_queue.push_back(line.Dump() + "\n");
        }
        m_wake.notify_all();
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) break;
            std::string lines;
            while (!m_queue.empty()) {
                lines += m_queue.front();
                m_queue.pop_front();
            }
            m_writing = true;
            lock.unlock();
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
    std::deque<std::string> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace

std::shared_ptr<IAnalyticsService> IAnalyticsService::Open(std::string_view service) {
    static Resettable<std::map<std::string, std::shared_ptr<IAnalyticsService>, std::less<>>> services;
    auto found = services->find(service);
    if (found == services->end()) {
        found = services->emplace(std::string(service), std::make_shared<DesktopAnalyticsService>(service)).first;
    }
    return found->second;
}

}  // namespace Device
