/*
 * Collects fields in the order they are added and encodes them as a request body. A single binary
 * field switches the whole form to multipart, where text fields become parts as well. The content
 * type and the body each work out the boundary from the current fields, so no field may be added
 * between reading the two.
 */
#include "engine/net/WebForm.h"

#include <algorithm>
#include <cstdio>

namespace kelp {
namespace {

void append(std::vector<uint8_t>& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }

// Percent-encoding of form values: unreserved characters stay, spaces become '+'.
void appendEscaped(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    // Works on bytes, not characters: é in UTF-8 is C3 A9 and becomes %C3%A9. A literal plus sign
    // becomes %2B, which keeps it apart from a space.
    for (uint8_t b : bytes) {
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
            b == '.' || b == '~') {
            out.push_back(b);
        } else if (b == ' ') {
            out.push_back('+');
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            append(out, hex);
        }
    }
}

// Header text: line breaks would end the header, so they are escaped (quotes too, when quoted).
std::string headerSafe(std::string_view s, bool escapeQuotes) {
    std::string out;
    for (char c : s) {
        if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else if (c == '"' && escapeQuotes) out += "%22";
        else out += c;
    }
    return out;
}

std::string quoted(std::string_view s) { return "\"" + headerSafe(s, true) + "\""; }

bool contains(const std::vector<uint8_t>& hay, const std::string& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

} // namespace

void WebForm::AddField(std::string name, std::string value) {
    m_fields.push_back({std::move(name), {value.begin(), value.end()}, {}, {}, false});
}

void WebForm::AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName, std::string mimeType) {
    m_fields.push_back({std::move(name), std::move(data), std::move(fileName), std::move(mimeType), true});
}

bool WebForm::hasBinary() const {
    return std::any_of(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.binary; });
}

// Counting up instead of drawing random text keeps the encoding repeatable. If a value contains
// "kelp-form-boundary-0", the next candidate ends in 1; the loop ends because finite values can
// hold only finitely many candidates.
std::string WebForm::boundary() const {
    // The first candidate that no field value contains.
    for (unsigned n = 0;; ++n) {
        std::string b = "kelp-form-boundary-" + std::to_string(n);
        bool clash = std::any_of(m_fields.begin(), m_fields.end(), [&](const Field& f) { return contains(f.value, b); });
        if (!clash) return b;
    }
}

std::string WebForm::contentType() const {
    return hasBinary() ? "multipart/form-data; boundary=" + boundary() : "application/x-www-form-urlencoded";
}

std::vector<uint8_t> WebForm::data() const {
    std::vector<uint8_t> out;
    if (!hasBinary()) {
        // Fields a = "1" and b = "x y" give a=1&b=x+y; an empty form gives an empty body.
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (i) out.push_back('&');
            appendEscaped(out, {m_fields[i].name.begin(), m_fields[i].name.end()});
            out.push_back('=');
            appendEscaped(out, m_fields[i].value);
        }
        return out;
    }
    std::string b = boundary();
    for (const Field& f : m_fields) {
        append(out, "--" + b + "\r\nContent-Disposition: form-data; name=" + quoted(f.name));
        if (f.binary) append(out, "; filename=" + quoted(f.fileName) + "\r\nContent-Type: " + headerSafe(f.mimeType, false));
        else append(out, "\r\nContent-Type: text/plain; charset=utf-8");
        // The empty line separates a part's headers from its content.
        append(out, "\r\n\r\n");
        out.insert(out.end(), f.value.begin(), f.value.end());
        append(out, "\r\n");
    }
    // The two dashes after the boundary mark the end of the last part.
    append(out, "--" + b + "--\r\n");
    return out;
}

} // namespace kelp
