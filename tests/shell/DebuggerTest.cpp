/*
 * Checks the in-memory log capture. Start picks a level and begins recording what goes through
 * kelp::Log, GetAllLog returns the records as one text, and ClearAllLog empties it. The formatting
 * of ticks, the size figure of a record and writing from two threads are covered as well.
 */
#include "shell/Debugger.h"

#include <thread>

#include "ShellFixture.h"

using Framework::Debugger;

namespace {

using DebuggerTest = ShellFixture;

TEST_F(DebuggerTest, LevelFiltersWhatIsCaptured) {
    Debugger::Start(2);
    EXPECT_EQ(Debugger::logType(), 2);
    // Level 2 lets warnings and exceptions through and drops plain info; level 3, used further
    // down, keeps info too.
    kelp::Log::Info("plain");
    kelp::Log::Warning("warned", "at a.lua:3");
    kelp::Log::Exception("boom");
    std::string all = Debugger::GetAllLog();
    EXPECT_EQ(all.find("plain"), std::string::npos);
    // A record is message, newline, stack, newline, so a record without a stack ends in a blank
    // line.
    EXPECT_NE(all.find("] Warning: warned\nat a.lua:3\n"), std::string::npos);
    EXPECT_NE(all.find("] Exception: boom\n\n"), std::string::npos);
    // Changing the stored level does not change the filter.
    Debugger::setLogType(3);
    kelp::Log::Info("still filtered");
    EXPECT_EQ(Debugger::GetAllLog().find("still filtered"), std::string::npos);
}

TEST_F(DebuggerTest, RecordFormatAndClear) {
    Debugger::Start(3);
    Debugger::Start(3);  // a second start does not capture twice
    kelp::Log::Error("bad thing");
    std::string all = Debugger::GetAllLog();
    // "[yyyy-MM-dd HH:mm:ss] Error: bad thing\n\n"
    ASSERT_EQ(all.size(), 22 + std::string("Error: bad thing\n\n").size()) << all;
    // The prefix is '[' at 0, 19 characters of date and time, then "] " at 20, which makes the 22
    // counted above.
    EXPECT_EQ(all[0], '[');
    EXPECT_EQ(all[5], '-');
    EXPECT_EQ(all[11], ' ');
    EXPECT_EQ(all.substr(20, 2), "] ");
    Debugger::ClearAllLog();
    EXPECT_EQ(Debugger::GetAllLog(), "");
}

TEST_F(DebuggerTest, TicksFormatAsLocalDateTime) {
    // A tick is 100 ns counted from year 1, so one second is 10'000'000 ticks.
    struct Case { int64_t ticks; const char* text; } cases[] = {
        {621'355'968'000'000'000, "1970-01-01 00:00:00"},
        {0, "0001-01-01 00:00:00"},
        {638'447'616'000'000'000 + 10'000'000LL * (13 * 3600 + 5 * 60 + 9), "2024-02-29 13:05:09"},
    };
    for (const auto& c : cases) {
        std::string out;
        Debugger::AppendTicks(out, c.ticks);
        EXPECT_EQ(out, c.text);
    }
    Debugger::Log l{kelp::LogType::Log, 0, "abc", "de"};
    EXPECT_FLOAT_EQ(l.GetMemoryUsage(), 14.0f);
}

TEST_F(DebuggerTest, TwoThreadsKeepRecordsWhole) {
    Debugger::Start(3);
    auto writer = [](const char* tag) {
        for (int i = 0; i < 200; ++i) kelp::Log::Info(std::string(tag) + std::to_string(i));
    };
    std::thread a(writer, "alpha-"), b(writer, "beta-");
    a.join();
    b.join();
    std::string all = Debugger::GetAllLog();
    for (int i = 0; i < 200; ++i) {
        // The closing blank line keeps "alpha-1" from matching inside "alpha-10", and a record
        // broken up by the other thread would not match.
        EXPECT_NE(all.find("Log: alpha-" + std::to_string(i) + "\n\n"), std::string::npos);
        EXPECT_NE(all.find("Log: beta-" + std::to_string(i) + "\n\n"), std::string::npos);
    }
}

} // namespace
