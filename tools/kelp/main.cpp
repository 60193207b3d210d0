// The kelp command: runs a game (`kelp run`), packs content (`kelp pack`) and serves frames
// (`kelp netecho`).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/netecho/NetEchoCommand.h"
#include "tools/pack/PackCommand.h"
#include "tools/run/RunCommand.h"
#include "tools/text/TextCommands.h"

namespace {
// Each command is listed here, in the dispatch chain of main and in the unknown-command message,
// so a new one has to be added in all three places.
const char* kUsage =
    "usage: kelp <command> [options]\n"
    "commands:\n"
    "  run    boot the start scene on a package asset folder and run frames (kelp run --help)\n"
    "  pack   build archives and manifests from a content folder (kelp pack --help)\n"
    "  netecho  a development frame server in the network's framing (kelp netecho --help)\n"
    "  text   the displayed text and marks a TextEx makes of a markup text (kelp text --help)\n"
    "  typewriter  the timeline of a TextEx typewriter on a text (kelp typewriter --help)\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        // Asked-for help goes to stdout with exit code 0; a missing command is a usage error, so
        // the same text goes to stderr with code 2.
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    // Handlers receive only what follows the command name: for "kelp run --help" the vector passed
    // on is just "--help", which the check above did not catch because it looks at the first
    // argument alone.
    args.erase(args.begin());
    if (command == "run") return kelp::tools::RunCommand(args);
    if (command == "pack") return kelp::tools::RunPackCommand(args);
    if (command == "netecho") return kelp::tools::RunNetEchoCommand(args);
    if (command == "text") return kelp::tools::RunTextCommand(args, std::cin);
    if (command == "typewriter") return kelp::tools::RunTypewriterCommand(args);
    std::fprintf(stderr, "kelp: unknown command '%s' (commands: run, pack, netecho, text, typewriter; kelp --help shows the usage)\n",
                 command.c_str());
    return 2;
}
