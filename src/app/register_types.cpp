/*
 * Fills the type registry by calling the register function of each module in turn: the engine's
 * first, then the toolkit's and the services', then the game's. App calls it before it mounts the
 * content and loads the first scene, so by then templates and scenes can name these types. A new
 * module with types for content needs both its include and its call here.
 */
#include "app/register_types.h"

#include "app/services.h"
#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/content/type_registry.h"
#include "engine/particles/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/text/register.h"
#include "engine/tweening/register.h"
#include "engine/ui/register.h"
#include "game/characters/register.h"
#include "game/devices/register.h"
#include "game/flow/register.h"
#include "game/food/register.h"
#include "game/garden/register.h"
#include "game/household/register.h"
#include "game/liquids/register.h"
#include "game/objects/register_rules.h"
#include "game/toys/register.h"
#include "game/tray/register.h"
#include "game/tutorials/register.h"
#include "services/console/register.h"
#include "services/contracts/register.h"
#include "services/download/register.h"
#include "services/language/register.h"
#include "services/parents/register.h"
#include "services/popups/register.h"
#include "services/promo/register.h"
#include "services/shell/register.h"
#include "services/sound/register.h"
#include "services/telemetry/register.h"
#include "services/utilities/register.h"
#include "toolkit/register.h"

namespace Vozira {

void RegisterTypes(TypeRegistry& types) {
  RegisterPhysics(types);
  RegisterTweening(types);
  RegisterAudio(types);
  RegisterRender(types);
  RegisterAnimation(types);
  RegisterParticles(types);
  RegisterText(types);
  RegisterUi(types);

  RegisterToolkit(types);
  RegisterContracts(types);
  RegisterLanguage(types);
  RegisterUtilities(types);
  RegisterSound(types);
  RegisterShell(types);
  RegisterPopups(types);
  RegisterTelemetry(types);
  RegisterParents(types);
  RegisterConsole(types);
  RegisterDownload(types);
  RegisterPromo(types);

  RegisterRules(types);
  RegisterDevices(types);
  RegisterTutorials(types);
  RegisterToys(types);
  RegisterCharacters(types);
  RegisterTray(types);
  RegisterLiquids(types);
  RegisterHousehold(types);
  RegisterFood(types);
  RegisterGarden(types);
  RegisterFlow(types);

  // Services belongs to the app itself and has no register function among those above, so it is
  // added directly. The scene can then hold it as a component, and its creation builds the
  // services.
  types.AddComponents<Services>();
}

}  // namespace Vozira
