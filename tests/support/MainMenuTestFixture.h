#pragma once
// A scratch program folder for the menu screens: small generated layouts under data/gui/,
// a user folder with player profiles, the working folder moved into the program folder,
// and the game's application object (not started: its widget manager is enough).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/app/GameApp.h"
#include "src/progress/Profiles.h"
#include "tests/support/ProfileTestFolder.h"

namespace FenTest {

namespace fs = std::filesystem;

struct TestLayer {
    std::string mName;
    int mX, mY, mWidth, mHeight;
};

// layers.ini and one opaque picture per layer (names with "/" make subfolders).
inline void WriteTestLayout(const fs::path& folder, const std::vector<TestLayer>& layers) {
    fs::create_directories(folder);
    std::ofstream ini(folder / "layers.ini");
    for (const TestLayer& l : layers) {
        ini << l.mName << " = " << l.mX << " " << l.mY << " 0 0 0 0 0\n";
        Fen::MemoryImage img(l.mWidth, l.mHeight);
        for (int y = 0; y < l.mHeight; ++y)
            for (int x = 0; x < l.mWidth; ++x) img.SetPixel(x, y, 0xFF336699u);
        img.BitsChanged();
        fs::path file = folder / (l.mName + ".png");
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(Fen::WritePng(img, file.string())) << file;
    }
}

// The two layers of a game button.
inline std::vector<TestLayer> ButtonLayers(const std::string& name, int x, int y) {
    return {{name + "_in", x, y, 40, 20}, {name + "_ac", x, y, 40, 20}};
}

class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::path(::testing::TempDir()) /
                ("menus_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mRoot);
        mBin = mRoot / "bin";
        mUser = mRoot / "user";
        fs::create_directories(mBin / "data" / "gui");
        fs::create_directories(mUser / "profiles");
        mOldDir = fs::current_path();
        fs::current_path(mBin);  // the game reads "data\\..." from its program folder
        Fen::Profiles::SaveAtExit();  // whatever an earlier test left behind
    }
    void TearDown() override {
        mApp.reset();
        Fen::Profiles::SaveAtExit();
        Fen::Profiles::SetFolders(".", "");
        fs::current_path(mOldDir);
        fs::remove_all(mRoot);
    }

    // Player files (the first one selected), then the application.
    void StartApp(const std::vector<std::wstring>& players) {
        for (size_t i = 0; i < players.size(); ++i)
            WriteBytes((mUser / "profiles" / ("profile" + std::to_string(i) + ".prf")).string(),
                       ProfileText(players[i]));
        if (!players.empty())
            WriteBytes((mUser / "settings.ini").string(),
                       "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"" + players[0] + L"\"\r\n"));
        Fen::Profiles::SetFolders(mUser.string(), (mUser / "profiles").string() + "/");
        mApp = std::make_unique<Fen::GameApp>();
    }

    fs::path Gui(const std::string& layout) const { return mBin / "data" / "gui" / layout; }

    fs::path mRoot, mBin, mUser, mOldDir;
    std::unique_ptr<Fen::GameApp> mApp;
};

} // namespace FenTest
