#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "reactive/rx_ref.h"
#include "services/contracts/menu_popups.h"
#include "services/parents/legal_pages.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

class IAttributionReporter;
class KidLock;
class PopupManager;

/// The root of the first scene, which stays for the whole run. It builds the services, each of which may use those
/// before it, and then hands over to the game. A service whose template is missing is logged and left out.
class Services final : public InstanceSceneBehaviour<Services> {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  Camera& uiCamera() const { return *_uiCamera; }
  Entity& guiParent() const { return *m_GuiParent; }

  /// The T of a new instance of that template of the resources. Null when either is missing.
  template <class T>
  T* GetObject(const std::string& value, Entity* parent = nullptr) {
    const Entity* instance = InstantiateResource(value, parent);
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  template <class T>
  T* GetObjectOrOverride(const std::string& value, Entity* parent = nullptr) {
    T* replacement = GetObject<T>(value + "_Override", parent);
    return replacement ? replacement : GetObject<T>(value, parent);
  }

  /// The service of exactly that type, or empty.
  template <class T>
  Handle<T> GetObjectIfInitialized() const {
    const auto found = m_Objects.find(typeid(T));
    return found != m_Objects.end() ? found->second.template As<T>() : nullptr;
  }

  void AddObject(Component* service);
  void DestroyObject(Component& service, bool andSceneEntity);

 private:
  /// Gets and adds a service.
  template <class T>
  T* Build(const std::string& templateName, Entity& parent) {
    T* service = GetObject<T>(templateName, &parent);
    AddObject(service);
    return service;
  }

  Entity* InstantiateResource(const std::string& templateName, Entity* parent);

  void IndentTopLeftCorner();
  void BuildGuiBasics();
  PopupManager* BuildPopupManager();
  void BuildParentsArea(KidLock* kidLock, PopupManager* popups);
  void BuildLegalPages(KidLock* kidLock);
  /// On a new installation, tells the grown-up about the privacy policy; otherwise offers the promo popup.
  void GreetFirstLaunch(KidLock* kidLock);
  void BuildTelemetry();
  void StartAds(std::shared_ptr<IAttributionReporter> attribution);
  /// The button and panel of the maker's other apps, which stay hidden while no server is set.
  void BuildMoreApps(KidLock* kidLock);
  void BuildShell();
  void HandOverToGame();

  Handle<Entity> m_GuiParent;
  Handle<Entity> m_SystemParent;
  Handle<Transform> uiCameraSpaceParent;
  Handle<RectTransform> _mainScreenTopLeftEdge;
  Handle<Camera> _uiCamera;
  RxRef<bool> mainScreenVisibleRx{true};
  Handle<SubscriptionPagePopupController> _pageController;
  std::shared_ptr<SubscriptionPagePopupController::Init> _pages;
  Handle<IPromoPopup> _promoPopup;  ///< Empty on the launch that shows the privacy notice.
  std::map<std::type_index, Handle<Component>> m_Objects;
};

}  // namespace Brimvale
