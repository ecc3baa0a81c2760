#include "data/history_step.h"

#include <cerrno>

#include "data/data_file.h"
#include "data/history.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

HistoryStep::HistoryStep(DataFile& file, std::string what) : file_(file) {
  History* history = file.history();
  if (!history || history->step_open()) return;
  history->begin(std::move(what), History::Owner::step, file.record_file_length());
  record_path_ = history->record_path();
  owner_ = open_ = true;
}

HistoryStep::~HistoryStep() {
  if (!open_) return;
  try {
    take_back();
  } catch (const BasicError&) {
    // The step stays unfinished on disk: the next open of the data file takes it back.
    if (History* history = file_.history()) history->leave();
  }
}

void HistoryStep::expect_many() {
  if (History* history = file_.history(); history && history->step_open()) history->expect_many();
  if (file_.records.is_open()) file_.records.begin_batch(true);
}

void HistoryStep::commit() {
  if (!owner_) return;
  open_ = false;
  History* history = file_.history();
  // The history the step began in cannot be found again (the disk fails): the step is not
  // durable, and the next open takes it back.
  if (!history || history->record_path() != record_path_) raise_errno(EIO);
  try {
    file_.records.sync_written();
    history->commit();
  } catch (const BasicError&) {
    // Not durable: taken back now, or at the next open when even that fails.
    try {
      file_.records.forget_cache();
      history->take_back();
    } catch (const BasicError&) {
      history->leave();
    }
    throw;
  }
}

void HistoryStep::take_back() {
  if (!owner_ || !open_) return;
  open_ = false;
  History* history = file_.history();
  if (!history) return;
  file_.records.forget_cache();
  history->take_back();
}

}  // namespace recordia
