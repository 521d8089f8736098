/*
 * Sets up one run of the game: seeding, then the renderer and mixer, then the types, the content
 * and the first scene.
 */
#include "app/app.h"

#include "app/register_types.h"
#include "core/random.h"
#include "engine/audio/audio_system.h"
#include "engine/content/archive.h"
#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/system/platform.h"
#include "platform/graphics/sdl_image_codec.h"

namespace Vozira {

App::App(Platform& platform, AppOptions options) : _loop(_runtime, platform) {
  // Comes first, so that whatever the scene draws at random while loading follows the seed.
  if (options.seed) Random::Seed(*options.seed);

  RenderSystem& render = Use<RenderSystem>();
  render.SetImageCodec(MakeSdlImageCodec());
  render.SetDeviceSource(std::move(options.graphics));
  render.SetDrawEveryFrame(options.drawsEveryFrame);
  if (options.mixer) Use<AudioSystem>().SetMixer(std::move(options.mixer));

  Content& content = Use<Content>();
  // The scene's content names these types, so they are registered before it loads.
  RegisterTypes(content.types());
  content.Mount(Archive::Open(std::filesystem::path(platform.contentFolder()) / kResourcesFile));
  LoadScene("scenes/" + options.firstScene);
}

}  // namespace Vozira
