/*
 * Serves HTTP requests from queued answers, timed by the given clock. Send records a request, then
 * passes it to the real client or makes a Transfer, which stays on the client's list until it is
 * destroyed. A scripted reply, even one without delay, arrives only in Poll. The client must
 * outlive its transfers, which refer back to it.
 */
#include "platform/headless/scripted_http.h"

namespace Engine {

/// Holds its response back until a given time.
class ScriptedHttp::Transfer final : public HttpTransfer {
 public:
  Transfer(ScriptedHttp& client, ScriptedAnswer answer)
      : _client(client), _pending(std::move(answer.response)), _due(client._clock.Seconds() + answer.delaySeconds) {
    _client._transfers.push_back(this);
  }
  ~Transfer() override { std::erase(_client._transfers, this); }

  void FinishIfDue() {
    // Testing `done` first keeps the response from being moved out twice.
    if (!done() && _client._clock.Seconds() >= _due) Finish(std::move(_pending));
  }

 private:
  ScriptedHttp& _client;
  HttpResponse _pending;
  double _due;
};

void ScriptedHttp::Answer(const std::string& url, HttpResponse response, double delaySeconds) {
  _answers[url].push_back({std::move(response), delaySeconds});
}

std::unique_ptr<HttpTransfer> ScriptedHttp::Send(HttpRequest request) {
  _requests.push_back(request);
  if (_network && !_answers.contains(request.url)) return _network->Send(std::move(request));
  return std::make_unique<Transfer>(*this, TakeAnswer(_requests.back()));
}

void ScriptedHttp::Poll() {
  if (_pollNetwork) _pollNetwork();
  for (Transfer* transfer : _transfers) transfer->FinishIfDue();
}

ScriptedHttp::ScriptedAnswer ScriptedHttp::TakeAnswer(const HttpRequest& request) {
  std::deque<ScriptedAnswer>& answers = _answers[request.url];
  if (answers.empty()) return {HttpResponse::Failure("No network")};

  ScriptedAnswer answer = answers.front();
  // The last answer stays in the queue to serve later requests.
  if (answers.size() > 1) answers.pop_front();
  // A delay of 30 against a limit of 10 fails after 10 seconds.
  if (answer.delaySeconds > request.timeoutSeconds) return {HttpResponse::Failure("Timed out"), request.timeoutSeconds};
  if (answer.response.body.size() > request.maxReplyBytes) answer.response = HttpResponse::Failure("Reply too large");
  return answer;
}

}  // namespace Engine
