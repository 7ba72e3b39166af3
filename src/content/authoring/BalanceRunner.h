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
        // Non-empty: every game records its run (`sawfly --record`), and the recordings of the
        // runs that failed their level are kept here as <run name>.replay.
        std::filesystem::path replays;
    };

    BalanceRunner(Settings settings, std::ostream& progress);

    // Plays every run and fills in its result (and keeps the replays of failed levels, when asked:
    // those left there by an earlier balance go first). A run that cannot be started, ends with a status
    // other than 0 or leaves no sound report fails; the others still play. Throws
    // std::runtime_error listing each failed run (its seed, status and the last lines it printed).
    void PlayAll(std::vector<BalanceRun>& runs);

    // Replays kept by the last PlayAll.
    int replaysKept() const { return replaysKept_; }

private:
    void ShowProgress(size_t done, size_t total, double seconds, bool last);
    // Removes the run replays an earlier balance left in the replay folder (and makes the folder).
    void ClearReplays();
    void KeepReplay(const std::filesystem::path& recorded, const std::string& name);

    Settings settings_;
    std::ostream& progress_;
    size_t shownTenth_ = 0;
    int replaysKept_ = 0;
};

}  // namespace sawfly
