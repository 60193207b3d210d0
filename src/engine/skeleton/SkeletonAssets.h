// SkeletonAssets: installs the decoder of ".skeleton" files (SkeletonData) in the running
// world's archives and resource folders.
#pragma once

namespace kelp {

void RegisterSkeletonAssets();

} // namespace kelp
