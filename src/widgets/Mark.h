// Mark: one underline, link or inline image of a TextEx's text: its range in the mark index space,
// the attributes its markup gave, the per-line boxes the mesh population measures and the state of
// its image animation. Marks are pooled per world; FindMark parses the markup into them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

class MarkImg;
struct MarkImgEntry;

namespace Framework {

class Mark;
using MarkList = std::vector<Mark*>;

class Mark {
public:
    enum class MarkType : int32_t { U = 0, Url = 1, Img = 2 };

    int startIndex() const noexcept { return m_startIndex; }
    void setStartIndex(int v) noexcept { m_startIndex = v; }
    int endIndex() const noexcept { return m_endIndex; }
    void setEndIndex(int v) noexcept { m_endIndex = v; }
    kelp::Color color() const noexcept { return m_color; }
    void setColor(kelp::Color c) noexcept { m_color = c; }
    // One box per text line the mark covers, in the text's local space.
    std::vector<kelp::Rect>& bounds() noexcept { return m_bounds; }
    const std::vector<kelp::Rect>& bounds() const noexcept { return m_bounds; }

    MarkType markType = MarkType::U;
    std::optional<std::string> colorString; // "#" and the digits of the colour attribute
    std::optional<std::string> href;        // target of a link
    std::optional<std::string> imgName;     // name of an inline image
    int imgSize = 0;                        // font size of the image placeholder; 0 for U and Url
    int imgIndex = 0;                       // current animation frame
    double imgPlayTime = 0;                 // real time of the last frame change
    const MarkImgEntry* img = nullptr;      // the resolved image entry

    // Replaces the markup of `value` in place (each image by its placeholder U+2167, wrapped in a size
    // tag when imgSize > 0) and puts one mark per element into `data` (its previous marks go back to
    // the pool first); with no list the marks are made and discarded. Indices are UTF-16 units of
    // the returned text.
    static std::u16string& FindMark(std::u16string& value, MarkList* data, int fontSize, int imgSize);
    // A mark with every attribute unset (pooled or new).
    static Mark* GetFromPool();
    // Returns the marks of the list to the pool and empties it; nothing for null.
    static void GetToPool(MarkList* data);
    // The kind from the matched text's opening: "<url" → Url, "<u" → U, "<img" → Img, else unchanged.
    void SetMarkType(std::u16string_view value);

    // Marks made by this world so far (pool misses).
    static uint64_t madeCount();

private:
    int m_startIndex = 0;
    int m_endIndex = 0;
    kelp::Color m_color = kelp::Color::white();
    std::vector<kelp::Rect> m_bounds;
};

} // namespace Framework

namespace kelp {
KELP_ENUM_NAMES(Framework::Mark::MarkType, "MarkType", "U", "Url", "Img");
} // namespace kelp
