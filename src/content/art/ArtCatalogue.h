#pragma once
// The game's procedural art, registered with sf::AssetRegistry by name (scene files name them in a
// MeshFilter's `mesh` and a renderer's `sharedMaterials`). Sizes in world units; "pivot" is the
// mesh's local origin. Frame: x right, y up, z forward; a model's front looks along +z.
//
// Meshes
//   sawfly/enemy_blob        jelly slime body, 1.2 tall, 1.2 wide; pivot at the feet (bottom centre).
//                            Closed (every edge shared by two triangles), star-shaped about
//                            kEnemyCentre, 1,280 triangles, smooth normals, UVs in skin cells.
//   sawfly/enemy_eye         white eyeball with a dark pupil and a highlight looking along +z,
//                            0.36 across; pivot at its centre. Place at EnemyEyePosition().
//   sawfly/enemy_cheek       flat pink blush, 0.16 across; place at EnemyCheekPosition().
//   sawfly/enemy_mouth       small dark smile arc, 0.2 wide; place at EnemyMouthPosition().
//   sawfly/crystal           faceted gem, 0.36 tall, 0.36 across; pivot at its centre. Floats at
//                            kEnemyCrystal above an enemy.
//   sawfly/drone_body        hexacopter frame, 1.0 across the pods along x (0.87 along z), 0.3
//                            tall; pivot at the body's centre. Propellers mount at
//                            DronePropellerMount(0..5).
//   sawfly/propeller         two-blade rotor, 0.36 across; pivot at the hub; spins about +y.
//   sawfly/saw_blade         toothed disk with a hub, 1.0 across the teeth, 0.05 thick (0.17 at the
//                            hub), in the xy plane; pivot at its centre; spins about z.
//   sawfly/tile_ground       ground slab 8 wide (x) by 12 long (z), 0.8 thick, banded top at y = 0;
//                            pivot at the top's centre (tiles repeat every 12 along z).
//   sawfly/path_segment[:K]  flat path marking on a tile, 1.1 wide, 12 long, 0.04 above the top;
//                            K = 0 straight, 1 a wave to the left and back, 2 to the right and back;
//                            centre line: PathSegmentPoints(K). Pivot as the tile's.
//   sawfly/side_wall         low wall 12 long (z), 1.4 high, 0.4 thick with a rounded top; pivot at
//                            the bottom centre. Sits at x = +-kWallX.
//   sawfly/border_marker     striped post 0.3 across, 0.9 tall; pivot at the bottom. The playable
//                            width is the distance between two markers (kPlayWidth).
//   sawfly/heart             puffy heart facing -z and +z, 0.64 wide, 0.58 tall, 0.26 deep; pivot
//                            near its middle; closed and star-shaped about the pivot.
//   sawfly/spike_ball        ball with 12 spikes, 0.9 across the tips; pivot at its centre.
//   sawfly/jelly             rounded jelly cube, 0.6 a side; pivot at its centre; closed.
//   sawfly/finish_line       gate of two striped posts and a chequered banner, 7.6 wide, 3.4 tall,
//                            with a chequered stripe on the ground 1.2 deep; pivot at ground centre.
//   sawfly/tube_ring         ring the rig flies through along z: 1.3 to the tube centre, tube
//                            radius 0.16 (2.9 across); pivot at its centre.
//   sawfly/trampoline        round bouncing pad on four legs, 1.6 across, 0.4 tall; pivot at the
//                            bottom centre.
//   sawfly/final_block       rounded cube of the last level's roulette, 1.0 a side; pivot at its
//                            centre; closed.
//   sawfly/accelerator       boost pad with three chevrons pointing +z, 1.8 wide, 2.4 long, 0.16
//                            tall; pivot at the bottom centre.
//
// Materials (shader in brackets)
//   sawfly/enemy_skin        [Standard] skin palette texture; the cut caps show the orange cut cell.
//   sawfly/enemy_cut         [Standard] plain cut-face orange, for effects of a cut.
//   sawfly/enemy_eye, sawfly/enemy_detail  [Standard] vertex colours (eyes, cheeks, mouth).
//   sawfly/crystal           [Glow] cyan gem with a fresnel rim.
//   sawfly/drone, sawfly/propeller, sawfly/saw  [Standard] vertex colours.
//   sawfly/rope              [Unlit] dark rope colour for the rope's line renderer.
//   sawfly/ground            [Standard] vertex colours of the tile slab.
//   sawfly/path_active, sawfly/path_idle  [Standard] the active segment and the others.
//   sawfly/wall              [Cutout] see-through wall ("_CutoutPos", "_CutoutSize", "_FalloffSize").
//   sawfly/border            [Standard] vertex colours.
//   sawfly/heart, sawfly/spike_ball  [Standard] palette textures with a cut cell.
//   sawfly/jelly_glow        [Glow] "_FresnelColor" rim and "_InnerGlow" core for falling jellies.
//   sawfly/finish            [Standard] vertex colours.
//   sawfly/tube, sawfly/tube_0 .. sawfly/tube_4  [Standard] white (tinted per tube by the game) and
//                            the five tube colours.
//   sawfly/trampoline        [Standard] vertex colours.
//   sawfly/final_block_0 .. sawfly/final_block_3  [Standard] palette textures, four block colours.
//   sawfly/accelerator       [Standard] vertex colours.
//
// How cut faces get their colour: a renderer draws one triangle list, and the slicer keeps texture
// coordinates (not vertex colours) and gives every cap face the coordinate (0, 0). Sliceable art
// (enemy, heart, spike ball, final blocks) therefore draws with a palette texture whose cell 0 is the
// cut colour (ArtPalette::kCells); their material colour stays white.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sawfly {

class ArtCatalogue {
public:
    // Every registered mesh name (with each parameter variant) and material name.
    static std::vector<std::string> MeshNames();
    static std::vector<std::string> MaterialNames();

    // Enemy detail placement, in the enemy's local space (pivot at its feet).
    static constexpr glm::vec3 kEnemyCentre{0.0f, 0.5f, 0.0f};
    static constexpr glm::vec3 kEnemyCrystal{0.0f, 1.55f, 0.0f};
    // side -1 left, +1 right: on the body's front surface.
    static glm::vec3 EnemyEyePosition(int side);
    static glm::vec3 EnemyCheekPosition(int side);
    static glm::vec3 EnemyMouthPosition();
    // Radius of the enemy body from kEnemyCentre along unit `direction`.
    static float EnemyRadius(const glm::vec3& direction);

    // Local position of propeller `index` (0..5, counter-clockwise from +x seen from above).
    static glm::vec3 DronePropellerMount(int index);

    // World layout of a tile.
    static constexpr float kTileLength = 12.0f;
    static constexpr float kTileWidth = 8.0f;
    static constexpr float kPlayWidth = 6.0f;
    static constexpr float kWallX = 4.2f;
    static constexpr int kPathSegmentKinds = 3;
    // Centre line of path segment `kind` from z = -6 to z = +6 on the tile's top (y = 0).
    static std::vector<glm::vec3> PathSegmentPoints(int kind, int samples = 13);
};

}  // namespace sawfly
