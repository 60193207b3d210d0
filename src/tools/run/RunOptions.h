// RunOptions: the command line of `kelp run`, parsed and checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelp::tools {

struct Screenshot {
    std::string path;
    long frame = 0;
};

struct RunOptions {
    std::string assets;            // package asset folder
    std::string data;              // writable data folder
    std::string config;            // JSON object of AppInfo properties
    std::string input;             // input timeline
    std::string watch;             // content folder packed and rerun on changes (--watch)
    long frames = -1;              // -1: until quit
    double fixedDt = 0;            // 0: real time
    bool exitOnError = false;
    bool exitOnWarning = false;    // warnings, errors too, make the exit status 1
    long treeFrame = 0;            // print the scene's object paths after this frame (0: never)
    bool assetReport = false;
    bool window = false;           // show the game in a desktop window (mouse and keyboard input)
    int screenWidth = 720, screenHeight = 1280;   // a phone held upright
    std::vector<Screenshot> screenshots;
    std::string javaHost;          // CLASSPATH:CLASS of a Java host to start (a JVM in this process)
};

// Parses the arguments after "run". On a bad argument returns none and sets `error` to one line.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

// Usage text of `kelp run`.
const char* RunUsage();

} // namespace kelp::tools
