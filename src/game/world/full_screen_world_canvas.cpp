/*
 * Polls the camera's view size once a second and passes it through a reactive value, whose
 * subscriber recentres and resizes the canvas.
 */
#include "game/world/full_screen_world_canvas.h"

#include "engine/async/waits.h"
#include "engine/render/camera.h"

namespace Vozira {
namespace {

constexpr float kSecondsBetweenChecks = 1;

}  // namespace

void FullScreenWorldCanvas::Initialize(Camera& gameCamera) {
  _following.Start(lifetime(), FollowViewSize(gameCamera));
  _rectSize.Subscribe(tracker(), [this](Vector2 size) {
    transform().SetLocalPosition({0, 0, 0});
    rectTransform().SetSize(size);
  });
}

Task<> FullScreenWorldCanvas::FollowViewSize(Handle<Camera> gameCamera) {
  // Checked again after each wait, so the loop ends once the camera is gone.
  while (gameCamera) {
    _rectSize.Set(gameCamera->viewSize());
    co_await Delay(kSecondsBetweenChecks, TimeKind::Real);
  }
}

}  // namespace Vozira
