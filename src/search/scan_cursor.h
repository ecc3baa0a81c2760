// Where a running scan stands between its passes: its kind, the next record and the finder
// that lets an in-string scan skip records that cannot match.
#pragma once

#include "core/app.h"
#include "search/candidate_finder.h"

namespace recordia {

enum class ScanKind { InString, LeftString, DateFlag };

// What a scan's find_next returns when a key stopped the search (the record file is closed).
constexpr long kScanStopped = CandidateFinder::kStopped;

// Where a scan stands between its passes.
struct ScanCursor {
  explicit ScanCursor(ScanKind kind_) : kind(kind_) {}
  ScanKind kind;
  long next_record = 1;  // forward scans: the record the next pass reads
  // The in-string scan skips records through the finder, either way, when its search
  // allows it.
  bool use_finder = false;
  CandidateFinder finder;
};

}  // namespace recordia
