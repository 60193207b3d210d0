// Fuzz target: markup parsing and typewriter segmenting of TextEx on arbitrary UTF-8 text, with
// the graphic's rich text on and off. Must not crash or hang; every mark and segment index lies
// inside its text, and every composed prefix parses again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"
#include "engine/scene/Quarl.h"
#include "shell/Shell.h"
#include "widgets/TextEx.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkMarks(const Framework::TextEx& t, size_t length) {
    for (const Framework::Mark* m : t.markList())
        check(m->startIndex() >= 0 && m->startIndex() <= m->endIndex() && static_cast<size_t>(m->endIndex()) <= length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Framework::Shell world;
    kelp::Log::SetStderrEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto q = kelp::Quarl::CreateUI("Text");
    auto* t = q->AddComponent<Framework::TextEx>();
    t->setUseEx(true);
    for (bool rich : {false, true}) {
        t->setSupportRichText(rich);
        t->setText(text);
        std::u16string shown = kelp::Utf16::FromUtf8(t->text());
        // With rich text the marks index the stripped text, which is no longer than the source.
        checkMarks(*t, rich ? kelp::Utf16::FromUtf8(text).size() : shown.size());
    }
    Framework::TypewriterList segments;
    std::u16string plain, composed;
    std::string source = text;
    Framework::TextEx::ReplaceLineBreaks(source);
    Framework::Typewriter::Find(kelp::Utf16::FromUtf8(source), segments, plain);
    int previousEnd = 0;
    for (const Framework::Typewriter* s : segments) {
        check(s->startIndex() == previousEnd && s->endIndex() >= s->startIndex());
        check(static_cast<size_t>(s->endIndex()) <= plain.size());
        check(s->format().find(u"{0}") != std::u16string::npos);
        previousEnd = s->endIndex();
    }
    check(static_cast<size_t>(previousEnd) == plain.size());
    for (size_t revealed = 0; revealed <= plain.size() && revealed < 64; ++revealed) {
        Framework::Typewriter::Compose(segments, static_cast<int>(revealed), composed);
        t->setText(kelp::Utf16::ToUtf8(composed));
    }
    Framework::Typewriter::GetToPool(segments);
    q->destroyObject();
    return 0;
}
