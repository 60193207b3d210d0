// HeldPath: the one path an image widget holds in the sprite manager. A change releases the
// previous path first; paths compare lower-cased.
#pragma once

#include <string>

namespace kelp {
class Object;
}

namespace Framework {

struct HeldPath {
    // Lower-cases `res`; false when it is the held path. Otherwise releases the held one and
    // holds `res` (the caller requests it).
    bool Change(kelp::Object* owner, std::string res);
    // Releases the held path, when the sprite manager exists.
    void Release(kelp::Object* owner);

    std::string m_res;
};

} // namespace Framework
