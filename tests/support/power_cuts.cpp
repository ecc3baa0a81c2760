#include "support/power_cuts.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>

#include "app/program.h"
#include "core/app.h"
#include "data/history.h"
#include "data/journal_view.h"
#include "platform/console.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

// Given by the sanitizers' run-time where it is linked in (its name is the run-time's own).
extern "C" void __sanitizer_symbolize_pc(  // NOLINT(bugprone-reserved-identifier)
    void* pc, const char* format, char* out, std::size_t out_size) __attribute__((weak));

namespace recordia::testing {

namespace {

// The files whose syncs a change of CARDS depends on: the record file, its history (or the
// journal of an older version), and the companion files that a step changes with it.
const std::vector<std::string> kDataFiles = {"CARDS",     "CARDS.JNL", "CARDS.HIS",
                                             "CARDS.CNT", "CARDS.DAT", "CARDS.FLD"};

// The files of CARDS that a step of its history changes with the record file.
bool is_companion(const std::string& name) {
  return name == "CARDS.CNT" || name == "CARDS.DAT" || name == "CARDS.FLD";
}

bool is_history(const std::string& name) { return name == "CARDS.HIS"; }

// The temporary file of a replacement (NAME.tmp~ and letters or digits, drawn at random).
constexpr std::string_view kTemporaryMark = ".tmp~";
bool is_temporary(const std::string& name) {
  return name.find(kTemporaryMark) != std::string::npos;
}

std::string base_name(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Where in the program an operation was called from: the function and its source line where
// the sanitizers can say, else the address.
std::string place_of(const void* caller) {
  char out[512] = {};
  if (__sanitizer_symbolize_pc) {
    // The call is the instruction before the address it returns to.
    void* call = const_cast<char*>(static_cast<const char*>(caller) - 1);
    __sanitizer_symbolize_pc(call, "%f\n%s:%l", out, sizeof out);
    // The function without its namespace and parameters, the source file by its name alone:
    // "RecordJournal::begin (record_journal.cpp:150)".
    const std::string text = out;
    const std::size_t newline = text.find('\n');
    std::string function = text.substr(0, std::min(newline, text.find('(')));
    if (function.starts_with("recordia::"))
      function.erase(0, std::string_view("recordia::").size());
    const std::string source = newline == std::string::npos ? "" : text.substr(newline + 1);
    const std::size_t slash = source.rfind('/');
    if (!function.empty())
      return function + " (" + (slash == std::string::npos ? source : source.substr(slash + 1)) +
             ")";
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "%p", caller);
  return hex;
}

// Where the function that made the call at `site` was called from, while that call is under
// way (its frame is on the stack): the next return address up. Null where it is not found.
const void* caller_of(const void* site) {
  void* frames[64];
  const int depth = ::backtrace(frames, 64);
  for (int k = 0; k + 1 < depth; ++k)
    if (frames[k] == site) return frames[k + 1];
  return nullptr;
}

// The label of a sync that counts (see SyncPoint), or nothing for another operation. It is
// called while the operation is under way.
std::optional<std::string> sync_label(const MemoryFileSystem& disk, const std::string& operation,
                                      const std::string& path, const void* caller) {
  std::string what;
  if (operation == "sync") {
    // A replacement's temporary file is synced for the file it replaces.
    std::string name = base_name(path);
    if (const std::size_t mark = name.find(kTemporaryMark); mark != std::string::npos)
      name.erase(mark);
    for (const std::string& file : kDataFiles)
      if (name == file) what = "sync of " + name;
  } else if (operation == "sync_folder") {
    for (const std::string& file : kDataFiles)
      if (what.empty() && !disk.name_is_durable(path == "." ? file : path + "/" + file))
        what = "folder sync";
  }
  if (what.empty()) return std::nullopt;
  // A sync made in a helper is told by where the helper was called from as well.
  const void* above = caller_of(caller);
  return what + " in " + place_of(caller) + (above ? " from " + place_of(above) : "");
}

// One string that tells two sets of files apart.
std::string key_of(const Files& files, bool said_done) {
  std::string key = said_done ? "done\n" : "not done\n";
  for (const auto& [name, bytes] : files) {
    // Temporary files differ by their random part alone.
    const std::size_t mark = name.find(kTemporaryMark);
    key += (mark == std::string::npos ? name : name.substr(0, mark) + "*") + '\n' +
           std::to_string(bytes.size()) + '\n' + bytes;
  }
  return key;
}

// What a cut kept and lost, for a finding.
std::string describe_cut(long n, const Reference& reference,
                         const std::vector<std::string>& pending, const std::vector<bool>& keep) {
  std::string out = n > reference.operations ? "power cut after the end"
                                             : "power cut before operation " + std::to_string(n) +
                                                   " of " + std::to_string(reference.operations);
  std::string kept, lost;
  for (std::size_t k = 0; k < pending.size(); ++k)
    (k < keep.size() && keep[k] ? kept : lost) += "; " + pending[k];
  if (!kept.empty()) out += ", keeping" + kept.substr(1);
  if (!lost.empty()) out += ", losing" + lost.substr(1);
  return out;
}

// The checks of one set of files a cut left (see the header), each failure one line.
class Checker {
 public:
  Checker(const Change& change, const Files& start, const Files& old_files, const Files& new_files)
      : change_(change), start_(start), old_(old_files), new_(new_files) {}

  std::vector<std::string> check(MemoryFileSystem& after, bool said_done) const {
    std::vector<std::string> out;
    const Files cut = files_of(after);
    const bool under_way = change_under_way(after);
    for (const auto& [name, bytes] : cut) {
      // The history grows with every step. What a cut leaves half done is put right at the
      // opening: the record file and its companions in a step under way, a replacement's
      // temporary file.
      if (is_history(name) || is_temporary(name) ||
          (under_way && (name == "CARDS" || is_companion(name))))
        continue;
      if (!is(start_, name, bytes) && !is(old_, name, bytes) && !is(new_, name, bytes))
        out.push_back("before an opening, " + name + " is neither its old nor its new version");
    }
    // A program that opens the data file after the cut puts right what it left half done.
    const long next = run_program_on(after, "7");
    const Files now = files_of(after);
    if (change_under_way(after)) out.push_back("the change cut short was not taken back");
    for (const auto& [name, bytes] : now)
      if (!is_history(name) && !is(old_, name, bytes) && !is(new_, name, bytes))
        out.push_back(name + " is torn or was left behind");
    for (const auto& [name, bytes] : old_)
      if (!now.contains(name)) out.push_back(name + " is gone");
    const std::size_t records = now.contains("CARDS") ? now.at("CARDS").size() / 300 : 0;
    if (next != static_cast<long>(records + 1))
      out.push_back("the next record number is " + std::to_string(next) + " for " +
                    std::to_string(records) + " records");
    if (!now.contains("CARDS.CNT") || now.at("CARDS.CNT") != std::to_string(next) + "\r\n")
      out.push_back("the count file does not match the records");
    if (said_done)
      for (const std::string& name : change_.changed)
        if (!is(new_, name, now.contains(name) ? now.at(name) : std::string()))
          out.push_back("the " + change_.name + " said it was done, yet " + name +
                        " is not its new version");
    return out;
  }

 private:
  static bool is(const Files& files, const std::string& name, const std::string& bytes) {
    const auto it = files.find(name);
    return it != files.end() && it->second == bytes;
  }

  const Change& change_;
  const Files& start_;
  const Files& old_;
  const Files& new_;
};

// A scripted terminal that notes the operation count of a file system when the program first
// waits for a key after the first `keys` keys, while the power is on.
class DoneWatch : public ScriptedTerminal {
 public:
  DoneWatch(const FaultyFileSystem& fs, std::size_t keys) : fs_(fs), keys_(keys) {}
  std::optional<std::string> read_key(int timeout_ms) override {
    if (timeout_ms != 0 && delivered_ == keys_ && done_at_ == kNotDone && !fs_.power_is_off())
      done_at_ = fs_.operations();
    std::optional<std::string> key = ScriptedTerminal::read_key(timeout_ms);
    if (key) ++delivered_;
    return key;
  }
  long done_at() const { return done_at_; }

 private:
  const FaultyFileSystem& fs_;
  std::size_t keys_;
  std::size_t delivered_ = 0;
  long done_at_ = kNotDone;
};

// Runs the program on CARDS with the keys on a terminal; returns the next record number.
long run_with(FileSystem& fs, ScriptedTerminal& terminal, const std::string& keys) {
  Console console(terminal);
  MemoryPrinterSink sink;
  PrinterPort printer(sink);
  App app(console, printer, fs);
  app.data_dir = "/installed";
  app.command_line_tail = "CARDS";
  terminal.type(keys);
  try {
    run_program(app);
  } catch (const ScriptEnded&) {
  }
  app.close_all_files();
  return app.state.next_record_number;
}

}  // namespace

bool change_under_way(FileSystem& fs) {
  FileStatus journal;
  if (fs.status_of("CARDS.JNL", journal, false) == 0) return true;
  std::string real;
  if (fs.real_path("CARDS", real) != 0) return false;
  JournalView view(fs, history_path(real), JournalView::Source::history);
  view.refresh();
  return view.in_effect();
}

bool places_can_be_named() { return __sanitizer_symbolize_pc != nullptr; }

Files files_of(const MemoryFileSystem& fs) {
  Files out;
  for (const std::string& name : fs.files()) out[name] = *fs.get(name);
  return out;
}

MemoryFileSystem copy_of(const MemoryFileSystem& durable) {
  if (!durable.pending_changes().empty()) throw std::logic_error("a copy would lose changes");
  return durable.after_power_cut({});
}

long run_program_on(FileSystem& fs, const std::string& keys) {
  ScriptedTerminal terminal;
  return run_with(fs, terminal, keys);
}

long run_command(FaultyFileSystem& fs, const std::string& keys_to_done,
                 const std::string& keys_after) {
  // Scripted keys are one byte each but for NUL, which takes a scan code with it.
  std::size_t keys = 0;
  for (std::size_t i = 0; i < keys_to_done.size(); ++i, ++keys)
    if (keys_to_done[i] == '\0') ++i;
  DoneWatch terminal(fs, keys);
  run_with(fs, terminal, keys_to_done + keys_after);
  return terminal.done_at();
}

Reference run_to_the_end(const MemoryFileSystem& start, const Change& change) {
  MemoryFileSystem disk = copy_of(start);
  FaultyFileSystem fs(disk);
  Reference reference;
  std::set<std::string> labels;
  fs.fail_when([&](const std::string& operation, const std::string& path) {
    reference.changes_before.push_back(disk.changes());
    const std::optional<std::string> label = sync_label(disk, operation, path, fs.caller());
    if (label && labels.insert(*label).second) reference.syncs.push_back({*label, fs.operations()});
    return 0;
  });
  reference.done_at = change.run(fs);
  reference.operations = fs.operations();
  reference.changes_before.push_back(disk.changes());
  reference.after = files_of(disk);
  return reference;
}

std::vector<std::vector<bool>> power_cut_choices(std::size_t pending, unsigned seed) {
  std::vector<std::vector<bool>> out;
  if (pending <= 8) {
    for (unsigned bits = 0; bits < (1u << pending); ++bits) {
      std::vector<bool> keep(pending);
      for (std::size_t k = 0; k < pending; ++k) keep[k] = (bits >> k) & 1u;
      out.push_back(std::move(keep));
    }
    return out;
  }
  out.emplace_back(pending, false);
  out.emplace_back(pending, true);
  for (std::size_t k = 0; k < pending; ++k) {
    out.emplace_back(pending, true);
    out.back()[k] = false;
    out.emplace_back(pending, false);
    out.back()[k] = true;
  }
  std::mt19937 random(seed);
  for (int i = 0; i < 32; ++i) {
    std::vector<bool> keep(pending);
    for (std::size_t k = 0; k < pending; ++k) keep[k] = (random() & 1u) != 0;
    out.push_back(std::move(keep));
  }
  return out;
}

Findings explore_power_cuts(const MemoryFileSystem& start, const Change& change,
                            const Reference& reference, const Exploration& exploration) {
  // The files before the change, as an opening leaves them (a change cut short rolled back).
  MemoryFileSystem opened = copy_of(start);
  run_program_on(opened, "7");
  const Files old_files = files_of(opened);
  const Files start_files = files_of(start);
  const Checker checker(change, start_files, old_files, reference.after);

  Findings findings;
  std::set<std::string> seen;
  const long last = reference.operations + 1;  // a cut after the end
  long previous = 0;
  for (long n = std::max(1L, exploration.first_cut); n <= last; ++n) {
    // A cut where the files are as at the last cut, on the same side of the change's end,
    // leaves what that one left.
    const bool same_files =
        previous != 0 && reference.changes_before[static_cast<std::size_t>(n - 1)] ==
                             reference.changes_before[static_cast<std::size_t>(previous - 1)];
    auto after_done = [&](long k) {
      return reference.done_at != kNotDone && k > reference.done_at;
    };
    const bool same_side = after_done(previous) == after_done(n);
    if (same_files && same_side && n != last) continue;
    previous = n;

    MemoryFileSystem disk = copy_of(start);
    FaultyFileSystem fs(disk);
    if (!exploration.leave_out.empty())
      fs.leave_out_syncs([&](const std::string& operation, const std::string& path) {
        const std::optional<std::string> label = sync_label(disk, operation, path, fs.caller());
        return label && *label == exploration.leave_out;
      });
    if (n != last) fs.lose_power_at(n);
    const bool said_done = change.run(fs) != kNotDone;
    ++findings.cuts;
    const std::vector<std::string> pending = disk.pending_changes();
    for (const std::vector<bool>& keep :
         power_cut_choices(pending.size(), static_cast<unsigned>(n))) {
      MemoryFileSystem after = disk.after_power_cut(keep);
      if (!seen.insert(key_of(files_of(after), said_done)).second) continue;
      ++findings.outcomes;
      for (const std::string& loss : checker.check(after, said_done)) {
        findings.losses.push_back(change.name + ", " + describe_cut(n, reference, pending, keep) +
                                  ": " + loss);
      }
      if (exploration.stop_at_first_loss && !findings.losses.empty()) return findings;
    }
  }
  return findings;
}

}  // namespace recordia::testing
