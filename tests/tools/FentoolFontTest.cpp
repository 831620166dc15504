// fentool's report on a font, as scripts read it.
#include <gtest/gtest.h>

#include "tests/resources/ResourceTestSupport.h"
#include "tests/support/ToolRun.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;
using FenTest::Fentool;

TEST(FentoolFont, PrintsMetricsAndWidth) {
    std::string dir = FreshDir("tool");
    std::string path = WriteTestFont(dir);
    // --text adds a second line with the drawn width of the given text after the line of metrics.
    FenTest::ToolRun run = Fentool("font '" + path + "' --text AV");
    EXPECT_EQ(run.out, "face=Test Sans size=16 lineHeight=20 base=16 pages=2 chars=5 kernings=1\nwidth=13\n");
    EXPECT_EQ(run.status, 0);

    // A font that cannot be loaded prints nothing on standard output, ends with status 1 and
    // writes one line that names the path in quotes.
    run = Fentool("font '" + dir + "/none.fnt'");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "fentool font: can't load font \"" + dir + "/none.fnt\"\n");
}

} // namespace
} // namespace Fen
