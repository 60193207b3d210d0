// The step list of `kelp netecho --script`.
#include <gtest/gtest.h>

#include "tools/netecho/ServerScript.h"

using kelp::tools::ParseServerScript;
using kelp::tools::ServerStep;

TEST(ServerScript, ReadsEveryKindOfStep) {
    auto steps = ParseServerScript(R"([
        {"op": "send", "code": 7, "text": "hi", "key": 4660},
        {"op": "raw", "hex": "0a 00 ff"},
        {"op": "split", "code": 2, "hex": "00ff", "at": [3, 9], "delayMs": 20},
        {"op": "expect", "code": -1, "timeoutMs": 100},
        {"op": "echo", "count": 3},
        {"op": "sleep", "ms": 5},
        {"op": "close"}
    ])");
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].op, ServerStep::Op::Send);
    // Text becomes its plain bytes, and in the raw step the spaces between hex pairs are skipped.
    EXPECT_EQ(steps[0].payload, (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(steps[0].key, 4660);
    EXPECT_EQ(steps[1].payload, (std::vector<uint8_t>{0x0a, 0x00, 0xff}));
    EXPECT_EQ(steps[2].cuts, (std::vector<size_t>{3, 9}));
    EXPECT_EQ(steps[2].delayMs, 20);
    EXPECT_EQ(steps[3].expectCode, -1);
    // With neither text nor hex the payload stays unset, which differs from an empty one: the step
    // then makes no demand on the payload.
    EXPECT_FALSE(steps[3].payload.has_value());
    EXPECT_EQ(steps[4].count, 3);
    EXPECT_EQ(steps[6].op, ServerStep::Op::Close);
}

// Steps are counted from 1 in messages, so the bad second entry is reported as step 2.
TEST(ServerScript, BadScriptsNameTheStepAtFault) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"op": "send"})", "a script is a JSON list of steps"},
        {R"([{"op": "send"}, {"op": "dance"}])", "step 2: unknown op \"dance\""},
        {R"([{"op": "raw", "hex": "abc"}])", "step 1: \"abc\" has an odd number of hex digits"},
        {R"([{"op": "raw", "hex": "zz"}])", "step 1: \"zz\" is not hex"},
        {R"([{"code": 1}])", "step 1: a step is an object with \"op\""},
        {R"([{"op": "split", "text": "x"}])", "step 1: "},
    };
    for (const auto& [text, error] : cases) {
        try {
            ParseServerScript(text);
            // Reaching this line means nothing was thrown. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const std::exception& e) {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test. The last case relies on it and pins the step number alone.
            EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
        }
    }
}
