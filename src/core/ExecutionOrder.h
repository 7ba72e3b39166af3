#pragma once
// Execution orders of the game's component types. Lower orders run first: creation hooks within one
// activation batch (a scene load), and every hook within a tick. Types not listed keep order 0.

namespace sawfly::ExecutionOrder {

// Saved progress is loaded in DataManager's creation hook, and the level loader reads the saved level
// in its own creation hook, so the menu scene's DataManager must be created first.
inline constexpr int kDataManager = -200;
inline constexpr int kSceneLoadingController = -100;

}  // namespace sawfly::ExecutionOrder
