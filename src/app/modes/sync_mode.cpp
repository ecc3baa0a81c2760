#include "app/modes/sync_mode.h"

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/modes/mode_support.h"
#include "app/modes/progress_line.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/data_file_name.h"
#include "data/field_names.h"
#include "data/setup_file.h"
#include "exchange/carddav_client.h"
#include "exchange/carddav_sync.h"
#include "exchange/contact_layout.h"
#include "exchange/home_country.h"
#include "exchange/http_session.h"
#include "exchange/record_import.h"
#include "exchange/sync_state.h"
#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr int kMail2 = 2;  // the field-name sub-set of contacts
constexpr std::size_t kMostPasswordBytes = 4096;

// Reads a password from standard input with its echo off, after a prompt on standard error;
// only when both are a terminal.
std::optional<std::string> password_from_terminal(const std::string& user,
                                                  const std::string& host) {
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDERR_FILENO) != 1) return std::nullopt;
  std::fprintf(stderr, "Password for %s at %s: ", user.c_str(), host.c_str());
  std::fflush(stderr);
  termios old{};
  const bool quiet = tcgetattr(STDIN_FILENO, &old) == 0;
  if (quiet) {
    termios silent = old;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  std::string password;
  bool ended = false;
  for (char ch = 0; password.size() < kMostPasswordBytes;) {
    const ssize_t got = ::read(STDIN_FILENO, &ch, 1);
    if (got <= 0 || ch == '\n' || ch == '\r') {
      ended = got > 0;
      break;
    }
    password += ch;
  }
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
  std::fputc('\n', stderr);
  if (!ended && password.empty()) return std::nullopt;
  return password;
}

std::string count_text(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "here 2 records added, 1 changed; on the server 1 contact added" (what was done), or
// "nothing to do".
std::string done_text(const SyncOutcome& o) {
  auto side = [](long added, long changed, long deleted, const char* one, const char* many) {
    std::string text;
    auto add = [&](long n, const char* what, bool first) {
      if (n == 0) return;
      if (!text.empty()) text += ", ";
      text += first ? count_text(n, one, many) + " " + what : std::to_string(n) + " " + what;
    };
    add(added, "added", true);
    add(changed, "changed", text.empty());
    add(deleted, "deleted", text.empty());
    return text;
  };
  const std::string here =
      side(o.records_added, o.records_changed, o.records_deleted, "record", "records");
  const std::string there =
      side(o.contacts_added, o.contacts_changed, o.contacts_deleted, "contact", "contacts");
  if (here.empty() && there.empty()) return "nothing to change on either side";
  std::string text;
  if (!here.empty()) text = "here " + here;
  if (!there.empty()) text += (text.empty() ? "" : "; ") + std::string("on the server ") + there;
  return text;
}

}  // namespace

std::optional<std::string> password_from_command(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[256];
  while (output.size() < kMostPasswordBytes) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe);
    if (got == 0) break;
    output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  output.erase(std::min(output.find_first_of("\r\n"), output.size()));
  if (output.empty()) return std::nullopt;
  return output;
}

int sync_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
              const SyncOptions& options) {
  if (args.empty() || args.size() > 2 || mode_data_file_name(args[0]).empty()) {
    mode_message("usage: recordia --sync NAME [URL]");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, args[0]) + "; nothing synced");
    return 2;
  }
  std::string error;
  std::optional<SyncState> state;
  try {
    state = read_sync_state(fs, name, error);
  } catch (const BasicError& e) {
    error =
        sync_file_name(name) + " is not a regular file (error " + std::to_string(e.number) + ")";
  }
  if (!state) {
    mode_message(error + "; nothing synced");
    return 2;
  }
  std::string url = args.size() == 2 ? args[1] : state->url;
  if (url.empty()) {
    mode_message(name + " has not been synced yet: give the address book server's URL");
    return 2;
  }
  if (!state->url.empty() && args.size() == 2 && args[1] != state->url) {
    mode_message(name + " is kept in step with " + state->url + ", not " + args[1] +
                 "; nothing synced");
    return 2;
  }
  if (std::optional<std::string> problem = url_problem(url, options.insecure)) {
    mode_message(*problem + "; nothing synced");
    return 2;
  }

  HttpSettings settings;
  settings.time_limit_ms = options.time_limit_ms;
  settings.insecure = options.insecure;
  settings.password = [](const std::string& user,
                         const std::string& host) -> std::optional<std::string> {
    if (const char* command = std::getenv("RECORDIA_CARDDAV_PASSWORD_COMMAND");
        command != nullptr && *command != '\0') {
      std::optional<std::string> password = password_from_command(command);
      if (!password) mode_message("RECORDIA_CARDDAV_PASSWORD_COMMAND gave no password");
      return password;
    }
    return password_from_terminal(user, host);
  };
  HttpSession http(settings);
  ProgressLine progress("sync:", "requests");
  http.on_request = [&progress](const HttpCounts& counts) { progress.update(counts.requests); };
  CarddavClient client(http);

  StandaloneDataFile data(fs, name, data_dir);
  const bool is_new = !record_file_exists(fs, name);
  const std::vector<std::string> absent =
      is_new ? absent_files(fs, name) : std::vector<std::string>{};
  SyncOutcome outcome;
  std::string book;
  try {
    const std::optional<DataFileLock> lock = lock_data_file(fs, name);
    if (!lock) {
      mode_message("data file " + name + " is in use by another program; nothing synced");
      return 1;
    }
    try {
      data.file.load(OpenMode::read_write);
      if (is_new) {
        data.state.field_name_preset_number = kMail2;
        apply_field_name_preset(data.state);
        save_settings(data.file);
      }
      // A layout without names or addresses (an inventory, say) has nothing to keep in step.
      if (!holds_contacts(layout_roles(data.state.field_captions))) {
        progress.finish();
        mode_message(name + " holds no contacts: its field names (" +
                     trim_blanks(data.state.preset_title) +
                     ") name no name, company or address; "
                     "nothing synced");
        return 2;
      }
      // The book found last time, unless another is asked for.
      book = state->book;
      if (book.empty() || !options.book.empty()) {
        CarddavFailure failure;
        std::optional<std::string> found = client.find_address_book(url, options.book, failure);
        if (!found) {
          progress.finish();
          if (is_new) {
            data.file.close_all_files();
            remove_new_data_file(fs, name, absent);
          }
          mode_message(failure.what + "; nothing synced");
          return 1;
        }
        book = *found;
      }
      state->url = url;
      outcome = sync_with_address_book(data.file, *state, client, book,
                                       own_country_code_from_environment());
    } catch (...) {
      data.file.close_all_files();
      throw;
    }
  } catch (const BasicError& e) {
    progress.finish();
    mode_message(name + ": error " + std::to_string(e.number) +
                 "; the next sync takes up where this one stopped");
    return 1;
  } catch (const std::bad_alloc&) {
    progress.finish();
    mode_message("out of memory; the next sync takes up where this one stopped");
    return 1;
  }
  progress.finish();
  for (const std::string& notice : outcome.notices) mode_message(name + ", " + notice);
  for (const std::string& conflict : outcome.conflicts) mode_message(name + ", " + conflict);
  if (outcome.contacts_left_out > 0)
    mode_message(name + ": " + count_text(outcome.contacts_left_out, "contact", "contacts") +
                 " of the server left out: nothing in them has a field in this layout");
  if (!outcome.failure.empty()) {
    mode_message(outcome.failure + "; the next sync takes up where this one stopped");
    return 1;
  }
  const HttpCounts& counts = http.counts();
  mode_message("synced " + name + " with " + book + ": " + done_text(outcome) + " (" +
               count_text(counts.requests, "request", "requests") + ", " +
               std::to_string(counts.bytes_sent) + " bytes sent, " +
               std::to_string(counts.bytes_received) + " received)");
  if (!outcome.conflicts.empty()) {
    mode_message(count_text(static_cast<long>(outcome.conflicts.size()), "conflict", "conflicts") +
                 ": both versions kept, on both sides");
    return 1;
  }
  return 0;
}

}  // namespace recordia
