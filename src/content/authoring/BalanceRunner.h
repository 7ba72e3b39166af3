#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "content/authoring/BalanceRun.h"

namespace sawfly {

// Plays balance runs, each in a process of its own: the game program, started without a shell,
// plays one level headless with the autoplay bot on a fresh, empty data folder and writes its
// report (AutoplayReport), which the runner reads back into the run's result. The game's engine
// keeps registries for the whole process, so runs never share one. `jobs` games play at once.
// While it plays it keeps a progress line ("balance: 137/720 runs, 12 s"): rewritten in place on a
// terminal, otherwise a line at every tenth of the runs.
class BalanceRunner {
public:
    struct Settings {
        // The `sawfly` program.
        std::filesystem::path game;
        // Handed to the games as SAWFLY_ASSETS_DIR: they play the content the tool looks at.
        std::filesystem::path assets;
        int jobs = 1;
        bool terminal = false;
    };

    BalanceRunner(Settings settings, std::ostream& progress);

    // Plays every run and fills in its result. A run that cannot be started, ends with a status
    // other than 0 or leaves no sound report fails; the others still play. Throws
    // std::runtime_error listing each failed run (its seed, status and the last lines it printed).
    void PlayAll(std::vector<BalanceRun>& runs);

private:
    void ShowProgress(size_t done, size_t total, double seconds, bool last);

    Settings settings_;
    std::ostream& progress_;
    size_t shownTenth_ = 0;
};

}  // namespace sawfly
