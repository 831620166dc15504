// AppBase: the command line. Switches are written as a name, an equals sign and a value;
// double quotes keep spaces in a value.
#include <cstdlib>
#include <string>

#include "framework/app/AppBase.h"

namespace Fen {

void AppBase::ParseCommandLine(int argc, char** argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        bool quote = a.find(' ') != std::string::npos;
        if (i) text += ' ';
        // Re-quote words the shell split for us so that the splitter sees them whole.
        size_t eq = a.find('=');
        if (quote && eq != std::string::npos)
            text += a.substr(0, eq + 1) + "\"" + a.substr(eq + 1) + "\"";
        else if (quote)
            text += "\"" + a + "\"";
        else
            text += a;
    }
    ParseCommandLineText(text);
}

void AppBase::ParseCommandLineText(const std::string& text) {
    mCommandLineParsed = true;
    size_t i = 0;
    // Skip the program name: the first word, or the quoted text.
    if (i < text.size() && text[i] == '"') {
        size_t close = text.find('"', 1);
        i = close == std::string::npos ? text.size() : close + 1;
    } else {
        while (i < text.size() && text[i] != ' ') ++i;
    }
    std::string name, value;
    bool inValue = false, quoted = false;
    auto finish = [&] {
        if (!name.empty()) HandleSwitch(name, value);
        name.clear();
        value.clear();
        inValue = false;
    };
    for (; i < text.size() && !mShutdown; ++i) {
        char c = text[i];
        if (c == '"') {
            if (quoted) {
                quoted = false;
                finish();  // a closing quote also ends the switch
            } else {
                quoted = true;
            }
        } else if (c == ' ' && !quoted) {
            finish();
        } else if (c == '=' && !inValue && !quoted) {
            inValue = true;
        } else {
            (inValue ? value : name) += c;
        }
    }
    finish();
}

void AppBase::HandleSwitch(const std::string& name, const std::string& value) {
    if (name == "-changedir") {
        mWorkingDirTarget = value;
        return;
    }
    if (name == "-screensaver") {
        mIsScreenSaver = true;
        return;
    }
    if (name == "-demofile") {
        mDemoFileName = value;
        return;
    }
    if (name == "-play") {
        mPlayingDemo = true;
        return;
    }
    if (name == "-record") {
        mRecordingDemo = true;
        return;
    }
    if (name == "-recnum") {
        int n = std::atoi(value.c_str());
        mRecordNumberLimit = n > 0 ? n : 5;
        return;
    }
    if (name == "-playnum") {
        int n = std::atoi(value.c_str());
        mPlayNumber = n < 1 ? 1 : n;
        return;
    }
    if (name == "-crash") {
        mCrashRequested = true;
        return;
    }
    ShowFatalError(LookupText("INVALID_COMMANDLINE_PARAM", L"Invalid command line parameter: ") +
                   std::wstring(name.begin(), name.end()));
    std::exit(0);
}

} // namespace Fen
