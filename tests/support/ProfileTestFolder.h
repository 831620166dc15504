#pragma once
// A scratch user folder for the profile tests: user/, user/profiles/ and a defaults file,
// file helpers, and a recorder for the warning box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"
#include "framework/files/SaveFailure.h"
#include "framework/files/TextCodec.h"
#include "src/progress/ProfileChecksum.h"
#include "src/progress/ProfileName.h"
#include "src/progress/Profiles.h"
#include "tests/support/TestFiles.h"

namespace FenTest {

inline std::string ReadBytes(const std::string& path) { return ReadFile(path); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_EQ(WriteFile(path, bytes), path);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
}

inline bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A profile file as the game writes it: Main/Name first, then the given ini text, and a
// valid CRC at the end of Main.
inline std::string ProfileText(const std::wstring& name, const std::string& body = "") {
    Fen::IniDocument doc;
    doc.LoadFromText(Fen::WidenBytes("[Main]\r\nName=" + Fen::EncodeProfileName(name) + "\r\n" + body));
    doc.SetValue("Main", "CRC", std::to_string(Fen::ProfileChecksum(doc)));
    return doc.SaveToBytes(false);
}

// A player for a run of the game in the user folder USER: profile0.prf with the name and the
// body, and settings.ini making it the current player.
inline void WritePlayer(const std::filesystem::path& user, const std::wstring& name, const std::string& body = "") {
    WriteBytes((user / "profiles" / "profile0.prf").string(), ProfileText(name, body));
    WriteBytes((user / "settings.ini").string(),
               "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"" + name + L"\"\r\n"));
}

class ProfileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = ::testing::TempDir() + "profiles_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(std::system(("rm -rf '" + mRoot + "' && mkdir -p '" + mRoot + "/user/profiles'").c_str()), 0);
        mUser = mRoot + "/user";
        mProfilesDir = mUser + "/profiles/";
        mDefaultsFile = mRoot + "/game.ini";
        WriteBytes(mDefaultsFile, "[Game]\r\nAllLevelsEnabled=0\r\n[Levels]\r\nCleanBucks=500\r\nLevel03=1,0.000,77,0\r\n[Options]\r\nFullScreen=1\r\n");
        Fen::ResetSaveFailureReports();  // each test hears of every cause afresh
        Fen::Profiles::SetMessageBox([this](const std::string& title, const std::string& text) {
            mBoxes.push_back(title + "|" + text);
        });
    }
    void TearDown() override { Fen::Profiles::SetMessageBox(nullptr); }

    std::unique_ptr<Fen::Profiles> Open() {
        return std::make_unique<Fen::Profiles>(mUser, mProfilesDir, mDefaultsFile);
    }
    void WriteProfile(const std::string& fileName, const std::wstring& name,
                      const std::string& body = "") {
        WriteBytes(mProfilesDir + fileName, ProfileText(name, body));
    }
    void WriteSettings(const std::wstring& text) {
        WriteBytes(mUser + "/settings.ini", "\xFF\xFE" + Fen::EncodeUtf16LE(text));
    }

    std::string mRoot, mUser, mProfilesDir, mDefaultsFile;
    std::vector<std::string> mBoxes;  // "title|text" of every warning box
};

} // namespace FenTest
