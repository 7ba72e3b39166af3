#pragma once

#include <functional>
#include <string>

namespace sf {

class Engine;
class SceneObject;

// A hash of everything a run's outcome consists of, as sixteen hex digits: the int and float
// settings (saved progress), the tick count, the scaled time, how far the shared generator and the
// clock seeds have been drawn, and every scene with every object in scene order (name, active flag,
// tag, layer, local position, rotation and scale bit for bit) and every component with its enabled
// flag and each registered field as the scene writer would write it (references by their object's
// place in that order). Two runs that went the same way hash alike; one touch more, one random draw
// more or one object a float's step elsewhere gives another hash.
//
// Objects for which `leaveOut` is true are skipped with their subtree: those that drive or watch a
// run from outside the game (the autoplay bot), which its replay plays without.
std::string StateHash(Engine& engine, const std::function<bool(const SceneObject&)>& leaveOut = {});

}  // namespace sf
