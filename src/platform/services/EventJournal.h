#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sf {

// The local sink of the default SDKs: one JSON object per line in events.jsonl in the data folder,
//   {"time":"2026-12-22T19:43:29.123Z","service":"attribution","call":"SendEvent","args":{...}}
// appended and flushed per line so nothing is lost on a crash. Without a folder the lines are kept
// in memory only. A file that cannot be opened or written (a full disk) is reported once as an error
// entry; calls go on, the lines not yet written are kept, and every later call retries writing them
// in order. A failed write leaves no partial line behind.
class EventJournal {
public:
    static constexpr const char* kFileName = "events.jsonl";

    explicit EventJournal(std::filesystem::path dataFolder = {});
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    void Append(std::string_view service, std::string_view call,
                nlohmann::json args = nlohmann::json::object());
    // Every line appended in this run, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Empty without a data folder.
    const std::filesystem::path& file() const { return file_; }

    // At most the first 4 characters of `secret` (fewer for short ones: never more than half of it),
    // followed by "…" standing for the rest.
    static std::string Mask(std::string_view secret);

private:
    // Writes lines_[written_..] to the file; false (with the cause in `problem`) when it could not.
    bool WritePending(std::string& problem);

    std::filesystem::path file_;
    int fd_ = -1;
    bool failing_ = false;
    size_t written_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace sf
