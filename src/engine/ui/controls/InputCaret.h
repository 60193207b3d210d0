// InputCaret: the caret and the selection of an input field, drawn over its text. The field makes
// it, as a child of its text object laid over the same rectangle, when editing starts; the caret
// blinks on real time (half a second on, half off) and the selection is a tinted box over the
// selected characters, both placed by the text's own layout.
#pragma once

#include "engine/ui/MaskableGraphic.h"

namespace kelp {

class InputField;
class Text;

class InputCaret : public MaskableGraphic {
    KELP_OBJECT(InputCaret, MaskableGraphic)
public:
    void setField(InputField* field) { m_field = field; }
    Color selectionColor{0.66f, 0.81f, 1.f, 0.75f};
    float caretWidth = 2;

protected:
    void OnPopulateMesh(VertexBuffer& vh) override;

private:
    InputField* m_field = nullptr;  // the owner, which outlives the caret's use
};

} // namespace kelp
