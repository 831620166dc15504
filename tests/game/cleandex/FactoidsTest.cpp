// The facts of a tag: the unbroken run of keys, and the cut of a long fact.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/cleandex/Factoids.h"

namespace {

using Fen::Factoids;
using Fen::ShortenFact;

Factoids FromMap(std::map<std::string, std::wstring> texts) {
    return Factoids([texts](const std::string& key, const std::string& section, std::wstring& text) {
        auto it = texts.find(key);
        if (section != "Factoids" || it == texts.end()) return false;
        text = it->second;
        return true;
    });
}

TEST(FactoidsTest, AFactRunGoesAsFarAsItsKeysAreUnbroken) {
    const Factoids facts = FromMap({{"bag", L"b1"},
                                    {"bag2", L"b2"},
                                    {"bag3", L"b3"},
                                    {"bag5", L"after the gap"},
                                    {"can1", L"c1"},
                                    {"can2", L"c2"},
                                    {"toy", L"t1"},
                                    {"toy2", L"???"},  // a text the table recorded as missing
                                    {"toy3", L"t3"},
                                    {"shoe2", L"no first key"}});
    struct Case {
        std::string tag;
        std::vector<std::wstring> expected;
    };
    const std::vector<Case> cases = {{"bag", {L"b1", L"b2", L"b3"}},
                                     {"can", {L"c1", L"c2"}},  // no key "can": the run starts at can1
                                     {"toy", {L"t1"}},
                                     {"shoe", {}},
                                     {"fish", {}},
                                     {"", {}}};
    for (const Case& c : cases) EXPECT_EQ(facts.Of(c.tag), c.expected) << c.tag;
}

TEST(FactoidsTest, LongFactsAreCutAtTheLastSpaceInTheLimit) {
    // 450 characters: words of four letters; the spaces sit at 4, 9, 14, ... 299, 304, ...
    std::wstring fact;
    while (fact.size() < 450) fact += L"word ";
    fact.resize(450);
    const std::wstring cut = ShortenFact(fact);
    EXPECT_EQ(cut, fact.substr(0, 299) + L"...");

    // A space exactly at position 300 is still in the limit.
    std::wstring at300(300, L'x');
    at300 += L" tail of the text";
    EXPECT_EQ(ShortenFact(at300), std::wstring(300, L'x') + L"...");

    // Up to 300 characters nothing changes.
    const std::wstring exact = fact.substr(0, 300);
    EXPECT_EQ(ShortenFact(exact), exact);

    // No space to cut at (or only one before position 3): cut at the limit.
    std::wstring unbroken = L"ab " + std::wstring(400, L'y');
    EXPECT_EQ(ShortenFact(unbroken), unbroken.substr(0, 300) + L"...");
}

} // namespace
