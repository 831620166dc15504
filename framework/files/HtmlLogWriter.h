#pragma once
// The HTML side of the process log: creates the file (with fallbacks), writes the page
// head and turns one line of text with its LogFlags into font, division and span tags.
#include <cstdio>
#include <string>

namespace Fen {

class HtmlLogWriter {
public:
    HtmlLogWriter() = default;
    ~HtmlLogWriter();
    HtmlLogWriter(const HtmlLogWriter&) = delete;
    HtmlLogWriter& operator=(const HtmlLogWriter&) = delete;

    // Creates `path`, else the bare file name in the current folder, else the file name
    // in the user's documents folder; writes the page head. False when all fail.
    bool Open(const std::string& path);
    // Writes "</body>" and closes the file.
    void Close();
    bool IsOpen() const { return mFile != nullptr; }
    bool SomethingWritten() const { return mSomethingWritten; }

    // One line; texts longer than 1023 bytes are cut, one trailing line feed is removed.
    void WriteLine(int flags, const std::string& text);
    void Flush();

    // The opening tag of a line: face, size and colour chosen by the flags.
    static std::string FontTag(int flags);

private:
    void Put(const char* text);

    std::FILE* mFile = nullptr;
    bool mSomethingWritten = false;
};

} // namespace Fen
