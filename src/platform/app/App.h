#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace sf {

class Scene;

// The `sawfly` program: parses the command line, makes the engine (data folder, settings, seed),
// builds the chosen content into the active scene (a demo, or the game's content) and runs it in the
// window or headless. Returns the process exit code; errors are reported on stderr, never thrown.
class App {
public:
    // Builds the game's own content when no --demo is given.
    using ContentBuilder = std::function<void(Scene&)>;
    static int Main(int argc, char** argv, const ContentBuilder& content);
    // `--check-scene FILE`: reads the scene file and builds its objects in a world of their own
    // without running a hook; writes each error, or "ok", as a line to `out`. Returns 0 for a good
    // file, 1 otherwise.
    static int CheckScene(const std::string& file, std::FILE* out);
};

}  // namespace sf
