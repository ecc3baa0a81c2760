// End-to-end harness: the real recordia binary in a detached tmux session of 80 x 25 with
// TERM=tmux-256color, on a tmux server of its own, in a scratch folder of its own. Keys are sent
// with send-keys; the pane is captured as text rows.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace recordia::e2e {

class TmuxSession {
 public:
  // Creates a scratch folder holding a copy of data/RCPR.DAT (and, with copy_demo, the demo
  // data file DEMO with its companions).
  explicit TmuxSession(bool copy_demo = false);
  // A second session, on a server of its own, in the scratch folder of another session (which
  // keeps the folder and removes it): two programs on one folder.
  struct SameFolderAs {
    const TmuxSession& other;
  };
  explicit TmuxSession(SameFolderAs same);
  ~TmuxSession();

  // Runs this program instead of the build's recordia (an installed or copied one).
  void use_binary(const std::string& path) { binary_ = path; }

  // Starts recordia with the arguments (shell-quoted by the caller) and extra environment
  // assignments such as "RECORDIA_PRINTER=out.prn".
  void start(const std::string& args, const std::string& env = "");
  // Starts a plain shell in the pane and types the command that runs recordia there,
  // followed by one that prints "program-ended-" and the exit status. The shell stays, so
  // the state the program leaves the terminal in can be examined.
  void start_in_shell(const std::string& args, const std::string& env = "");
  // The two halves of start_in_shell: the shell, then the command typed into it. Between
  // them, record_output can start.
  void open_shell();
  void run_in_shell(const std::string& args, const std::string& env = "");
  // Appends every byte the programs in the pane write to the file (tmux pipe-pane -O).
  void record_output(const std::string& path);

  // Sends keys as tmux send-keys names or literal text: keys("Enter"), literal("clients").
  void keys(const std::string& tmux_key_names);
  void literal(const std::string& text);
  // Sends raw bytes (escape sequences, UTF-8) to the pane.
  void bytes(const std::string& raw);

  // The pane's 25 rows as UTF-8 text.
  std::vector<std::string> capture();
  // The pane's rows with their colours as SGR escape sequences.
  std::vector<std::string> capture_with_colours();
  // A tmux format of the pane, for example "#{alternate_on}" or "#{cursor_flag}".
  std::string pane_format(const std::string& format);
  // Resizes the window (and so the pane) to columns x rows.
  void resize(int columns, int rows);
  // Checks the condition every 50 ms until it holds; false after the time-out.
  bool wait_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Waits until some row contains the text; false after the time-out.
  bool wait_for(const std::string& text,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // True once the program has ended (the pane's command is gone).
  bool program_ended(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Contents of a file in the scratch folder.
  std::string file(const std::string& name) const;
  const std::string& folder() const { return folder_; }
  // The pid of the program in the pane (0 when unknown); with start_in_shell, the shell's
  // child.
  int program_pid();

  static bool tmux_available();

 private:
  std::string run(const std::string& command);
  // The tmux command line prefix that reaches this session's own server.
  std::string tmux() const;
  std::string name_;
  std::string folder_;
  std::string binary_ = RECORDIA_BINARY;
  bool in_shell_ = false;
  bool owns_folder_ = true;
};

}  // namespace recordia::e2e
