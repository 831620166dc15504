/*
 * Writes the process log as an HTML page. Open finds a file it can create, clears the written flag
 * and puts the fixed page head. WriteLine wraps each line in a font tag and, by its flags, an
 * error division, an info span or a block frame. Close appends the body end tag, and the
 * destructor calls Close, so a writer that goes out of scope while open still ends its page.
 */
#include "framework/files/HtmlLogWriter.h"

#include <cstdlib>

#include "framework/files/LogFlags.h"
#include "platform/Folders.h"

namespace Fen {

namespace {

// The page head, each piece exactly as the log has always begun.
const char* const kHead[] = {
    "<html>",
    "<head>",
    "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">",
    "<meta http-equiv=Content-Language content=ru>",
    "<style>\nbody {font-family:verdana;}\n",
    "hr { size:1px;color:000000 }\n",
    "div.error { border-width:0 0 0 0px;border-style:solid;border-color:FF0000;color:AA0000;"
    "background:#CCCCCC;font-weight:bold;padding-bottom:0px; }\n",
    "span.info { color:000000; }\n",
    "div.block { border-width:1px;border-style:solid;border-color:000000;padding:3px;"
    "margin-bottom:5px; }\n div.blockhead { border-width:0px;padding:3px; font-weight:bold "
    ";color:000000;background:#DDDDDD;}\n ",
    "</style>",
    "</head>",
    "<body>",
};

// Half intensity wins when both flags are set: LOG_RED with LOG_RED_HALF gives 127, written as 7f.
int Component(int flags, int full, int half) {
    if (flags & half) return 127;
    if (flags & full) return 255;
    return 0;
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Falls back to the home folder itself when it has no Documents subfolder; empty when HOME is
// unset or empty, which makes Open skip this fallback.
std::string DocumentsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    std::string docs = std::string(home) + "/Documents";
    return FileExists(docs) ? docs : std::string(home);
}

} // namespace

HtmlLogWriter::~HtmlLogWriter() { Close(); }

bool HtmlLogWriter::Open(const std::string& path) {
    // A second Open on an open writer fails instead of replacing the first file.
    if (mFile) return false;
    std::string name = FileNameOf(path);
    mFile = std::fopen(ResolvePath(path).c_str(), "w");
    // The fallbacks run only with a non-empty file name; a path ending in a separator has none.
    if (!mFile && !name.empty()) mFile = std::fopen(name.c_str(), "w");
    if (!mFile && !name.empty()) {
        std::string docs = DocumentsFolder();
        if (!docs.empty()) mFile = std::fopen((docs + "/" + name).c_str(), "w");
    }
    if (!mFile) return false;
    mSomethingWritten = false;
    for (const char* piece : kHead) Put(piece);
    return true;
}

void HtmlLogWriter::Close() {
    if (!mFile) return;
    Put("</body>");
    std::fclose(mFile);
    mFile = nullptr;
}

void HtmlLogWriter::Put(const char* text) {
    if (mFile) std::fputs(text, mFile);
}

void HtmlLogWriter::Flush() {
    if (mFile) std::fflush(mFile);
}

std::string HtmlLogWriter::FontTag(int flags) {
    // Size 2 by default; LOG_SMALLER gives 1, LOG_BIGGER 3, and both together 2.
    int size = ((flags & LOG_SMALLER) ? 0 : 1) + ((flags & LOG_BIGGER) ? 2 : 1);
    const char* face = (flags & LOG_FIXED_FONT) ? "fixedsys" : "Verdana";
    char buf[128];
    std::snprintf(buf, sizeof buf, "<font face=\"%s\" size=\"%d\" color=\"#%.2x%.2x%.2x\">", face,
                  size, Component(flags, LOG_RED, LOG_RED_HALF),
                  Component(flags, LOG_GREEN, LOG_GREEN_HALF),
                  Component(flags, LOG_BLUE, LOG_BLUE_HALF));
    return buf;
}

void HtmlLogWriter::WriteLine(int flags, const std::string& line) {
    if (!mFile) return;
    // The cut at 1023 bytes comes first, so a line feed beyond that point is already gone.
    std::string text = line.substr(0, 1023);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    mSomethingWritten = true;

    std::string out = FontTag(flags);
    // The opening branches exclude each other in this order: LOG_ERROR over LOG_INFO over the
    // block flags.
    if (flags & LOG_ERROR) {
        out += "<div class=\"error\">";
    } else if (flags & LOG_INFO) {
        out += "<span class=\"info\">";
    } else if (flags & LOG_BLOCK_HEAD) {
        out += "<div class=\"block\">";
        out += "<div class=\"blockhead\">";
    } else if (flags & LOG_BLOCK_END) {
        // A block end closes the block division that an earlier LOG_BLOCK_HEAD line left open; its
        // text then follows outside it.
        out += "</div>\n";
    }
    if (flags & LOG_BOLD) out += "<b>";
    if (flags & LOG_ITALIC) out += "<i>";
    if (flags & LOG_UNDERLINE) out += "<u>";
    out += text;
    if (flags & LOG_UNDERLINE) out += "</u>";
    if (flags & LOG_ITALIC) out += "</i>";
    if (flags & LOG_BOLD) out += "</b>";
    // LOG_NO_CLOSE leaves the division or span opened above unclosed; a block end never gets a
    // <br>.
    if (!(flags & LOG_NO_CLOSE)) {
        if (flags & LOG_ERROR) {
            out += "</div>\n";
        } else if (flags & LOG_INFO) {
            out += "</span>\n<br>";
        } else if (flags & LOG_BLOCK_HEAD) {
            out += "</div>\n";  // the head closes; the block stays open
        } else if (!(flags & LOG_BLOCK_END)) {
            out += "<br>";
        }
    }
    // The font tag opened for this line is closed on every path, LOG_NO_CLOSE included.
    out += "</font>";
    Put(out.c_str());
}

} // namespace Fen
