// The main of every test program: each process gets a scratch folder of its own as the
// tests' temporary folder, so that tests running side by side never share files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/fen_test_XXXXXX";
    const char* dir = mkdtemp(pattern);
    std::string scratch = dir ? std::string(dir) + "/" : std::string("/tmp/");
    if (dir) setenv("TEST_TMPDIR", scratch.c_str(), 1);
    int result = RUN_ALL_TESTS();
    if (dir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return result;
}
