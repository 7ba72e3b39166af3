#include "platform/services/EventJournal.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/runtime/DebugLog.h"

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
    if (handle_ != nullptr)
        std::fclose(handle_);
}

std::string EventJournal::Mask(std::string_view secret) {
    size_t shown = secret.size() / 2;
    if (shown > 4)
        shown = 4;
    return std::string(secret.substr(0, shown)) + "\u2026";
}

void EventJournal::Append(std::string_view service, std::string_view call, nlohmann::json args) {
    nlohmann::json line = {
        {"time", UtcNow()}, {"service", service}, {"call", call}, {"args", std::move(args)}};
    // Replacement of invalid UTF-8 keeps one bad string from breaking the file's JSON.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!file_.empty() && handle_ == nullptr && !failed_) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        handle_ = std::fopen(file_.string().c_str(), "ab");
        if (handle_ == nullptr) {
            failed_ = true;
            DebugLog::LogError("cannot open '" + file_.string() +
                               "' for the service events; they are kept in memory");
        }
    }
    if (handle_ != nullptr) {
        std::fputs(text.c_str(), handle_);
        std::fputc('\n', handle_);
        std::fflush(handle_);
    }
    lines_.push_back(std::move(text));
}

}  // namespace sf
