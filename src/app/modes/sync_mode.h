// The command-line mode --sync NAME [URL]: data file NAME kept in step with the contacts of
// an address book on a CardDAV server (exchange/carddav_sync.h). The first sync names the
// server's URL, which NAME.SYN then remembers; a new data file takes the layout MAIL-2.
// Credentials come from ~/.netrc, the output of RECORDIA_CARDDAV_PASSWORD_COMMAND, or a
// prompt on the terminal, never from the command line. Exit status 0 when both sides are in
// step, 1 after a conflict or a failure (the next sync takes up where this one stopped), 2
// for a command line or a name that cannot be served.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

struct SyncOptions {
  std::string book;            // --book NAME: the address book of that name
  bool insecure = false;       // --insecure: plain HTTP to a host other than the loopback
  long time_limit_ms = 10000;  // --time-limit SECONDS: for each request
};

int sync_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
              const SyncOptions& options);

// The password printed by a command (its first line), run by the shell; nothing when it
// fails or prints nothing.
std::optional<std::string> password_from_command(const std::string& command);

}  // namespace recordia
