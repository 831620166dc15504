/*
 * Reads everything left in a standard stream into one string; the file form opens its resolved
 * game path in binary mode.
 */
#include "framework/files/IniStream.h"

#include <iterator>

#include "platform/Folders.h"

namespace Fen {

std::string IniStdIStream::ReadAll() {
    if (!mIn) return "";
    return std::string(std::istreambuf_iterator<char>(*mIn), std::istreambuf_iterator<char>());
}

IniStdIFile::IniStdIFile(const std::string& path, bool wide)
    : IniStdIStream(mFile, wide), mPath(path), mFile(ResolvePath(path), std::ios::binary) {}

} // namespace Fen
