// The history of a data file, NAME.HIS beside its record file (data/history_log.h gives the
// bytes): every change of the data file is one step, recorded with the records and companion
// files as they were before it and as it left them. The history is the data file's write-ahead
// log as well: the old bytes of every record a step rewrites are synced before the record is
// written, and the old content of a companion file before the file is replaced, so a step cut
// short by a kill or a power cut is taken back whole when the data file is next opened
// (recover). A step is done when its commit frame is synced.
//
// The history is bound to the record file itself, not to the name it was opened by: it lies
// beside the name the record file has once every symbolic link is followed, and its header
// holds the record file's device and inode. A history that names another file, is damaged at
// its start or comes from a newer version is set aside (renamed NAME.HIS.1, NAME.HIS.2, ...)
// and never applied; a damaged tail is cut at the last whole step.
//
// Bulk steps (expect_many) save old records ahead in groups that grow fourfold, from 4,096
// records on, so a step that rewrites a whole file costs a few syncs however large it is.
// The history is kept under a size limit (RECORDIA_HISTORY_LIMIT bytes, 64 MB unless set; a
// K, M or G after the number multiplies it): when a commit takes it past the limit, the oldest
// whole steps are dropped until it is under three quarters of it (the newest step always
// stays).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/history_log.h"
#include "platform/file_system.h"
#include "platform/jumps.h"

namespace recordia {

// One step as the history holds it.
struct HistoryStepInfo {
  BeginFrame begin;
  std::uint64_t offset = 0;  // of its begin frame in the log
  std::uint64_t end_offset = 0;
  bool ended = false, committed = false, aborted = false;
  std::uint64_t new_length = 0;
  struct Records {
    FrameType type{};
    std::uint64_t payload_offset = 0;  // of the records' bytes
    std::uint64_t first = 0, count = 0;
  };
  std::vector<Records> records;
  std::vector<FileFrame> files;
  // The records the step wrote: how many, the lowest and highest, and the first few.
  std::uint64_t touched = 0, lowest = 0, highest = 0;
  std::vector<std::uint64_t> few;
  bool undone = false;  // taken back by a later undo (and not put back since)
};

// The host path of the history of the record file at host path record_path.
std::string history_path(const std::string& record_path);
// A count with its thousands set apart by commas: 1,200.
std::string with_thousands(std::uint64_t value);
// The size limit of the history, from RECORDIA_HISTORY_LIMIT.
std::uint64_t history_limit();

class History {
 public:
  // The history of the record file at a host path; nothing is read yet. The path is taken
  // through every symbolic link first (record_file_real_path).
  History(FileSystem& fs, std::string record_path);
  History(const History&) = delete;
  History& operator=(const History&) = delete;
  ~History();

  const std::string& record_path() const { return record_path_; }
  const std::string& path() const { return path_; }

  // Reads the history (once; again after reload()): checks its binding, cuts a damaged tail,
  // sets aside one that is not this file's. Appends a line for each of those to notes. Raises
  // BasicError(75) when NAME.HIS is not a regular file, and the error of a failed read.
  void load(std::vector<std::string>& notes);
  void reload() { loaded_ = false; }
  // Needs the data file's lock: loads the history and takes back a step that a kill or a
  // power cut left unfinished, with a line in notes saying so ("an unfinished import of
  // 1,200 records was taken back"). Raises BasicError when the taking back fails (the step
  // stays for the next attempt).
  void recover(std::vector<std::string>& notes);

  // The steps, oldest first, and those an undo or redo would take next (newest first).
  const std::vector<HistoryStepInfo>& steps();
  std::vector<std::uint64_t> undoable();
  std::vector<std::uint64_t> redoable();
  const HistoryStepInfo* step(std::uint64_t number);
  // The records of a step's old or new frames, in the order written: each whole record with
  // its number. Raises BasicError.
  void for_each_record(const HistoryStepInfo& info, FrameType type,
                       const std::function<void(std::uint64_t, std::string_view)>& each);

  // --- Writing a step (the record file and the data file use these) ---
  bool step_open() const { return open_; }
  // Who began the step under way: a HistoryStep, a batch of the record file, a single write.
  enum class Owner { step, batch, write };
  Owner owner() const { return owner_; }
  // Begins a step; record_length is the record file's length now. Raises BasicError.
  void begin(std::string label, Owner owner, std::uint64_t record_length,
             StepKind kind = StepKind::change, std::vector<std::uint64_t> refs = {},
             std::uint8_t flags = 0);
  void set_flags(std::uint8_t flags) { begin_.flags |= flags; }
  // The source of the next step begun (what an import read), recorded in its begin frame.
  void set_next_source(std::string source) { next_source_ = std::move(source); }
  void expect_many();
  // Before records n to n + count - 1 are rewritten through fd: the old bytes of those that
  // lie in the file as it was before the step, not saved yet, are saved and synced. Raises.
  void before_rewrite(int fd, std::uint64_t n, std::uint64_t count);
  // Before the record file grows: the step's beginning is made durable. Raises.
  void before_extend();
  // After records n, n + 1, ... were written (whole records).
  void after_write(std::uint64_t n, std::string_view records);
  // Before the step's only write of the record file, record n with bytes, which leaves it
  // new_length long: its new bytes and the step's end go into the history ahead, so that the
  // sync that must precede the write covers them, and the commit needs no sync of its own (an
  // open that finds the commit missing but the records as the step's end says completes the
  // step instead of taking it back). The after_write of that record is then passed over.
  void declare_single_write(std::uint64_t n, std::string_view bytes, std::uint64_t new_length);
  // Notes a companion file's content before and after the step's write of it; durable at
  // once unless later (a record write or a sync to come makes it so). Raises.
  void note_file(const std::string& extension, const std::optional<std::string>& before,
                 const std::optional<std::string>& after, bool sync_now = true);
  // True when the step has noted this content for the companion file, durably.
  bool file_noted(const std::string& extension, const std::string& after) const;
  // The content the companion file had before the step's latest noted write of it.
  std::optional<std::string> noted_before(const std::string& extension) const;
  // Makes every frame written so far durable. Raises.
  void sync();
  // Completes the step: the record file and the companion files are synced by the caller.
  // Raises BasicError (the step stays unfinished; take_back() or the next open takes it back).
  void commit();
  // Takes the step under way back: records, length and companion files as before it; forget:
  // the step is then cut from the history too, as if never begun (a refused undo). Raises
  // BasicError (the step then stays for the next open).
  void take_back(bool forget = false);

  // Marks the step under way as failed (its records could not be synced): every later write
  // of the step and its commit() raise the error; take_back() still works.
  void fail(const BasicError& error) {
    if (open_) failure_ = error;
  }
  // Forgets the step under way without taking it back (it stays unfinished on disk).
  void leave();
  // The number of the step under way (or that would come next).
  std::uint64_t next_step_number();

 private:
  void open_log(bool create);
  void check_not_failed() const;
  // Keeps the step under way, its commit frame written, as a committed step of new_length
  // bytes of record file; the step is over, and the history is trimmed when over its limit.
  void keep_committed_step(std::uint64_t new_length);
  void flush();
  void emit_new_run();
  // Appends the frame of the payload head then rest to the frames not written yet.
  void append(FrameType type, std::string_view payload, std::string_view rest = {});
  void roll_back(const HistoryStepInfo& info);
  void set_aside(const std::string& why, std::vector<std::string>& notes);
  void replay();
  void trim();
  std::string read_log(std::uint64_t offset, std::size_t length);

  FileSystem& fs_;
  std::string record_path_;
  std::string path_;
  int fd_ = -1;
  bool loaded_ = false;
  HistoryHeader header_;
  std::uint64_t end_ = 0;  // the log's length as written
  std::string out_;        // frames not written yet
  std::vector<HistoryStepInfo> steps_;
  std::optional<BasicError> failure_;
  std::string next_source_;
  std::optional<std::uint64_t> declared_end_;
  std::uint64_t declared_record_ = 0;
  std::string declared_bytes_;  // the declared record, not in the history yet
  void emit_declared();
  // True when the files are as the unfinished step's end frame says (every new record in
  // place, the record file as long as it says): the step was complete but for its commit.
  bool step_complete_on_disk(const HistoryStepInfo& info);
  std::vector<std::uint64_t> undoable_, redoable_;

  // The step under way.
  bool open_ = false;
  Owner owner_ = Owner::write;
  BeginFrame begin_;
  std::uint64_t begin_offset_ = 0;
  bool durable_ = false;  // every frame of the step written so far is synced
  bool bulk_ = false;
  std::uint64_t group_ = 1;
  std::vector<bool> saved_;  // the old records (of the file as it was) saved so far
  std::uint64_t old_records_ = 0;
  std::uint64_t last_written_ = 0;
  std::uint64_t run_first_ = 0;
  std::string run_;  // new records from run_first_ not framed yet
  HistoryStepInfo info_;
};

}  // namespace recordia
