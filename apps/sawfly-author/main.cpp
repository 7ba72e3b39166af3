// sawfly-author: builds and checks the stored game content (run without arguments for usage).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "content/authoring/AuthorTool.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/DebugLog.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The tool reports through its own output; the debug log's entries are checked by the tool.
    sf::DebugLog::ClearSinks();
    sawfly::AuthorTool tool(sf::AssetRegistry::root(), std::cout, std::cerr);
    tool.SetProgressOnTerminal(isatty(STDOUT_FILENO) != 0);
    return tool.Run(arguments);
}
