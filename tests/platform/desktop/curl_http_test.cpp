/*
 * Checks the curl client against real servers that run inside the test process on a loopback port.
 * Serving runs a server on a thread of its own, while Await drives the client from the test's
 * thread by polling it, so a request and its reply pass through real sockets. Fetch covers a
 * single request with a client of its own; the test of the silent server shares one client between
 * transfers to show that they do not block each other.
 */
#include "platform/desktop/curl_http.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/x509.h>

#include <future>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

/// Runs a server on a free loopback port.
class Serving {
 public:
  // Members start in the order of their declaration, so the port is bound before the thread begins
  // to listen on it. The wait keeps a quick test from calling stop() before there is a running
  // server to stop.
  explicit Serving(httplib::Server& server)
      : _server(server), _port(server.bind_to_any_port("127.0.0.1")), _thread([&] { server.listen_after_bind(); }) {
    while (!_server.is_running()) std::this_thread::yield();
  }
  // stop() makes listen_after_bind() return; only then can the jthread, which joins as it is
  // destroyed, come to its end.
  ~Serving() { _server.stop(); }

  std::string Url(std::string_view path, std::string_view origin = "http://127.0.0.1") const {
    return fmt::format("{}:{}{}", origin, _port, path);
  }

 private:
  httplib::Server& _server;
  int _port;
  std::jthread _thread;
};

// Has no time limit of its own: a transfer that never gets done keeps the test here for good.
HttpResponse Await(CurlHttp& http, const HttpTransfer& transfer) {
  for (; !transfer.done(); std::this_thread::sleep_for(1ms)) http.Poll();
  return transfer.response();
}

HttpResponse Fetch(HttpRequest request) {
  CurlHttp http;
  return Await(http, *http.Send(std::move(request)));
}

void Echo(const Request& request, Response& response) {
  response.set_content(request.get_header_value("Authorization") + request.body, "text/plain");
}

TEST(CurlHttp, SendsHeadersAndBodiesAndKeepsACredentialFromOtherHosts) {
  httplib::Server server;
  server.Get("/echo", Echo).Post("/echo", Echo);
  server.Get("/go", [](const Request& request, Response& reply) { reply.set_redirect(request.get_param_value("to")); });
  const Serving serving(server);
  const std::vector<HttpHeader> headers = {{"Authorization", "secret"}};

  // The length is given because a string made from the literal alone would end at the null byte.
  const std::string body("a\0b", 3);
  EXPECT_EQ(Fetch({serving.Url("/echo"), HttpMethod::Post, headers, body}).body, "secret" + body);
  // A redirect within the same host keeps the header, so the echo returns it, with no body behind
  // it.
  EXPECT_EQ(Fetch({.url = serving.Url("/go?to=/echo"), .headers = headers}).body, "secret");

  // The same server under another name counts as another host. The reply is fine but empty, which
  // shows that the redirect was followed and the credential left behind.
  const std::string otherHost = serving.Url("/echo", "http://localhost");
  const HttpResponse elsewhere = Fetch({.url = serving.Url("/go?to=" + otherHost), .headers = headers});
  EXPECT_TRUE(elsewhere.ok());
  EXPECT_EQ(elsewhere.body, "");
}

TEST(CurlHttp, EveryFailureIsAnError) {
  httplib::Server server;
  server.Get("/big", [](const Request&, Response& reply) { reply.set_content(std::string(1001, 'x'), "text/plain"); });
  server.Get("/loop", [](const Request&, Response& reply) { reply.set_redirect("/loop"); });
  server.Get("/file", [](const Request&, Response& reply) { reply.set_redirect("file:///etc/hostname"); });
  const Serving serving(server);

  // Each request is paired with a part of the error it must give. The big reply is 1001 bytes
  // against a limit of 1000, and the header value would add a second header, C, if its line break
  // were sent.
  const std::pair<HttpRequest, std::string> cases[] = {
      {{serving.Url("/missing")}, "404"},
      {{.url = serving.Url("/big"), .maxReplyBytes = 1000}, "too large"},
      {{serving.Url("/loop")}, "redirects"},
      {{serving.Url("/file")}, "protocol"},
      {{"file:///etc/hostname"}, "Not an http"},
      {{.url = serving.Url("/big"), .headers = {{"A", "b\r\nC: d"}}}, "line break"},
      {{"http://127.0.0.1:1/"}, "connect"},
  };
  for (const auto& [request, error] : cases) EXPECT_THAT(Fetch(request).error, HasSubstr(error));
}

TEST(CurlHttp, ASilentServerHoldsUpNothingAndTimesOut) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future();
  httplib::Server server;
  server.Get("/echo", Echo).Get("/silent", [&](const Request&, Response&) { released.wait(); });
  const Serving serving(server);

  CurlHttp http;
  // Stays pending on the same client while the two transfers below run to their ends.
  const auto abandoned = http.Send({serving.Url("/silent")});
  EXPECT_TRUE(Await(http, *http.Send({serving.Url("/echo")})).ok());
  EXPECT_THAT(Await(http, *http.Send({.url = serving.Url("/silent"), .timeoutSeconds = 0.05f})).error,
              HasSubstr("Timeout"));
  EXPECT_FALSE(abandoned->done());
  // The handlers still wait for this. Without it the server's threads could not finish, and the
  // destructor of Serving would hang.
  release.set_value();
}

TEST(CurlHttp, RefusesACertificateThatNobodyVouchesFor) {
  const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::shared_ptr<X509> certificate(X509_new(), X509_free);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same name, and the certificate is signed with its own key. Host
  // name and dates fit, so the missing trust is what is left to refuse.
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  httplib::SSLServer server(certificate.get(), key.get());
  server.Get("/echo", Echo);
  const Serving serving(server);
  EXPECT_THAT(Fetch({serving.Url("/echo", "https://localhost")}).error, HasSubstr("certificate"));
}

}  // namespace
}  // namespace Engine
