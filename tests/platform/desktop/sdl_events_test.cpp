/*
 * Hands hand-made SDL events to the translation and checks what the engine gets, including the
 * events that must give nothing.
 */
#include "platform/desktop/sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

std::optional<PlatformEvent> OnADenseDisplay(const SDL_Event& event) {
  // Two pixels for each point, so a mix-up of the two units shows in the results.
  return TranslateEvent(event, {.pixels = {2000, 1000}, .points = {1000, 500}});
}

TEST(SdlEvents, MouseAndTouchAreDifferentFingersInPixelsFromTheBottomLeft) {
  const auto mouse = std::get<FingerEvent>(
      OnADenseDisplay({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 250, .y = 125}})
          .value());
  const auto touch =
      std::get<FingerEvent>(OnADenseDisplay({.tfinger = {.type = SDL_FINGERDOWN, .x = 0.25f, .y = 0.25f}}).value());
  // The mouse is in points: 250 and 125 become 500 and 250 pixels, and 1000 - 250 = 750 from the
  // bottom. The touch is in fractions: 0.25 of 2000 is 500, and 0.25 of 1000 is again 250 from the
  // top.
  EXPECT_EQ(mouse.position, glm::vec2(500, 750));
  EXPECT_EQ(touch.position, mouse.position);
  EXPECT_NE(touch.pointer, mouse.pointer);
  EXPECT_FALSE(OnADenseDisplay({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_RIGHT}}));
}

TEST(SdlEvents, AHeldEscapeIsOneBackKey) {
  EXPECT_TRUE(OnADenseDisplay({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}}));
  EXPECT_FALSE(OnADenseDisplay({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}}));
}

TEST(SdlEvents, AQuitFromTheWindowCanWait) {
  EXPECT_TRUE(std::get<QuitEvent>(OnADenseDisplay({.quit = {.type = SDL_QUIT}}).value()).mayStayOpen);
}

}  // namespace
}  // namespace Engine
