// The command line of recordia: the options and modes (parsed with getopt_long from one table
// of modes) and the words that name the data file of the interactive program.
//
// A mode is one row of the table: its long and short name, how many words it takes, its
// usage line and the function that runs it. Adding a mode is adding a row to kModes in
// command_line.cpp. Without a mode, the words that remain form the data file name (joined by
// blanks, as the text typed after the program name). A word that starts with "-" is taken as
// a name after "--".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// Exit status of a command line that cannot be understood (unknown option, missing or extra
// words of a mode, two modes at once).
constexpr int kUsageErrorStatus = 2;

// The line that follows the error of such a command line.
inline constexpr const char* kTryHelp = "Try 'recordia --help' for more information.";

// A mode's function: the words after its option (their number already checked); returns the
// exit status of the program. It writes its own messages (to standard error for failures).
using ModeFunction = int (*)(const std::vector<std::string>& words);

struct CommandLineMode {
  const char* long_name;  // without the leading "--"
  char short_name;        // '\0': none
  int least_words;        // how many words the mode needs
  int most_words;         // how many it takes at most
  const char* words;      // how the words read in the usage, "STREAM OUT.pdf"; "" for none
  const char* summary;    // what the mode does, for the usage line
  ModeFunction run;
};

// The modes recordia knows, in the order the usage lists them.
std::span<const CommandLineMode> command_line_modes();

// A setting that goes with some modes (--map TEXT with --import): its long name, whether it
// takes a value, the modes it goes with (long names separated by blanks), and its synopsis
// and summary for the usage.
struct ModeSetting {
  const char* long_name;
  bool takes_value;
  const char* modes;
  const char* synopsis;  // "--map 'HEADER=N,...'"
  const char* summary;
};

// The settings the modes know.
std::span<const ModeSetting> mode_settings();

// A setting as given: its long name and its value ("" without one).
struct GivenSetting {
  std::string name;
  std::string value;
};

// The value of the setting named (the last one given), if it was given.
std::optional<std::string> setting_value(const std::vector<GivenSetting>& settings,
                                         std::string_view name);

// What a command line asks for.
struct ParsedCommandLine {
  enum class Action { kRunProgram, kRunMode, kUsageError };
  Action action = Action::kRunProgram;
  const CommandLineMode* mode = nullptr;  // with kRunMode
  std::vector<std::string> words;         // the mode's words, or the data file name's words
  std::vector<GivenSetting> settings;     // with kRunMode: the mode's settings
  std::string error;                      // with kUsageError: one line, without "recordia: "
};

// Parses argv (argc words, argv[0] the program) against the modes. Writes nothing; uses
// getopt_long, whose global state it resets first (not to be run in two threads at once).
ParsedCommandLine parse_command_line(std::span<const CommandLineMode> modes, int argc, char** argv);

// The usage text: the synopsis and one line per mode, then the environment.
std::string usage_text(std::span<const CommandLineMode> modes);

// The text typed after the program name that the words stand for: joined by single blanks.
std::string command_line_tail(const std::vector<std::string>& words);

// The settings of the mode that run_command_line runs (empty outside it).
const std::vector<GivenSetting>& running_mode_settings();

// Runs a command line: a mode runs and its status is returned; a usage error writes two lines
// to standard error, "recordia: ERROR" and kTryHelp, and returns kUsageErrorStatus, creating
// no file; otherwise run_program is called with the command-line tail and its status returned.
int run_command_line(int argc, char** argv, int (*run_program)(const std::string& tail));

}  // namespace recordia
