#pragma once

#include <deque>
#include <functional>
#include <map>

#include "engine/system/clock.h"
#include "engine/system/http.h"

namespace Engine {

/// Answers requests from a script. An address that the script does not know fails as it would without a network.
class ScriptedHttp final : public IHttpClient {
 public:
  explicit ScriptedHttp(const IClock& clock) : _clock(clock) {}

  /// Adds the next answer for `url`. The last one serves every further request. A request's limits hold.
  void Answer(const std::string& url, HttpResponse response, double delaySeconds = 0);

  /// Sends requests for addresses that the script does not know to a real client, which `poll` moves on. They are
  /// recorded all the same.
  void PassTo(IHttpClient& network, std::function<void()> poll) {
    _network = &network;
    _pollNetwork = std::move(poll);
  }

  /// Every request so far, oldest first.
  const std::vector<HttpRequest>& requests() const { return _requests; }

  std::unique_ptr<HttpTransfer> Send(HttpRequest request) override;

  /// Finishes the transfers whose time has come.
  void Poll();

 private:
  /// A response, and how long it takes to arrive.
  struct ScriptedAnswer {
    HttpResponse response;
    double delaySeconds = 0;
  };
  class Transfer;

  ScriptedAnswer TakeAnswer(const HttpRequest& request);

  const IClock& _clock;
  std::map<std::string, std::deque<ScriptedAnswer>> _answers;
  std::vector<HttpRequest> _requests;
  std::vector<Transfer*> _transfers;
  IHttpClient* _network = nullptr;
  std::function<void()> _pollNetwork;
};

}  // namespace Engine
