#include "exchange/record_export.h"

#include <algorithm>
#include <map>
#include <string>

#include "exchange/contact_layout.h"
#include "exchange/csv_records.h"
#include "exchange/sync_state.h"
#include "exchange/vcard_writer.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr std::size_t kOutputChunk = 1 << 20;
}  // namespace

std::optional<ExportCounts> export_records(DataFile& data, ExportFormat format,
                                           const std::function<bool(std::string_view)>& write,
                                           const std::function<void(long)>& on_nul,
                                           const std::function<void(long)>& progress) {
  const bool vcard = format == ExportFormat::vcard;
  RecordFile& records = data.records;
  records.open_read_only(data.state.current_file_name);
  const long count = std::min(data.state.record_count(), records.complete_records());
  std::string chunk;
  chunk.reserve(kOutputChunk + 4096);
  const LayoutRoles roles = layout_roles(data.state.field_captions);
  // Each card's UID: the one of its contact once the record has been synced, else one made
  // from the data file's name and the record's number, the same at every export.
  std::map<long, SyncEntry> synced;
  if (vcard) {
    std::string error;
    try {
      if (std::optional<SyncState> state =
              read_sync_state(data.fs, data.state.current_file_name, error))
        synced = std::move(state->records);
    } catch (const BasicError&) {
      // A sync state that cannot be read gives the made UIDs.
    }
  }
  std::string uid;
  if (!vcard) append_caption_row(chunk, data.state.field_captions);
  ExportCounts counts;
  while (counts.records < count) {
    std::string_view block = records.records_from(counts.records + 1);
    if (block.empty()) break;
    const long in_block =
        std::min(static_cast<long>(block.size() / kRecordLength), count - counts.records);
    for (long i = 0; i < in_block; ++i) {
      std::string_view record =
          block.substr(static_cast<std::size_t>(i) * kRecordLength, kRecordLength);
      ++counts.records;
      if (vcard) {
        const auto entry = synced.find(counts.records);
        uid = entry != synced.end() && !entry->second.uid.empty()
                  ? entry->second.uid
                  : derived_record_uid(data.state.current_file_name, counts.records);
        if (append_vcard(chunk, record, roles, uid)) ++counts.cards;
      } else if (append_record_row(chunk, record) && on_nul) {
        on_nul(counts.records);
      }
      if (chunk.size() >= kOutputChunk) {
        if (!write(chunk)) return std::nullopt;
        chunk.clear();
        if (progress) progress(counts.records);
      }
    }
  }
  records.close();
  if (!write(chunk)) return std::nullopt;
  return counts;
}

}  // namespace recordia
