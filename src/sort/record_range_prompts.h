// The first and last record prompts of a sort-print run, with the checks that keep the range
// inside the record file and inside the sort arrays.
#pragma once

#include <optional>

#include "core/app.h"

namespace recordia {

struct RecordRange {
  long first = 1;
  long last = 0;
};

// Asks at (20, 20) for the first record (Enter: 1) and at (21, 20) for the last (Enter: the
// record count) until both pass: first stands for a record number of at least 1 (as a whole
// number), first <= record count, first < sort array size, first <= last <= record count,
// last <= sort array size. A refused number shows its message and waits for a key: Esc returns
// no range (the run ends at the main-menu entry), any other key asks again. The accepted
// numbers are taken as whole numbers. Esc at a prompt returns no range too.
//
// Reads: state.next_record_number (the record count); state.sort_array_size.
std::optional<RecordRange> ask_record_range(Ui ui, const State& state);

}  // namespace recordia
