#include "e2e/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace recordia::e2e {

namespace {
// Inside single quotes the shell takes every character as it is, so only a single quote needs
// care: the string is closed, an escaped quote added and the string opened again, it's becoming
// 'it'\''s'. Text that passes through two shells is quoted twice.
std::string quote(const std::string& text) {
  std::string out = "'";
  for (char ch : text) {
    if (ch == '\'')
      out += "'\\''";
    else
      out += ch;
  }
  return out + "'";
}
}  // namespace

bool TmuxSession::tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string TmuxSession::tmux() const {
  // A server of its own (-L), no user configuration, and UTF-8 whatever the locale.
  return "LC_ALL=C.UTF-8 tmux -u -L " + name_ + " -f /dev/null ";
}

TmuxSession::TmuxSession(bool copy_demo) {
  char tmpl[] = "/tmp/recordia-e2e-XXXXXX";
  folder_ = ::mkdtemp(tmpl);
  name_ =
      "recordia-e2e-" + std::to_string(::getpid()) + "-" + fs::path(folder_).filename().string();
  fs::path data = RECORDIA_SOURCE_DATA_DIR;
  fs::copy_file(data / "RCPR.DAT", fs::path(folder_) / "RCPR.DAT");
  if (copy_demo)
    for (const char* f : {"DEMO", "DEMO.DAT", "DEMO.FLD", "DEMO.CNT"})
      fs::copy_file(data / f, fs::path(folder_) / f);
}

// Nothing is copied, since the other session has filled the folder. That session must outlive this
// one, because its destructor removes the folder; the suffix gives this one its own server.
TmuxSession::TmuxSession(SameFolderAs same) : folder_(same.other.folder_), owns_folder_(false) {
  name_ = same.other.name_ + "-2";
}

TmuxSession::~TmuxSession() {
  run(tmux() + "kill-server 2>/dev/null");
  std::error_code ec;
  // With an error code a failure is reported in ec, where the other overload would throw out of a
  // destructor.
  if (owns_folder_) fs::remove_all(folder_, ec);
}

std::string TmuxSession::run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  // A failure gives empty output, and the exit status is not passed on, so callers judge by the
  // text alone.
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

// The caller's env stands after the defaults, so an assignment there of TERM or LC_ALL replaces
// the default; it is left unquoted so that it can hold several assignments.
void TmuxSession::start(const std::string& args, const std::string& env) {
  // exec: the pane's process is the program itself, so its pid and its end are the program's.
  // The program's state (label sheet positions, the print log) in the session's folder, not
  // the user's.
  std::string command = "cd " + quote(folder_) + " && exec env TERM=tmux-256color LC_ALL=C.UTF-8 " +
                        "XDG_STATE_HOME=" + quote(folder_ + "/state") + " " + env + " " +
                        quote(binary_) + " " + args;
  // The pane stays after the program ends, so that its end can be seen; the option is set in
  // the same command queue, before the program can have ended.
  run(tmux() + "new-session -d -s " + name_ + " -x 80 -y 25 " + quote(command) +
      " \\; set-option -t " + name_ + " remain-on-exit on");
}

void TmuxSession::start_in_shell(const std::string& args, const std::string& env) {
  open_shell();
  run_in_shell(args, env);
}

void TmuxSession::open_shell() {
  in_shell_ = true;
  run(tmux() + "new-session -d -s " + name_ + " -x 80 -y 25 " +
      quote("cd " + quote(folder_) + " && exec env PS1='$ ' LC_ALL=C.UTF-8 XDG_STATE_HOME=" +
            quote(folder_ + "/state") + " /bin/sh"));
}

void TmuxSession::run_in_shell(const std::string& args, const std::string& env) {
  // The quotes around "ended" keep the typed command line itself from matching.
  literal("TERM=tmux-256color XDG_STATE_HOME=" + quote(folder_ + "/state") + " " + env + " " +
          quote(binary_) + " " + args + "; echo program-\"ended\"-$?");
  keys("Enter");
}

void TmuxSession::record_output(const std::string& path) {
  run(tmux() + "pipe-pane -O -t " + name_ + " " + quote("cat >> " + quote(path)));
}

void TmuxSession::keys(const std::string& tmux_key_names) {
  run(tmux() + "send-keys -t " + name_ + " " + tmux_key_names);
}

// With -l the text is not looked up as key names: "Enter" would be typed as five letters, which is
// why run_in_shell sends that key through keys().
void TmuxSession::literal(const std::string& text) {
  run(tmux() + "send-keys -l -t " + name_ + " " + quote(text));
}

void TmuxSession::bytes(const std::string& raw) {
  std::string hex;
  char buf[8];
  for (unsigned char ch : raw) {
    std::snprintf(buf, sizeof buf, " %02x", ch);
    hex += buf;
  }
  run(tmux() + "send-keys -t " + name_ + " -H" + hex);
}

namespace {
// The 25 rows of a capture-pane output.
std::vector<std::string> pane_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  // Pads a shorter or failed capture with empty rows, so tests can index row 24 whatever the
  // height of the window.
  rows.resize(25);
  return rows;
}
}  // namespace

std::vector<std::string> TmuxSession::capture() {
  return pane_rows(run(tmux() + "capture-pane -p -t " + name_));
}

bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& row : capture())
      if (row.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::program_ended(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string dead = pane_format("#{pane_dead}");
    if (dead.rfind('1', 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int TmuxSession::program_pid() {
  std::string pane_pid = pane_format("#{pane_pid}");
  if (!in_shell_) return std::atoi(pane_pid.c_str());
  return std::atoi(run("pgrep -P " + pane_pid + " 2>/dev/null").c_str());
}

std::string TmuxSession::pane_format(const std::string& format) {
  // The line end is cut off below because callers compare the result whole, and program_pid puts
  // it in the middle of a command.
  std::string out = run(tmux() + "display-message -p -t " + name_ + " " + quote(format));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::vector<std::string> TmuxSession::capture_with_colours() {
  return pane_rows(run(tmux() + "capture-pane -p -e -t " + name_));
}

void TmuxSession::resize(int columns, int rows) {
  run(tmux() + "resize-window -t " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows));
}

bool TmuxSession::wait_until(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so a condition gets at least one try even with a time-out of 0.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string TmuxSession::file(const std::string& name) const {
  std::ifstream in(fs::path(folder_) / name, std::ios::binary);
  std::ostringstream out;
  // A file that does not exist yet reads as empty, so a test can poll for its contents.
  out << in.rdbuf();
  return out.str();
}

}  // namespace recordia::e2e
