#pragma once
// fentool's sub-commands register themselves here; main() dispatches by name.
#include <string>
#include <vector>

namespace Fen {

struct ToolCommand {
    const char* name;
    const char* usage;  // one line, shown by `fentool help`
    int (*run)(const std::vector<std::string>& args);  // args after the command name
};

std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistrar {
    explicit ToolCommandRegistrar(const ToolCommand& c) { ToolCommands().push_back(c); }
};

} // namespace Fen

// FEN_TOOL_COMMAND(image, "image FILE [--pixel X Y]", RunImageCommand);
#define FEN_TOOL_COMMAND(id, usage, fn) \
    static ::Fen::ToolCommandRegistrar fenToolCommand_##id({#id, usage, fn})
