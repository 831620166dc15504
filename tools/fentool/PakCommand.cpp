// fentool pak build FOLDER ARCHIVE | list ARCHIVE | cat ARCHIVE NAME: the game's archives
// on the command line, read and written by the same code as the game.
#include <cstdio>
#include <vector>

#include "framework/files/FileData.h"
#include "framework/files/PakBuilder.h"
#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "tools/fentool/ToolCommand.h"

namespace {

// Prints the three accepted forms to standard error and returns 2, which is what RunPakCommand
// gives for any argument list it does not match.
int Usage() {
    std::fprintf(stderr,
                 "usage: fentool pak build FOLDER ARCHIVE\n"
                 "       fentool pak list ARCHIVE\n"
                 "       fentool pak cat ARCHIVE NAME\n");
    return 2;
}

// The archive read from disk directly, so that nothing mounted can answer for it.
bool ReadArchive(const std::string& path, std::vector<uint8_t>& bytes) {
    // Each read of up to 64 KiB is appended to `bytes`, so the caller gets the whole file. A file
    // that will not open prints an error and returns false.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "fentool pak: can't open \"%s\"\n", path.c_str());
        return false;
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

int List(const std::string& archive) {
    std::vector<uint8_t> bytes;
    if (!ReadArchive(archive, bytes)) return 1;
    std::vector<Fen::PakDirectoryEntry> entries;
    std::string error;
    // The directory is parsed from the raw bytes rather than through a mount. When the parser
    // refuses the archive, its error text is printed.
    if (!Fen::ParsePakDirectory(bytes.data(), bytes.size(), entries, error)) {
        std::fprintf(stderr, "fentool pak: \"%s\" refused: %s\n", archive.c_str(), error.c_str());
        return 1;
    }
    // Prints one line per entry, in the parser's order: the size as unsigned, then the name.
    for (const auto& e : entries) std::printf("%u %s\n", unsigned(e.mSize), e.mName.c_str());
    return 0;
}

int Cat(const std::string& archive, const std::string& name) {
    Fen::PakInterface pak;
    // Unlike List, Cat goes through a mounted PakInterface and looks the name up with FindEntry.
    if (!pak.MountArchive(archive)) {
        std::fprintf(stderr, "fentool pak: can't mount \"%s\"\n", archive.c_str());
        return 1;
    }
    auto entry = pak.FindEntry(name);
    if (!entry) {
        std::fprintf(stderr, "fentool pak: \"%s\" is not in \"%s\"\n", name.c_str(), archive.c_str());
        return 1;
    }
    // The entry's stored bytes go through UnscramblePakBytes into an mSize buffer, which is sent
    // to stdout as it is. The exit code is 0 only when every byte was written.
    std::vector<uint8_t> bytes(entry->mSize);
    Fen::UnscramblePakBytes(entry->Data(), bytes.data(), bytes.size());
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}

// Dispatch is by the first word and the exact argument count. For example, {"list", "a.pak"} goes
// to List, while {"list"} or {"list", "a", "b"} falls through to Usage.
int RunPakCommand(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "build")
        return Fen::BuildPakFromFolder(args[1], args[2]) ? 0 : 1;
    if (args.size() == 2 && args[0] == "list") return List(args[1]);
    if (args.size() == 3 && args[0] == "cat") return Cat(args[1], args[2]);
    return Usage();
}

} // namespace

// Registers "pak" during static initialisation, so that main() can find it by name.
FEN_TOOL_COMMAND(pak, "pak build FOLDER ARCHIVE | pak list ARCHIVE | pak cat ARCHIVE NAME",
                 RunPakCommand);
