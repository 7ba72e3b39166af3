/*
 * Sends each log entry to a shared list of sinks and counts errors separately from them. Info and
 * error calls both end in DebugLog::Write(), which builds one entry and hands it to the sinks in
 * the order they were added, holding the state's mutex throughout. Entries from several threads
 * therefore reach a sink one at a time, and a sink must not log or edit the sink list from its own
 * Write(), since the mutex is not recursive.
 */
#include "platform/base/DebugLog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace sf {
namespace {

// Starts with a stderr sink so no error goes unseen; hosts and tests replace it with ClearSinks.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrLogSink>()};
    // Atomic because it is raised and read without taking the mutex.
    std::atomic<size_t> errors{0};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelTag(LogLevel level) {
    return level == LogLevel::Error ? "[error] " : "[info] ";
}

}  // namespace

void StderrLogSink::Write(const LogEntry& entry) {
    std::fprintf(stderr, "%s%s\n", LevelTag(entry.level), entry.message.c_str());
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    // Throwing here lets Write() use the file without a null check.
    if (file_ == nullptr) {
        throw std::runtime_error("cannot open log file " + path);
    }
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileLogSink::Write(const LogEntry& entry) {
    std::fprintf(file_, "%s%s\n", LevelTag(entry.level), entry.message.c_str());
    std::fflush(file_);
}

std::vector<std::string> MemoryLogSink::messages() const {
    std::vector<std::string> result;
    for (const LogEntry& e : entries_) {
        result.push_back(e.message);
    }
    return result;
}

size_t MemoryLogSink::errorCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const LogEntry& e) { return e.level == LogLevel::Error; }));
}

bool MemoryLogSink::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

void DebugLog::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}

void DebugLog::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void DebugLog::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level == LogLevel::Error) {
        // Counted before any sink is involved, so errors add up even with no sinks attached, and
        // ClearSinks() does not reset the number.
        ++state.errors;
    }
    std::lock_guard lock(state.mutex);
    // Copies the text because the view may refer to storage that ends with the call.
    LogEntry entry{level, std::string(message)};
    for (const auto& sink : state.sinks) {
        sink->Write(entry);
    }
}

void DebugLog::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void DebugLog::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Matches by pointer and removes every occurrence; a sink that is not attached changes
    // nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void DebugLog::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

size_t DebugLog::errorCount() {
    return State().errors.load();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<MemoryLogSink>()) {
    // Adds to the sinks already present, so captured entries still reach those too.
    DebugLog::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    DebugLog::RemoveSink(sink_);
}

}  // namespace sf
