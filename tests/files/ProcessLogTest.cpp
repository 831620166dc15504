/*
 * Checks the HTML process log end to end: the fixed head and system report written on open, the
 * markup each write flag produces, the font tag chosen from flags, whole blocks from two competing
 * threads, and how the system report reads Linux text sources. The fixture opens a fresh log with
 * debug output off and records the file size after the report. Entries then returns only what
 * later calls appended, so each test compares just its own output. Most expectations rebuild exact
 * markup from kHead and kFont, so any change to the writer's tags must be made in these strings
 * too.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "framework/files/HtmlLogWriter.h"
#include "framework/files/ProcessLogLinux.h"
#include "framework/files/SystemReport.h"
#include "tests/files/PakTestUtil.h"

namespace {

// These are the exact bytes the log must start with. The test compares them as a prefix, so every
// space and quote matters.
const char kHead[] =
    "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
    "<meta http-equiv=Content-Language content=ru><style>\nbody {font-family:verdana;}\n"
    "hr { size:1px;color:000000 }\n"
    "div.error { border-width:0 0 0 0px;border-style:solid;border-color:FF0000;color:AA0000;"
    "background:#CCCCCC;font-weight:bold;padding-bottom:0px; }\n"
    "span.info { color:000000; }\n"
    "div.block { border-width:1px;border-style:solid;border-color:000000;padding:3px;"
    "margin-bottom:5px; }\n div.blockhead { border-width:0px;padding:3px; font-weight:bold "
    ";color:000000;background:#DDDDDD;}\n </style></head><body>";
// The default font tag wraps every entry; FontTag returns it for flags 0.
const char kFont[] = "<font face=\"Verdana\" size=\"2\" color=\"#000000\">";

class ProcessLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPath = FenTest::TempPath("log_test.html");
        mLog.SetDebugOutput(false);
        ASSERT_TRUE(mLog.Open(mPath));
        // Open writes the head and the system report. Its length is the offset Entries reads from,
        // so the tests never depend on machine-specific report values.
        mReportEnd = FenTest::ReadFile(mPath).size();
    }
    // What was written after the head and the system report.
    std::string Entries() { return FenTest::ReadFile(mPath).substr(mReportEnd); }

    std::string mPath;
    size_t mReportEnd = 0;
    Fen::ProcessLogLinux mLog;
};

TEST_F(ProcessLogTest, FileStartsWithHeadAndSystemReport) {
    std::string text = FenTest::ReadFile(mPath);
    // On failure, the first 400 characters are printed to show where the head differs.
    ASSERT_EQ(text.compare(0, strlen(kHead), kHead), 0) << text.substr(0, 400);
    std::string info = std::string(kFont) + "<span class=\"info\">";
    // The timestamp changes on every run, so only its shape of two-digit fields is matched.
    EXPECT_TRUE(std::regex_search(text, std::regex(info + "System time: \\[\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]</span>\n<br></font>")));
    EXPECT_NE(text.find(info + "Go to: <a href='#crash'>Crash dump</a></span>\n<br></font>"), std::string::npos);
    EXPECT_NE(text.find(std::string(kFont) + "<div class=\"block\"><div class=\"blockhead\">System information</div>\n</font>"),
              std::string::npos);
    // Only the line prefixes are checked, because most values come from the host. The two version
    // lines must read all zeros.
    for (const char* line : {"WinMajor=", "CPUs: ", "Total size of physical memory=",
                             "Size of physical memory available=", "IE version: 0.0.0.0",
                             "ADO version: 0.0.0.0", "User="})
        EXPECT_NE(text.find(info + line), std::string::npos) << line;
    std::string blockEnd = std::string(kFont) + "</div>\n</font>";
    // The system information block is the last thing written on open, so its closing markup ends
    // the file.
    EXPECT_EQ(text.substr(text.size() - blockEnd.size()), blockEnd);

    EXPECT_FALSE(mLog.Open(mPath));  // a second open writes nothing
    EXPECT_EQ(Entries(), "");
    // Close appends only the closing body tag.
    mLog.Close();
    EXPECT_EQ(Entries(), "</body>");
}

TEST_F(ProcessLogTest, ErrorIsABlockWithLocationLines) {
    // SetLocation supplies the location printed with the next entry. The angle brackets in the
    // function name let the pattern check that they come out as &lt; and &gt;.
    mLog.SetLocation("game/objects/ObjectFactory.cpp", "Aug 12 2009 13:45:58",
                     "bool Fen::Reg<T>::Do()", 42);
    mLog.Error("Can't load file: \"%s\"", "data\\x.png");
    std::string text = Entries();
    // An error is a block made of three parts. The head holds file(line), the time to milliseconds
    // and the message. Four error lines follow: module, file, function and compile time. A closing
    // div ends it. The module path varies by host, so it is matched as [^<]*. Dots, parentheses
    // and the argument's backslash are regex-escaped.
    std::string pattern = std::string(kFont) +
                          "<div class=\"block\"><div class=\"blockhead\">"
                          "game/objects/ObjectFactory\\.cpp\\(42\\) : \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d : "
                          "Can't load file: \"data\\\\x\\.png\"</div>\n</font>" +
                          kFont + "<div class=\"error\">>>>>>Module: [^<]*</div>\n</font>" +
                          kFont + "<div class=\"error\">>>>>>File: game/objects/ObjectFactory\\.cpp\\(42\\)</div>\n</font>" +
                          kFont + "<div class=\"error\">>>>>>Func: bool Fen::Reg&lt;T&gt;::Do\\(\\)</div>\n</font>" +
                          kFont + "<div class=\"error\">>>>>>Compiled at: Aug 12 2009 13:45:58</div>\n</font>" +
                          kFont + "</div>\n</font>";
    // regex_match, unlike regex_search, fails if anything extra was written.
    EXPECT_TRUE(std::regex_match(text, std::regex(pattern))) << text;
}

TEST_F(ProcessLogTest, WriteFlagsChoosePrefixesAndTags) {
    mLog.SetLocation("src/Lang.cpp", "date", "f", 7);
    mLog.Write(Fen::LOG_INFO | Fen::LOG_NO_TIME | Fen::LOG_NO_LOCATION, "only %s\n", "text");
    EXPECT_EQ(Entries(), std::string(kFont) + "<span class=\"info\">only text</span>\n<br></font>");

    // before marks where the previous entry ended, so each part below is checked on its own.
    size_t before = Entries().size();
    // Without flags, the entry gets the file(line) and time prefix from SetLocation.
    mLog.Message("note %d", 1);
    EXPECT_TRUE(std::regex_match(Entries().substr(before),
                                 std::regex(std::string(kFont) + "<span class=\"info\">src/Lang\\.cpp\\(7\\) : "
                                            "\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d : note 1</span>\n<br></font>")));

    before = Entries().size();
    // The head opens a block div, the styled line nests b, i and u tags followed by a br, and
    // LOG_BLOCK_END writes the closing div.
    mLog.Write(Fen::LOG_BLOCK_HEAD, "Loading");
    mLog.Write(Fen::LOG_BOLD | Fen::LOG_ITALIC | Fen::LOG_UNDERLINE | Fen::LOG_NO_TIME | Fen::LOG_NO_LOCATION, "inside");
    mLog.Write(Fen::LOG_BLOCK_END, "%s", "");
    EXPECT_EQ(Entries().substr(before),
              std::string(kFont) + "<div class=\"block\"><div class=\"blockhead\">Loading</div>\n</font>" +
                  kFont + "<b><i><u>inside</u></i></b><br></font>" + kFont + "</div>\n</font>");

    before = Entries().size();
    // With LOG_NO_CLOSE, no closing div follows the text, so the error div stays open.
    mLog.Write(Fen::LOG_ERROR | Fen::LOG_NO_CLOSE | Fen::LOG_NO_TIME | Fen::LOG_NO_LOCATION, "open");
    EXPECT_EQ(Entries().substr(before), std::string(kFont) + "<div class=\"error\">open</font>");
}

TEST(HtmlLogWriterTest, FontTagFromFlags) {
    const struct {
        int flags;
        const char* tag;
    } cases[] = {
        {0, "<font face=\"Verdana\" size=\"2\" color=\"#000000\">"},
        {0x1 | 0x4 | 0x10, "<font face=\"Verdana\" size=\"2\" color=\"#ffffff\">"},
        {0x3 | 0x8 | 0x20, "<font face=\"Verdana\" size=\"2\" color=\"#7f7f7f\">"},
        {0x40, "<font face=\"Verdana\" size=\"3\" color=\"#000000\">"},
        {0x80, "<font face=\"Verdana\" size=\"1\" color=\"#000000\">"},
        {0xC0 | 0x800, "<font face=\"fixedsys\" size=\"2\" color=\"#000000\">"},
    };
    // The mask is streamed on failure to identify which case broke.
    for (const auto& c : cases) EXPECT_EQ(Fen::HtmlLogWriter::FontTag(c.flags), c.tag) << c.flags;
}

TEST(ProcessLogThreadsTest, EntriesOfTwoThreadsNeverInterleave) {
    Fen::ProcessLog& log = Fen::Singletone<Fen::ProcessLog>::Instance();
    std::string path = FenTest::TempPath("log_threads.html");
    log.SetDebugOutput(false);
    ASSERT_TRUE(log.Open(path));
    // Both threads write 200 errors each into the same singleton log at the same time.
    auto writer = [](const char* who) {
        for (int i = 0; i < 200; ++i) FEN_LOG_ERROR("%s %d", who, i);
    };
    std::thread a(writer, "main");
    std::thread b(writer, "loader");
    a.join();
    b.join();
    log.Close();
    log.SetDebugOutput(true);
    std::string text = FenTest::ReadFile(path);
    // Every block is head, four error lines, end, with the head's own line number.
    std::regex block("blockhead\">[^(]*\\((\\d+)\\) : [^<]* : (main|loader) \\d+</div>\n</font>"
                     "(<font[^>]*><div class=\"error\">[^\n]*</div>\n</font>){4}"
                     "<font[^>]*></div>\n</font>");
    // Each match must be one whole block. A line from the other thread inside a block would break
    // that match, so the count would fall below 400 (2 threads x 200).
    size_t blocks = std::distance(std::sregex_iterator(text.begin(), text.end(), block), std::sregex_iterator());
    EXPECT_EQ(blocks, 400u);
}

TEST(SystemReportTest, ParsesLinuxSources) {
    Fen::SystemReport r;
    // Two processors are counted. The vendor, name, family, model, stepping and speed come from
    // the first, whose 3192.613 MHz is truncated to 3192; the second's 800 MHz is not used.
    r.ParseCpuInfo(
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
        "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 3192.613\n\n"
        "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 800.000\n");
    // kB values become bytes by multiplying by 1024. MemFree is not used; available memory comes
    // from MemAvailable.
    r.ParseMemInfo("MemTotal:       16318504 kB\nMemFree:  100 kB\nMemAvailable:   8159252 kB\n");
    // The OS name is PRETTY_NAME followed by the system name and release in parentheses. The
    // release 6.1.0-18-amd64 yields major 6, minor 1 and build 0.
    r.ParseOs("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Linux",
              "6.1.0-18-amd64", "x86_64");
    EXPECT_EQ(r.mProcessorCount, 2);
    EXPECT_EQ(r.mProcessorMHz, 3192);
    EXPECT_EQ(r.mProcessorVendor, "GenuineIntel");
    EXPECT_EQ(r.mProcessorName, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
    EXPECT_EQ(r.mProcessorIdentifier, "x86_64 Family 6 Model 158 Stepping 10");
    EXPECT_EQ(r.mMemoryTotal, 16318504ull * 1024);
    EXPECT_EQ(r.mMemoryAvailable, 8159252ull * 1024);
    EXPECT_EQ(r.mOsName, "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)");
    EXPECT_EQ(r.mMajorVersion, 6);
    EXPECT_EQ(r.mMinorVersion, 1);
    EXPECT_EQ(r.mBuildNumber, 0);

    // Empty or unparseable sources must leave the fields empty or zero.
    Fen::SystemReport empty;
    empty.ParseCpuInfo("");
    empty.ParseMemInfo("garbage");
    empty.ParseOs("", "", "", "");
    EXPECT_EQ(empty.mOsName, "");
    EXPECT_EQ(empty.mMemoryTotal, 0u);
}

} // namespace
