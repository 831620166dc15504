// fentool: the developer's command line onto the game's data layer.
#include <cstdio>
#include <cstring>

#include "tools/fentool/ToolCommand.h"

namespace Fen {
// The list is a function-local static, so registrars running in other files' static initialisers
// can push into it before main(), whatever order those initialisers run in.
std::vector<ToolCommand>& ToolCommands() {
    static std::vector<ToolCommand> commands;
    return commands;
}
} // namespace Fen

static void PrintUsage() {
    std::fprintf(stderr, "usage: fentool COMMAND ...\n");
    for (const auto& c : Fen::ToolCommands()) std::fprintf(stderr, "  fentool %s\n", c.usage);
}

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help")) {
        PrintUsage();
        // Running with no command at all is a usage error (exit 2), while an explicit request for
        // help succeeds (exit 0).
        return argc < 2 ? 2 : 0;
    }
    for (const auto& c : Fen::ToolCommands()) {
        if (std::strcmp(c.name, argv[1]) == 0) {
            // The command receives only the words after its own name. For example, "fentool pak
            // list a.pak" passes {"list", "a.pak"}.
            std::vector<std::string> args(argv + 2, argv + argc);
            return c.run(args);
        }
    }
    std::fprintf(stderr, "fentool: unknown command \"%s\"\n", argv[1]);
    PrintUsage();
    return 2;
}
