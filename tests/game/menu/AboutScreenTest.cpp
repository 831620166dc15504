// About and credits: the credits pages in turn, each starting at the top, and the scroll.
#include <gtest/gtest.h>

#include "src/menu/AboutScreen.h"

namespace Fen {
namespace {

TEST(AboutScreenTest, NextCyclesThroughTheThreeCreditsPagesFromTheTop) {
    int backs = 0;
    AboutScreen credits(true, [&] { ++backs; }, "/nonexistent/about/");
    credits.ResLoaded();
    for (int i = 0; i < 50; ++i) credits.UpdateSelf();
    EXPECT_NEAR(credits.ScrollOffset(), 25.0, 1e-9);  // 50 pixels a second
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
        credits.OnButtonReleased(AboutScreen::BUTTON_NEXT);
        pages.push_back(credits.Page());
        EXPECT_EQ(credits.ScrollOffset(), 0.0);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_STREQ(AboutScreen::PageLogo(2), "KV_logo");
    EXPECT_STREQ(AboutScreen::PageText(1), "ZUText");
    credits.OnButtonReleased(AboutScreen::BUTTON_BACK);
    EXPECT_EQ(backs, 1);

    AboutScreen about(false, nullptr, "/nonexistent/about/");
    about.ResLoaded();
    about.OnButtonReleased(AboutScreen::BUTTON_NEXT);  // the about page has no next
    EXPECT_EQ(about.Page(), 0);
}

} // namespace
} // namespace Fen
