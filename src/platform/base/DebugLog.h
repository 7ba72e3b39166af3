#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// A destination for log entries. Sinks are called on the thread that logs, under the log's lock.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[info] ..." / "[error] ..." lines to stderr.
class StderrLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends lines to a file, flushed per entry so nothing is lost on a crash.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every entry, for tests and for the autoplay's error check.
class MemoryLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries_.push_back(entry); }
    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> messages() const;
    size_t errorCount() const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

// The debug log: plain (info) and error entries, fanned out to the attached sinks (at first one
// StderrLogSink; ClearSinks removes it too). An engine registry.
class DebugLog {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Entries logged since start, by level.
    static size_t errorCount();
};

// Attaches a memory sink for the scope's lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& sink() { return *sink_; }
    const MemoryLogSink* operator->() const { return sink_.get(); }

private:
    std::shared_ptr<MemoryLogSink> sink_;
};

}  // namespace sf
