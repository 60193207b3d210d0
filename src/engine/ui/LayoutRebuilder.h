// LayoutRebuilder: runs the layout part of the UI rebuild. Content size fitters and layout
// groups are visited parents first; a group lays its children out again when it was marked
// dirty or its rectangle or its set of active children changed.
#pragma once

namespace kelp {

class RectTransform;

class LayoutRebuilder {
public:
    // Marks the layout of `rect` and of the layout groups above it for rebuilding.
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void RebuildAll();
};

} // namespace kelp
