#pragma once
// Procedural UI assets of the game's content (the 3D art is ArtCatalogue's), registered with the
// AssetRegistry by name so scene files stay small:
//   ui/round:W,H,R               a white W x H pixel sprite with corners of radius R (a pill when
//                                R = H / 2); images tint it with their colour
//   ui/circle, ui/star           white 128 x 128 sprites of a disc and a five-pointed star
//   font:FILE                    the font file FILE under the asset folder ("fonts/DejaVuSans-Bold.ttf")

// Their names are in content/game/GameNames.h (names::sprite, names::font).
