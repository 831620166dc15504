#include "src/ui/Lang.h"

#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {

Lang& Lang::Instance() {
    static Lang* lang = new Lang("data\\lang.ini");  // lives until exit
    return *lang;
}

Lang::Lang(const std::string& fileName) : mFileName(fileName) {
    mDoc.LoadFromPak(mFileName, true);  // a missing file gives an empty table
}

std::wstring Lang::operator()(const std::string& key, const std::string& section) {
    if (key.empty()) return L"";
    std::wstring wideKey = WidenBytes(key);
    std::wstring wideSection = WidenBytes(section);
    std::lock_guard<std::mutex> lock(mMutex);
    std::wstring value;
    if (mDoc.TryGetValue(wideSection, wideKey, value)) return value;
    FEN_LOG_ERROR("Lang string not found: [\"%s\"][\"%s\"]", section.c_str(), key.c_str());
    // The placeholder goes into the table too, so that the next lookup finds it and the
    // key is reported once per run.
    mDoc.SetValue(wideSection, wideKey, L"???");
    mDoc.Save(mFileName, true);
    return L"???";
}

std::wstring Lang::Find(const std::string& key, const std::string& section) {
    std::wstring text = (*this)(key, section);
    return text == L"???" ? std::wstring() : text;
}

} // namespace Fen
