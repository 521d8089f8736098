#include <fmt/format.h>

#include <algorithm>
#include <array>

#include <fmt/ranges.h>

#include "engine/render/renderer.h"
#include "engine/text/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "play/player.h"
#include "play/targets.h"
#include "play/vocabulary.h"

namespace Vozira::Play {
namespace {

constexpr std::string_view kQuestion = "KidLock/Panel/QuestionText";
constexpr std::string_view kAnswer = "KidLock/Panel/Entry/AnswerText";

/// Whether a tap on it would land on it, and not on a popup or a fader in front.
bool IsUncovered(Entity& entity) {
  const Graphic* front = IsInView(entity) ? Use<UiSystem>().Raycast(*ScreenPointOf(entity)) : nullptr;
  return front && front->entity().IsWithin(entity);
}

bool IsButton(Entity& entity) { return entity.GetComponent<IClickHandler>() || entity.GetComponent<IPressHandler>(); }

std::string DescribeButton(Entity& entity) { return IsUncovered(entity) ? "button" : "covered button"; }

bool IsText(Entity& entity) { return entity.GetComponent<TextLabel>(); }

std::string DescribeText(Entity& entity) {
  const std::string& text = Deref(entity.GetComponent<TextLabel>()).text();
  constexpr int kLongest = 60;
  return fmt::format("text \"{:.{}}\"", text.substr(0, text.find('\n')), kLongest);
}

/// The text of its label, or of the first below it.
std::string ShownText(std::string_view name) {
  const TextLabel* label = FindEntity(name).GetComponentInChildren<TextLabel>();
  if (!label) throw ScriptError(fmt::format("`{}` shows no text.", name));
  return label->text();
}

Finding HasText(Player&, Words& words) {
  const std::string name = words.Next("a name");
  const std::string wanted = words.Next("a text");
  const std::string shown = ShownText(name);
  return {shown == wanted, fmt::format("it says \"{}\"", shown)};
}

/// Whether an image that fills bit by bit, such as a bar, has come at least so far.
Finding IsFilled(Player&, Words& words) {
  const std::string name = words.Next("a name");
  const float share = words.NextNumber("a share of the image, 0 to 1");
  const Image* image = FindEntity(name).GetComponent<Image>();
  if (!image) throw ScriptError(fmt::format("`{}` has no image.", name));
  return {image->fillAmount() >= share, fmt::format("it is filled {:.2f}", image->fillAmount())};
}

Finding IsTappable(Player&, Words& words) { return AnyOfName(words, "in view and uncovered", IsUncovered); }

/// Whether two pieces of UI keep out of each other's way, as a title and a close button must.
Finding AreApart(Player&, Words& words) {
  const Rect first = RectTransform::Of(NextEntity(words)).worldRect();
  const Rect second = RectTransform::Of(NextEntity(words)).worldRect();
  return {!first.Overlaps(second), first.Overlaps(second) ? "they overlap" : "they are apart"};
}

/// Whether a piece of UI is on its way to its place in its parent, longer or shorter than the parent still.
bool IsSettling(Entity& entity) {
  const auto* own = entity.GetComponent<RectTransform>();
  const auto* place = entity.parent() ? entity.parent()->GetComponent<RectTransform>() : nullptr;
  if (!entity.activeInHierarchy() || !own || !place) return false;
  const float length = own->rect().width;
  const float room = place->rect().width;
  return std::abs(length - room) > std::max(1.f, room * 0.01f);
}

Finding IsAnySettling(Player&, Words& words) { return AnyOfName(words, "on the way to its place", IsSettling); }

bool CanBePickedUp(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  const ObjectInit* object = holder ? holder->interactableInit() : nullptr;
  return object && object->GetProperty<IDraggable>();
}

/// A button of the screen, not one that stands in the world, under a fingertip at `offset` from the middle of `entity`.
/// Past the screen's edge no finger touches, so nothing there lies over it, though a shut panel waits there.
const Graphic* ScreenButtonOver(Entity& entity, Vector2 offset) {
  const Option<Vector2> point = ScreenPointOf(entity, offset).Filter(IsOnScreen);
  const Graphic* front = point ? Use<UiSystem>().Raycast(*point) : nullptr;
  const Canvas* canvas = front ? front->entity().GetComponentInParent<Canvas>() : nullptr;
  return canvas && canvas->mode() != CanvasMode::World ? front : nullptr;
}

/// The things in view to pick up that a button of the screen lies over, at their middle or within a fingertip of it.
std::vector<std::string> ThingsUnderButtons() {
  constexpr float kFingertip = 0.3f;  ///< World units.
  constexpr std::array<Vector2, 5> kAround = {
      {{0, 0}, {kFingertip, 0}, {-kFingertip, 0}, {0, kFingertip}, {0, -kFingertip}}};
  std::vector<std::string> covered;
  for (Entity* entity : AllEntities()) {
    if (!CanBePickedUp(*entity) || !IsInView(*entity)) continue;
    for (const Vector2& offset : kAround) {
      if (const Graphic* button = ScreenButtonOver(*entity, offset)) {
        covered.push_back(fmt::format("{} under {}", TargetName(*entity), button->entity().path()));
        break;
      }
    }
  }
  return covered;
}

/// The entities of a name that a button of the screen lies over anywhere on their sprite, tried on a grid of points.
std::vector<std::string> DrawingsUnderButtons(std::string_view name) {
  constexpr int kSteps = 6;  ///< Across and up each sprite.
  const std::vector<Entity*> entities = FindEntities(name);
  if (entities.empty()) throw UnknownTarget(std::string(name));
  std::vector<std::string> covered;
  for (Entity* entity : entities) {
    const Renderer* renderer = entity->GetComponent<Renderer>();
    if (!renderer || !renderer->enabled() || !entity->activeInHierarchy()) continue;
    const Bounds bounds = renderer->bounds();
    const Vector2 corner(bounds.min());
    const Vector2 size(bounds.size);
    const Graphic* button = nullptr;
    for (int across = 0; across <= kSteps && !button; ++across) {
      for (int up = 0; up <= kSteps && !button; ++up) {
        const Vector2 share(static_cast<float>(across) / kSteps, static_cast<float>(up) / kSteps);
        button = ScreenButtonOver(*entity, corner + size * share - Vector2(WorldPointOf(*entity)));
      }
    }
    if (button) covered.push_back(fmt::format("{} under {}", entity->path(), button->entity().path()));
  }
  return covered;
}

Finding IsClearOfButtons(Player&, Words& words) {
  const std::vector<std::string> covered =
      words.empty() ? ThingsUnderButtons() : DrawingsUnderButtons(words.Next("a name"));
  return {covered.empty(), covered.empty() ? "nothing is" : fmt::format("{}", fmt::join(covered, ", "))};
}

/// The two digits that the gate's question names, as "one - six" names 1 and 6.
std::array<int, 2> GateAnswer(std::string_view question) {
  static constexpr std::array<std::string_view, 9> kDigits = {"one", "two",   "three", "four", "five",
                                                              "six", "seven", "eight", "nine"};
  std::array<int, 2> answer{};
  std::size_t found = 0;
  Words words(question);
  while (!words.empty() && found < answer.size()) {
    const std::string word = words.Next("a digit");
    const auto digit = std::ranges::find(kDigits, word);
    if (digit != kDigits.end()) answer[found++] = static_cast<int>(digit - kDigits.begin()) + 1;
  }
  if (found < answer.size())
    throw ScriptError(fmt::format("The gate asks \"{}\", which names no two digits.", question));
  return answer;
}

/// Answers the parental gate, whichever question it asks. Answered wrongly, it must clear the entry and keep the
/// question.
void AnswerGate(Player& player, Words& words) {
  if (!words.Accept("gate")) throw ScriptError("Only the gate can be answered: say `answer gate`.");
  const bool wrongly = words.Accept("wrongly");
  const std::string question = ShownText(kQuestion);
  std::array<int, 2> digits = GateAnswer(question);
  if (wrongly) digits[1] = digits[1] % 9 + 1;
  for (const int digit : digits) player.Do(fmt::format("tap KidLock/Panel/{}", digit));
  if (!wrongly) return;
  if (!ShownText(kAnswer).empty()) throw ScriptError("A wrong answer was left standing.");
  if (ShownText(kQuestion) != question) throw ScriptError("A wrong answer changed the question.");
}

}  // namespace

void AddUiTerms(Vocabulary& vocabulary) {
  vocabulary.facts.insert(
      vocabulary.facts.end(),
      {{"text NAME TEXT", "its label, or the first below it, says exactly this", HasText},
       {"filled NAME SHARE", "its image is filled at least this share, 0 to 1", IsFilled},
       {"tappable NAME", "this piece of UI is in view, and no other covers it", IsTappable},
       {"apart NAME NAME", "the rectangles of these two pieces of UI do not overlap", AreApart},
       {"settling NAME", "a piece of UI of this name is not yet as long as its parent, measured along it",
        IsAnySettling},
       {"uncovered [NAME]", "no screen button lies over a thing in view to pick up, or over what each NAME draws",
        IsClearOfButtons}});
  vocabulary.commands.push_back(
      {"answer gate [wrongly]", "tap the digits that the parental gate asks for, or a wrong pair", AnswerGate});
  vocabulary.describers.insert(vocabulary.describers.end(), {{IsButton, DescribeButton}, {IsText, DescribeText}});
}

}  // namespace Vozira::Play
