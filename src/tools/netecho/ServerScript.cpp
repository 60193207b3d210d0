#include "tools/netecho/ServerScript.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kelp::tools {
namespace {

using json = nlohmann::json;

std::vector<uint8_t> hexBytes(const std::string& hex) {
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::runtime_error("\"" + hex + "\" is not hex");
    };
    std::string clean;
    for (char c : hex)
        if (c != ' ') clean += c;
    if (clean.size() % 2) throw std::runtime_error("\"" + hex + "\" has an odd number of hex digits");
    std::vector<uint8_t> out;
    for (size_t i = 0; i < clean.size(); i += 2) out.push_back(static_cast<uint8_t>(digit(clean[i]) << 4 | digit(clean[i + 1])));
    return out;
}

std::optional<std::vector<uint8_t>> payloadOf(const json& s) {
    if (s.contains("text")) {
        std::string text = s.at("text").get<std::string>();
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    if (s.contains("hex")) return hexBytes(s.at("hex").get<std::string>());
    return std::nullopt;
}

ServerStep parseStep(const json& s) {
    if (!s.is_object() || !s.contains("op")) throw std::runtime_error("a step is an object with \"op\"");
    const std::string op = s.at("op").get<std::string>();
    ServerStep step;
    if (op == "send" || op == "split") {
        step.op = op == "send" ? ServerStep::Op::Send : ServerStep::Op::Split;
        step.code = s.value("code", 0);
        step.payload = payloadOf(s).value_or(std::vector<uint8_t>{});
        if (s.contains("key")) step.key = static_cast<uint16_t>(s.at("key").get<int>());
        if (step.op == ServerStep::Op::Split) {
            step.cuts = s.at("at").get<std::vector<size_t>>();
            step.delayMs = s.value("delayMs", 50);
        }
    } else if (op == "raw") {
        step.op = ServerStep::Op::Raw;
        step.payload = hexBytes(s.at("hex").get<std::string>());
    } else if (op == "expect") {
        step.op = ServerStep::Op::Expect;
        if (s.contains("code")) step.expectCode = s.at("code").get<int32_t>();
        step.payload = payloadOf(s);
        step.delayMs = s.value("timeoutMs", 5000);
    } else if (op == "echo") {
        step.op = ServerStep::Op::Echo;
        step.count = s.value("count", 1);
    } else if (op == "sleep") {
        step.op = ServerStep::Op::Sleep;
        step.delayMs = s.value("ms", 0);
    } else if (op == "close") {
        step.op = ServerStep::Op::Close;
    } else {
        throw std::runtime_error("unknown op \"" + op + "\"");
    }
    return step;
}

} // namespace

std::vector<ServerStep> ParseServerScript(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) throw std::runtime_error("a script is a JSON list of steps");
    std::vector<ServerStep> steps;
    for (size_t i = 0; i < doc.size(); ++i) {
        try {
            steps.push_back(parseStep(doc[i]));
        } catch (const std::exception& e) {
            throw std::runtime_error("step " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return steps;
}

} // namespace kelp::tools
