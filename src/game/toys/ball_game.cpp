/*
 * Runs the two ball games on a shared base. Each movement update of a ball goes to
 * CheckWallBounce, which either turns its direction at a wall or reports a goal and calls the
 * game's own ResetBall. That starts a task which blocks the ball, plays the goal effects, counts
 * the point through ScoreIncrease, brings the ball back and unblocks it. For as long as the task
 * runs, the ball stands in the `_resetting` list with its destination, which FinishForSave reads.
 */
#include "game/toys/ball_game.h"

#include <array>

#include "core/log.h"
#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

/// Shorter lines and reflections count as none.
constexpr float kMinLength = 1e-5f;
/// Smaller squared reflections count as none.
constexpr float kMinSquaredReflection = 1e-10f;
/// A ball served on the foosball table rolls this way, a little off straight down.
constexpr Vector2 kKickOffDirection{0.1f, -1};
constexpr float kKickOffSpeed = 0.25f;
/// The size of a served ball while it is out of sight.
constexpr float kHiddenBallScale = 0.6f;
/// Seconds that a served ball stays blocked after its kick-off.
constexpr float kServeSettleSeconds = 0.1f;

// Gives zero for a very short vector instead of dividing by a length near nought.
Vector2 Normalized(Vector2 v) {
  const float length = glm::length(v);
  return length <= kMinLength ? Vector2{0, 0} : v / length;
}

// Null when the resolver finds nothing for the holder, or finds something that is not a football.
FootballInit* BallOf(const FootballForwarder& forwarder, const ObjectResolver& resolver) {
  return dynamic_cast<FootballInit*>(resolver.TryGetObjectInit(Handle<InteractableObjectHolder>(forwarder.holder())));
}

}  // namespace

void FootballBoundary::Describe(Fields& fields) {
  fields.Add("_start", _start).Required();
  fields.Add("_end", _end).Required();
  fields.Add("_maybeGoal", _maybeGoal);
}

// Reads both ends once, so a line does not follow its transforms afterwards. From (0, 0) to (0, 2)
// the line points up and its perpendicular is (1, 0), the right-hand side. A line that is too
// short gets a zero perpendicular, and then CrossedBoundary never reports it.
void FootballBoundary::Init() {
  _startPosition = _start->position();
  _endPosition = _end->position();
  const Vector2 line = _endPosition - _startPosition;
  const float length = glm::length(line);
  _clockwisePerp = length <= kMinLength ? Vector2{0, 0} : Vector2{line.y, -line.x} / length;
}

bool FootballBoundary::CrossedBoundary(Vector2 rectMin, Vector2 rectMax, Vector2 direction, Vector2& reflection) const {
  reflection = {0, 0};
  const float against = glm::dot(direction, _clockwisePerp);
  // Only movement against the perpendicular counts. A ball that has just bounced may still overlap
  // the line, but it moves away from it and so is not turned round again.
  if (against >= 0 || !SegmentIntersectsRectangle(_startPosition, _endPosition, rectMin, rectMax)) return false;
  // Mirrors the direction at the line. With the perpendicular (1, 0) and the direction (-0.6,
  // -0.8), `against` is -0.6 and the result is (0.6, -0.8).
  reflection = Normalized(direction - 2 * against * _clockwisePerp);
  return true;
}

bool FootballBoundary::PointInsideRectangle(Vector2 point, Vector2 rMin, Vector2 rMax) {
  return rMin.x <= point.x && point.x <= rMax.x && rMin.y <= point.y && point.y <= rMax.y;
}

bool FootballBoundary::SegmentIntersectsRectangle(Vector2 p1, Vector2 p2, Vector2 rMin, Vector2 rMax) {
  // A segment that lies wholly inside the box meets none of its sides, so the ends are tested
  // first. This test needs rMin to be the lower corner on both axes.
  if (PointInsideRectangle(p1, rMin, rMax) || PointInsideRectangle(p2, rMin, rMax)) return true;
  const std::array<Vector2, 4> corners{Vector2{rMin.x, rMin.y}, Vector2{rMin.x, rMax.y}, Vector2{rMax.x, rMax.y},
                                       Vector2{rMax.x, rMin.y}};
  Vector2 intersection;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The remainder closes the outline: after the last corner comes the first again.
    if (SegmentIntersection(p1, p2, corners[i], corners[(i + 1) % corners.size()], intersection)) return true;
  }
  return false;
}

// Solves p1 + t * d = p3 + u * e, where both t and u must lie from 0 to 1, ends included. For (0,
// 0) to (2, 0) against (1, -1) to (1, 1), den is 4, t and u are both 0.5 and the point is (1, 0).
bool FootballBoundary::SegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersection) {
  intersection = {0, 0};
  const Vector2 d = p2 - p1;
  const Vector2 e = p4 - p3;
  const float den = d.x * e.y - d.y * e.x;
  // Parallel segments count as not meeting, even when they overlap. A line lying along a side of
  // the box is still found, through the two sides that meet it at the corners.
  if (den == 0) return false;
  const float u = (d.x * (p1.y - p3.y) - d.y * (p1.x - p3.x)) / den;
  const float t = ((p1.y - p3.y) * e.x - (p1.x - p3.x) * e.y) / den;
  if (u < 0 || u > 1 || t < 0 || t > 1) return false;
  intersection = p1 + t * d;
  return true;
}

void BallGameController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_goalAudio", _goalAudio);
  fields.Add("_scoreIncreaseAudio", _scoreIncreaseAudio);
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_redTeamText", _redTeamText).Required();
  fields.Add("_blueTeamText", _blueTeamText).Required();
  fields.Add("_actionsOnWin", _actionsOnWin);
  fields.Add("_boundaries", _boundaries);
}

BallGameControllerInit::BallGameControllerInit(BallGameController& game, const ObjectInitArgs& args)
    : ObjectInit(args),
      _game(game),
      _goalAudioPlayer(audio(), transform(), game._goalAudio),
      _scoreIncreaseAudioPlayer(audio(), transform(), game._scoreIncreaseAudio),
      _blockerId("BallGame#" + std::to_string(serial())) {
  // The lines need their positions and perpendiculars before the first ball is tested against
  // them.
  for (FootballBoundary& line : game._boundaries) line.Init();
  game._actionsOnWin.Initialize(*this);
  _clickablePartInit = std::make_shared<ClickablePartInit>(*game._clickablePart, *this);
  _clickablePartInit->onClick().Subscribe(tracker(), [this] { ResetScores(); });
}

void BallGameControllerInit::CheckWallBounce(FootballInit& ball) {
  Vector2 reflection{0, 0};
  for (const FootballBoundary& line : _game._boundaries) {
    // The first line that is crossed decides; those after it in the list are not tested in this
    // step. Each failed test sets the reflection back to zero.
    if (!line.CrossedBoundary(ball.rectMin(), ball.rectMax(), ball.direction().value(), reflection)) continue;
    if (Option<Team> goal = line.maybeGoal()) {
      const Team team = *goal;
      _onGoal.Push(team);
      // A goal leaves the direction alone, since the reset takes the ball over.
      ResetBall(ball, team);
      _goalAudioPlayer.PlayOnce();
      return;
    }
    break;
  }
  const float squared = glm::dot(reflection, reflection);
  // With no wall crossed the reflection is zero, and the ball keeps its direction.
  if (squared >= kMinSquaredReflection) ball.direction().Set(Normalized(reflection));
}

// The argument is the team whose goal was hit, so Blue raises the red score.
void BallGameControllerInit::ScoreIncrease(Team team) {
  switch (team) {
    case Team::Blue: SetScoreRed(_redTeamScore + 1); break;
    case Team::Red: SetScoreBlue(_blueTeamScore + 1); break;
    default: throw Exception("Unknown team " + std::to_string(static_cast<int>(team)));
  }
  // At 9 points one more makes 10, which is over the limit: both scores return to 0 before the win
  // actions start, and the sound for a point is left out.
  if (_redTeamScore > MAX_SCORE || _blueTeamScore > MAX_SCORE) {
    ResetScores();
    _game._actionsOnWin.Start(commonArgs());
  } else {
    _scoreIncreaseAudioPlayer.PlayOnce();
  }
}

void BallGameControllerInit::SetScoreRed(std::uint32_t score) {
  SetScoreTeam(score, _redTeamScore, *_game._redTeamText);
}

void BallGameControllerInit::SetScoreBlue(std::uint32_t score) {
  SetScoreTeam(score, _blueTeamScore, *_game._blueTeamText);
}

// Stores and shows the score in one step, so that the number and its display do not drift apart.
void BallGameControllerInit::SetScoreTeam(std::uint32_t score, std::uint32_t& field, TextMesh& text) {
  field = score;
  text.SetText(std::to_string(score));
}

void BallGameControllerInit::ResetScores() {
  SetScoreRed(0);
  SetScoreBlue(0);
}

void BallGameControllerInit::ResetBall(FootballInit&, Option<Team>) {}

void BallGameControllerInit::OfferProperties(PropertyQuery& query) {
  query.Offer(static_cast<IFinishesForSave&>(*this));
  ObjectInit::OfferProperties(query);
}

void BallGameControllerInit::Resetting(FootballInit& ball, Vector2 place) {
  _resetting.emplace_back(Handle<FootballInit>(ball), place);
}

void BallGameControllerInit::Reset(const FootballInit& ball) {
  // Also clears out entries whose ball no longer exists.
  std::erase_if(_resetting, [&ball](const auto& each) { return !each.first || each.first.get() == &ball; });
}

// Leaves the list as it is, because the reset task is still running and takes its own entry out at
// the end.
void BallGameControllerInit::FinishForSave() {
  for (const auto& [ball, place] : _resetting) {
    // One that glides there goes on by itself; one already there has only to set off again.
    if (!ball || ball->isGliding() || Vector2(ball->position()) == place) continue;
    ball->ComeToRestAt(place);
  }
}

// Half the time goes to fading in and half to fading out, so a duration of 1 gives 0.5 seconds
// each. The sprite may vanish during the first half, hence the second check.
Task<> BallGameControllerInit::Flash(Handle<SpriteRenderer> sprite, float duration) {
  co_await TweenAlpha(*sprite, 1, duration * 0.5f);
  if (sprite) co_await TweenAlpha(*sprite, 0, duration * 0.5f);
}

void FoosballGameController::Describe(Fields& fields) {
  BallGameController::Describe(fields);
  fields.Add("_ball", _ball).Required();
  fields.Add("_spawnPoint", _spawnPoint).Required();
  fields.Add("_redTeamGoal", _redTeamGoal).Required();
  fields.Add("_blueTeamGoal", _blueTeamGoal).Required();
  fields.Add("_scoreboard", _scoreboard).Required();
  fields.Add("_scoreboardAnimationDuration", _scoreboardAnimationDuration);
  fields.Add("_teamGoalAnimationDuration", _teamGoalAnimationDuration);
  fields.Add("_ballFadeDuration", _ballFadeDuration);
}

std::unique_ptr<ObjectInit> FoosballGameController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<FoosballGameControllerInit>(*this, args);
}

FoosballGameControllerInit::FoosballGameControllerInit(FoosballGameController& table, const ObjectInitArgs& args)
    : BallGameControllerInit(table, args), _table(table), _spawnPoint(table._spawnPoint->position()) {
  // These sprites start invisible, because Flash fades them in from there.
  for (SpriteRenderer* sprite : {table._redTeamGoal.get(), table._blueTeamGoal.get(), table._scoreboard.get()}) {
    sprite->SetColor(sprite->color().WithAlpha(0));
  }
}

void FoosballGameControllerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  if (FootballInit* ball = BallOf(*_table._ball, resolver())) {
    ball->OnMovementUpdate().Subscribe(tracker(), [this](const Handle<FootballInit>& moved) {
      if (moved) CheckWallBounce(*moved);
    });
    // The base already resets the scores on this click; here the ball is served again as well. The
    // handle is checked because the ball may be gone by then.
    resetButton().onClick().Subscribe(tracker(), [this, ball = Handle<FootballInit>(*ball)] {
      if (ball) ResetBall(*ball, None);
    });
  } else {
    Log::Error(FormatText("FoosballGameController: there is no ball at `{}`.", _table._ball->entity().path()));
  }
  BallGameControllerInit::PostLoad(commonArgs);
  // Serve reads this flag before it uses commonArgs().
  _isPostLoaded = true;
}

void FoosballGameControllerInit::ResetBall(FootballInit& ball, Option<Team> team) {
  // A ball that is not playable at the moment is left alone, for a goal and for the button alike.
  if (ball.IsPlayable()) Spawn(lifetime(), Serve(Handle<FootballInit>(ball), team));
}

Task<> FoosballGameControllerInit::Serve(Handle<FootballInit> ball, Option<Team> team) {
  ball->Disable(blockerId());
  // Listed before the first wait, so a save at any later point of the serve knows where the ball
  // belongs.
  Resetting(*ball, _spawnPoint);
  ball->Stop();
  ball->SetTargetScale(kHiddenBallScale, ScaleTweenPriority::Draggable);
  // The ball has to be out of sight before it jumps to the spawn point below.
  co_await ball->FadeVisualsAlphaTo(0, _table._ballFadeDuration);
  // The reset button passes no team, which skips both flashes and the point.
  if (team) {
    const Handle<SpriteRenderer> goal = *team == Team::Blue ? _table._blueTeamGoal : _table._redTeamGoal;
    co_await Flash(goal, _table._teamGoalAnimationDuration);
    co_await Flash(_table._scoreboard, _table._scoreboardAnimationDuration);
    // The point comes after the effects: with the default durations, 0.25 for the fade and 1 for
    // each flash, about 2.25 seconds after the goal.
    ScoreIncrease(*team);
  }
  ball->transform().SetPosition({_spawnPoint, 0});
  // The sorting position is that of the ball's bottom, so its offset is added to the new place
  // before the sort is announced.
  ball->SetSortingPosition(_spawnPoint + ball->sortingData().bottomOffset, false);
  if (_isPostLoaded) commonArgs().sortingEventHandler.onSort.Push();
  ball->SetTargetScale(None, ScaleTweenPriority::Draggable);
  co_await ball->FadeVisualsAlphaTo(1, _table._ballFadeDuration);
  // The ball rolls only once it is fully visible, and stays blocked for a short while after that.
  ball->SetDirectionAndSpeed(kKickOffDirection, kKickOffSpeed);
  co_await Delay(kServeSettleSeconds);
  ball->Enable(blockerId());
  // From here on a save leaves the ball wherever it has rolled to.
  if (ball) Reset(*ball);
}

void FootballGameController::Describe(Fields& fields) {
  BallGameController::Describe(fields);
  fields.Add("_balls", _balls);
  fields.Add("_startingPosition", _startingPosition).Required();
  fields.Add("_startingPositionRadius", _startingPositionRadius);
  fields.Add("_redTeamGoalAnimations", _redTeamGoalAnimations);
  fields.Add("_blueTeamGoalAnimations", _blueTeamGoalAnimations);
  fields.Add("_scoreboard", _scoreboard).Required();
  fields.Add("_ballResetDuration", _ballResetDuration);
  fields.Add("_scoreboardAnimationDuration", _scoreboardAnimationDuration);
}

std::unique_ptr<ObjectInit> FootballGameController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<FootballGameControllerInit>(*this, args);
}

FootballGameControllerInit::FootballGameControllerInit(FootballGameController& pitch, const ObjectInitArgs& args)
    : BallGameControllerInit(pitch, args), _pitch(pitch), _startingPosition(pitch._startingPosition->position()) {
  // Hidden until Flash shows it after a goal.
  pitch._scoreboard->SetColor(pitch._scoreboard->color().WithAlpha(0));
}

void FootballGameControllerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  // The balls may be built after the pitch, so they are looked up once all exist.
  for (const Handle<FootballForwarder>& forwarder : _pitch._balls) {
    // A forwarder that leads to no ball is passed over, and the game goes on with the others.
    if (FootballInit* ball = BallOf(*forwarder, resolver())) {
      ball->OnMovementUpdate().Subscribe(tracker(), [this](const Handle<FootballInit>& moved) {
        if (moved) CheckWallBounce(*moved);
      });
    }
  }
  BallGameControllerInit::PostLoad(commonArgs);
}

void FootballGameControllerInit::ResetBall(FootballInit& ball, Option<Team> team) {
  // Without a team nothing happens, so on the pitch the reset button changes only the scores.
  if (team && ball.IsPlayable()) Spawn(lifetime(), BringBack(Handle<FootballInit>(ball), *team));
}

Task<> FootballGameControllerInit::BringBack(Handle<FootballInit> ball, Team team) {
  ball->Disable(blockerId());
  // The listed place is the centre spot itself, as the random target is drawn only later. A save
  // during the goal effects therefore rests the ball exactly on the spot.
  Resetting(*ball, _startingPosition);
  ball->Stop();
  const auto& animations = team == Team::Blue ? _pitch._blueTeamGoalAnimations : _pitch._redTeamGoalAnimations;
  for (const Handle<ClipPlayer>& animation : animations) animation->Play();
  // All clips were started together, so waiting for them one by one takes as long as the longest:
  // clips of 1 and 2 seconds take 2, not 3. One that disappears meanwhile ends its own wait.
  for (const Handle<ClipPlayer>& animation : animations) {
    while (animation && animation->isPlaying()) co_await WaitForNextFrame();
  }
  co_await Flash(_pitch._scoreboard, _pitch._scoreboardAnimationDuration);
  ScoreIncrease(team);
  // The random distance scales a random point of the unit circle, so the target stays within the
  // radius and tends towards the middle. With a distance of 0.5 and the point (0.6, 0), the ball
  // lands 0.3 to the right of the spot.
  const float distance = Random::Range(0.f, _pitch._startingPositionRadius);
  const Vector2 target = _startingPosition + distance * Random::InsideUnitCircle();
  co_await ball->TweenToPosition(target, _pitch._ballResetDuration);
  // The block lasts through the whole glide and ends only when the ball has arrived.
  ball->Enable(blockerId());
  // Where it is set down, it shows and hides nothing, as where it stops rolling: a doll may stand at the middle.
  RestInSightOnceDrawn(*ball, true);
  if (ball) Reset(*ball);
}

}  // namespace Vozira
