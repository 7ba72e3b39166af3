#pragma once
// The capability interfaces by which components act on each other. A caller asks one scene object
// for its first component (in component order) implementing an interface, at the moment of use:
//     if (auto* killable = other.GetComponent<IKillable>()) { ... }
// Only that object is searched, not its parent or children; nothing found means the object lacks
// the ability and the caller skips the step.

#include "core/ICanKill.h"
#include "core/ICollectable.h"
#include "core/IContainCrystal.h"
#include "core/IContainEnergy.h"
#include "core/ICrossTheLine.h"
#include "core/IDeathAnimation.h"
#include "core/IGetSpecialColliderMaterial.h"
#include "core/IHasEnergy.h"
#include "core/IHealthRecoverAnimation.h"
#include "core/IHealthToolKit.h"
#include "core/IKillable.h"
#include "core/IMovmentAnimaton.h"
#include "core/IRecoverable.h"
