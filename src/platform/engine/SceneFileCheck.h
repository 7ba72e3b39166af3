#pragma once

#include <string>
#include <vector>

namespace sf {

// Loads `path` as a scene file without running it: every check of the reader, and, when no engine
// is running, the objects are made in a private world and thrown away without any hook. Returns the
// errors (one message each), empty for a good file.
std::vector<std::string> CheckSceneFile(const std::string& path);

}  // namespace sf
