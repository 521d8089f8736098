#pragma once

#include <memory>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/text/text_mesh.h"
#include "game/actions/clickable_part.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/devices.h"
#include "game/toys/football.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// The two sides of a ball game.
enum class BallTeam { Red = 0, Blue = 1 };

/// One edge of a pitch, or a team's goal line. Its playing side is the one to the right of start to end.
class FootballBoundary {
 public:
  void Describe(Fields& fields);
  void Init();

  /// Whether a ball whose bottom swept that box, moving that way, has crossed the line from the playing side. Then
  /// `reflection` is the way it bounces back, or none for a line too short to have a side.
  bool CrossedBoundary(Vector2 rectMin, Vector2 rectMax, Vector2 direction, Vector2& reflection) const;
  /// The corners are not ordered.
  static bool SegmentIntersectsRectangle(Vector2 p1, Vector2 p2, Vector2 rMin, Vector2 rMax);
  static bool PointInsideRectangle(Vector2 point, Vector2 rMin, Vector2 rMax);
  static bool SegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersection);

  Option<BallTeam> maybeGoal() const { return _maybeGoal; }
  Vector2 clockwisePerp() const { return _clockwisePerp; }

 private:
  Handle<Transform> _start;
  Handle<Transform> _end;
  Option<BallTeam> _maybeGoal;  ///< The team whose goal it is.
  Vector2 _startPosition{0, 0};
  Vector2 _endPosition{0, 0};
  Vector2 _clockwisePerp{0, 0};
};

/// A game of two teams with score displays, a reset button and lines around its field. A ball that crosses a team's
/// goal line gives the other team a point; whoever would reach ten wins, and both scores start again from nought.
class BallGameController : public InteractableObjectBase {
 public:
  using Team = BallTeam;

  void Describe(Fields& fields) override;

 protected:
  friend class BallGameControllerInit;

  AssetRef<AudioContainer> _goalAudio;
  AssetRef<AudioContainer> _scoreIncreaseAudio;
  Handle<ClickablePart> _clickablePart;
  Handle<TextMesh> _redTeamText;
  Handle<TextMesh> _blueTeamText;
  TriggeredActions _actionsOnWin;
  std::vector<FootballBoundary> _boundaries;
};

/// The running side of a ball game. Scores are not saved.
class BallGameControllerInit : public ObjectInit, public IFinishesForSave {
 public:
  using Team = BallGameController::Team;
  static constexpr std::uint32_t MAX_SCORE = 9;

  BallGameControllerInit(BallGameController& game, const ObjectInitArgs& args);

  Option<std::vector<ClickableData>> GetActiveClickableParts() override { return {{{_clickablePartInit}}}; }

  /// A goal in that team's goal: the other team scores.
  void ScoreIncrease(Team team);
  /// Tests one step of the ball against the lines.
  void CheckWallBounce(FootballInit& ball);
  void SetScoreRed(std::uint32_t score);
  void SetScoreBlue(std::uint32_t score);
  void ResetScores();
  std::uint32_t redScore() const { return _redTeamScore; }
  std::uint32_t blueScore() const { return _blueTeamScore; }
  /// Goals as they happen, with the team whose goal it was.
  IRxObservable2<Team> onGoal() const { return _onGoal; }
  void OfferProperties(PropertyQuery& query) override;
  /// A save has each ball that it resets where the reset brings it, since a load does not take the reset up again.
  void FinishForSave() override;

 protected:
  /// What a goal or the reset button does to the ball. The base does nothing.
  virtual void ResetBall(FootballInit& ball, Option<Team> team);
  /// Unique to this game, for blocking its balls while it resets them.
  const std::string& blockerId() const { return _blockerId; }
  static Task<> Flash(Handle<SpriteRenderer> sprite, float duration);
  ClickablePartInit& resetButton() const { return *_clickablePartInit; }
  /// While it resets the ball, which it brings to `place`.
  void Resetting(FootballInit& ball, Vector2 place);
  void Reset(const FootballInit& ball);

 private:
  void SetScoreTeam(std::uint32_t score, std::uint32_t& field, TextMesh& text);

  BallGameController& _game;
  std::shared_ptr<ClickablePartInit> _clickablePartInit;
  LazySound _goalAudioPlayer;
  LazySound _scoreIncreaseAudioPlayer;
  std::uint32_t _redTeamScore = 0;
  std::uint32_t _blueTeamScore = 0;
  std::string _blockerId;
  Subject2<Team> _onGoal;
  std::vector<std::pair<Handle<FootballInit>, Vector2>> _resetting;
};

/// The foosball table: one ball, which fades out after a goal and is served again from the middle.
class FoosballGameController final : public BallGameController {
 public:
  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class FoosballGameControllerInit;

  Handle<FootballForwarder> _ball;
  Handle<Transform> _spawnPoint;
  Handle<SpriteRenderer> _redTeamGoal;
  Handle<SpriteRenderer> _blueTeamGoal;
  Handle<SpriteRenderer> _scoreboard;
  float _scoreboardAnimationDuration = 1;  ///< Seconds.
  float _teamGoalAnimationDuration = 1;    ///< Seconds.
  float _ballFadeDuration = 0.25f;         ///< Seconds.
};

/// The running side of a foosball table.
class FoosballGameControllerInit final : public BallGameControllerInit {
 public:
  FoosballGameControllerInit(FoosballGameController& table, const ObjectInitArgs& args);

  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

 private:
  void ResetBall(FootballInit& ball, Option<Team> team) override;
  Task<> Serve(Handle<FootballInit> ball, Option<Team> team);

  FoosballGameController& _table;
  Vector2 _spawnPoint;
  bool _isPostLoaded = false;
};

/// The football pitch: several balls, each of which glides back near the centre spot after a goal.
class FootballGameController final : public BallGameController {
 public:
  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class FootballGameControllerInit;

  std::vector<Handle<FootballForwarder>> _balls;
  Handle<Transform> _startingPosition;
  float _startingPositionRadius = 1;  ///< World units.
  std::vector<Handle<ClipPlayer>> _redTeamGoalAnimations;
  std::vector<Handle<ClipPlayer>> _blueTeamGoalAnimations;
  Handle<SpriteRenderer> _scoreboard;
  float _ballResetDuration = 1.5f;         ///< Seconds.
  float _scoreboardAnimationDuration = 1;  ///< Seconds.
};

/// The running side of a football pitch.
class FootballGameControllerInit final : public BallGameControllerInit {
 public:
  FootballGameControllerInit(FootballGameController& pitch, const ObjectInitArgs& args);

  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

 private:
  void ResetBall(FootballInit& ball, Option<Team> team) override;
  Task<> BringBack(Handle<FootballInit> ball, Team team);

  FootballGameController& _pitch;
  Vector2 _startingPosition;
};

}  // namespace Vozira
