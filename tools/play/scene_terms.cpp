// What can be seen and heard, as far as the engine knows.
#include <fmt/ranges.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <utility>

#include "core/parse_color.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/objects/interactable_object_holder.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {

// Tries the viewfinders until one returns true, lets the app take a step, and then judges by
// IsLookedAt alone. A viewfinder's true only ends the search: the result is false if the entity
// still stands off the screen, and true if it was in view though none took it on.
bool LookAt(Player& player, Entity& entity) {
  // Viewfinders are handed the whole player, so the entity may be gone after one of them or after
  // the step. The handle is tested before each use for that reason, and a vanished entity counts
  // as not looked at.
  const Handle<Entity> looked(entity);
  const auto& viewfinders = player.vocabulary().viewfinders;
  // From the last one added to the first, so that a viewfinder added later gets its chance before
  // a more general one such as CentreCameraOn.
  for (auto viewfinder = viewfinders.rbegin(); looked && viewfinder != viewfinders.rend(); ++viewfinder) {
    if ((*viewfinder)(player, *looked)) break;
  }
  // The step comes before the check, so that IsLookedAt sees the scene as it is after a frame with
  // the view moved.
  player.app().Step();
  return looked && IsLookedAt(*looked);
}

namespace {

// The limit of `near` when the script gives no distance; exactly this far still counts as near.
constexpr float kNearDistance = 0.5f;
constexpr float kAngleTolerance = 1;  ///< Degrees.
constexpr float kScaleTolerance = 0.02f;
constexpr float kSilence = 0.01f;  ///< A volume below which nobody hears it.
constexpr float kVolumeTolerance = 0.02f;
// Two steps of an 8-bit channel, as colours are held from 0 to 1 and scripts write them as two hex
// digits a channel.
constexpr float kColourTolerance = 2 / 255.f;

// Saves the screen as RGB, without an alpha channel. An existing file of that name is overwritten,
// as an output stream truncates it on opening.
void Screenshot(Player&, Words& words) {
  const std::string path = words.Next("a file name");
  const std::string png = EncodePng(Use<RenderSystem>().Screenshot(), PngChannels::Rgb);
  std::ofstream file(path, std::ios::binary);
  // The flush belongs inside the condition: without it, buffered bytes that fail to reach the disk
  // would only be noticed when the stream is destroyed, and the script would go on as if the file
  // were there.
  if (!(file << png << std::flush)) throw ScriptError(fmt::format("Cannot write `{}`.", path));
}

// Declines, and moves nothing, when there is no main camera or when the entity lies on a canvas
// that is not in the world, since moving the camera is no way to reveal such UI.
bool CentreCameraOn(Player&, Entity& entity) {
  const Camera* camera = Camera::Main();
  const Canvas* canvas = entity.GetComponentInParent<Canvas>();
  if (!camera || (canvas && canvas->mode() != CanvasMode::World)) return false;
  // Only x and y change. The camera keeps its own z, because taking over the entity's would put
  // the camera in the plane of what it is to show.
  camera->transform().SetPosition({Vector2(ViewPointOf(entity)), camera->transform().position().z});
  return true;
}

void Look(Player& player, Words& words) {
  Entity& entity = NextEntity(words);
  // Taken before LookAt, since the entity may no longer exist when the message is written.
  const std::string path = entity.path();
  if (!LookAt(player, entity)) throw ScriptError(fmt::format("`{}` did not come into view.", path));
}

// Picks out the colliders that `list` shows as plain "collider". Only a holder on the entity
// itself rules it out; one on a parent does not.
bool IsBareCollider(Entity& entity) {
  const Collider* collider = entity.GetComponent<Collider>();
  return collider && collider->enabled() && !entity.GetComponent<InteractableObjectHolder>();
}

// Prints what some describer has words for and what is in view, under the name that TargetName
// finds for it, so that a script can use the line's first column as a target.
void List(Player& player, Words&) {
  for (Entity* entity : AllEntities()) {
    const std::vector<std::string> descriptions = player.vocabulary().Describe(*entity);
    // IsInView holds only if ScreenPointOf gives a point, and the dereference below depends on
    // that.
    if (descriptions.empty() || !IsInView(*entity)) continue;
    const Vector3 world = entity->transform().position();
    player.output() << fmt::format("{:<32} {:>9}  world {:.2f} {:.2f}  {}\n", TargetName(*entity),
                                   PointText(*ScreenPointOf(*entity)), world.x, world.y, fmt::join(descriptions, ", "));
  }
}

// Unlike `list`, this leaves out neither inactive entities, which it marks "(off)", nor those out
// of view.
void Tree(Player& player, Words& words) {
  const Entity* top = words.empty() ? nullptr : &NextEntity(words);
  for (const Entity* entity : AllEntities()) {
    if (top && !entity->IsWithin(*top)) continue;
    std::vector<std::string> types;
    // The pointers are to the base class, so typeid is applied to the object itself in order to
    // get the type of the actual component.
    for (const Component* each : entity->GetComponents<Component>()) types.push_back(ShortTypeName(typeid(*each)));
    const Vector3 world = entity->transform().position();
    player.output() << fmt::format("{}{}  world {:.2f} {:.2f} {:.2f}  {}\n", entity->path(),
                                   entity->activeInHierarchy() ? "" : " (off)", world.x, world.y, world.z,
                                   fmt::join(types, ", "));
  }
}

// Finding none is an answer here and not an error, whereas the facts that go through AnyOfName
// throw an UnknownTarget. Inactive entities count too. With two cups in the scene, `cup[2]` gives
// 1 and `cup[3]` gives 0.
Finding Exists(Player&, Words& words) {
  const std::size_t count = FindEntities(words.Next("a name")).size();
  return {count > 0, fmt::format("{} of that name", count)};
}

// Holds as soon as one of several namesakes is active, so its failure means that none of them is.
Finding IsActive(Player&, Words& words) {
  return AnyOfName(words, "active", [](Entity& entity) { return entity.activeInHierarchy(); });
}

Finding IsVisible(Player&, Words& words) { return AnyOfName(words, "in view", IsInView); }

/// Whether its own sprite is drawn: a washed sock's mud is switched off, a scrubbed spot is clear, and ice sized to
/// nothing covers nothing.
bool IsSpriteShown(Entity& entity) {
  const SpriteRenderer* sprite = entity.GetComponent<SpriteRenderer>();
  // Only the alpha of the sprite's own colour is looked at, not that of its material, and any
  // alpha above 0 counts as shown. A missing sprite counts as not shown instead of raising an
  // error.
  if (!sprite || !sprite->isActiveAndEnabled() || !(sprite->color().a > 0) || !sprite->sprite()) return false;
  const Vector3 area = sprite->bounds().size;
  return area.x > 0 && area.y > 0;
}

Finding IsShown(Player&, Words& words) { return AnyOfName(words, "shown", IsSpriteShown); }

Finding IsSparkling(Player&, Words& words) {
  return AnyOfName(words, "sparkling", [](Entity& entity) {
    const ParticleSystem* particles = entity.GetComponent<ParticleSystem>();
    return particles && particles->isActiveAndEnabled() && particles->isPlaying();
  });
}

// Compares the path of the sprite, exactly as written. An entity with both an image and a sprite
// renderer is judged by its image.
Finding HasSprite(Player&, Words& words) {
  Entity& entity = NextEntity(words);
  const std::string wanted = words.Next("a sprite");
  const Sprite* sprite = nullptr;
  if (const auto* image = entity.GetComponent<Image>()) {
    sprite = image->sprite().get();
  } else if (const auto* renderer = entity.GetComponent<SpriteRenderer>()) {
    sprite = renderer->sprite().get();
  } else {
    throw ScriptError(fmt::format("`{}` draws no sprite.", entity.path()));
  }
  // A component without a sprite answers to the word "none", so `sprite NAME none` can check that
  // it is empty.
  const std::string drawn = sprite ? sprite->path() : "none";
  return {drawn == wanted, fmt::format("it draws `{}`", drawn)};
}

/// The order in which the renderer draws it, later in front.
std::pair<int, float> DrawOrderOf(Entity& entity) {
  const Renderer* renderer = entity.GetComponent<Renderer>();
  if (!renderer) throw ScriptError(fmt::format("`{}` draws nothing.", entity.path()));
  // Pairs compare by their first member and then by the second, so z matters only within one
  // sorting order. It is negated because a smaller z is nearer: at order 2, z 1 gives (2, -1),
  // which is greater than the (2, -5) of z 5.
  return {renderer->sortingOrder(), -entity.transform().position().z};
}

Finding IsInFront(Player&, Words& words) {
  // Each name is read in a statement of its own, which keeps the words in the script's order.
  const auto [firstOrder, firstNearness] = DrawOrderOf(NextEntity(words));
  const auto [secondOrder, secondNearness] = DrawOrderOf(NextEntity(words));
  // Strictly greater, so of two that share both order and z neither is in front of the other.
  return {std::pair(firstOrder, firstNearness) > std::pair(secondOrder, secondNearness),
          fmt::format("they are drawn at order {} z {:.2f} and order {} z {:.2f}", firstOrder, -firstNearness,
                      secondOrder, -secondNearness)};
}

Finding IsSeen(Player&, Words& words) {
  Entity& entity = NextEntity(words);
  const float least = words.NextNumber("a share");
  // A fraction from 0 to 1, shown as a percentage below. The comparison uses the unrounded value:
  // 0.496 fails against 0.5, though the message says 50%. An entity without an enabled collider
  // makes SeenShareOf throw.
  const float share = SeenShareOf(entity);
  return {share >= least, fmt::format("{:.0f}% of it shows", share * 100)};
}

/// The pixels of a unit of the overlay canvas that the entity's UI lies on, which grow and shrink with the screen.
Option<float> PixelsPerUnitOf(const Entity& entity) {
  // Inactive canvases are included, so that UI which is switched off is still measured in its
  // layout's units.
  const Canvas* canvas = entity.GetComponentInParent<Canvas>(Inactive::Include);
  if (!canvas || !canvas->isOverlay()) return None;
  return canvas->transform().worldScale().x;
}

/// Two pieces of UI over the screen are measured in the units of the first one's canvas, as their layout is, and not in
/// pixels, so that a distance holds at every size of the screen.
Finding IsNear(Player&, Words& words) {
  Entity& first = NextEntity(words);
  Entity& second = NextEntity(words);
  const float limit = words.empty() ? kNearDistance : words.NextNumber("a distance");
  // Both must lie on an overlay canvas for the scale to apply; otherwise the distance is left as
  // it is. On a canvas scaled by 2, two buttons 300 pixels apart are 150 units apart.
  const float unit = PixelsPerUnitOf(second) ? PixelsPerUnitOf(first).GetOrElse(1) : 1;
  const float distance = glm::distance(Vector2(WorldPointOf(first)), Vector2(WorldPointOf(second))) / unit;
  return {distance <= limit, fmt::format("they are {:.2f} apart", distance)};
}

/// Whether it is turned to so many degrees, whole turns aside, in the picture or about the axis named after it.
Finding IsTurnedTo(Player&, Words& words) {
  const Vector3 angles = NextEntity(words).transform().localEulerAngles();
  const float wanted = words.NextSignedNumber("an angle in degrees");
  const std::string axis = words.empty() ? "z" : words.Next("an axis");
  // This check also guards the index below, where 'x', 'y' and 'z' become 0, 1 and 2.
  if (axis.size() != 1 || axis[0] < 'x' || axis[0] > 'z') throw ScriptError(fmt::format("`{}` is no axis.", axis));
  const float angle = angles[axis[0] - 'x'];
  // std::remainder gives the difference to the nearest whole turn, between -180 and 180. A turn of
  // 359.5 against a wanted 0 is off by -0.5 and passes, and 270 matches -90. With std::fmod the
  // first would be off by 359.5.
  const float off = std::remainder(angle - wanted, 360.f);
  return {std::abs(off) <= kAngleTolerance, fmt::format("it is turned to {:.1f} degrees", angle)};
}

// Looks at the x axis alone and at the local scale, so that a parent's scale has no part in it.
// The sign counts: -1 does not pass for 1.
Finding IsScaledTo(Player&, Words& words) {
  const float scale = NextEntity(words).transform().localScale().x;
  const float wanted = words.NextSignedNumber("a scale");
  return {std::abs(scale - wanted) <= kScaleTolerance, fmt::format("it is scaled by {:.3f}", scale)};
}

Finding IsSounding(Player&, Words& words) {
  std::vector<std::string> clips;
  for (const Handle<AudioSource>& source : Use<AudioSystem>().playing()) {
    // The handle is tested first, as a source in the list may be gone already.
    if (source && source->isPlaying()) clips.push_back(source->clip()->name());
  }
  // Volume plays no part, so a clip that plays too quietly to hear still holds here but not for
  // `heard`. The names gathered above also tell a failed script what was playing instead.
  return {std::ranges::count(clips, words.Next("a clip's name")) > 0, fmt::format("playing are {}", clips)};
}

/// The volume of each source that plays a clip of this name.
std::vector<float> VolumesOf(std::string_view clip) {
  // Stays empty when no source plays the clip, which makes `heard` and `volume` fail without an
  // error. Several sources may play the same clip, and one that fits is enough for either fact.
  std::vector<float> volumes;
  for (const Handle<AudioSource>& source : Use<AudioSystem>().playing()) {
    if (source && source->isPlaying() && source->clip()->name() == clip) volumes.push_back(source->volume());
  }
  return volumes;
}

/// Playing, and not so far from the view that it has faded to nothing.
Finding IsHeard(Player&, Words& words) {
  const std::vector<float> volumes = VolumesOf(words.Next("a clip's name"));
  return {std::ranges::any_of(volumes, [](float volume) { return volume > kSilence; }),
          fmt::format("it plays at the volumes {}", volumes)};
}

Finding IsPlayedAtVolume(Player&, Words& words) {
  const std::vector<float> volumes = VolumesOf(words.Next("a clip's name"));
  const float volume = words.NextNumber("a volume");
  // A wanted 0.5 accepts roughly 0.48 to 0.52. Silence can be asked for too: with 0, a clip that
  // plays at no volume passes.
  return {std::ranges::any_of(volumes, [&](float each) { return std::abs(each - volume) <= kVolumeTolerance; }),
          fmt::format("it plays at the volumes {}", volumes)};
}

// Looks on the entity itself and not on its children. Throwing here keeps a script that names the
// wrong entity from reading as a plain "no".
const ParticleSystem& ParticlesOf(Entity& entity) {
  const ParticleSystem* particles = entity.GetComponent<ParticleSystem>();
  if (!particles) throw ScriptError(fmt::format("`{}` has no particles.", entity.path()));
  return *particles;
}

// Counts what is alive at this moment, whatever the emission setting; whether more are to come is
// for `emitting` to tell.
Finding HasParticles(Player&, Words& words) {
  const int count = ParticlesOf(NextEntity(words)).particleCount();
  return {count > 0, fmt::format("{} particles are alive", count)};
}

/// Running, with its emission switched on, so that it goes on making particles.
Finding IsEmitting(Player&, Words& words) {
  const ParticleSystem& particles = ParticlesOf(NextEntity(words));
  const bool emitting = particles.isRunning() && particles.settings().emission;
  return {emitting, fmt::format("it is {}running with its emission {}", particles.isRunning() ? "" : "not ",
                                particles.settings().emission ? "on" : "off")};
}

/// A script's "#" begins a comment, so a colour is written without one.
Color NextColour(Words& words, std::string_view what) {
  const std::string text = words.Next(what);
  // ParseColor is given the "#" that the script had to leave out.
  const Option<Color> colour = ParseColor("#" + text);
  if (!colour) throw ScriptError(fmt::format("`{}` is not a colour.", text));
  return *colour;
}

// Every channel must fit by itself, alpha included, so a large error in one is not made up for by
// the others. Against a wanted 80 in hex, which is 128, a channel at 129 passes and one at 131
// does not.
bool IsAboutTheColour(const Color& seen, const Color& wanted) {
  return glm::all(glm::lessThanEqual(glm::abs(seen.ToVector() - wanted.ToVector()), Vector4(kColourTolerance)));
}

/// Every particle that it makes from now on starts in this one colour.
Finding StartsInColour(Player&, Words& words) {
  const ParticleSystem& particles = ParticlesOf(NextEntity(words));
  const Color wanted = NextColour(words, "a colour, such as F2705F");
  const ParticleColor& start = particles.settings().startColor;
  // The mode is tested as well, because in any other mode a matching `color` does not mean that
  // the particles all start in it.
  const bool same = start.mode == ParticleColor::Mode::Color && IsAboutTheColour(start.color, wanted);
  return {same, fmt::format("they start {} in {}", start.mode == ParticleColor::Mode::Color ? "alike" : "unalike",
                            start.color.ToString())};
}

/// The colour that its sprite is drawn in, its own times that which its material or its own overrides give; or, with a
/// shader's colour property, the colour that that property gives it.
Finding IsTinted(Player&, Words& words) {
  Entity& entity = NextEntity(words);
  const Color wanted = NextColour(words, "a colour, such as F2705F or F2705F80");
  const std::string property = words.empty() ? std::string(Shader::kMainColor) : words.Next("a shader's colour");
  auto* sprite = entity.GetComponent<SpriteRenderer>();
  if (!sprite) throw ScriptError(fmt::format("`{}` draws no sprite.", entity.path()));
  // An override on the renderer goes before the shared material's value. If neither has the
  // property, it counts as white, so a misspelt property is no error but is compared as white.
  const Color* own = sprite->overrides().Find<Color>(property);
  const Color* shared = sprite->sharedMaterial().properties().Find<Color>(property);
  const Color given = own ? *own : shared ? *shared : Color::kWhite;
  // The sprite's own colour is multiplied in for the main colour only; any other property is
  // compared just as it was given. With white as the given colour, the product is the sprite's own
  // colour.
  const Color drawn = property == Shader::kMainColor ? sprite->color() * given : given;
  return {IsAboutTheColour(drawn, wanted), fmt::format("it is drawn in {}", drawn.ToString())};
}

}  // namespace

// Appends to what the vocabulary already holds and replaces nothing. In each entry the usage text
// and the function must agree on the order of the words, since the function takes them one by one.
void AddSceneTerms(Vocabulary& vocabulary) {
  vocabulary.commands.insert(vocabulary.commands.end(),
                             {{"look NAME", "bring it, or the middle of a room, into view", Look},
                              {"screenshot FILE", "draw the screen into a PNG", Screenshot},
                              {"list", "print the objects and buttons in view", List},
                              {"tree [NAME]", "print every entity, or those below one, with its components", Tree}});
  vocabulary.facts.insert(
      vocabulary.facts.end(),
      {{"exists NAME", "there is such an entity", Exists},
       {"active NAME", "and it is switched on", IsActive},
       {"visible NAME", "and its middle is on the screen", IsVisible},
       {"shown NAME", "and its own sprite is drawn, switched on and not clear", IsShown},
       {"sparkling NAME", "its particles are switched on and playing", IsSparkling},
       {"sprite NAME SPRITE", "its image or sprite renderer has this sprite, such as ui/hud/buttons#up", HasSprite},
       {"near NAME NAME [DISTANCE]",
        "their middles are within half a unit, or as given; UI over the screen in its layout's units", IsNear},
       {"front NAME NAME", "the first is drawn in front of the second", IsInFront},
       {"seen NAME SHARE", "at least that share of what a touch picks it up by has no other collider over it", IsSeen},
       {"angle NAME DEGREES [x|y]", "its own turn is so many degrees, give or take one, or about that axis",
        IsTurnedTo},
       {"scale NAME FACTOR", "its own scale across is about so much, below 0 while it is turned over", IsScaledTo},
       {"sound CLIP", "a clip of this name, such as pop, is playing", IsSounding},
       {"heard CLIP", "and it is loud enough to be heard where the view is", IsHeard},
       {"volume CLIP AMOUNT", "a clip of this name plays at about this volume, 1 being full", IsPlayedAtVolume},
       {"particles NAME", "its particle system has particles alive", HasParticles},
       {"emitting NAME", "its particle system runs with its emission switched on", IsEmitting},
       {"particle-colour NAME RRGGBB", "its particle system starts each particle in that one colour", StartsInColour},
       {"tint NAME RRGGBB[AA] [PROPERTY]",
        "its sprite is drawn in this colour, its own times its material's, or has it in that shader's colour",
        IsTinted}});
  // Gives bare colliders a description, without which `list` would pass them over.
  vocabulary.describers.push_back({IsBareCollider, [](Entity&) { return std::string("collider"); }});
  // LookAt asks from the back, so viewfinders added after this call come before the plain centring
  // of the camera, and those added earlier are asked only if it declines.
  vocabulary.viewfinders.emplace_back(CentreCameraOn);
}

}  // namespace Vozira::Play
