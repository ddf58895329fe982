#pragma once

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One bound parameter or one column of a result.
class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::integral auto value) : m_value(static_cast<std::int64_t>(value)) {}
    SqlValue(double value) : m_value(value) {}
    SqlValue(std::string value) : m_value(std::move(value)) {}
    SqlValue(std::string_view value) : m_value(std::string(value)) {}
    SqlValue(const char* value) : m_value(std::string(value)) {}
    /// Bytes that are no text, bound as a BLOB. A BLOB column reads back as `Text`.
    static SqlValue Bytes(std::string bytes) {
        SqlValue value;
        value.m_value = Blob{std::move(bytes)};
        return value;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    std::int64_t Long() const { return std::get<std::int64_t>(m_value); }
    int Int() const { return static_cast<int>(Long()); }
    bool Bool() const { return Long() != 0; }
    double Real() const { return std::get<double>(m_value); }
    const std::string& Text() const { return std::get<std::string>(m_value); }

private:
    friend class Database;
    struct Blob {
        std::string bytes;
    };
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> m_value;
};

using SqlRow = std::vector<SqlValue>;

/// The text of a statement. Only a literal converts to it, so no request can ever become part of one.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// The SQLite file that the back end and the game server share. Used by one thread at a time, but for
/// `WaitUntilOnDisk`.
///
/// A commit reaches the operating system at once, which is enough to outlive the process; the disk is reached in
/// groups, so that one flush serves every request that committed while the last one was under way:
///
///     std::int64_t written;
///     { const std::scoped_lock oneAtATime(mutex); ...; written = database.PublishWrites(); }
///     database.WaitUntilOnDisk(written);  // before the reply goes out
class Database {
public:
    /// Opens the file, creating it readable by its owner only.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    /// Runs statements without parameters, such as a schema.
    void RunScript(Sql script);
    /// From now on every write is refused, and a transaction takes no write lock: for a connection that only reads
    /// beside the one that writes.
    void OnlyRead();

    /// Runs one statement with its `?` parameters and returns how many rows it changed.
    int Execute(Sql sql, std::initializer_list<SqlValue> parameters = {});
    /// Runs an INSERT and returns the new row's id.
    std::int64_t Insert(Sql sql, std::initializer_list<SqlValue> parameters = {});
    std::vector<SqlRow> Query(Sql sql, std::initializer_list<SqlValue> parameters = {});
    std::optional<SqlRow> QueryOne(Sql sql, std::initializer_list<SqlValue> parameters = {});

    /// A transaction around many requests, each with their own `Transaction` inside, so that they share one commit.
    void BeginBatch();
    /// False when the batch could not be kept, in which case none of its requests' changes can be relied on.
    bool CommitBatch();
    /// False once an error has undone the whole batch.
    bool IsInBatch() const;

    /// Rows that statements have written since the file was opened, whether they were kept or undone.
    std::int64_t WrittenRows() const;
    /// Called, between transactions, by the thread that uses the database: returns what to wait for.
    std::int64_t PublishWrites();
    /// Returns once everything that was published up to `written` is on the disk. Safe on any thread.
    void WaitUntilOnDisk(std::int64_t written);
    /// Whether that has happened already. Safe on any thread.
    bool IsOnDisk(std::int64_t written);

    /// Moves the copying of the log into the file off the thread that writes, which would otherwise stop there for
    /// two flushes of the disk every few hundred requests. `wanted` is called on the writing thread, between
    /// statements, each time the log has grown by `CheckpointFrames`, and must soon have `Checkpoint` called on
    /// another thread. Only as the log nears `MostLogFrames` does the writing thread copy what was committed since the
    /// other thread's last copy, before its next transaction, so that the log starts again from its beginning.
    void CheckpointElsewhere(std::function<void()> wanted);
    /// Copies the log into the file from a connection of its own, without holding up writes. Safe on any thread.
    void Checkpoint();
    /// Copies the whole log into the file and empties it, unless another connection is writing or reading it, which
    /// it does not wait for: for a moment when nothing has been committed for a while. True once the log is empty.
    /// Safe on any thread.
    bool EmptyLog();
    /// Commits made so far. Safe on any thread.
    std::int64_t Commits() const { return m_commits; }

    /// The log never holds many more pages than this, whose size, with a log's few more bytes to each, is some 16 MB.
    /// Its file keeps the size of the most it held until `EmptyLog`: cutting it back each time the log starts again
    /// from its beginning made the writing thread wait for the file system, there and as the file grew again.
    static constexpr int CheckpointFrames = 500;
    static constexpr int MostLogFrames = 8 * CheckpointFrames;

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* Prepare(Sql sql);
    void Bind(sqlite3_stmt* statement, std::initializer_list<SqlValue> parameters);
    void Check(int result) const;

    /// Flushes the write-ahead log, which is where commits go, and returns how much that covered.
    std::int64_t Flush();
    /// Called by SQLite after each commit with the pages that the log now holds.
    int Committed(int frames);
    /// Between transactions.
    void CopyLogIfFull();
    /// On the connection that copies the log, which it opens first, under `m_checkpointMutex`. False if another
    /// connection kept it from doing all that the mode asks.
    bool CopyLog(int mode);
    friend class Transaction;

    std::unique_ptr<sqlite3, Closer> m_connection;
    bool m_onlyReads = false;
    /// By the address of the statement's literal.
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;

    std::filesystem::path m_log;
    std::atomic<std::int64_t> m_published = 0;
    std::mutex m_flushMutex;
    std::condition_variable m_flushed;
    std::int64_t m_onDisk = 0;
    bool m_isFlushing = false;
    int m_logFile = -1;

    std::filesystem::path m_file;
    std::function<void()> m_checkpointWanted;
    int m_framesAtLastCheckpoint = 0;
    bool m_logIsFull = false;
    int m_logFrames = 0;
    std::atomic<std::int64_t> m_commits = 0;
    /// Copies made on the other connection.
    std::atomic<std::int64_t> m_copies = 0;
    std::int64_t m_copiesWhenFull = 0;
    std::mutex m_checkpointMutex;
    /// Opened by the first `Checkpoint`, and closed before the writing connection, which cleans up after both.
    std::unique_ptr<sqlite3, Closer> m_checkpointConnection;
};

/// Undoes everything written during its life unless it is committed. Transactions nest. Outside a batch, the outermost
/// one takes the write lock as it begins, as a batch does, so that it waits for another connection rather than fail
/// when it comes to write after a read.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Database& m_database;
    bool m_committed = false;
    /// Whether it began the connection's transaction, rather than a part of one.
    bool m_outermost = false;
};

}  // namespace Server
