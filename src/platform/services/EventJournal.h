#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sf {

// The local sink of the default SDKs: one JSON object per line in events.jsonl in the data folder,
//   {"time":"2026-12-22T19:43:29.123Z","service":"attribution","call":"SendEvent","args":{...}}
// appended and flushed per line so nothing is lost on a crash. Without a folder the lines are kept
// in memory only. A file that cannot be opened is reported once as an error entry; calls go on.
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
    std::filesystem::path file_;
    std::FILE* handle_ = nullptr;
    bool failed_ = false;
    std::vector<std::string> lines_;
};

}  // namespace sf
