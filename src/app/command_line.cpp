#include "app/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "app/data_folder.h"
#include "app/modes/duplicates_mode.h"
#include "app/modes/export_mode.h"
#include "app/modes/history_mode.h"
#include "app/modes/import_mode.h"
#include "app/modes/merge_mode.h"
#include "app/modes/mode_support.h"
#include "app/modes/pdf_modes.h"
#include "app/modes/printer_modes.h"
#include "app/modes/restore_mode.h"
#include "app/modes/sync_mode.h"
#include "data/data_file_name.h"
#include "printers/sheet_position.h"
#include "version.h"

namespace recordia {

namespace {

// Writes to standard output and returns 0, because the text was asked for; after a usage error
// run_command_line sends the same text to standard error.
int show_help(const std::vector<std::string>&) {
  std::fputs(usage_text(command_line_modes()).c_str(), stdout);
  return 0;
}

// Exists because a ModeFunction receives only words. It is one plain global, so only one mode can
// run at a time.
std::vector<GivenSetting> running_settings;

int export_records(const std::vector<std::string>& words) {
  ExportOptions options;
  // Empty when --format was not given. The value is passed on as typed, with no check here or in
  // the parser.
  options.format = setting_value(running_settings, "format");
  return export_mode(posix_file_system(), words, find_data_folder(this_program_places()), options);
}

int import_records(const std::vector<std::string>& words) {
  ImportOptions options;
  options.map = setting_value(running_settings, "map");
  options.encoding = setting_value(running_settings, "encoding");
  options.dry_run = setting_value(running_settings, "dry-run").has_value();
  options.skip_duplicates = setting_value(running_settings, "skip-duplicates").has_value();
  options.threshold = setting_value(running_settings, "threshold");
  options.fields = setting_value(running_settings, "fields");
  options.again = setting_value(running_settings, "again").has_value();
  return import_mode(posix_file_system(), words, find_data_folder(this_program_places()), options);
}

int sync_contacts(const std::vector<std::string>& words) {
  SyncOptions options;
  options.book = setting_value(running_settings, "book").value_or("");
  options.insecure = setting_value(running_settings, "insecure").has_value();
  if (std::optional<std::string> limit = setting_value(running_settings, "time-limit")) {
    char* end = nullptr;
    const double seconds = std::strtod(limit->c_str(), &end);
    if (limit->empty() || *end != '\0' || !(seconds >= 0.1 && seconds <= 3600)) {
      mode_message("--time-limit " + *limit + ": seconds from 0.1 to 3600");
      return 2;
    }
    options.time_limit_ms = static_cast<long>(seconds * 1000);
  }
  return sync_mode(posix_file_system(), words, find_data_folder(this_program_places()), options);
}

int find_duplicate_records(const std::vector<std::string>& words) {
  DuplicatesOptions options;
  options.format = setting_value(running_settings, "format");
  options.threshold = setting_value(running_settings, "threshold");
  options.fields = setting_value(running_settings, "fields");
  options.print = setting_value(running_settings, "print").has_value();
  return duplicates_mode(posix_file_system(), words, find_data_folder(this_program_places()),
                         options);
}

int merge_records(const std::vector<std::string>& words) {
  return merge_mode(posix_file_system(), words);
}

int list_history(const std::vector<std::string>& words) {
  return history_mode(posix_file_system(), words, find_data_folder(this_program_places()));
}

int take_back_steps(const std::vector<std::string>& words) {
  return undo_mode(posix_file_system(), words, find_data_folder(this_program_places()));
}

int put_back_steps(const std::vector<std::string>& words) {
  return redo_mode(posix_file_system(), words, find_data_folder(this_program_places()));
}

int restore_copy(const std::vector<std::string>& words) {
  RestoreOptions options;
  options.yes = setting_value(running_settings, "yes").has_value();
  return restore_mode(posix_file_system(), words, options);
}

// True (and says so) when a PDF would replace a file of a data file or a record file: the
// PDF modes write their output whole, so such a name is refused before anything is drawn.
bool refuses_pdf_output(const std::string& path) {
  FileSystem& fs = posix_file_system();
  if (!is_file_of_a_data_file(fs, path) && !is_lone_record_file(fs, path)) return false;
  // The message is written here, so a caller that gets true has only to return its status.
  mode_message(path + " is a file of a data file; write the PDF to another file");
  return true;
}

int render_pdf(const std::vector<std::string>& words) {
  // The row of this mode asks for exactly two words, so words[1] exists. The status is the number
  // of kUsageErrorStatus, but the usage text is not printed on this path.
  if (refuses_pdf_output(words[1])) return 2;
  return pdf_mode(words[0], words[1]);
}

int list_sheets(const std::vector<std::string>&) { return sheets_mode(); }

int sheet_test(const std::vector<std::string>& words) {
  if (refuses_pdf_output(words[1])) return 2;
  return sheet_test_mode(words[0], words[1]);
}

int list_printers(const std::vector<std::string>&) { return printers_mode(); }

int print_test(const std::vector<std::string>&) { return print_test_mode(); }
int sheet_position(const std::vector<std::string>& words) { return sheet_position_mode(words); }

int show_version(const std::vector<std::string>&) {
  std::printf("recordia %s\n", kVersionText);
  return 0;
}

// The modes. A new mode is one more row: {long name, short name, least and most words, the
// words as the usage names them, what it does, its function}.
constexpr CommandLineMode kModes[] = {
    {"help", 'h', 0, 0, "", "show this text and exit", show_help},
    {"version", 'V', 0, 0, "", "show the version and exit", show_version},
    {"export", '\0', 1, 2, "NAME [FILE]", "write the records as CSV or vCard (.vcf)",
     export_records},
    {"import", '\0', 2, 2, "NAME FILE", "append the records of CSV or vCard FILE to NAME",
     import_records},
    {"restore", '\0', 1, 1, "NAME", "put back the safety copy of a whole-file change",
     restore_copy},
    {"sync", '\0', 1, 2, "NAME [URL]", "keep NAME in step with a CardDAV address book",
     sync_contacts},
    {"duplicates", '\0', 1, 1, "NAME", "list records that are likely duplicates",
     find_duplicate_records},
    {"merge", '\0', 3, 3, "NAME A B", "fill record A's empty fields from B, delete B",
     merge_records},
    {"history", '\0', 1, 1, "NAME", "list the changes of NAME, newest first", list_history},
    {"undo", '\0', 1, 2, "NAME [N]", "take back the last N changes (1 unless given)",
     take_back_steps},
    {"redo", '\0', 1, 2, "NAME [N]", "put back the last N changes taken back", put_back_steps},
    {"pdf", '\0', 2, 2, "STREAM OUT.pdf", "render a captured printer stream as PDF", render_pdf},
    {"sheets", '\0', 0, 0, "", "list the label sheets", list_sheets},
    {"sheet-test", '\0', 2, 2, "SHEET OUT.pdf", "a test page with every cell of SHEET", sheet_test},
    {"sheet-position", '\0', 1, 2, "SHEET [N]", "show or set the cell for SHEET's next label",
     sheet_position},
    {"printers", '\0', 0, 0, "", "list the print queues, their state and media", list_printers},
    {"print-test", '\0', 0, 0, "", "print a test page and tell how it went", print_test},
};

constexpr ModeSetting kSettings[] = {
    {"map", true, "import", "--map 'HEADER=N,...'", "import: columns (header or number) to fields"},
    {"dry-run", false, "import", "--dry-run", "import: show the first records, write nothing"},
    {"encoding", true, "import", "--encoding CHARSET",
     "import: utf-8 or windows-1252 (else found)"},
    {"format", true, "export duplicates", "--format FORMAT",
     "export, duplicates: csv|vcard; text|csv"},
    {"skip-duplicates", false, "import", "--skip-duplicates",
     "import: leave out likely duplicates"},
    {"threshold", true, "duplicates import", "--threshold X",
     "duplicates, import: least score 0-1 (0.85)"},
    {"fields", true, "duplicates import", "--fields PART=N,...",
     "duplicates, import: name=N,street=N,..."},
    {"print", false, "duplicates", "--print", "duplicates: print the report as a listing"},
    {"book", true, "sync", "--book NAME", "sync: the address book of that name"},
    {"insecure", false, "sync", "--insecure", "sync: allow plain HTTP to other hosts"},
    {"time-limit", true, "sync", "--time-limit SECONDS", "sync: for each request (else 10)"},
    {"yes", false, "restore", "--yes", "restore: go ahead; needed without a terminal"},
    {"again", false, "import", "--again", "import: a file imported before, once more"},
};
// Modes without a short name get 256 plus their row number, so up to 768 rows of modes stay below
// this value.
constexpr int kFirstSettingValue = 1024;  // getopt_long's value of setting 0, above the modes'

// Compares whole names, one blank-separated piece at a time. For the list "import export" and the
// mode "export", the first piece "import" fails, seven characters are dropped, and "export" then
// matches; "port" would match neither.
bool goes_with(const ModeSetting& setting, std::string_view mode) {
  std::string_view modes = setting.modes;
  while (!modes.empty()) {
    std::size_t blank = modes.find(' ');
    if (modes.substr(0, blank) == mode) return true;
    // The piece just compared was the last one. Going on would add 1 to npos, which wraps to 0,
    // and the loop would never end.
    if (blank == std::string_view::npos) break;
    modes.remove_prefix(blank + 1);
  }
  return false;
}

// The value getopt_long returns for mode i: its short name, or a number above every byte.
int option_value(const CommandLineMode& mode, std::size_t i) {
  // The cast keeps a character above 127 from becoming negative and being mixed up with the -1
  // that ends the options. "help" gives 104, the code of 'h'; "sheets", row 6 without a short
  // name, gives 262.
  return mode.short_name != '\0' ? static_cast<unsigned char>(mode.short_name)
                                 : 256 + static_cast<int>(i);
}

std::string mode_synopsis(const CommandLineMode& mode) {
  std::string text = std::string("--") + mode.long_name;
  if (*mode.words != '\0') text += std::string(" ") + mode.words;
  return text;
}

// The mode whose getopt_long value is value; nullptr when none has it.
const CommandLineMode* mode_of_value(std::span<const CommandLineMode> modes, int value) {
  // A value of 0 finds no mode, because a row whose short name is '\0' is numbered from 256
  // instead. The error branch of the parser relies on this when optopt is 0.
  for (std::size_t i = 0; i < modes.size(); ++i)
    if (option_value(modes[i], i) == value) return &modes[i];
  return nullptr;
}

// The long options that word ("--sh", "--sheet=x") abbreviates, as "--sheets, --sheet-test",
// when it abbreviates two or more; empty otherwise.
std::string modes_abbreviated(std::span<const CommandLineMode> modes, std::string_view word) {
  if (!word.starts_with("--")) return {};
  word.remove_prefix(2);
  // Without a '=' find returns npos and the whole word stays.
  word = word.substr(0, word.find('='));
  // "--=x" leaves an empty word, which every name starts with; without this test all the modes
  // would be listed as matches.
  if (word.empty()) return {};
  std::string matches;
  int count = 0;
  for (const CommandLineMode& mode : modes) {
    if (!std::string_view(mode.long_name).starts_with(word)) continue;
    if (count++ > 0) matches += ", ";
    matches += std::string("--") + mode.long_name;
  }
  // One match is not an ambiguity, so it gives an empty text and the caller goes on to its
  // "unknown option" message. "--sheet=x" finds three: --sheets, --sheet-test and
  // --sheet-position.
  return count >= 2 ? matches : std::string();
}

}  // namespace

// The rows have static storage, so the pointer to a row that ParsedCommandLine keeps stays valid
// after the parse.
std::span<const CommandLineMode> command_line_modes() { return kModes; }

std::span<const ModeSetting> mode_settings() { return kSettings; }

std::optional<std::string> setting_value(const std::vector<GivenSetting>& settings,
                                         std::string_view name) {
  std::optional<std::string> value;
  // Runs through the whole list on purpose, so that a later setting replaces an earlier one:
  // "--format csv --format vcard" gives "vcard".
  for (const GivenSetting& given : settings)
    if (given.name == name) value = given.value;
  return value;
}

// Hands out the shared list itself, not a copy; what it holds is gone once the mode has returned.
const std::vector<GivenSetting>& running_mode_settings() { return running_settings; }

std::string command_line_tail(const std::vector<std::string>& words) {
  std::string tail;
  for (const std::string& word : words) {
    // Tests the text so far, not the position, so empty words at the start leave no blank before
    // the first real word.
    if (!tail.empty()) tail += ' ';
    tail += word;
  }
  return tail;
}

std::string usage_text(std::span<const CommandLineMode> modes) {
  std::string text =
      "Usage: recordia [--] [NAME]\n"
      "       recordia MODE [WORDS]\n"
      "Opens the data file NAME (asks for one when none is given): the record file\n"
      "NAME with NAME.DAT (settings), NAME.FLD (field names) and NAME.CNT (record\n"
      "count). Use -- before a NAME that starts with '-'. Quit with 7 or Q.\n"
      "Modes:\n";
  // The longest synopsis, "      --sheet-test SHEET OUT.pdf", and a blank: every summary
  // starts in the same column and every line stays within 80 columns.
  constexpr std::size_t kSynopsisWidth = 33;
  for (const CommandLineMode& mode : modes) {
    std::string line = mode.short_name != '\0' ? std::string("  -") + mode.short_name + ", "
                                               : std::string("      ");
    line += mode_synopsis(mode);
    if (line.size() < kSynopsisWidth)
      line.append(kSynopsisWidth - line.size(), ' ');
    else
      line += ' ';
    text += line + mode.summary + "\n";
  }
  text += "Settings of the modes:\n";
  for (const ModeSetting& setting : kSettings) {
    std::string line = std::string("      ") + setting.synopsis;
    line.append(kSynopsisWidth > line.size() ? kSynopsisWidth - line.size() : 1, ' ');
    text += line + setting.summary + "\n";
  }
  text +=
      "Environment:\n"
      "  RECORDIA_PRINTER      where each printout goes as a job (unset: LPT1.PRN)\n"
      "    PATH                  a file or device, appended to\n"
      "    '|COMMAND'            the printer's own codes piped to a command\n"
      "    'pdf|COMMAND'         each printout drawn as PDF and piped to a command\n"
      "    pdf:FILE.pdf          each printout a PDF file, FILE-0001.pdf and so on\n"
      "    cups:QUEUE            each printout a job of print queue QUEUE (cups: the\n"
      "                          default queue); see --printers\n"
      "  RECORDIA_LABEL_SHEET  NAME[@N]: with a PDF printer, labels on sheet NAME\n"
      "                        (see --sheets), from the cell after the last one used,\n"
      "                        or from cell N\n"
      "  RECORDIA_PAPER        a4, letter or legal (unset: the system's paper)\n"
      "  RECORDIA_MARGIN       the margin of plain pages, e.g. 6mm (unset: 0.25in)\n"
      "  RECORDIA_DATA_DIR     a folder holding the default setup file RCPR.DAT\n"
      "  RECORDIA_COUNTRY      your country (DE, France, ...), left off addresses\n"
      "  RECORDIA_CARDDAV_PASSWORD_COMMAND  prints the password for --sync when\n"
      "                        ~/.netrc has none (else it is asked for)\n"
      "  RECORDIA_HISTORY_LIMIT  the most bytes a history NAME.HIS keeps (64M)\n"
      "Examples:\n"
      "  RECORDIA_PRINTER='pdf|lp' recordia CLIENTS       labels on a laser printer\n"
      "  RECORDIA_LABEL_SHEET=5160 RECORDIA_PRINTER='pdf|lp' recordia CLIENTS\n"
      "  RECORDIA_PRINTER=cups:Office recordia CLIENTS  each printout a job of Office\n"
      "  recordia --export CLIENTS clients.csv\n"
      "  recordia --import CLIENTS contacts.vcf\n"
      "  recordia --import --dry-run CLIENTS google.csv   see what would be imported\n"
      "  recordia --export CLIENTS phone.vcf\n"
      "  recordia --restore CLIENTS   undo the last OLD~~NEW or *COMMAND* search\n"
      "  recordia --sync CLIENTS https://dav.example.org/   then just --sync CLIENTS\n"
      "  recordia --duplicates CLIENTS              likely duplicates, and why\n"
      "  recordia --merge CLIENTS 12 40   record 40 into record 12, 40 deleted\n"
      "  recordia --undo CLIENTS      take back the last change (--redo puts it back)\n"
      "  recordia --pdf LPT1.PRN printout.pdf\n"
      "See recordia(1) for the keys, the files and the error numbers.\n";
  return text;
}

ParsedCommandLine parse_command_line(std::span<const CommandLineMode> modes, int argc,
                                     char** argv) {
  std::vector<option> options;
  std::string short_options = ":";  // ':' first: a missing argument is told apart, silently
  for (std::size_t i = 0; i < modes.size(); ++i) {
    options.push_back({modes[i].long_name, no_argument, nullptr, option_value(modes[i], i)});
    if (modes[i].short_name != '\0') short_options += modes[i].short_name;
  }
  for (std::size_t i = 0; i < std::size(kSettings); ++i)
    options.push_back({kSettings[i].long_name,
                       kSettings[i].takes_value ? required_argument : no_argument, nullptr,
                       kFirstSettingValue + static_cast<int>(i)});
  options.push_back({nullptr, 0, nullptr, 0});

  ParsedCommandLine parsed;
  opterr = 0;
  optind = 0;  // glibc: start afresh, also after an earlier parse
  for (;;) {
    int value = getopt_long(argc, argv, short_options.c_str(), options.data(), nullptr);
    if (value == -1) break;
    if (value >= kFirstSettingValue &&
        value < kFirstSettingValue + static_cast<int>(std::size(kSettings))) {
      const ModeSetting& setting = kSettings[value - kFirstSettingValue];
      parsed.settings.push_back({setting.long_name, setting.takes_value && optarg ? optarg : ""});
      continue;
    }
    if (value == ':' && optopt >= kFirstSettingValue) {
      parsed.action = ParsedCommandLine::Action::kUsageError;
      parsed.error =
          std::string("--") + kSettings[optopt - kFirstSettingValue].long_name + " needs a value";
      return parsed;
    }
    if (value == '?' || value == ':') {
      parsed.action = ParsedCommandLine::Action::kUsageError;
      // A known option fails only as "--name=WORD" (getopt_long then names it in optopt); an
      // unknown short option is named by its letter, which may sit inside a word ("-LIST")
      // that follows another option.
      if (optopt >= kFirstSettingValue &&
          optopt < kFirstSettingValue + static_cast<int>(std::size(kSettings)))
        parsed.error = std::string("option '--") +
                       kSettings[optopt - kFirstSettingValue].long_name + "' takes no argument";
      else if (const CommandLineMode* given = mode_of_value(modes, optopt))
        parsed.error = std::string("option '--") + given->long_name + "' takes no argument";
      else if (optopt != 0)
        parsed.error = std::string("unknown option '-") + static_cast<char>(optopt) + "'";
      else if (std::string matches = modes_abbreviated(modes, argv[optind - 1]); !matches.empty())
        parsed.error = std::string("option '") + argv[optind - 1] + "' is ambiguous: " + matches;
      else
        parsed.error = std::string("unknown option '") + argv[optind - 1] + "'";
      return parsed;
    }
    for (std::size_t i = 0; i < modes.size(); ++i) {
      if (option_value(modes[i], i) != value) continue;
      if (parsed.mode != nullptr && parsed.mode != &modes[i]) {
        parsed.action = ParsedCommandLine::Action::kUsageError;
        parsed.error = std::string("--") + parsed.mode->long_name + " and --" + modes[i].long_name +
                       " cannot be used together";
        return parsed;
      }
      parsed.mode = &modes[i];
    }
  }
  for (int i = optind; i < argc; ++i) parsed.words.emplace_back(argv[i]);
  for (const GivenSetting& given : parsed.settings) {
    for (const ModeSetting& setting : kSettings) {
      if (given.name != setting.long_name) continue;
      if (parsed.mode == nullptr || !goes_with(setting, parsed.mode->long_name)) {
        parsed.action = ParsedCommandLine::Action::kUsageError;
        std::string with(setting.modes);
        for (std::size_t at = with.find(' '); at != std::string::npos; at = with.find(' ', at + 6))
          with.replace(at, 1, " or --");
        parsed.error = "--" + given.name + " goes with --" + with;
        return parsed;
      }
    }
  }
  if (parsed.mode == nullptr) return parsed;

  const CommandLineMode& mode = *parsed.mode;
  const auto count = static_cast<int>(parsed.words.size());
  if (count < mode.least_words || count > mode.most_words) {
    parsed.action = ParsedCommandLine::Action::kUsageError;
    const std::string name = std::string("--") + mode.long_name;
    if (count < mode.least_words)
      parsed.error = name + " needs " + mode.words;
    else if (mode.most_words == 0)
      parsed.error = name + " takes no words, but '" + parsed.words[0] + "' follows";
    else
      parsed.error = name + " takes " + mode.words + ", but '" +
                     parsed.words[static_cast<std::size_t>(mode.most_words)] + "' follows";
    return parsed;
  }
  parsed.action = ParsedCommandLine::Action::kRunMode;
  return parsed;
}

int run_command_line(int argc, char** argv, int (*run_program)(const std::string& tail)) {
  const std::span<const CommandLineMode> modes = command_line_modes();
  ParsedCommandLine parsed = parse_command_line(modes, argc, argv);
  switch (parsed.action) {
    case ParsedCommandLine::Action::kUsageError:
      // One line of error and a pointer to --help, so that the error does not scroll away.
      std::fprintf(stderr, "recordia: %s\n%s\n", parsed.error.c_str(), kTryHelp);
      return kUsageErrorStatus;
    case ParsedCommandLine::Action::kRunMode: {
      running_settings = parsed.settings;
      int status = 1;
      try {
        status = parsed.mode->run(parsed.words);
      } catch (const std::bad_alloc&) {
        // A mode that runs out of memory stops before it writes (the import takes back what
        // it appended): a clear message instead of an uncaught exception.
        std::fputs("recordia: out of memory\n", stderr);
      }
      running_settings.clear();
      return status;
    }
    case ParsedCommandLine::Action::kRunProgram:
      break;
  }
  return run_program(command_line_tail(parsed.words));
}

}  // namespace recordia
