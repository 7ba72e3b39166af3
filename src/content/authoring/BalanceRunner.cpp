/*
 * Plays a list of runs as child processes, a limited number at a time, and gathers their results.
 * PlayAll fills the free slots through Start, waits for whichever child ends next and, if it
 * exited with 0, has Collect read its report into the run. A map from process id to run index ties
 * an ended child to its run, so the order of ending does not matter. The problems of single runs
 * are gathered as text and thrown together at the end, when the results of the other runs are
 * already in place.
 */
#include "content/authoring/BalanceRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "content/autoplay/AutoplayReport.h"
#include "platform/base/FileIo.h"
#include "platform/base/ScratchFolder.h"

extern char** environ;

namespace sawfly {

namespace {

// The last `count` lines of a run's output, indented, for a failure message.
std::string LastLines(const std::filesystem::path& log, int count) {
    const std::string text = sf::ReadTextFile(log).value_or("");
    size_t start = text.size();
    for (int found = 0; start > 0 && found <= count;) {
        --start;
        if (text[start] == '\n' && start + 1 < text.size())
            ++found;
    }
    std::string lines;
    size_t from = start == 0 ? 0 : start + 1;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        // The line break comes first and the indent is four spaces, so the output hangs below its
        // failure, which PlayAll indents by two.
        lines += "\n    " + text.substr(from, end - from);
        from = end + 1;
    }
    return lines;
}

// Puts the status from waitpid into words. The exit code and the signal number are meaningful only
// after their WIF test has held, so each test precedes its read.
std::string Status(int status) {
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

// The files of one run inside the runner's scratch folder.
struct RunFiles {
    std::filesystem::path report, log, data;
};

// Starts the game for `run`; returns its process id. Throws std::system_error when it cannot start.
pid_t Start(const BalanceRunner::Settings& settings, const BalanceRun& run, const RunFiles& files) {
    std::filesystem::create_directories(files.data);
    const std::string levels = std::to_string(run.level) + "-" + std::to_string(run.level);
    std::vector<std::string> arguments = {settings.game.string(),
                                          "--headless",
                                          "--autoplay",
                                          "--levels",
                                          levels,
                                          "--skill",
                                          std::string(run.skill->name),
                                          "--seed",
                                          std::to_string(run.seed),
                                          "--data-dir",
                                          files.data.string(),
                                          "--report",
                                          files.report.string()};
    // argv and envp hold pointers into the strings of the lists above them, so those lists must
    // not change until posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The entry set here replaces an inherited one, which the loop leaves out, so the game finds a
    // single value. The 18 characters compared include the equals sign: a longer name such as
    // SAWFLY_ASSETS_DIR_2 is still passed on.
    std::vector<std::string> environment = {"SAWFLY_ASSETS_DIR=" + settings.assets.string()};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "SAWFLY_ASSETS_DIR=", 18) != 0)
            environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, files.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1. Sharing that one open file, and so its offset,
    // keeps output and errors from overwriting each other in the log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and takes the program's path
    // as it stands, without searching PATH.
    const int error = posix_spawn(&pid, settings.game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start " + settings.game.string());
    return pid;
}

// The run's result from its report, or a description of what is wrong with it.
std::string Collect(BalanceRun& run, const RunFiles& files) {
    try {
        const AutoplayReport report = AutoplayReport::Read(files.report);
        // A game can exit with 0 and still leave a report that is unfinished or about another
        // level, so the content is checked before it is taken over.
        if (!report.finished || report.levels.size() != 1 || report.levels[0].level != run.level)
            return "its report does not hold level " + std::to_string(run.level) + " played to its end";
        run.result = report.levels[0];
        // Empty means success to PlayAll; on the other ways out run.result keeps its earlier
        // value.
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

BalanceRunner::BalanceRunner(Settings settings, std::ostream& progress)
    : settings_(std::move(settings)), progress_(progress) {}

void BalanceRunner::ShowProgress(size_t done, size_t total, double seconds, bool last) {
    const std::string line = "balance: " + std::to_string(done) + "/" + std::to_string(total) + " runs, " +
                             std::to_string(static_cast<long>(seconds)) + " s";
    if (settings_.terminal) {
        // The carriage return goes back over the previous line. The counts only grow, so a new
        // line is never shorter and leaves no old characters behind; without a line break the
        // flush is what makes it appear.
        progress_ << "\r" << line << (last ? "\n" : "") << std::flush;
        return;
    }
    // Whole tenths reached: 71 of 720 runs give 0, 72 give 1 and 137 still give 1, so a line
    // appears at 72 and the next at 144. An empty list counts as complete and avoids dividing by
    // zero.
    const size_t tenth = total > 0 ? done * 10 / total : 10;
    if (tenth > shownTenth_ || last) {
        shownTenth_ = tenth;
        progress_ << line << "\n" << std::flush;
    }
}

void BalanceRunner::PlayAll(std::vector<BalanceRun>& runs) {
    if (!std::filesystem::is_regular_file(settings_.game))
        throw std::runtime_error("the game program " + settings_.game.string() +
                                 " is missing (build it first)");
    sf::ScratchFolder work("sawfly-balance");
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&started]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // The files are told apart by the run's name alone, so no two runs in the list may share
    // level, skill and index.
    const auto filesOf = [&work](const BalanceRun& run) {
        const std::filesystem::path base = work.path() / run.Name();
        return RunFiles{base.string() + ".json", base.string() + ".log", base.string() + "-data"};
    };
    std::map<pid_t, size_t> playing;
    std::vector<std::string> failures;
    size_t next = 0;
    size_t done = 0;
    bool startFailed = false;
    // Starts the tenths afresh, so that a second call on the same runner reports from its
    // beginning.
    shownTenth_ = 0;
    ShowProgress(0, runs.size(), 0.0, runs.empty());
    while (done < runs.size()) {
        // A job count of 0 or less plays one game at a time here; the 0 of BalanceOptions, one per
        // core, has to be turned into a number by the caller.
        while (!startFailed && next < runs.size() &&
               static_cast<int>(playing.size()) < std::max(1, settings_.jobs)) {
            try {
                // If Start throws, no entry is made and next stays where it is.
                playing[Start(settings_, runs[next], filesOf(runs[next]))] = next;
                ++next;
            } catch (const std::exception& e) {
                failures.push_back(std::string(e.what()));
                startFailed = true;
            }
        }
        // With no game playing, waitpid would have no child to wait for and would fail.
        if (playing.empty())
            break;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            // A signal only interrupted the wait; the games are still playing, so wait again.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "waiting for the games");
        }
        const auto found = playing.find(ended);
        // Waiting for -1 also collects children that were not started here; they belong to no run.
        if (found == playing.end())
            continue;
        BalanceRun& run = runs[found->second];
        playing.erase(found);
        const RunFiles files = filesOf(run);
        std::string problem;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            problem = Status(status);
        else
            problem = Collect(run, files);
        if (!problem.empty()) {
            failures.push_back(run.Name() + " (seed " + std::to_string(run.seed) + "): " + problem +
                               LastLines(files.log, 3));
        }
        // Each data folder goes as soon as its game has ended, so they do not pile up over a long
        // list. Failing to remove one does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(files.data, ignored);
        ++done;
        ShowProgress(done, runs.size(), elapsed(), done == runs.size());
    }
    if (!failures.empty()) {
        std::string message =
            std::to_string(failures.size()) + " run" + (failures.size() == 1 ? "" : "s") + " failed:";
        for (const std::string& failure : failures)
            message += "\n  " + failure;
        throw std::runtime_error(message);
    }
}

}  // namespace sawfly
