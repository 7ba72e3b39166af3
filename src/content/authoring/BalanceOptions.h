#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sawfly {

// The arguments of `sawfly-author balance [LEVEL|A-B ...] [--runs N] [--jobs N] [--out DIR]
// [--keep-replays]`.
struct BalanceOptions {
    // Levels to play, ascending, each once; empty: every level of the build list.
    std::vector<int> levels;
    // Plays per level and skill.
    int runs = 20;
    // Games played at once; 0: one per core of the machine.
    int jobs = 0;
    // Where balance.csv and balance.png go; empty: the default (next to the assets, build/balance).
    std::filesystem::path out;
    // Keep the replay of every failed run under <out>/replays.
    bool keepReplays = false;

    // `arguments` follow the word "balance". Throws std::invalid_argument naming the argument at
    // fault (a level that is no number or range, a count out of range, a flag without its value, an
    // unknown flag).
    static BalanceOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace sawfly
