/*
 * Shows a framed photo that a click enlarges over the view and another click puts back.
 * OnClickAction is the single switch between the two states: clicks, touches on the enlarged
 * photo, a move to a special location and changes of the view all go through it. It stops the
 * running tween, starts the one for the other direction and flips the enlarged flag, so callers
 * that only want to shrink the photo must check that flag first. The picture comes from a save as
 * encoded text or from SetPhoto as pixels, and the border is chosen once and then kept.
 */
#include "game/devices/camera/photo.h"

#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "core/string_exts.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tweening/tween.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/world/camera_controller.h"

namespace Vozira {
namespace {

// A picture shown 400 pixels wide is therefore 0.8 units wide before its transform scales it.
constexpr float kPixelsPerUnit = 500;
constexpr float kStaticZoomShare = 0.4f;  ///< Of the view's height, for a photo that grows where it is.
constexpr float kCentredZoomShare = 0.6f;
constexpr float kMaxEnlargedHeight = 700;  ///< World units.
constexpr float kLowestBorderY = 0.3f;     ///< Share of the view's height between which a growing photo's border stays.
// Added to the lowest share, this puts the top of the range at about 0.7.
constexpr float kBorderYRange = 0.39999998f;
/// Without a tray canvas, so far in front of the camera.
constexpr float kZoomDepthBehindCamera = 2;
/// How far the view may move, in world units, before a large photo, which hangs where the view was, goes back.
constexpr float kViewSlack = 0.01f;

}  // namespace

void PhotoSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  fields.Add("tex", textureString);
  fields.Add("brd", borderNumber);
}

void PhotoCameraPhoto::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_clickDraggable", _clickDraggable);
  fields.Add("_photo", _photo).Required();
  fields.Add("_borders", _borders).NonEmpty();
  fields.Add("_snapTransform", _snapTransform).Required();
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_snapTriggerForwarder", _snapTriggerForwarder).Required();
  fields.Add("_photoWidth", _photoWidth).Positive();
  fields.Add("_photoHeight", _photoHeight).Positive();
  fields.Add("_scaleDuration", _scaleDuration);
  fields.Add("_minimizeCollider", _minimizeCollider);
  fields.Add("_enlargeCollider", _enlargeCollider);
  fields.Add("_zoomStatic", _zoomStatic);
}

std::unique_ptr<ObjectInit> PhotoCameraPhoto::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<PhotoCameraPhotoInit>(*this, args);
}

// The picture's local position and scale are recorded here, before any tween can move it, because
// DownscalePhoto returns to them.
PhotoCameraPhotoInit::PhotoCameraPhotoInit(PhotoCameraPhoto& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _backing(backing),
      _customSnapper(*this, backing._snapTypes, *backing._snapTransform, backing._snapTriggerForwarder.get()),
      _smallPosition(backing._photo->transform().localPosition()),
      _smallScale(backing._photo->transform().localScale()) {
  backing._clickDraggable.Initialize(*this);
  _customSnapper.Initialize(*this);
  backing._clickDraggable.onClickAction().Subscribe(tracker(), [this] { OnClickAction(); });
}

void PhotoCameraPhotoInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._clickDraggable);
}

void PhotoCameraPhotoInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  const auto& saved = record.As<PhotoSaveData>();
  saved.baseSaveData.ApplyPosition(*this);
  SetTextureFromSave(saved.textureString);
  const int borders = static_cast<int>(_backing._borders.size());
  // Valid numbers run from zero to one below the count: with three borders, 2 is accepted, while 3
  // and -1 are logged and replaced by 0.
  if (saved.borderNumber >= 0 && saved.borderNumber < borders) return SetBorderNumber(saved.borderNumber);
  Log::Error(
      FormatText("Photo: the saved border {0} is not one of its {1}, so it has the first", saved.borderNumber, borders),
      "photo", FormatText("{0}", GetObjectId()));
  SetBorderNumber(0);
}

void PhotoCameraPhotoInit::SetTextureFromSave(const std::string& text) {
  // Kept before decoding is tried, so a picture that cannot be shown is still written back
  // unchanged by the next save.
  _encodedImage = text;
  if (text.empty()) return;
  try {
    Pixmap picture = DecodeImage(DecodeBase64(text));
    // Both sides must reach the configured size: for a width of 400, a picture 399 pixels wide is
    // refused and one of 400 passes. Larger ones are cropped in SetPhoto.
    if (picture.width() < _backing._photoWidth || picture.height() < _backing._photoHeight) {
      throw ImageError(FormatText("it is only {0} x {1}", picture.width(), picture.height()));
    }
    SetPhoto(std::move(picture));
  } catch (const std::exception& error) {
    Log::Error(FormatText("Photo: the saved picture cannot be shown: {0}", error.what()), "photo",
               FormatText("{0}", GetObjectId()));
  }
}

void PhotoCameraPhotoInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._clickDraggable.PostLoad(commonArgs);
  _customSnapper.PostLoad(commonArgs);
  const Camera& camera = commonArgs.cameraController.MainCamera();
  const auto* controller = dynamic_cast<const CameraController*>(&commonArgs.cameraController);
  const Entity* trayCanvas = controller ? controller->characterSelectionWorldCanvasPart() : nullptr;
  // The depth is fixed once at load, and UpscalePhoto places the enlarged photo behind it. With no
  // tray canvas and the camera at z -10, it is -8.
  _furthestZoomedPositionZ =
      trayCanvas ? trayCanvas->transform().position().z : camera.transform().position().z + kZoomDepthBehindCamera;
  maybeSpecialLocationRx().Subscribe(tracker(), [this](const Option<ItemPositionRuntime>& place) {
    if (place && _isEnlarged) OnClickAction();
  });
  // Large, it is shown over the view where it grew: once the view moves on or changes its shape, it would hang in the
  // room there as a patch of another view, over what lies behind it, so it goes back.
  const IGameCamera& view = commonArgs.cameraController;
  view.positionRx().SubscribeWithoutEmit(tracker(), [this](const Vector3& at) {
    // Only x and y count, so a view that moves along z leaves the photo large. The flag check
    // matters because OnClickAction toggles: without it, the next movement would enlarge the photo
    // again.
    if (_isEnlarged && Distance(Vector2(at), Vector2(_enlargedAt.first)) > kViewSlack) OnClickAction();
  });
  view.rectSizeRx().SubscribeWithoutEmit(tracker(), [this](const Vector2& size) {
    if (_isEnlarged && Distance(size, _enlargedAt.second) > kViewSlack) OnClickAction();
  });
  UpdateBorder();
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr PhotoCameraPhotoInit::CreateSaveData() const {
  auto record = std::make_shared<PhotoSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  // Text that came from a save is reused as it is, so repeated loading and saving does not
  // compress the picture as JPEG again and again.
  if (_encodedImage) {
    record->textureString = *_encodedImage;
  } else if (_texture) {
    record->textureString = EncodeBase64(EncodeJpeg(_texture->ReadPixels()));
  }
  // The cast is needed because BorderNumber may have to choose: saving a photo that has no border
  // yet settles which one it keeps.
  record->borderNumber = const_cast<PhotoCameraPhotoInit*>(this)->BorderNumber();
  return record;
}

Option<TouchResult> PhotoCameraPhotoInit::GetTouchResult(const TouchContext& touch, bool isSpecific) {
  // While the photo is large, a touch that arrives here only shrinks it and gives no result of its
  // own.
  if (!_isEnlarged) return ObjectInit::GetTouchResult(touch, isSpecific);
  OnClickAction();
  return None;
}

Option<TouchResult> PhotoCameraPhotoInit::GetActiveDraggablePart(const TouchContext& touch) {
  // Only a touch on the enlarged picture itself is taken over; touches on other parts, or while it
  // is small, go the ordinary way.
  if (!_isEnlarged || &touch.forwarder.entity() != &_backing._photo->entity()) {
    return ObjectInit::GetActiveDraggablePart(touch);
  }
  OnClickAction();
  // The touch ends here: the photo's own collider, behind the picture, would take it as a tap that makes it large
  // again.
  return TouchResult{this, TouchResolveType::Consumed};
}

const Entity* PhotoCameraPhotoInit::partOverTheView() const {
  // Large, or on its way between its frame and the middle of the view.
  return _isEnlarged || _tweenSequence.isActive() ? &_backing._photo->entity() : nullptr;
}

int PhotoCameraPhotoInit::BorderNumber() {
  // Chosen at random on first use and then remembered, so display, enlarging and saving agree on
  // one border. The list must not be empty, which Describe requires.
  if (!_maybeBorderNumber) _maybeBorderNumber = Random::Range(0, static_cast<int>(_backing._borders.size()));
  return *_maybeBorderNumber;
}

void PhotoCameraPhotoInit::SetPhoto(Pixmap picture) {
  if (picture.empty()) {
    // An empty picture clears both texture and sprite; a later save then has a picture only if
    // encoded text was loaded.
    _texture = nullptr;
    _backing._photo->SetSprite(nullptr);
    return;
  }
  // Limits the shown area to the configured size, starting from the 0,0 corner. It must be
  // computed before the next statement moves the pixels away.
  const PixelRect area{0, 0, std::min(_backing._photoWidth, picture.width()),
                       std::min(_backing._photoHeight, picture.height())};
  _texture = Texture::Create(std::move(picture));
  _backing._photo->SetSprite(Sprite::Create(_texture, {.rect = area, .pixelsPerUnit = kPixelsPerUnit}));
}

void PhotoCameraPhotoInit::OnClickAction() {
  // A click halfway through a zoom stops it there, and the new tween starts from wherever the
  // picture has got to.
  _tweenSequence.Kill();
  const bool grows = !_isEnlarged;
  if (grows) {
    const IGameCamera& view = commonArgs().cameraController;
    // The view's place and size are noted as the photo grows; the subscriptions made in PostLoad
    // compare against them to decide when it goes back.
    _enlargedAt = {view.positionRx().value(), view.rectSizeRx().value()};
    UpscalePhoto();
  } else {
    DownscalePhoto();
  }
  // The two colliders swap, one active while small and the other while large, and either may be
  // missing. A photo that grows in place leaves both as they are.
  if (!_backing._zoomStatic) {
    if (_backing._minimizeCollider) _backing._minimizeCollider->SetEnabled(!grows);
    if (_backing._enlargeCollider) _backing._enlargeCollider->SetEnabled(grows);
  }
  _isEnlarged = grows;
}

void PhotoCameraPhotoInit::UpdateBorder() {
  const int chosen = BorderNumber();
  for (int i = 0; i < std::ssize(_backing._borders); ++i) At(_backing._borders, i)->SetActive(i == chosen);
}

// The targets are local, so the picture finds its frame again even if the photo object moved while
// it was large.
void PhotoCameraPhotoInit::DownscalePhoto() {
  _tweenSequence.Kill();
  Transform& photo = _backing._photo->transform();
  const float seconds = _backing._scaleDuration;
  // Back to where it lay in its frame, which need not be the middle of the photo.
  _tweenSequence = TweenHandle::Together(
      lifetime(), {TweenLocalPosition(photo, _smallPosition, seconds), TweenLocalScale(photo, _smallScale, seconds)});
}

void PhotoCameraPhotoInit::UpscalePhoto() {
  const Camera& camera = commonArgs().cameraController.MainCamera();
  Transform& photo = _backing._photo->transform();
  const float halfHeight = _backing._photo->bounds().extents().y;
  const Vector3 border = At(_backing._borders, BorderNumber())->transform().position();
  const float v = camera.WorldToViewportPoint(border).y;
  const bool isStatic = _backing._zoomStatic;
  // A photo that grows in place keeps roughly its height in the view: a border at 0.5 stays at
  // 0.5, one at 1 or above goes to 0.7, and one below the view goes to 0.3.
  const float targetViewportY = !isStatic ? 0.5f
                                : v < 0   ? kLowestBorderY
                                          : kLowestBorderY + kBorderYRange * std::min(v, 1.f);
  const Vector3 goal = camera.ViewportToWorldPoint({0.5f, targetViewportY, 0});
  const float share = isStatic ? kStaticZoomShare : kCentredZoomShare;
  // The orthographic size is half the view's height, hence the doubling. With size 5 and a centred
  // photo, the target height is 6, so a picture with half height 0.5 gets scale 6. A picture
  // without height keeps scale 1 to avoid dividing by zero.
  const float scale =
      halfHeight > 0 ? std::min(2 * camera.orthographicSize() * share, kMaxEnlargedHeight) / (2 * halfHeight) : 1;
  // The border's offset from the object is scaled and subtracted so that the border's point lands
  // on the goal: a border 0.1 above the object at scale 6 lowers the target by 0.6. Growing in
  // place also keeps the border's x and adds its viewport height to z, so photos higher in the
  // view lie further along z.
  const Vector3 target{isStatic ? border.x : goal.x, goal.y - scale * (border.y - position().y),
                       _furthestZoomedPositionZ + 1 + (isStatic ? v : 0)};
  const float seconds = _backing._scaleDuration;
  _tweenSequence = TweenHandle::Together(
      lifetime(), {TweenLocalScale(photo, {scale, scale, 1}, seconds), TweenPosition(photo, target, seconds)});
}

}  // namespace Vozira
