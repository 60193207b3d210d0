// AssetKind: what an archive entry is, by the extension of its name, shared by archives and the
// content pipeline.
#pragma once

#include <string>
#include <string_view>

namespace kelp {

enum class AssetKind { Unknown, Text, Image, Template, Material, Shader, Font, Data, Scene, Skeleton };

// Kind of a file by its extension (case-insensitive). "x.png.json" is an image's sprite
// settings (AssetKind::Unknown here; see IsSpriteSettings).
AssetKind KindOfAsset(std::string_view name);
// True for the optional sprite settings next to an image: the image's name + ".json".
bool IsSpriteSettings(std::string_view name);
// The object name of an asset: its file name without the last extension.
std::string AssetObjectName(std::string_view name);
std::string ToLowerAscii(std::string_view s);

} // namespace kelp
