// Print servers that fail as a network can: one that takes connections and never answers (a
// listening socket nobody reads: the system completes each connection by itself), and an
// address where nothing listens (the connection is refused). Both on 127.0.0.1, on a port the
// system chose, closed at the end of the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace recordia::cups_test {

class SilentServer {
 public:
  // listening false: the port is let go at once, so connections to it are refused.
  explicit SilentServer(bool listening = true) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    if (listening) {
      if (::listen(fd_, 16) != 0) port_ = 0;
    } else {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // 0 when no port could be had.
  int port() const { return port_; }
  // The value of CUPS_SERVER that names it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace recordia::cups_test
