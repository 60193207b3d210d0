// TextEx: the text element every window uses. On top of the engine's Text it parses underline,
// link and inline-image markup into marks (m_useEx), measures the marks line by line in its mesh
// step and hands them to its "TextMark" overlay child, takes its text from the language table
// through the Lua host with format arguments, reveals text with a markup-safe typewriter, and sets
// its colour from HTML colours and its gradient effect.
//
// Mark indices are UTF-16 units of the text the mesh step sees: with rich text on, of the text
// without rich tags and white space (each image one placeholder); with it off, of the displayed text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "shell/CompositeFormat.h"
#include "widgets/Mark.h"
#include "widgets/Typewriter.h"

class MarkImg;

namespace Framework {

class TextEx : public kelp::Text {
    KELP_OBJECT(TextEx, kelp::Text)
public:
    using MarkType = Mark::MarkType;
    using HrefClickEvent = kelp::Event<std::string>;
    using TypeWriterChangeEvent = kelp::Event<float, std::string>;
    using TypeWriterCompleteEvent = kelp::Event<std::string>;

    // One format argument of the language text: a language-table id (data unset) or a value.
    struct FormatData {
        int languageId = 0;
        std::optional<FormatValue> data;
        void SetLanguageId(int id) { languageId = id; data.reset(); }
        void SetData(FormatValue value) { data = std::move(value); languageId = 0; }
    };

    TextEx();
    ~TextEx() override;

    // Replaces "/n" by line breaks, parses the markup (m_useEx) and shows the result.
    void setText(std::string text) override;

    // Assigns `txt` when given; then, with a language id, the language text formatted with the
    // format arguments. A format item without its argument throws std::invalid_argument, leaving
    // the text as it was before the language step.
    virtual void Show(std::optional<std::string> txt);
    void RefreshText() { Show(std::nullopt); }
    TextEx& SetLanguageId(int languageId);
    TextEx& AddFormatLangId(const std::vector<int>& ids);
    TextEx& AddFormatContent(const std::vector<FormatValue>& values);

    // HTML colour ("#RGB[A]", "#RRGGBB[AA]" or a colour name); an unparsable one changes nothing.
    void SetColorHtml(std::string_view color);
    // The Gradient effect of the object, if any: enabled state and, when enabled, its colours.
    void SetGradient(bool enabled, kelp::Color color1, kelp::Color color2);
    void SetGradientHtml(bool enabled, std::string_view color1, std::string_view color2);
    void SetTextDirty();

    // Typewriter: starts a new run (stopping the running one); StopTypewriter leaves the text as shown.
    void setTypewriterText(std::string value);
    void StopTypewriter();
    bool typewriterRunning() const;

    bool useEx() const noexcept { return m_useEx; }
    void setUseEx(bool on);
    bool vertOptimize() const noexcept { return m_vertOptimize; }
    void setVertOptimize(bool on);
    int imgSize() const noexcept { return m_imgSize; }
    void setImgSize(int size) { m_imgSize = size; }
    float writeIntervalTime() const noexcept { return m_writeIntervalTime; }
    void setWriteIntervalTime(float s) { m_writeIntervalTime = s; }
    float writeLineIntervalTime() const noexcept { return m_writeLineIntervalTime; }
    void setWriteLineIntervalTime(float s) { m_writeLineIntervalTime = s; }
    int languageId() const noexcept { return m_languageId; }
    bool updateText() const noexcept { return m_updateText; }
    void setUpdateText(bool on) { m_updateText = on; }
    MarkImg* markImg() const;
    void setMarkImg(kelp::Ref<MarkImg> table);

    HrefClickEvent& onHrefClick() noexcept { return m_onHrefClick; }
    TypeWriterChangeEvent& onTypeWriterChange() noexcept { return m_onTypeWriterChange; }
    TypeWriterCompleteEvent& onTypeWriterComplete() noexcept { return m_onTypeWriterComplete; }

    const MarkList& markList() const noexcept { return m_markList; }
    const std::vector<FormatData*>& formatData() const noexcept { return m_formatData; }
    const TypewriterList& typewriterList() const noexcept { return m_typewriterList; }
    // The text last handed to the text generator.
    const std::string& cacheText() const noexcept { return m_cacheText; }

    // Replaces every "/n" (slash, n) by a line break.
    static void ReplaceLineBreaks(std::string& text);
    // Format records made by this world so far (pool misses).
    static uint64_t formatDataMadeCount();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnPopulateMesh(kelp::VertexBuffer& vh) override;
    void onDestroyed() override;

private:
    kelp::Task StartTypewriter(std::string value);
    void clearFormatData();
    // Refreshes the overlay child "TextMark" from the marks (creating it on first need).
    void OnPopulateMark();
    // Fills m_quadOf: the glyph quad of every mark index, or kNoQuad / kCutOff.
    void mapMarkIndices();
    int quadOf(int markIndex) const;
    void measureMarks(kelp::VertexBuffer& vh);
    void dropDegenerateQuads(kelp::VertexBuffer& vh);

    HrefClickEvent m_onHrefClick;
    TypeWriterChangeEvent m_onTypeWriterChange;
    TypeWriterCompleteEvent m_onTypeWriterComplete;
    bool m_vertOptimize = false;
    float m_writeIntervalTime = 0.2f;
    float m_writeLineIntervalTime = 0.2f;
    int m_imgSize = 16;
    kelp::Ref<MarkImg> m_markImg;
    int m_languageId = 0;
    bool m_useEx = false;
    bool m_updateText = false;
    std::vector<FormatData*> m_formatData;
    bool m_updateMark = false;
    MarkList m_markList;
    TypewriterList m_typewriterList;
    std::string m_cacheText;

    // The text as last assigned (markup included), re-parsed on waking.
    std::string m_source;
    // Working buffers, kept so that assigning text allocates nothing in the steady state.
    std::u16string m_marked;    // the text the marks index
    std::u16string m_displayed; // the displayed text
    std::string m_utf8;
    std::vector<int> m_quadOf;  // mark index → glyph quad
    std::vector<int> m_byteOf;  // displayed UTF-16 unit → UTF-8 byte offset
    std::vector<kelp::UILineInfo> m_lines; // the generator's lines in local units
    std::vector<kelp::UIVertex> m_stream;
    // The typewriter's run: plain text and composed text.
    std::u16string m_plain;
    std::u16string m_composed;
};

} // namespace Framework
