/*
 * Turns each service call into one line of JSON, keeps it in memory and tries to append it to a
 * file. Append adds the line to lines_, and WritePending writes the part from written_ onward, so
 * a call after a failure also carries the backlog, in order. written_ moves on once the batch is
 * complete. The file is opened at the first write and its descriptor stays open until a write
 * fails or the journal is destroyed.
 */
#include "platform/services/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/base/DebugLog.h"

namespace sf {
namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

EventJournal::EventJournal(std::filesystem::path dataFolder) {
    if (!dataFolder.empty())
        file_ = dataFolder / kFileName;
}

EventJournal::~EventJournal() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string EventJournal::Mask(std::string_view secret) {
    // Half the length, capped at 4: a 6-character secret shows 3, a 20-character one shows 4, and
    // a single character shows none.
    size_t shown = secret.size() / 2;
    if (shown > 4)
        shown = 4;
    return std::string(secret.substr(0, shown)) + "\u2026";
}

void EventJournal::Append(std::string_view service, std::string_view call, nlohmann::json args) {
    nlohmann::json line = {
        {"time", UtcNow()}, {"service", service}, {"call", call}, {"args", std::move(args)}};
    // Replacement of invalid UTF-8 keeps one bad string from breaking the file's JSON.
    lines_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (file_.empty()) {
        // Without a file the line counts as written at once, so no backlog builds up.
        written_ = lines_.size();
        return;
    }
    std::string problem;
    if (WritePending(problem)) {
        // failing_ remembers the last outcome, so a run of failures logs one error and the first
        // success after it logs one notice.
        if (failing_) {
            DebugLog::Log("service events are written to '" + file_.string() + "' again");
        }
        failing_ = false;
        return;
    }
    if (!failing_) {
        DebugLog::LogError("cannot write the service events to '" + file_.string() + "' (" + problem +
                           "); they are kept in memory and writing is retried");
    }
    failing_ = true;
}

bool EventJournal::WritePending(std::string& problem) {
    if (fd_ < 0) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            problem = std::strerror(errno);
            return false;
        }
    }
    std::string text;
    for (size_t i = written_; i < lines_.size(); ++i) {
        text += lines_[i];
        text += '\n';
    }
    struct stat before {};
    // The size before the batch is the point to cut back to if the batch breaks off midway.
    const bool sized = ::fstat(fd_, &before) == 0;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure too, otherwise this loop could spin forever.
        if (n <= 0) {
            problem = n < 0 ? std::strerror(errno) : "nothing was written";
            // A half-written line would spoil the file for every reader; cut it off again.
            if (done > 0 && sized && ::ftruncate(fd_, before.st_size) != 0) {
                problem += "; a partial line may remain";
            }
            ::close(fd_);
            // Dropping the descriptor makes the next call open the file afresh, creating the
            // folder again if it has gone.
            fd_ = -1;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    written_ = lines_.size();
    return true;
}

}  // namespace sf
