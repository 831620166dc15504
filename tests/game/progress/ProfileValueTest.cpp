/*
 * Tests ProfAnyVal, a handle on one section and key that reads from the profile document first and
 * then from the defaults document, and ProfListReader, which hands out the fields of a comma list
 * in turn. A read that finds nothing logs a line and gives an empty string, while Exists asks
 * without logging. The typed getters parse leniently and give 0 or false on bad text. Setters
 * write only to the profile document; with a null profile the write goes nowhere and the defaults
 * stay untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "src/progress/ProfAnyVal.h"
#include "src/progress/ProfListReader.h"

namespace {

// An ini document with the given text.
struct Doc : Fen::IniDocument {
    // WidenBytes turns the narrow bytes into the wide text that LoadFromText expects, as profile
    // files are narrow.
    explicit Doc(const std::string& text) { LoadFromText(Fen::WidenBytes(text)); }
};

TEST(ProfileValueTest, ProfileFirstThenDefaultsThenEmptyWithLogLine) {
    Doc profile("[S]\r\nmine=1\r\nboth=profile\r\n");
    Doc defaults("[S]\r\nboth=default\r\nonly=d\r\n");
    EXPECT_EQ(Fen::ProfAnyVal(&profile, &defaults, "S", "mine").AnyValGet(), "1");
    EXPECT_EQ(Fen::ProfAnyVal(&profile, &defaults, "S", "both").AnyValGet(), "profile");
    EXPECT_EQ(Fen::ProfAnyVal(&profile, &defaults, "S", "only").AnyValGet(), "d");
    // With a null profile, the lookup goes straight to the defaults.
    EXPECT_EQ(Fen::ProfAnyVal(nullptr, &defaults, "S", "both").AnyValGet(), "default");
    EXPECT_TRUE(Fen::ProfAnyVal(&profile, &defaults, "S", "only").Exists());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Fen::ProfAnyVal(&profile, &defaults, "S", "none").Exists());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // asking is no error
    testing::internal::CaptureStderr();
    EXPECT_EQ(Fen::ProfAnyVal(&profile, &defaults, "S", "none").AnyValGet(), "");
    // Section names are compared exactly, so "s" does not find section "S".
    EXPECT_EQ(Fen::ProfAnyVal(&profile, &defaults, "s", "mine").AnyValGet(), "");  // names are case-sensitive
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("String not found in profile: section=\"S\"; key=\"none\""), std::string::npos) << err;
    EXPECT_NE(err.find("String not found in profile: section=\"s\"; key=\"mine\""), std::string::npos) << err;
}

TEST(ProfileValueTest, TypedReads) {
    Doc doc("[T]\r\nint=42\r\nneg=-7\r\ntail=12abc\r\nword=abc\r\nfloat=2.5\r\n"
            "big=99999999999\r\ntrue=1\r\nyes=yes\r\ntwo=2\r\nempty=\r\n");
    // The defaults are null, so every read comes only from doc.
    auto get = [&](const char* key) { return Fen::ProfAnyVal(&doc, nullptr, "T", key); };
    EXPECT_EQ(get("int").GetInt(), 42);
    EXPECT_EQ(get("neg").GetInt(), -7);
    // GetInt takes the leading number, so "12abc" gives 12; text with no number, empty text and
    // 99999999999, which is beyond int range, give 0.
    EXPECT_EQ(get("tail").GetInt(), 12);
    EXPECT_EQ(get("word").GetInt(), 0);
    EXPECT_EQ(get("big").GetInt(), 0);
    EXPECT_EQ(get("empty").GetInt(), 0);
    EXPECT_FLOAT_EQ(get("float").GetFloat(), 2.5f);
    // An integer text also reads as a float: "42" gives 42.0.
    EXPECT_FLOAT_EQ(get("int").GetFloat(), 42.0f);
    EXPECT_FLOAT_EQ(get("word").GetFloat(), 0.0f);
    EXPECT_TRUE(get("true").GetBool());
    EXPECT_FALSE(get("yes").GetBool());  // true exactly for "1"
    EXPECT_FALSE(get("two").GetBool());
}

TEST(ProfileValueTest, WritesGoToTheProfileOnly) {
    Fen::IniDocument profile;
    Doc defaults("[S]\r\nk=d\r\n");
    // Each setter adds its key to the new section in call order, as the key list checks.
    Fen::ProfAnyVal(&profile, &defaults, "New", "i").SetInt(-12);
    Fen::ProfAnyVal(&profile, &defaults, "New", "f").SetFloat(3.14159274f);
    Fen::ProfAnyVal(&profile, &defaults, "New", "g").SetFloat(1234567.0f);
    Fen::ProfAnyVal(&profile, &defaults, "New", "b").SetBool(true);
    Fen::ProfAnyVal(&profile, &defaults, "New", "c").SetBool(false);
    Fen::ProfAnyVal(&profile, &defaults, "New", "t").Set("text");
    EXPECT_EQ(profile.GetValue("New", "i"), "-12");
    EXPECT_EQ(profile.GetValue("New", "f"), "3.14159");  // six significant digits
    // 1234567 needs more than six significant digits, so it is written in exponent form, as %g
    // formatting would give.
    EXPECT_EQ(profile.GetValue("New", "g"), "1.23457e+06");
    EXPECT_EQ(profile.GetValue("New", "b"), "1");
    EXPECT_EQ(profile.GetValue("New", "c"), "0");
    EXPECT_EQ(profile.GetValue("New", "t"), "text");
    EXPECT_EQ(profile.GetKeyNames("New"), (std::vector<std::string>{"i", "f", "g", "b", "c", "t"}));

    // With no profile document, Set has nowhere to write, and the defaults keep "d".
    Fen::ProfAnyVal(nullptr, &defaults, "S", "k").Set("changed");
    EXPECT_EQ(defaults.GetValue("S", "k"), "d");
}

TEST(ProfileValueTest, ListReaderTakesFieldsInTurn) {
    // Fields are trimmed of spaces and tabs at both ends, so " \t3" gives 3 and " 7 " gives 7.
    Fen::ProfListReader list(" \t3,150, 7 ,x,,-2\t ");
    EXPECT_EQ(list.NextInt(), 3);
    EXPECT_EQ(list.NextInt(), 150);
    EXPECT_EQ(list.NextInt(), 7);
    EXPECT_EQ(list.NextInt(), 0);  // not a number
    EXPECT_EQ(list.NextText(), "");
    // The empty field is consumed, but "-2" still remains, so the reader is not at its end.
    EXPECT_FALSE(list.AtEnd());
    EXPECT_EQ(list.NextInt(), -2);
    EXPECT_TRUE(list.AtEnd());
    // Past the end, reads give 0 or empty text instead of failing.
    EXPECT_EQ(list.NextInt(), 0);  // past the end
    EXPECT_EQ(list.NextText(), "");

    EXPECT_TRUE(Fen::ProfListReader("").AtEnd());
    EXPECT_TRUE(Fen::ProfListReader(" \t ").AtEnd());
    // A trailing comma yields one final empty field, after which AtEnd is true.
    Fen::ProfListReader trailing("a,");
    EXPECT_EQ(trailing.NextText(), "a");
    EXPECT_EQ(trailing.NextText(), "");
    EXPECT_TRUE(trailing.AtEnd());
}

} // namespace
