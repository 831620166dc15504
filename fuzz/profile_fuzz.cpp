// Player profiles: the file as it came and a copy whose checksum was made right (so that
// the records behind the checksum are read too), found by the profile list, loaded into
// the player's progress and saved again; settings.ini (UTF-16) from the same bytes.
#include <filesystem>

#include "framework/files/IniDocument.h"
#include "fuzz/FuzzSupport.h"
#include "src/progress/ProfileChecksum.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    static bool quiet = [] {
        Fen::Profiles::SetMessageBox([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::error_code ec;
    std::filesystem::remove_all("user", ec);
    FenFuzz::WriteFile("user/profiles/profile0.prf", data, size);
    FenFuzz::WriteFile("user/settings.ini", data, size);
    {
        Fen::IniDocument doc;
        doc.LoadFromBytes(data, size, false, "profile1.prf");
        doc.SetValue("Main", "CRC", std::to_string(Fen::ProfileChecksum(doc)));
        doc.SetValue("Main", "Name", "0042");  // "B" (also taken when the first file names it)
        FenFuzz::WriteFile("user/profiles/profile1.prf", doc.SaveToBytes(false));
    }
    Fen::Profiles profiles("user", "", "data\\game.ini");
    Fen::Progress progress(&profiles);
    for (const std::wstring& name : profiles.GetProfileNames()) {
        progress.SelectProfile(name);
        for (const std::string& key : profiles.GetProfileKeys("Levels")) {
            Fen::ProfListReader list = profiles.GetProfileList("Levels", key);
            for (int i = 0; i < 16 && !list.AtEnd(); ++i) list.NextFloat();
        }
        progress.Save();
    }
    return 0;
}
