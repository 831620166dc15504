/*
 * Builds the system report: each Linux source is read as whole text and passed to a parser that
 * fills the matching fields. Gather runs ParseCpuInfo before ParseOs, because ParseOs puts the
 * machine name in front of the identifier that ParseCpuInfo built. System calls (sysconf, sysinfo,
 * uname) override or fill in what the texts leave out.
 */
#include "framework/files/SystemReport.h"

#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Fen {

namespace {

// A file that cannot be opened yields an empty text, which the parsers treat as having no fields.
std::string ReadTextFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A string made only of blanks becomes empty.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Calls `fn(key, value)` for each "key <sep> value" line.
template <class Fn>
void ForEachField(const std::string& text, char sep, Fn fn) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The split is at the first separator, so "a: b: c" gives key "a" and value "b: c"; lines
        // with no separator are skipped.
        size_t at = line.find(sep);
        if (at == std::string::npos) continue;
        fn(Trim(line.substr(0, at)), Trim(line.substr(at + 1)));
    }
}

// Quotes are removed only when both ends carry the same quote character.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

void SystemReport::ParseCpuInfo(const std::string& text) {
    std::string family, model, stepping;
    int processors = 0;
    // Each key keeps the first value seen, so every field except the processor count describes the
    // first processor listed.
    ForEachField(text, ':', [&](const std::string& key, const std::string& value) {
        if (key == "processor") {
            ++processors;
        } else if (key == "vendor_id" && mProcessorVendor.empty()) {
            mProcessorVendor = value;
        } else if ((key == "model name" || key == "Model") && mProcessorName.empty()) {
            mProcessorName = value;
        } else if (key == "cpu family" && family.empty()) {
            family = value;
        } else if (key == "model" && model.empty()) {
            model = value;
        } else if (key == "stepping" && stepping.empty()) {
            stepping = value;
        } else if (key == "cpu MHz" && mProcessorMHz == 0) {
            // atof and the int cast truncate, so "2893.202" becomes 2893.
            mProcessorMHz = int(std::atof(value.c_str()));
        }
    });
    if (processors > 0) mProcessorCount = processors;
    if (!family.empty() || !model.empty() || !stepping.empty()) {
        std::string id = mProcessorIdentifier.empty() ? std::string() : mProcessorIdentifier + " ";
        // Family 6, model 158 and stepping 10 give "Family 6 Model 158 Stepping 10"; a missing
        // part stays empty in the text.
        mProcessorIdentifier = id + "Family " + family + " Model " + model + " Stepping " + stepping;
    }
}

void SystemReport::ParseMemInfo(const std::string& text) {
    ForEachField(text, ':', [&](const std::string& key, const std::string& value) {
        // Values are in kB.
        uint64_t bytes = uint64_t(std::strtoull(value.c_str(), nullptr, 10)) * 1024u;
        if (key == "MemTotal") mMemoryTotal = bytes;
        if (key == "MemAvailable") mMemoryAvailable = bytes;
    });
}

void SystemReport::ParseOs(const std::string& osRelease, const std::string& sysName,
                           const std::string& release, const std::string& machine) {
    std::string pretty, name, version;
    ForEachField(osRelease, '=', [&](const std::string& key, const std::string& value) {
        if (key == "PRETTY_NAME") pretty = Unquote(value);
        if (key == "NAME") name = Unquote(value);
        if (key == "VERSION") version = Unquote(value);
    });
    // Without PRETTY_NAME the name comes from NAME and VERSION.
    if (pretty.empty()) pretty = version.empty() ? name : name + " " + version;
    std::string kernel = Trim(sysName + " " + release);
    // For example, "Example OS 1" with kernel "Linux 6.1.0" gives "Example OS 1 (Linux 6.1.0)";
    // when one side is empty only the other is used.
    mOsName = pretty.empty() ? kernel : (kernel.empty() ? pretty : pretty + " (" + kernel + ")");
    // The kernel release "6.1.0-18-amd64" gives major 6, minor 1 and build 0.
    int major = 0, minor = 0, build = 0;
    // Parts that sscanf cannot read keep their 0.
    std::sscanf(release.c_str(), "%d.%d.%d", &major, &minor, &build);
    mMajorVersion = major;
    mMinorVersion = minor;
    mBuildNumber = build;
    // With a cpuinfo identifier present, the result reads like "x86_64 Family 6 Model 158 Stepping
    // 10".
    if (mProcessorIdentifier.empty()) mProcessorIdentifier = machine;
    else if (!machine.empty()) mProcessorIdentifier = machine + " " + mProcessorIdentifier;
}

SystemReport SystemReport::Gather() {
    SystemReport r;
    uid_t uid = geteuid();
    // Administrator rights here mean an effective user id of 0.
    r.mAdminRights = uid == 0;
    if (passwd* pw = getpwuid(uid); pw && pw->pw_name) r.mUserName = pw->pw_name;
    else if (const char* user = std::getenv("USER")) r.mUserName = user;

    r.ParseCpuInfo(ReadTextFile("/proc/cpuinfo"));
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    // The count of online processors from sysconf replaces the count of cpuinfo entries whenever
    // sysconf gives a positive value.
    if (online > 0) r.mProcessorCount = int(online);

    r.ParseMemInfo(ReadTextFile("/proc/meminfo"));
    struct sysinfo si;
    // sysinfo only fills totals that /proc/meminfo left at 0; its counts are in units of mem_unit
    // bytes.
    if ((r.mMemoryTotal == 0 || r.mMemoryAvailable == 0) && sysinfo(&si) == 0) {
        if (r.mMemoryTotal == 0) r.mMemoryTotal = uint64_t(si.totalram) * si.mem_unit;
        if (r.mMemoryAvailable == 0) r.mMemoryAvailable = uint64_t(si.freeram) * si.mem_unit;
    }

    struct utsname u;
    if (uname(&u) == 0) r.ParseOs(ReadTextFile("/etc/os-release"), u.sysname, u.release, u.machine);
    else r.ParseOs(ReadTextFile("/etc/os-release"), "", "", "");
    return r;
}

} // namespace Fen
