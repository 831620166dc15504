#include "framework/files/FileData.h"

#include <cstdio>

#include "platform/Folders.h"

namespace Fen {

bool ReadFileData(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool DataFileExists(const std::string& path) { return FileExists(ResolvePath(path)); }

} // namespace Fen
