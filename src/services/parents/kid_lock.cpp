/*
 * Runs a gate that asks for a two-digit number spelled out in words and then calls one of two
 * pending actions. `InitLock` picks a question and slides the panel in; digit taps gather in one
 * entry until it is long enough to check. A right answer or any way back ends in `Conclude`, which
 * starts the slide out and uses up the pending actions, while a wrong answer only clears the
 * entry. `_state` follows the slide and decides whether a call to open or close has anything to
 * do.
 */
#include "services/parents/kid_lock.h"

#include <sstream>

#include "core/log.h"
#include "core/random.h"
#include "engine/content/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "services/language/localized_text.h"
#include "services/shell/gui_elements_manager.h"
#include "services/sound/sound_manager.h"
#include "toolkit/tween/tween_adaptive.h"

namespace Brimvale {
namespace {

constexpr std::size_t kAnswerLength = 2;
constexpr int kFramesBeforeSlide = 2;
constexpr float kSlideSeconds = 0.15f;
constexpr float kSlideSmoothOut = 0.06f;
constexpr float kSlideSmoothIn = 10;

// Joins the translated words with dashes: the keys "four two" become "Four - Two" if the tables
// say so. A key without a translation appears as it stands, and extra blanks add nothing.
std::string SpellOut(const std::string& question) {
  std::string words;
  std::istringstream keys(question);
  for (std::string key; keys >> key;) {
    const Option<Translation> word = LocalizedText::TranslateStatic(key);
    words += (words.empty() ? "" : " - ") + (word ? word->text : key);
  }
  return words;
}

}  // namespace

void KidLock::Describe(Fields& fields) {
  fields.Add("m_Panel", m_Panel).Required();
  fields.Add("m_Questions", m_Questions);
  fields.Add("m_Answers", m_Answers);
  fields.Add("m_DeniedAnimation", m_DeniedAnimation);
  fields.Add("m_QuestionText", m_QuestionText).Required();
  fields.Add("m_AnswerText", m_AnswerText).Required();
}

void KidLock::OnStart() {
  // There is no zero key, so an answer that holds a 0 could not be typed.
  for (char digit = '1'; digit <= '9'; ++digit) {
    const std::string name(1, digit);
    OnTap(name, [this, name] { AddNumber(name); });
  }
  OnTap("BackgroundBack", [this] { OnBack(); });
  OnTap("Back", [this] { OnBackButton(); });
  m_Panel->transform().SetLocalPosition(ParkedPosition());
  // The gate may have been asked for before this ran; then the panel has to stay active for its
  // slide.
  m_Panel->SetActive(_state.value() != States::Hidden);
  entity().SetSiblingIndex(static_cast<int>(entity().parent()->children().size()) - 1);
}

void KidLock::OnTap(const std::string& buttonName, std::function<void()> action) {
  Deref(m_Panel->Find(buttonName)).RequireComponent<Button>().onClick().Subscribe(tracker(), std::move(action));
}

// Turns false as soon as the panel starts to leave, not when it is gone.
IRxVal<bool> KidLock::isVisibleRx() const {
  return _state.Map([](States state) { return state == States::Showing || state == States::Show; });
}

void KidLock::InitLock() {
  // Answers are matched to questions by index, so spare answers do no harm but a missing one would
  // be read out of range. On refusal both actions are dropped and neither is called.
  if (m_Questions.empty() || m_Answers.size() < m_Questions.size()) {
    _pending = {};
    return Log::Error("The parental gate lacks a question or an answer, so access is refused.");
  }
  m_QuestionID = static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_Questions.size())));
  m_QuestionText->SetText(SpellOut(m_Questions[*m_QuestionID]));
  SetEntry("");
  EnableDialog(true);
}

void KidLock::EnableDialog(bool value) {
  const States moving = value ? States::Showing : States::Hiding;
  // A repeated call in the same direction keeps the running slide. `InitLock` during the slide in
  // therefore swaps the question without starting the movement again.
  if (_state.value() == moving) return;
  _state.Set(moving);
  GuiElementsManager::Instance()->SetElementStatus("Dock", "KidLock", value);
  if (value) {
    m_Panel->SetActive(true);
    BackManager& back = *BackManager::Instance();
    back.Unregister(m_Back);  // A panel that has not left yet still holds its entry.
    m_Back = back.Register(std::make_shared<BackEntity>([self = Handle(this)] { self->OnBack(); }));
  }

  TweenAdaptive& chain = TweenAdaptive::Begin(*m_Panel).DelayUpdateFrames(kFramesBeforeSlide);
  const Vector3 target = value ? Vector3{0, 0, 0} : ParkedPosition();
  chain.New<LocalPositionTA>().Set(target, kSlideSeconds).SmoothOut(kSlideSmoothOut).SmoothIn(kSlideSmoothIn);
  chain.FinishMethod([self = Handle(this), value] { self->OnSlideFinished(value); }).Go();
}

void KidLock::OnSlideFinished(bool isOpen) {
  _state.Set(isOpen ? States::Show : States::Hidden);
  if (isOpen) return;
  // Only now is the back entry given up. A back press during the slide out still lands here and
  // finds the panel already closing, so it does not reach whatever lies below.
  m_Panel->SetActive(false);
  m_Back = BackManager::Instance()->Unregister(m_Back);
}

// Half the height of the gate plus the whole panel: a gate 1000 high with a panel of 600 parks it
// at y = 1100. The open position is zero.
Vector3 KidLock::ParkedPosition() const {
  return {0, RectTransform::Of(entity()).size().y / 2 + RectTransform::Of(*m_Panel).size().y, 0};
}

void KidLock::AddNumber(const std::string& value) {
  PlayButtonClick(transform());
  SetEntry(m_CurrentAnswer + value);
  CheckAnswer();
}

void KidLock::SetEntry(std::string digits) {
  m_CurrentAnswer = std::move(digits);
  m_AnswerText->SetText(m_CurrentAnswer);
}

void KidLock::CheckAnswer() {
  // For the answer "42", the tap on 4 returns here and the tap on 2 goes on to the comparison. A
  // full entry is either accepted or cleared, so a retry starts from nothing with the same
  // question.
  if (m_CurrentAnswer.size() != kAnswerLength) return;
  const bool isRight = m_QuestionID && m_CurrentAnswer == m_Answers[*m_QuestionID];
  SoundManager::Instance()->CreateAudioElement(isRight ? "KidLockAccept" : "KidLockDenied", transform());
  if (isRight) return Conclude(true);
  SetEntry("");
  if (m_DeniedAnimation) m_DeniedAnimation->Play();
}

void KidLock::OnBack() { Conclude(false); }

void KidLock::OnBackButton() {
  PlayButtonClick(transform());
  OnBack();
}

void KidLock::Conclude(bool isGranted) {
  // Closing comes before the action. An action that asks the gate again then turns the state back
  // to Showing; in the other order this call would shut the newly opened panel.
  EnableDialog(false);
  const Actions actions = std::exchange(_pending, {});  // The action may ask the gate again.
  if (const auto& action = isGranted ? actions.granted : actions.denied) action();
}

}  // namespace Brimvale
