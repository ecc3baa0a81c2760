// The bytes of a history file NAME.HIS (data/history.h): a header that binds it to one record
// file, then frames, each sealed by a hash, that make up the steps.
//
// Numbers are little-endian. Header, 64 bytes: "RCPRHIS1", the format version (4 bytes), 4
// bytes 0, the record file's device and inode (8 bytes each), an identity of 16 random bytes
// chosen when the history was made, 8 bytes 0, the FNV-1a hash of bytes 0-55.
// A frame: the payload's length (4 bytes), its type (1 byte), the payload, the FNV-1a hash of
// the type and the payload (8 bytes). A step is a begin frame, then old, new and file frames
// in the order they were written, then an end frame; a commit frame says it is done, an
// abort frame that it was taken back. A frame that is torn or has a wrong hash ends the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

inline constexpr std::size_t kHistoryHeaderBytes = 64;
inline constexpr std::uint32_t kHistoryVersion = 1;
// The largest payload a reader takes: anything longer is damage.
inline constexpr std::uint32_t kLargestFrame = 1u << 30;

struct HistoryHeader {
  std::uint32_t version = kHistoryVersion;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string identity;  // 16 bytes
};

// Why a header was not taken.
enum class HeaderFault { none, torn, newer_version };

std::string history_header_bytes(const HistoryHeader& header);
// The header the bytes hold; fault says why there is none.
std::optional<HistoryHeader> read_history_header(std::string_view bytes, HeaderFault& fault);

enum class FrameType : std::uint8_t {
  begin = 1,        // a step begins
  old_records = 2,  // records as they were before the step wrote them
  new_records = 3,  // records as the step wrote them
  file = 4,         // a companion file before and after the step
  end = 5,          // every frame of the step is written
  commit = 6,       // the step is done
  abort = 7,        // the step was taken back
};

// What made a step.
enum class StepKind : std::uint8_t { change = 0, undo = 1, redo = 2 };

// Bit flags of a step.
inline constexpr std::uint8_t kStepMadeSafetyCopy = 1;  // a safety copy was made just before it

struct BeginFrame {
  std::uint64_t step = 0;
  std::int64_t time = 0;  // seconds since the epoch
  StepKind kind = StepKind::change;
  std::uint8_t flags = 0;
  std::uint64_t old_length = 0;  // the record file's length before the step
  std::string label;
  std::vector<std::uint64_t> refs;  // the steps an undo or redo takes back or puts back
  std::string source;  // what an import read: the size and hash of its input ("" for others)
};

// Records first, first + 1, ... (whole 300-byte records).
struct RecordsFrame {
  std::uint64_t first = 0;
  std::string_view bytes;
};

struct FileFrame {
  std::string extension;                     // ".CNT", ".DAT", ".FLD"
  std::optional<std::string> before, after;  // nothing: the file did not exist
};

struct EndFrame {
  std::uint64_t new_length = 0;  // the record file's length after the step
};

// The bytes of one whole frame.
std::string frame_bytes(FrameType type, std::string_view payload);
// Appends the frame whose payload is head then rest to out: the bytes frame_bytes() gives,
// without a copy of the payload of its own.
void append_frame(std::string& out, FrameType type, std::string_view head,
                  std::string_view rest = {});
// The 8 bytes that start a records payload (records_payload() is they and the records).
std::string records_payload_head(std::uint64_t first);
std::string begin_payload(const BeginFrame& frame);
std::string records_payload(std::uint64_t first, std::string_view records);
std::string file_payload(const FileFrame& frame);
std::string number_payload(std::uint64_t value);

// Payload readers: nothing when the payload is not of the form.
std::optional<BeginFrame> read_begin(std::string_view payload);
std::optional<RecordsFrame> read_records(std::string_view payload);
std::optional<FileFrame> read_file_frame(std::string_view payload);
std::optional<std::uint64_t> read_number(std::string_view payload);

// The frame at the start of bytes: its type and payload, and its whole size; nothing when the
// bytes do not start with a whole frame with a right hash.
struct Frame {
  FrameType type{};
  std::string_view payload;
  std::size_t size = 0;
};
std::optional<Frame> read_frame(std::string_view bytes);
// The size of the frame whose first 5 bytes are given (its length field), or nothing when it
// cannot be a frame.
std::optional<std::size_t> frame_size(std::string_view first_bytes);

std::uint64_t history_hash(std::string_view bytes);
// The hash of bytes that follow those whose hash is hash.
std::uint64_t history_hash(std::uint64_t hash, std::string_view bytes);

}  // namespace recordia
