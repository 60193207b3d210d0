// Script binding of Util (Framework.Util). Lua strings are byte strings, so the byte forms of the
// text/bytes pairs keep the plain names (SimpleEncrypt, SimpleDecrypt) and the text forms are
// SimpleEncryptText / SimpleDecryptText; GetMD5 takes a file path, GetBytesMD5 the bytes. File
// writes stay inside the writable data folder.
#include <chrono>

#include "engine/lua/Binding.h"
#include "engine/lua/MapConvert.h"
#include "shell/PathUtil.h"
#include "shell/ShellBase_lua.h"
#include "shell/Util.h"

namespace {

using Framework::Util;

// Both byte forms of the binding use this one function, because complementing twice gives the
// input back: 0x41 becomes 0xBE, and 0xBE becomes 0x41 again. The string is taken by value, so the
// in-place change touches only this copy.
std::string complement(std::string bytes) {
    // The span makes the compiler pick the in-place byte overload instead of the text one. Its
    // length comes from size(), so zero bytes inside a Lua string are converted like the others.
    Util::SimpleDecrypt(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

// Util overloads these names for bytes and text, so a plain function with one signature is needed
// for BindUtil to take its address.
std::string encryptText(std::string_view text) { return Util::SimpleEncrypt(text); }
std::string decryptText(std::string_view text) { return Util::SimpleDecrypt(text); }

void writeAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
    Util::WriteAllBytes(Framework::PathUtil::ResolveUnderPersistent(path), bytes);
}
void writeAllText(std::string_view path, std::string_view text) {
    Util::WriteAllText(Framework::PathUtil::ResolveUnderPersistent(path), text);
}

std::string fileMD5(std::string_view file) { return Util::GetMD5(Framework::PathUtil::ResolveUnderPersistent(file)); }
std::string bytesMD5(std::span<const uint8_t> bytes) { return Util::GetMD5(bytes); }

// In these four getters an empty optional becomes "", 0, 0.0 or false, matching the default
// arguments in Util.h. Default arguments are not part of a function's type, so binding the Util
// getters by address would lose them.
std::string getString(std::string_view key, std::optional<std::string> d) { return Util::GetString(key, d.value_or("")); }
int32_t getInt(std::string_view key, std::optional<int32_t> d) { return Util::GetInt(key, d.value_or(0)); }
float getFloat(std::string_view key, std::optional<float> d) { return Util::GetFloat(key, d.value_or(0.0f)); }
bool getBool(std::string_view key, std::optional<bool> d) { return Util::GetBool(key, d.value_or(false)); }

// The local date and time as a table of DateTime-style fields.
std::unordered_map<std::string, int64_t> dateNow() {
    using namespace std::chrono;
    // The clock is read once and every field is taken from this value; separate reads could fall
    // on either side of midnight and mix two days.
    Util::LocalDateTime now = Util::DateNow();
    auto day = floor<days>(now);
    year_month_day ymd(day);
    // What remains after midnight is cut down to whole milliseconds before the split:
    // 14:07:09.2507 gives 14, 7, 9 and 250.
    hh_mm_ss time(floor<milliseconds>(now - day));
    // Month and day count from 1, while c_encoding numbers the weekdays from 0 for Sunday to 6 for
    // Saturday.
    return {{"Year", static_cast<int>(ymd.year())},
            {"Month", static_cast<unsigned>(ymd.month())},
            {"Day", static_cast<unsigned>(ymd.day())},
            {"Hour", time.hours().count()},
            {"Minute", time.minutes().count()},
            {"Second", time.seconds().count()},
            {"Millisecond", time.subseconds().count()},
            {"DayOfWeek", weekday(day).c_encoding()}};
}

} // namespace

void ScriptBindings::BindUtil(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "Framework.Util", "Small utilities: scrambling, MD5, file writes, stored settings, ids, clock.")
        .function<&Util::GetPlatform>("GetPlatform", "\"Android\".")
        .function<&complement>("SimpleEncrypt", "The string with every byte complemented.")
        .function<&complement>("SimpleDecrypt", "The string with every byte complemented (the same operation).")
        .function<&encryptText>("SimpleEncryptText", "Text -> UTF-16LE -> complement -> text.")
        .function<&decryptText>("SimpleDecryptText", "The inverse of SimpleEncryptText (the same operation).")
        .function<&writeAllBytes>("WriteAllBytes", "Writes the bytes to a file inside the writable data folder (absolute or relative).")
        .function<&writeAllText>("WriteAllText", "Writes the text to a file inside the writable data folder (absolute or relative).")
        .function<&fileMD5>("GetMD5", "MD5 hex of the file at the path inside the writable data folder (absolute or relative); \"\" when there is none.")
        .function<&bytesMD5>("GetBytesMD5", "MD5 hex of the string's bytes.")
        .function<&Util::GetTextMD5>("GetTextMD5", "MD5 hex of the text; \"\" for \"\".")
        .function<&getString>("GetString", "Stored text under the MD5 of the key.")
        .function<&getInt>("GetInt", "Stored integer.")
        .function<&getFloat>("GetFloat", "Stored number.")
        .function<&getBool>("GetBool", "True only for a stored \"True\".")
        .function<&Util::SetString>("SetString", "Stores a text.")
        .function<&Util::SetInt>("SetInt", "Stores an integer.")
        .function<&Util::SetFloat>("SetFloat", "Stores a number.")
        .function<&Util::SetBool>("SetBool", "Stores \"True\" or \"False\".")
        .function<&Util::DeleteKey>("DeleteKey", "Removes one stored setting.")
        .function<&Util::DeleteAll>("DeleteAll", "Removes every stored setting.")
        .function<&Util::Save>("Save", "Flushes the store to disk.")
        .function<&Util::Get32Random>("Get32Random", "32 hex digits of a new random GUID.")
        .function<&Util::GetStringBuilder>("GetStringBuilder", "The strings of the table joined without separator.")
        .function<&Util::Now>("Now", "Whole seconds since 1970-01-01 UTC.")
        .function<&dateNow>("DateNow", "The local date and time: {Year, Month, Day, Hour, Minute, Second, Millisecond, DayOfWeek}.")
        .function<&Util::GetDeviceUniqueIdentifier>("GetDeviceUniqueIdentifier", "The device identifier in 8-4-4-4-12 form.");
}
