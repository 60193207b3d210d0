#include "tools/netecho/NetEchoCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/netecho/FrameServer.h"

namespace kelp::tools {
namespace {

const char* kUsage =
    "usage: kelp netecho [--port P] [--host 127.0.0.1] [--key HEX4] [--script FILE]\n"
    "  A frame server in the network's framing. By default it echoes every frame back under the\n"
    "  same code (with a new per-frame key) and prints one line per frame, one client at a time,\n"
    "  until interrupted. With --script it plays the JSON list of steps in FILE on the first\n"
    "  connection, then exits (status 1 when an expected frame did not come or did not match).\n"
    "  --port 0 picks a free port; the first line printed names the address it listens on.\n"
    "  --key sets the private key (4 hex digits, bytes P0 P1), the build's own by default.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "kelp netecho: %s\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int RunNetEchoCommand(const std::vector<std::string>& args) {
    FrameServer::Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= args.size()) return usageError("unknown or incomplete option '" + a + "'");
        const std::string& v = args[++i];
        if (a == "--port") {
            try {
                size_t used = 0;
                options.port = std::stoi(v, &used);
                if (used != v.size() || options.port < 0 || options.port > 65535) throw std::out_of_range(v);
            } catch (const std::exception&) {
                return usageError("port '" + v + "' is not 0..65535");
            }
        } else if (a == "--host") {
            options.host = v;
        } else if (a == "--key") {
            if (!Net::PrivateKey::Parse(v, options.privateKey)) return usageError("key '" + v + "' is not 4 hex digits");
        } else if (a == "--script") {
            std::ifstream in(v, std::ios::binary);
            if (!in) return usageError("cannot read script '" + v + "'");
            std::stringstream text;
            text << in.rdbuf();
            try {
                options.script = ParseServerScript(text.str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "kelp netecho: %s: %s\n", v.c_str(), e.what());
                return 2;
            }
            options.scripted = true;
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    try {
        FrameServer server(options, std::cout);
        return server.Run() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelp netecho: cannot serve on %s:%d: %s\n", options.host.c_str(), options.port, e.what());
        return 1;
    }
}

} // namespace kelp::tools
