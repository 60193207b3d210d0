// Script binding of WebForm: scripts add text and binary fields to a form from
// LuaHelper.GetWWWForm() and post it.
#include "engine/net/WebForm_lua.h"

#include <optional>

#include "engine/lua/Binding.h"
#include "engine/net/WebForm.h"

namespace kelp::lua {

namespace {

// The text is made here from all 64 bits: WebForm's own numeric overload takes an int, which
// cannot hold 3000000000 where int has 32 bits.
void addInteger(WebForm& form, std::string name, int64_t value) { form.AddField(std::move(name), std::to_string(value)); }
void addText(WebForm& form, std::string name, std::string value) { form.AddField(std::move(name), std::move(value)); }
// Default arguments do not travel with a function pointer, so the file name and type are optionals
// here and get their defaults in the body. The two literals repeat those in WebForm.h and must
// change together with them.
void addBinary(WebForm& form, std::string name, std::vector<uint8_t> data, std::optional<std::string> fileName,
               std::optional<std::string> mimeType) {
    form.AddBinaryData(std::move(name), std::move(data), fileName.value_or("file.dat"),
                       mimeType.value_or("application/octet-stream"));
}

} // namespace

// The free functions above take the form as their first parameter and serve as its methods;
// addInteger and addText share the script name AddField.
void BindWebForm(State& state) {
    Class<WebForm>(state, "Engine.WebForm",
                   "The body of a POST: sent url-encoded with text fields only, as multipart/form-data with binary fields.")
        .method<&addInteger, &addText>("AddField", "AddField(name, value): a text field; numbers are written out.")
        .method<&addBinary>("AddBinaryData",
                            "AddBinaryData(name, data, fileName = \"file.dat\", mimeType = \"application/octet-stream\"): "
                            "a file field with the string's bytes.")
        .readonly<&WebForm::contentType>("contentType", "The Content-Type the body is sent with.")
        .readonly<&WebForm::empty>("empty", "True while it has no field.");
}

} // namespace kelp::lua
