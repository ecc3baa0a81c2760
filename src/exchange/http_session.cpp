#include "exchange/http_session.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "exchange/curl_library.h"

namespace recordia {

namespace {

// The loaded libcurl; nullptr when it cannot be loaded.
const CurlLibrary* curl_lib() { return load_curl_library(); }

struct UrlParts {
  std::string scheme, host, port, user, password;
  bool ok = false;
};

std::string url_part(const CurlLibrary& lib, CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (lib.curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string out = text;
  lib.curl_free(text);
  return out;
}

// A parsed URL, freed when it goes.
struct Url {
  explicit Url(const CurlLibrary& lib_) : lib(lib_), handle(lib_.curl_url()) {}
  ~Url() {
    if (handle) lib.curl_url_cleanup(handle);
  }
  Url(const Url&) = delete;
  Url& operator=(const Url&) = delete;
  const CurlLibrary& lib;
  CURLU* handle;
};

UrlParts parts_of(const std::string& text) {
  UrlParts parts;
  const CurlLibrary* lib = curl_lib();
  if (lib == nullptr) return parts;
  Url url(*lib);
  if (!url.handle || lib->curl_url_set(url.handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return parts;
  parts.scheme = url_part(*lib, url.handle, CURLUPART_SCHEME);
  parts.host = url_part(*lib, url.handle, CURLUPART_HOST);
  parts.port = url_part(*lib, url.handle, CURLUPART_PORT);
  parts.user = url_part(*lib, url.handle, CURLUPART_USER);
  parts.password = url_part(*lib, url.handle, CURLUPART_PASSWORD);
  parts.ok = !parts.host.empty();
  return parts;
}

bool is_loopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8, written as four numbers.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char ch : host) {
    if (ch == '.')
      ++dots;
    else if (ch < '0' || ch > '9')
      return false;
  }
  return dots == 3;
}

std::string lower(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

struct Received {
  std::string body;
  std::string etag;
};

std::size_t take_body(char* data, std::size_t size, std::size_t count, void* to) {
  static_cast<Received*>(to)->body.append(data, size * count);
  return size * count;
}

std::size_t take_header(char* data, std::size_t size, std::size_t count, void* to) {
  std::string_view line(data, size * count);
  constexpr std::string_view kEtag = "etag:";
  if (line.size() > kEtag.size() && lower(std::string(line.substr(0, kEtag.size()))) == kEtag) {
    line.remove_prefix(kEtag.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
      line.remove_suffix(1);
    static_cast<Received*>(to)->etag = std::string(line);
  }
  return size * count;
}

// The login name for a password asked for: the URL's user, else the user running this.
std::string login_name(const UrlParts& parts) {
  if (!parts.user.empty()) return parts.user;
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
  if (const char* name = getlogin(); name != nullptr) return name;
  return {};
}

// "10 seconds", "1.5 seconds".
std::string seconds_text(long ms) {
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) text += "." + std::to_string((ms % 1000) / 100);
  return text + (ms == 1000 ? " second" : " seconds");
}

}  // namespace

std::optional<std::string> url_problem(const std::string& url, bool insecure) {
  std::string problem;
  if (load_curl_library(&problem) == nullptr) return problem;
  const UrlParts parts = parts_of(url);
  if (!parts.ok) return url + " is not a URL";
  const std::string scheme = lower(parts.scheme);
  if (scheme != "https" && scheme != "http") return url + ": only https (or http) URLs are served";
  if (!parts.password.empty())
    return "a password does not belong in the URL: put it in ~/.netrc or give it through "
           "RECORDIA_CARDDAV_PASSWORD_COMMAND";
  if (scheme == "http" && !insecure && !is_loopback(lower(parts.host)))
    return url +
           ": plain HTTP would send the contacts and the password unprotected; use "
           "https, or --insecure to allow it";
  return std::nullopt;
}

std::string url_origin(const std::string& url) {
  const UrlParts parts = parts_of(url);
  if (!parts.ok) return {};
  std::string origin = lower(parts.scheme) + "://" + lower(parts.host);
  if (!parts.port.empty()) origin += ":" + parts.port;
  return origin;
}

std::string resolve_reference(const std::string& base, const std::string& reference) {
  const CurlLibrary* lib = curl_lib();
  if (lib == nullptr) return {};
  Url url(*lib);
  if (!url.handle || lib->curl_url_set(url.handle, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK)
    return {};
  if (lib->curl_url_set(url.handle, CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return {};
  // The user of base does not go into the URL of a request.
  lib->curl_url_set(url.handle, CURLUPART_USER, nullptr, 0);
  const std::string resolved = url_part(*lib, url.handle, CURLUPART_URL);
  if (resolved.empty()) return {};
  if (url_origin(resolved) != url_origin(base)) return {};
  return resolved;
}

HttpSession::HttpSession(HttpSettings settings) : settings_(std::move(settings)) {
  if (const CurlLibrary* lib = load_curl_library()) curl_ = lib->curl_easy_init();
}

HttpSession::~HttpSession() {
  if (curl_ != nullptr) load_curl_library()->curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpReply HttpSession::send(const std::string& method, const std::string& url,
                            const std::string& body, const std::vector<std::string>& headers) {
  HttpReply reply = send_once(method, url, body, headers);
  if (reply.status == 401 && !asked_password_ && settings_.password) {
    asked_password_ = true;
    const UrlParts parts = parts_of(url);
    const std::string user = login_name(parts);
    std::optional<std::string> password = settings_.password(user, parts.host);
    if (password) {
      CURL* curl = static_cast<CURL*>(curl_);
      const CurlLibrary& lib = *load_curl_library();
      lib.curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
      lib.curl_easy_setopt(curl, CURLOPT_PASSWORD, password->c_str());
      // The copy goes as soon as curl has its own.
      std::fill(password->begin(), password->end(), '\0');
      reply = send_once(method, url, body, headers);
    }
  }
  return reply;
}

HttpReply HttpSession::send_once(const std::string& method, const std::string& url,
                                 const std::string& body, const std::vector<std::string>& headers) {
  HttpReply reply;
  CURL* curl = static_cast<CURL*>(curl_);
  std::string not_loaded;
  const CurlLibrary* loaded = load_curl_library(&not_loaded);
  if (loaded == nullptr || curl == nullptr) {
    reply.error = loaded == nullptr ? not_loaded : "the HTTP library could not start";
    return reply;
  }
  const CurlLibrary& lib = *loaded;
  if (const std::optional<std::string> problem = url_problem(url, settings_.insecure)) {
    reply.error = *problem;
    return reply;
  }
  ++counts_.requests;
  counts_.bytes_sent += body.size();
  if (on_request) on_request(counts_);
  Received received;
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = lib.curl_slist_append(list, header.c_str());
  // No "Expect: 100-continue" wait before a body.
  list = lib.curl_slist_append(list, "Expect:");
  lib.curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib.curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  lib.curl_easy_setopt(curl, CURLOPT_NOBODY, method == "HEAD" ? 1L : 0L);
  if (!body.empty() || method == "PUT" || method == "PROPFIND" || method == "REPORT") {
    lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    lib.curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib.curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  lib.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_body);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  lib.curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, take_header);
  lib.curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
  lib.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings_.time_limit_ms);
  lib.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings_.time_limit_ms);
  lib.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
  lib.curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
  lib.curl_easy_setopt(curl, CURLOPT_USERAGENT, "recordia");
  lib.curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  const CURLcode code = lib.curl_easy_perform(curl);
  lib.curl_slist_free_all(list);
  lib.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  if (code != CURLE_OK) {
    reply.error = code == CURLE_OPERATION_TIMEDOUT
                      ? "no answer within " + seconds_text(settings_.time_limit_ms)
                      : lib.curl_easy_strerror(code);
    return reply;
  }
  lib.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  if (reply.status >= 300 && reply.status < 400) {
    char* location = nullptr;
    if (lib.curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
      reply.location = location;
  }
  counts_.bytes_received += received.body.size();
  reply.body = std::move(received.body);
  reply.etag = std::move(received.etag);
  return reply;
}

}  // namespace recordia
