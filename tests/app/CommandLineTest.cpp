// The command-line splitter: switches as name=value, quotes keep spaces.
#include <gtest/gtest.h>

#include "framework/app/AppBase.h"

namespace Fen {
namespace {

class SwitchRecorder : public AppBase {
public:
    // Records each switch in the order the parser reports it, so the tests compare the whole
    // sequence.
    void HandleSwitch(const std::string& name, const std::string& value) override {
        mSwitches.emplace_back(name, value);
    }
    std::vector<std::pair<std::string, std::string>> mSwitches;
};

TEST(CommandLineTest, SplitsSwitchesLikeTheGameAlwaysHas) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Each line starts with the program path, which never appears as a switch, even when it is
    // quoted with spaces. A quote that closes a value may run straight into the next switch. Only
    // the first '=' splits the name from the value, as in -x=1=2.
    struct Case { const char* line; Pairs expected; } cases[] = {
        {"fenwater", {}},
        {"fenwater -record", {{"-record", ""}}},
        {"fenwater -demofile=a.dmo -play", {{"-demofile", "a.dmo"}, {"-play", ""}}},
        {"\"/opt/my games/fenwater\" -demofile=\"my demo.dmo\" -play",
         {{"-demofile", "my demo.dmo"}, {"-play", ""}}},
        {"fenwater -changedir=\"/tmp/a b\"-screensaver", {{"-changedir", "/tmp/a b"}, {"-screensaver", ""}}},
        {"fenwater   -x=1=2  ", {{"-x", "1=2"}}},
    };
    for (const auto& c : cases) {
        SwitchRecorder app;
        app.ParseCommandLineText(c.line);
        EXPECT_EQ(app.mSwitches, c.expected) << c.line;
    }
}

TEST(CommandLineTest, ArgumentVectorsKeepSpacesInValues) {
    SwitchRecorder app;
    const char* argv[] = {"fenwater", "-demofile=my demo.dmo", "-play"};
    // With an argument vector, each element is one argument, so the space inside the value needs
    // no quotes.
    app.ParseCommandLine(3, const_cast<char**>(argv));
    EXPECT_EQ(app.mSwitches, (std::vector<std::pair<std::string, std::string>>{
                                 {"-demofile", "my demo.dmo"}, {"-play", ""}}));
}

} // namespace
} // namespace Fen
