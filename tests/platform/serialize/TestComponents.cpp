/*
 * Binds the test components' members to the field names used in scene text, so each string here
 * must match the key a test writes: AsyncLoadTest sets "weight" on a Decoy, and "label" and
 * "other" on an EveryKind.
 */
#include "TestComponents.h"

namespace sf::test {

SF_REGISTER(Target, type) {
    type.Field("hits", &Target::hits);
}
// There are no fields to bind, but scene text still names the type: AsyncLoadTest adds a Recorder
// by type alone.
SF_REGISTER(Recorder, type) {}
SF_REGISTER(Decoy, type) {
    type.Field("weight", &Decoy::weight);
}
SF_REGISTER(EveryKind, type) {
    type.Field("flag", &EveryKind::flag)
        .Field("count", &EveryKind::count)
        .Field("speed", &EveryKind::speed)
        .Field("label", &EveryKind::label)
        .Field("size", &EveryKind::size)
        .Field("offset", &EveryKind::offset)
        .Field("weights", &EveryKind::weights)
        .Field("turn", &EveryKind::turn)
        .Field("tint", &EveryKind::tint)
        .Field("glow", &EveryKind::glow)
        .Field("mood", &EveryKind::mood)
        .Field("triple", &EveryKind::triple)
        .Field("samples", &EveryKind::samples)
        .Field("nested", &EveryKind::nested)
        .Field("level", &EveryKind::level)
        .Field("levels", &EveryKind::levels)
        .Field("other", &EveryKind::other)
        .Field("anchor", &EveryKind::anchor)
        .Field("target", &EveryKind::target)
        .Field("victim", &EveryKind::victim)
        .Field("crowd", &EveryKind::crowd)
        .Field("mesh", &EveryKind::mesh)
        .Field("spawn", &EveryKind::spawn);
}

}  // namespace sf::test
