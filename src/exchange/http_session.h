// Requests to one address-book server through libcurl: the system's certificates, a time
// limit on every request, the credentials of ~/.netrc or, when the server asks for them and
// none are there, those the caller's password source gives (a command's output or a prompt),
// never the command line. A plain-HTTP URL is refused unless it names the loopback or the
// caller allows it. Redirects are not followed here: the caller sees them and checks where
// they lead. Nothing of the credentials is ever written anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace recordia {

struct HttpReply {
  long status = 0;  // 0: no answer (error says why)
  std::string body;
  std::string etag;      // the ETag header, as the server wrote it
  std::string location;  // where a redirect leads (already made absolute)
  std::string error;     // a failure to get an answer: refused, timed out, TLS, ...
};

struct HttpSettings {
  long time_limit_ms = 10000;  // for each request, connecting included
  bool insecure = false;       // plain HTTP to a host other than the loopback allowed
  // Asked once for the password of user at host when the server wants one and ~/.netrc has
  // none; nothing: no password to give.
  std::function<std::optional<std::string>(const std::string& user, const std::string& host)>
      password;
};

struct HttpCounts {
  long requests = 0;
  std::uint64_t bytes_sent = 0;      // request bodies
  std::uint64_t bytes_received = 0;  // answer bodies
};

// What is wrong with a URL for this program (not http or https, a password inside it,
// plain HTTP to another host than the loopback without insecure); nothing when it is fine.
std::optional<std::string> url_problem(const std::string& url, bool insecure);

// The scheme, host and port of a URL ("https://dav.example.org:8443"); empty when it is no URL.
std::string url_origin(const std::string& url);

// The URL a reference (an href of an answer) names, resolved against base; empty when it is
// not on the same server as base (no request ever goes elsewhere).
std::string resolve_reference(const std::string& base, const std::string& reference);

class HttpSession {
 public:
  explicit HttpSession(HttpSettings settings);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // Sends one request and waits for its answer, at most the time limit. headers: whole
  // header lines ("Depth: 1"). A 401 is answered once with the password of the password
  // source, when it gives one.
  HttpReply send(const std::string& method, const std::string& url, const std::string& body,
                 const std::vector<std::string>& headers);

  const HttpCounts& counts() const { return counts_; }
  // Called before each request is sent (for the progress line).
  std::function<void(const HttpCounts&)> on_request;

 private:
  HttpReply send_once(const std::string& method, const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers);

  HttpSettings settings_;
  void* curl_ = nullptr;
  bool asked_password_ = false;
  HttpCounts counts_;
};

}  // namespace recordia
