#include "server/frame/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace Server {

namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

// SQLite gives its journal the permissions of the database, so making this one file private covers both.
void CreatePrivately(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) {
        return;
    }
    const int descriptor = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        close(descriptor);
    }
}

SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
}

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) : m_file(file) {
    CreatePrivately(file);
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    m_connection.reset(connection);
    Check(result);
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    // The log is flushed by `WaitUntilOnDisk` rather than by each commit. What a request's transaction would undo is
    // kept in memory: in a file, it was made and deleted again by each batch of larger replies.
    RunScript(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; "
        "PRAGMA temp_store = MEMORY;");
    m_log = file.string() + "-wal";
    // Takes the place of SQLite's own checkpoints, which it makes the same way unless told otherwise.
    sqlite3_wal_hook(
        connection,
        [](void* database, sqlite3*, const char*, int frames) {
            return static_cast<Database*>(database)->Committed(frames);
        },
        this);
}

Database::~Database() {
    if (m_logFile >= 0) close(m_logFile);
}

void Database::RunScript(Sql script) {
    Check(sqlite3_exec(m_connection.get(), script.text, nullptr, nullptr, nullptr));
}

void Database::OnlyRead() {
    RunScript("PRAGMA query_only = ON");
    m_onlyReads = true;
}

int Database::Execute(Sql sql, std::initializer_list<SqlValue> parameters) {
    Query(sql, parameters);
    return sqlite3_changes(m_connection.get());
}

std::int64_t Database::Insert(Sql sql, std::initializer_list<SqlValue> parameters) {
    Query(sql, parameters);
    return sqlite3_last_insert_rowid(m_connection.get());
}

std::vector<SqlRow> Database::Query(Sql sql, std::initializer_list<SqlValue> parameters) {
    sqlite3_stmt* statement = Prepare(sql);
    Bind(statement, parameters);

    std::vector<SqlRow> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        SqlRow& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.push_back(ReadColumn(statement, column));
        }
    }
    // Resetting reports whatever error ended the loop.
    Check(sqlite3_reset(statement));
    return rows;
}

std::optional<SqlRow> Database::QueryOne(Sql sql, std::initializer_list<SqlValue> parameters) {
    std::vector<SqlRow> rows = Query(sql, parameters);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

std::int64_t Database::WrittenRows() const {
    return sqlite3_total_changes64(m_connection.get());
}

void Database::BeginBatch() {
    CopyLogIfFull();
    // The write lock is taken here, where SQLite waits for it. Once a transaction has read, SQLite refuses it the lock
    // at once whenever another connection holds it even for a moment, as a reader does while it checks the log's
    // header, and a request would fail because others are busy.
    RunScript("BEGIN IMMEDIATE");
}

bool Database::IsInBatch() const {
    return !sqlite3_get_autocommit(m_connection.get());
}

bool Database::CommitBatch() {
    // After a full disk or an I/O error SQLite has rolled the whole batch back by itself.
    if (sqlite3_get_autocommit(m_connection.get())) return false;
    try {
        RunScript("COMMIT");
        return true;
    } catch (const DatabaseError&) {
        if (!sqlite3_get_autocommit(m_connection.get())) RunScript("ROLLBACK");
        throw;
    }
}

std::int64_t Database::PublishWrites() {
    const std::int64_t written = WrittenRows();
    m_published = written;
    return written;
}

void Database::WaitUntilOnDisk(std::int64_t written) {
    std::unique_lock lock(m_flushMutex);
    while (m_onDisk < written) {
        if (m_isFlushing) {
            m_flushed.wait(lock);
            continue;
        }
        m_isFlushing = true;
        lock.unlock();
        std::int64_t covered = 0;
        std::exception_ptr failure;
        try {
            covered = Flush();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_isFlushing = false;
        m_onDisk = std::max(m_onDisk, covered);
        m_flushed.notify_all();
        if (failure) std::rethrow_exception(failure);
    }
}

bool Database::IsOnDisk(std::int64_t written) {
    const std::scoped_lock lock(m_flushMutex);
    return m_onDisk >= written;
}

std::int64_t Database::Flush() {
    // Read first: whatever was published by then has been written to the log.
    const std::int64_t covered = m_published;
    struct stat opened{};
    struct stat named{};
    if (m_logFile < 0 || fstat(m_logFile, &opened) != 0 || stat(m_log.c_str(), &named) != 0 ||
        opened.st_ino != named.st_ino) {
        if (m_logFile >= 0) close(m_logFile);
        m_logFile = open(m_log.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (m_logFile < 0 || fdatasync(m_logFile) != 0) {
        throw DatabaseError("Cannot flush " + m_log.string() + ": " + std::strerror(errno));
    }
    return covered;
}

void Database::CheckpointElsewhere(std::function<void()> wanted) {
    m_checkpointWanted = std::move(wanted);
}

int Database::Committed(int frames) {
    ++m_commits;
    // The log starts again from its beginning once all of it is in the file.
    if (frames < m_logFrames) {
        m_framesAtLastCheckpoint = 0;
        m_logIsFull = false;
    }
    const bool grown = frames - m_framesAtLastCheckpoint >= CheckpointFrames;
    m_logFrames = frames;
    if (!m_checkpointWanted) {
        if (grown && sqlite3_wal_checkpoint_v2(m_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                               nullptr) == SQLITE_OK) {
            m_framesAtLastCheckpoint = frames;
        }
    } else if (frames >= MostLogFrames - CheckpointFrames) {
        // Not here, which would hold up the replies that wait for this commit. The other thread copies nearly all that
        // is left, and this one what was committed meanwhile, before its next transaction, so that the log starts
        // again from its beginning.
        if (!m_logIsFull) {
            m_logIsFull = true;
            m_copiesWhenFull = m_copies;
            m_framesAtLastCheckpoint = frames;
            m_checkpointWanted();
        }
    } else if (grown) {
        m_framesAtLastCheckpoint = frames;
        m_checkpointWanted();
    }
    return SQLITE_OK;
}

void Database::CopyLogIfFull() {
    if (!m_logIsFull) return;
    // The other connection's copy, which may be held up by the disk for long, is waited for only at the limit: until
    // then the next transaction looks again, and once it is over, what is left here is what was committed meanwhile.
    std::unique_lock lock(m_checkpointMutex, std::defer_lock);
    if (m_logFrames >= MostLogFrames) {
        lock.lock();
    } else if (m_copies == m_copiesWhenFull || !lock.try_lock()) {
        return;
    }
    if (sqlite3_wal_checkpoint_v2(m_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
        SQLITE_OK) {
        m_logIsFull = false;
    }
}

void Database::Checkpoint() {
    const std::scoped_lock lock(m_checkpointMutex);
    CopyLog(SQLITE_CHECKPOINT_PASSIVE);
}

bool Database::EmptyLog() {
    const std::scoped_lock lock(m_checkpointMutex);
    // Without a busy handler on its connection, SQLite copies what it can and leaves the log as it is if another
    // connection holds it.
    return CopyLog(SQLITE_CHECKPOINT_TRUNCATE);
}

bool Database::CopyLog(int mode) {
    if (!m_checkpointConnection) {
        sqlite3* connection = nullptr;
        const int result = sqlite3_open_v2(m_file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        m_checkpointConnection.reset(connection);
        if (result != SQLITE_OK) {
            throw DatabaseError(std::string("Cannot open the database to copy its log: ") + sqlite3_errstr(result));
        }
        // Each copy is flushed to the disk before the log is used again from its start.
        sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    const int result = sqlite3_wal_checkpoint_v2(m_checkpointConnection.get(), nullptr, mode, nullptr, nullptr);
    ++m_copies;
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        throw DatabaseError(std::string("Cannot copy the database's log: ") +
                            sqlite3_errmsg(m_checkpointConnection.get()));
    }
    return result == SQLITE_OK;
}

sqlite3_stmt* Database::Prepare(Sql sql) {
    auto& cached = m_statements[sql.text];
    if (!cached) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v3(m_connection.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        cached.reset(statement);
    }
    return cached.get();
}

void Database::Bind(sqlite3_stmt* statement, std::initializer_list<SqlValue> parameters) {
    if (std::ssize(parameters) != sqlite3_bind_parameter_count(statement)) {
        throw DatabaseError(std::string("Wrong number of parameters for: ") + sqlite3_sql(statement));
    }
    int index = 0;
    for (const SqlValue& parameter : parameters) {
        ++index;
        if (const auto* integer = std::get_if<std::int64_t>(&parameter.m_value)) {
            Check(sqlite3_bind_int64(statement, index, *integer));
        } else if (const auto* real = std::get_if<double>(&parameter.m_value)) {
            Check(sqlite3_bind_double(statement, index, *real));
        } else if (const auto* text = std::get_if<std::string>(&parameter.m_value)) {
            Check(sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8));
        } else if (const auto* blob = std::get_if<SqlValue::Blob>(&parameter.m_value)) {
            Check(sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(), SQLITE_STATIC));
        } else {
            Check(sqlite3_bind_null(statement, index));
        }
    }
}

void Database::Check(int result) const {
    if (result != SQLITE_OK) {
        // The extended code tells which lock was missed: 5 (busy), 261 (another connection recovering the log) or
        // 517 (a reader's snapshot that another connection has written past).
        throw DatabaseError(std::string(sqlite3_errmsg(m_connection.get())) + " (SQLite error " +
                            std::to_string(sqlite3_extended_errcode(m_connection.get())) + ")");
    }
}

Transaction::Transaction(Database& database) : m_database(database) {
    if (!m_database.IsInBatch()) {
        m_database.CopyLogIfFull();
        // As in `BeginBatch`: a transaction that has read is refused the lock at once while another connection holds
        // it, so it is taken here, where SQLite waits for it. One that only reads takes a snapshot as it reads.
        if (!m_database.m_onlyReads) {
            m_database.RunScript("BEGIN IMMEDIATE");
            m_outermost = true;
        }
    }
    m_database.Execute("SAVEPOINT work");
}

Transaction::~Transaction() {
    if (m_committed) {
        return;
    }
    try {
        m_database.RunScript("ROLLBACK TO work; RELEASE work");
    } catch (const DatabaseError&) {
        // After a full disk or an I/O error SQLite has already rolled everything back, savepoint included.
    }
    if (m_outermost && m_database.IsInBatch()) {
        try {
            m_database.RunScript("ROLLBACK");
        } catch (const DatabaseError&) {
            // Already undone, as above.
        }
    }
}

void Transaction::Commit() {
    m_database.Execute("RELEASE work");
    if (m_outermost) m_database.RunScript("COMMIT");
    m_committed = true;
}

}  // namespace Server
