#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/engine/Recording.h"

namespace sf {

// The replay file: our JSON frame ("format": "sawfly-replay", "version": 1), one line per touch
// event so that two recordings diff line by line:
//
//   {"format": "sawfly-replay", "version": 1, "build": "r1-0123456789abcdef", "randomSeed": 7,
//    "gameArgs": ["--autoplay"], "startSettings": {"CurrentLevel": {"int": 1}},
//    "steps": 2100, "frames": [[2100, 0.016666668]], "screens": [[1, 1080, 1920]],
//    "pauses": [[300, true]], "clockSeeds": [[1500, 123456]],
//    "touches": [[12, "down", -300, 540, 576], [13, "move", -300, 512.5, 576]],
//    "finalStateHash": "0123456789abcdef"}
//
// Ticks count from 1; touches are [tick, down|move|up|cancel, contact, x, y] in pixels from the
// bottom-left. Floats are written in their shortest exact form and read back bit for bit.
class RecordingFile {
public:
    // Larger files are refused unread: an hour of play at 60 steps a second is far below it.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    static std::string Write(const Recording& recording);
    // Written atomically (a crash leaves the previous file or the new one). Throws std::system_error
    // naming the file.
    static void Save(const std::filesystem::path& file, const Recording& recording);

    // Throws std::runtime_error with a message that starts with `name` and says what is wrong and
    // where ("run.json: touches[3][1]: \"dwn\" is not down, move, up or cancel").
    static Recording Parse(const std::string& text, const std::string& name);
    // Only a regular file of at most kMaxFileBytes is read; the message names `file`.
    static Recording Read(const std::filesystem::path& file);
};

}  // namespace sf
