/*
 * Passes one registry through the registration of each rules folder in turn, so that a caller gets
 * the whole set with one call.
 */
#include "game/objects/register_rules.h"

#include "game/actions/register.h"
#include "game/interaction/register.h"
#include "game/objects/register.h"
#include "game/states/register.h"
#include "game/states/register_behaviours.h"
#include "game/world/register.h"

namespace Vozira {

void RegisterRules(TypeRegistry& types) {
  RegisterObjects(types);
  RegisterInteraction(types);
  RegisterStates(types);
  RegisterBehaviours(types);
  RegisterActions(types);
  RegisterWorld(types);
}

}  // namespace Vozira
