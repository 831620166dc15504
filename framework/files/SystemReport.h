#pragma once
// The facts at the top of the log: user, processor, memory and operating system, read
// from Linux sources (/proc/cpuinfo, /proc/meminfo, uname, /etc/os-release). The parsers
// take the file texts so that they can be checked without the machine they describe.
#include <cstdint>
#include <string>

namespace Fen {

struct SystemReport {
    std::string mUserName;
    bool mAdminRights = false;
    std::string mProcessorIdentifier;  // architecture, family, model, stepping
    std::string mProcessorVendor;
    std::string mProcessorName;
    int mProcessorCount = 0;
    int mProcessorMHz = 0;
    std::string mOsName;
    int mBuildNumber = 0;
    int mMajorVersion = 0;
    int mMinorVersion = 0;
    uint64_t mMemoryTotal = 0;      // bytes
    uint64_t mMemoryAvailable = 0;  // bytes
    // Two component versions the log has a line for; this platform has no such
    // components, so they stay 0.0.0.0.
    int mBrowserVersion[4] = {0, 0, 0, 0};
    int mDataAccessVersion[4] = {0, 0, 0, 0};

    static SystemReport Gather();

    // Fill the fields from the texts of the Linux sources.
    void ParseCpuInfo(const std::string& text);
    void ParseMemInfo(const std::string& text);
    // `osRelease` is /etc/os-release; the rest are uname's fields.
    void ParseOs(const std::string& osRelease, const std::string& sysName,
                 const std::string& release, const std::string& machine);
};

} // namespace Fen
