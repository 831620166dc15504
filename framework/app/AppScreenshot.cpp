// AppBase: the screenshot key and the notice line drawn over every screen.
#include <cstdio>

#include "framework/app/AppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/resources/SysFont.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Pictures.h"

namespace Fen {

// The folder is chosen in order: an explicitly set folder is returned as it is; otherwise the
// user's pictures folder, or the user-data folder when that comes back empty, with the product
// name appended as a subfolder.
std::string AppBase::ScreenshotFolder() const {
    if (!mScreenshotFolder.empty()) return mScreenshotFolder;
    std::string pictures = GetUserPicturesFolder();
    if (pictures.empty()) pictures = mUserDataFolder;
    return pictures + "/" + mProductName;
}

// Only the part after the last slash is shown. With no slash, find_last_of gives npos, and npos +
// 1 wraps to 0, so the whole string is kept. Each byte becomes one wide character, which only
// reads right for ASCII names.
std::wstring AppBase::ScreenshotNotice(const std::string& path, bool written) const {
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string text = written ? "Screenshot saved: " + name : "The screenshot could not be saved.";
    return std::wstring(text.begin(), text.end());
}

bool AppBase::TakeScreenshot() {
    // The picture shows the screen without the notice of an earlier shot.
    if (mNoticeDrawn) {
        // Ending the notice's time now makes IsNoticeShown false, so the full redraw that follows
        // leaves the notice out of the picture.
        mNoticeUntil = mClock->Ticks();
        mWidgetManager->InvalidateAll();
        mWidgetManager->DrawScreen();
        mNoticeDrawn = false;
    } else {
        DrawForShot();
    }
    std::string folder = ScreenshotFolder();
    std::string path;
    // The chain stops at the first failure: creating the folder, finding a free numbered name,
    // then writing the PNG. If an earlier step fails, path stays empty, and the notice is shown
    // for both outcomes.
    bool written = CreateFolders(folder) && !(path = NextNumberedPicture(folder, mScreenshotPrefix)).empty() &&
                   WritePng(mScreenImage, path);
    if (written) std::fprintf(stderr, "Screenshot: \"%s\"\n", path.c_str());
    else std::fprintf(stderr, "Screenshot: cannot write into \"%s\"\n", folder.c_str());
    ShowNotice(ScreenshotNotice(path, written));
    return written;
}

// The time is counted from now on the millisecond clock. The whole screen is invalidated so the
// next draw lays the notice over fresh contents.
void AppBase::ShowNotice(const std::wstring& text, int ms) {
    mNoticeText = text;
    mNoticeUntil = mClock->Ticks() + uint32_t(ms);
    mWidgetManager->InvalidateAll();
}

bool AppBase::IsNoticeShown() const {
    // The signed difference stays right across wraparound of the 32-bit tick count: until = 5 just
    // after a wrap and now = 0xFFFFFFF0 give 21 > 0, so the notice is still shown.
    return !mNoticeText.empty() && int32_t(mNoticeUntil - mClock->Ticks()) > 0;
}

void AppBase::DrawNotice() {
    if (!IsNoticeShown()) {
        // DrawDirtyStuff invalidates everything once more while mNoticeDrawn is still set, which
        // erases the expired box; clearing it here ends those full redraws.
        mNoticeDrawn = false;
        return;
    }
    Font* font = mNoticeFont;
    if (!font) {
        if (!mNoticeSysFont) mNoticeSysFont = std::make_unique<SysFont>("DejaVu Sans", 14, true);
        font = mNoticeSysFont.get();
    }
    Graphics g(&mScreenImage);
    g.UseFont(font);
    // The box is the text plus 20 pixels on each side and 8 above and below, centred across the
    // screen 24 pixels from the top; the text baseline sits at top + 8 + ascent.
    int w = g.StringWidth(mNoticeText) + 40, h = font->GetHeight() + 16;
    int x = (mScreenWidth - w) / 2, y = 24;
    g.UseColour(Colour(12, 36, 52, 210));
    g.Fill(x, y, w, h);
    g.UseColour(Colour(255, 178, 62));
    g.Outline(x, y, w, h);
    g.UseColour(Colour(255, 255, 255));
    g.Text(mNoticeText, x + 20, y + 8 + font->GetAscent());
    mNoticeDrawn = true;
}

} // namespace Fen
