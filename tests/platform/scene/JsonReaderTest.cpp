/*
 * Checks JsonReader against nlohmann's parser on text both must accept, and against fixed messages
 * on text it must refuse. The results are nlohmann values, so they can be compared directly.
 * Nesting past the limit has its own flag, apart from the error text, and its own test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/detail/JsonReader.hpp"

namespace vt {
namespace {

using Json = nlohmann::json;

// Drops the tooDeep flag for tests that care only about the value and the message; the default
// depth is 256.
std::optional<Json> read(std::string_view text, std::string& error, int depth = 256) {
    bool tooDeep = false;
    return JsonReader::parse(text, depth, error, tooDeep);
}

TEST(SceneLoaderJson, readsWhatNlohmannReads) {
    // The numbers sit at the edges of the integer kinds: 12345678901234567890 is too big for a
    // signed 64-bit value but fits an unsigned one, and 18446744073709551616 is 2^64, one past the
    // largest unsigned value.
    std::vector<std::string> texts = {
        "0",
        "-0",
        "12345678901234567890",
        "-9223372036854775808",
        "18446744073709551616",
        "1.5e-3",
        "-2E+2",
        "true",
        "false",
        "null",
        "\"\"",
        "[]",
        "{}",
        R"({"a": [1, 2.5, "x", null, {"b": false}]})",
        R"("esc \" \\ \/ \b \f \n \r \t \u00e9 \ud83d\ude00 caf)"
        "\xc3\xa9"
        R"(")",
        "// line comment\n[1, /* block */ 2] // tail",
        "\xEF\xBB\xBF{\"bom\": 1}",
    };
    // Every valid content file of the test data is compared as well, so a new scene there widens
    // this test by itself; the broken folder is left out.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SCENE_TEST_DATA)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "broken")
            continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        texts.push_back(ss.str());
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t.substr(0, 60));
        std::string error;
        auto ours = read(t, error);
        ASSERT_TRUE(ours) << error;
        // The arguments mean no callback, throw on error, and ignore comments; without the last
        // one the entry with comments would throw here.
        const Json theirs = Json::parse(t, nullptr, true, true);
        EXPECT_EQ(*ours, theirs);
        // Same number kinds too: codecs ask is_number_integer / is_number_unsigned.
        EXPECT_EQ(ours->dump(), theirs.dump());
    }
}

struct Bad {
    const char* text;
    const char* error;
};

TEST(SceneLoaderJson, refusesBrokenTextSayingWhere) {
    // Lines and columns count from 1 and point at the first character that cannot continue: in "[1
    // 2]" the 2 is the fourth character. A number out of range or a comment left open is reported
    // at its start instead.
    const Bad cases[] = {
        {"", "line 1, column 1: unexpected end of file"},
        {"[1, 2,]", "line 1, column 7: expected a value"},
        {"{\"a\": 1,}", "line 1, column 9: expected a key in quotes"},
        {"{\"a\" 1}", "line 1, column 6: expected ':' after a key"},
        {"[1 2]", "line 1, column 4: expected ',' or ']'"},
        {"{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}'"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: a key given twice"},
        {"01", "line 1, column 2: unexpected text after the value"},
        {"1.", "line 1, column 3: expected a digit after '.'"},
        {"-", "line 1, column 2: expected a digit"},
        {".5", "line 1, column 1: expected a value"},
        {"1e", "line 1, column 3: expected a digit in the exponent"},
        {"1e999", "line 1, column 1: number out of range"},
        {"tru", "line 1, column 1: expected a value"},
        {"NaN", "line 1, column 1: expected a value"},
        {"[1]\n x", "line 2, column 2: unexpected text after the value"},
        {"\"abc", "line 1, column 5: text never closed"},
        {"\"a\tb\"", "line 1, column 3: control character in a text"},
        {"\"\\x\"", "line 1, column 3: bad escape in a text"},
        {"\"\\u12g4\"", "line 1, column 4: bad \\u escape"},
        {"\"\\ud800\"", "line 1, column 8: lone surrogate in \\u escape"},
        {"\"\\udc00\"", "line 1, column 8: lone surrogate in \\u escape"},
        {"\"\xff\"", "line 1, column 2: text is not UTF-8"},
        {"\"\xc0\xaf\"", "line 1, column 2: text is not UTF-8"},      // overlong
        {"\"\xed\xa0\x80\"", "line 1, column 2: text is not UTF-8"},  // encoded surrogate
        {"/* open", "line 1, column 1: comment never closed"},
        {"{\n  \"a\": [\n    1,\n    }", "line 4, column 5: expected a value"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(read(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SceneLoaderJson, nestingBeyondTheLimitIsItsOwnFailure) {
    std::string error;
    bool tooDeep = false;
    // Exactly at the limit is still allowed: three brackets with a limit of 3 pass, and four fail.
    EXPECT_TRUE(JsonReader::parse("[[[]]]", 3, error, tooDeep));
    EXPECT_FALSE(JsonReader::parse("[[[[]]]]", 3, error, tooDeep));
    EXPECT_TRUE(tooDeep);
    EXPECT_EQ(error, "nested deeper than 3 levels");
    // Objects count as levels just as arrays do; the innermost empty object is the fourth.
    EXPECT_FALSE(JsonReader::parse(R"({"a": {"b": {"c": {}}}})", 3, error, tooDeep));
    EXPECT_TRUE(tooDeep);
}

}  // namespace
}  // namespace vt
