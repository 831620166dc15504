#pragma once
// Standard-stream sources for IniDocument: any std::istream, or a file on disk opened in
// binary mode (settings and profiles, which never come from the archives).
#include <fstream>
#include <istream>
#include <string>

namespace Fen {

class IniStdIStream {
public:
    // `wide`: the stream holds 16-bit little-endian characters after a two-byte mark.
    explicit IniStdIStream(std::istream& in, bool wide = false) : mIn(&in), mWide(wide) {}
    virtual ~IniStdIStream() = default;

    bool IsWide() const { return mWide; }
    virtual bool IsOpen() const { return mIn && !mIn->fail(); }
    // Everything left in the stream.
    std::string ReadAll();
    // The name used in log lines.
    virtual std::string SourceName() const { return "stream"; }

protected:
    std::istream* mIn;
    bool mWide;
};

class IniStdIFile : public IniStdIStream {
public:
    // `path` is a game path; it goes through ResolvePath.
    explicit IniStdIFile(const std::string& path, bool wide = false);

    bool IsOpen() const override { return mFile.is_open() && IniStdIStream::IsOpen(); }
    std::string SourceName() const override { return mPath; }

private:
    std::string mPath;
    std::ifstream mFile;
};

} // namespace Fen
