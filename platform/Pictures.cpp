/*
 * Finds the pictures folder from the environment variable, else from the last XDG_PICTURES_DIR
 * line of user-dirs.dirs with $HOME expanded, else home/Pictures. The environment comes in as a
 * function so that it can be replaced. Screenshot names come from scanning the folder for
 * prefix-NNNN.png and taking one above the highest number.
 */
#include "platform/Pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Fen {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
    // Carriage returns are trimmed too, so files with CRLF line ends parse the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives empty text, which has no line and so falls through to the
    // next choice.
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos || Trim(line.substr(0, eq)) != "XDG_PICTURES_DIR") continue;
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Example with home "/h": "$HOME/Bilder" becomes "/h/Bilder", and the relative "Bilder"
        // becomes "/h/Bilder" as well.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        else if (!value.empty() && value[0] != '/') value = home + "/" + value;
        found = value;  // the last line wins, as in the shell
    }
    // "$HOME/" alone means the home folder itself, which is no pictures folder.
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    // Trailing slashes are removed except from a lone "/", so "$HOME/" compares equal to home.
    return found == home ? "" : found;
}

std::string GetUserPicturesFolder(const EnvLookup& env) {
    // A non-empty variable wins without any file being read.
    if (const char* dir = env("XDG_PICTURES_DIR"); dir && *dir) return dir;
    const char* homeEnv = env("HOME");
    std::string home = homeEnv ? homeEnv : "";
    std::string config;
    if (const char* c = env("XDG_CONFIG_HOME"); c && *c) config = c;
    else if (!home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::string dir = PicturesDirFromUserDirs(ReadText(config + "/user-dirs.dirs"), home);
        if (!dir.empty()) return dir;
    }
    return home.empty() ? "" : home + "/Pictures";
}

std::string GetUserPicturesFolder() {
    return GetUserPicturesFolder([](const char* name) { return std::getenv(name); });
}

std::string NextNumberedPicture(const std::string& folder, const std::string& prefix) {
    int highest = 0;
    std::error_code ec;
    const std::string head = prefix + "-";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The length must be the head plus 4 digits plus ".png": with prefix "shot",
        // "shot-0007.png" has 13 characters.
        if (name.size() != head.size() + 8 || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        std::string digits = name.substr(head.size(), 4);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        highest = std::max(highest, std::atoi(digits.c_str()));
    }
    // At 9999 no four-digit number is left. Otherwise highest + 1 is at most 9999, which fits the
    // eight-byte buffer.
    if (highest >= 9999) return "";
    char number[8];
    std::snprintf(number, sizeof number, "%04d", highest + 1);
    return folder + "/" + head + number + ".png";
}

} // namespace Fen
