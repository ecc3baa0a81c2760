// One step of a data file's history (NAME.HIS, data/history.h): every change of a data file is
// one step, recorded with what it needs to be taken back (`recordia --undo`) and put back
// (`recordia --redo`), and synced before the change reaches the files, so that a change cut
// short by a kill or a power cut is taken back whole when the data file is next opened.
//
// A command that changes the data file in several writes makes them one step:
//
//   HistoryStep step(data_file, "merge 12 into 7");
//   data_file.records.write(7, merged);        // records, through data_file.records
//   data_file.records.write(12, blank_fields);
//   data_file.write_count_file();              // companion files, through the DataFile
//   step.commit();                             // one group commit; raises on failure
//
// Every write of the data file made while the step lives belongs to it: records written
// through data_file.records (write, write_bytes, write_records, cut_to), the count file
// (DataFile::write_count_file, append_record), the setup and field-name files (save_settings,
// write_field_name_file). A write made with no step open is a step of its own, labelled by
// what the DataFile knows of it ("save record 7"). Steps do not nest: a HistoryStep made while
// another is open joins it (its label is dropped, its commit and take_back do nothing), so a
// helper may open one without knowing whether its caller has.
#pragma once

#include <string>

namespace recordia {

class DataFile;

class HistoryStep {
 public:
  // Begins a step of data file `file`, whose lock the caller holds, made by `what`: a short
  // label saying what made the change, shown by `recordia --history` and by the undo
  // messages ("merge 12 into 7", "sync with contacts", "import CARDS.CSV"). Writes nothing
  // yet. A data file without a history (opened read only, or on a file system that cannot
  // hold one) takes the writes as they come.
  HistoryStep(DataFile& file, std::string what);
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;
  // A step neither committed nor taken back (an exception left it half done) is taken back;
  // when even that fails, the next open of the data file takes it back.
  ~HistoryStep();

  // Says that the step rewrites many records in order (a bulk command: a replace without
  // asking, a special command, a merge of many records): the old records are saved ahead in
  // growing groups, so the step costs a bounded number of syncs however many it writes.
  void expect_many();

  // Completes the step: the history, the record file and the companion files are synced and
  // the step is recorded as done. Raises BasicError when any of that fails; the change is then
  // not durable, and is taken back at once (or, when that fails too, at the next open of the
  // data file), so the caller must say that the change did not happen.
  void commit();
  // Takes back every write of the step now, as if it had never been begun.
  void take_back();

  // True when this object opened the step (false when it joined one already open).
  bool owns_step() const { return owner_; }

 private:
  DataFile& file_;
  std::string record_path_;  // of the history the step was begun in
  bool owner_ = false;
  bool open_ = false;
};

}  // namespace recordia
