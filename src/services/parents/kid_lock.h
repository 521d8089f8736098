#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/ui/text.h"
#include "reactive/rx_ref.h"
#include "services/contracts/kid_lock.h"
#include "services/shell/back_manager.h"

namespace Brimvale {

/// The parental gate: a panel that slides in from above and wants the two digits that it spells out in words.
class KidLock final : public InstanceSceneBehaviour<KidLock>, public IKidLock {
 public:
  enum class States { Hidden, Showing, Show, Hiding };

  void Describe(Fields& fields) override;
  void OnStart() override;

  void SetAccessGrantedDelegate(std::function<void()> del) override { _pending.granted = std::move(del); }
  void SetAccessDeniedDelegate(std::function<void()> del) override { _pending.denied = std::move(del); }
  void InitLock() override;
  IRxVal<bool> isVisibleRx() const override;

  /// Opens or closes the panel, and leaves the pending actions alone.
  void EnableDialog(bool value);
  void AddNumber(const std::string& value);
  void OnBack();

 private:
  /// What the caller wants done for either outcome.
  struct Actions {
    std::function<void()> granted;
    std::function<void()> denied;
  };

  void OnTap(const std::string& buttonName, std::function<void()> action);
  void OnBackButton();
  void SetEntry(std::string digits);
  void CheckAnswer();
  void Conclude(bool isGranted);
  void OnSlideFinished(bool isOpen);
  Vector3 ParkedPosition() const;

  Handle<Entity> m_Panel;
  std::vector<std::string> m_Questions;  ///< Each is the keys of its words, with blanks between.
  std::vector<std::string> m_Answers;    ///< Two digits from 1 to 9 for each question.
  Handle<ClipPlayer> m_DeniedAnimation;
  Handle<Text> m_QuestionText;
  Handle<Text> m_AnswerText;

  RxRef<States> _state{States::Hidden};
  Actions _pending;
  Option<std::size_t> m_QuestionID;
  std::string m_CurrentAnswer;
  BackManager::Entry m_Back;
};

}  // namespace Brimvale
