/*
 * Finds the next or previous record worth a full examination by searching whole blocks of records
 * for the needle. reset must set the needle before either search. Byte offsets of hits are turned
 * into record numbers by dividing by the record size, which relies on blocks that start on a
 * record boundary.
 */
#include "search/candidate_finder.h"

#include <algorithm>

#include "search/matching.h"

namespace recordia {

namespace {
constexpr std::size_t kRecordBytes = static_cast<std::size_t>(kRecordLength);
}

void CandidateFinder::reset(std::string needle, bool fold_case) {
  needle_ = std::move(needle);
  fold_case_ = fold_case;
}

long CandidateFinder::next_candidate(RecordFile& file, long n,
                                     const std::function<bool()>& stop_test) {
  if (needle_.empty() || needle_.size() > static_cast<std::size_t>(kFieldWidth)) {
    if (stop_test()) return kStopped;
    // The maximum keeps a start already past the end from moving back.
    return std::max(n, file.complete_records() + 1);
  }
  for (;;) {
    if (stop_test()) return kStopped;
    const std::string_view records = file.records_from(n);
    if (records.empty()) return n;
    const std::size_t hit = find(records, 0);
    // With n = 41, a hit inside the block's third record has index 2 and gives record 43.
    if (hit != std::string_view::npos) return n + static_cast<long>(hit / kRecordBytes);
    n += static_cast<long>(records.size() / kRecordBytes);
  }
}

std::size_t CandidateFinder::find(std::string_view records, std::size_t from) const {
  return fold_case_ ? find_inside_field_folded(records, needle_, from)
                    : find_inside_field(records, needle_, from);
}

long CandidateFinder::previous_candidate(RecordFile& file, long n,
                                         const std::function<bool()>& stop_test) {
  const bool findable = !needle_.empty() && needle_.size() <= static_cast<std::size_t>(kFieldWidth);
  for (bool first = true; n >= 1; first = false) {
    if (stop_test()) return kStopped;
    const std::string_view records = file.records_before(n);
    // Only the first read can show that the starting record is not whole; later an empty block
    // just means no hit.
    if (records.empty()) return first ? n : 0;
    if (!findable) return 0;
    // The block is searched from its end in pieces that double in size, so that a hit near
    // the end is found without searching the whole block, and each byte is searched once.
    std::size_t end = records.size();
    // Pieces span 16, 32, 64 and more records, so each starts on a record boundary and offsets
    // within it still tell fields apart.
    for (std::size_t piece = 16 * kRecordBytes; end > 0; piece *= 2) {
      const std::size_t start = end > piece ? end - piece : 0;
      const std::string_view part = records.substr(start, end - start);
      std::size_t last = std::string_view::npos;
      for (std::size_t at = find(part, 0); at != std::string_view::npos;) {
        last = at;
        // One hit per record is enough, so the search resumes at the next record.
        const std::size_t next = (at / kRecordBytes + 1) * kRecordBytes;
        at = next < part.size() ? find(part, next) : std::string_view::npos;
      }
      // For n = 50, a block of 20 records and a piece starting at index 4, a hit in the piece's
      // record index 10 lies 5 records before n, giving 45.
      if (last != std::string_view::npos)
        return n - static_cast<long>((records.size() - start - last - 1) / kRecordBytes);
      end = start;
    }
    n -= static_cast<long>(records.size() / kRecordBytes);
  }
  return 0;
}

}  // namespace recordia
