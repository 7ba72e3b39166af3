#pragma once
// Procedural assets of the game's content, registered with the AssetRegistry by name so scene files
// stay small:
//   paint:RRGGBB[,Shader]        a material of that colour ("Standard" by default; "Unlit",
//                                "Glow" (fresnel glow: the colour is its _FresnelColor), "Cutout")
//   ui/round:W,H,R               a white W x H pixel sprite with corners of radius R (a pill when
//                                R = H / 2); images tint it with their colour
//   ui/circle, ui/star           white 128 x 128 sprites of a disc and a five-pointed star
//   font:FILE                    the font file FILE under the asset folder ("fonts/DejaVuSans-Bold.ttf")

#include <string>

namespace sawfly {

// Names of the game's fonts.
inline const std::string kBoldFont = "font:fonts/DejaVuSans-Bold.ttf";
inline const std::string kRegularFont = "font:fonts/DejaVuSans.ttf";

// "paint:RRGGBB" for red, green and blue in 0..255.
std::string PaintName(int red, int green, int blue, const std::string& shader = {});

}  // namespace sawfly
