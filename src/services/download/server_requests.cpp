#include "services/download/server_requests.h"

#include "core/errors.h"
#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/render/image_codec.h"
#include "services/download/downloads.h"

namespace Brimvale {

void ServerRequest::SetData(std::string bytes) {
  if (bytes.empty()) throw Exception("Empty data received");
  Data = std::move(bytes);
}

void ServerRequest::Reset() {
  Data.clear();
  State = ServerRequestState::Initial;
}

bool PngRequest::Run() {
  if (!IsWebAddress(m_Url)) {
    Log::Error("Refusing a picture address that is not http or https: " + ToString());
    Tries = 0;
    State = ServerRequestState::Error;
    return false;
  }
  Www = Platform::Current().http().Send({.url = m_Url});
  return true;
}

void PngRequest::Completed() {
  m_Texture = Texture::Create(DecodeImage(Data));
  Www.reset();
}

void PngRequest::Reset() {
  ServerRequest::Reset();
  m_Texture = nullptr;
}

std::string FormEncode(std::string_view value) {
  std::string encoded = PercentEncode(value);
  for (std::size_t space = encoded.find("%20"); space != std::string::npos; space = encoded.find("%20", space + 1)) {
    encoded.replace(space, 3, "+");
  }
  return encoded;
}

void UniversalServerNegotiator::Request(std::shared_ptr<ServerRequest> request) {
  request->Reset();
  if (request->Run()) Spawn(lifetime(), Serve(std::move(request)));
}

Task<> UniversalServerNegotiator::Serve(std::shared_ptr<ServerRequest> request) {
  while (!request->Www->done()) co_await Yield();
  try {
    const HttpResponse& reply = request->Www->response();
    if (!reply.error.empty() && !request->HandleError()) throw Exception("Receive error : " + reply.error);
    request->SetData(reply.body);
    request->Completed();
    request->State = ServerRequestState::Completed;
    CompletionSuccessfull(*request);
  } catch (const std::exception&) {
    request->State = ServerRequestState::Error;  // The owner reports what it gives up on.
  }
  if (request->State == ServerRequestState::Error) Retry(std::move(request));
}

void UniversalServerNegotiator::Retry(std::shared_ptr<ServerRequest> request) {
  if (request->Tries < 1) return CompletionFailed(*request);
  --request->Tries;
  request->Reset();
  Spawn(lifetime(), RetryAfterPause(std::move(request)));
}

Task<> UniversalServerNegotiator::RetryAfterPause(std::shared_ptr<ServerRequest> request) {
  co_await Delay(static_cast<float>(request->RetryWait));
  Request(std::move(request));
}

}  // namespace Brimvale
