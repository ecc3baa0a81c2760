#include "data/history_log.h"

#include "data/record_layout.h"

namespace recordia {

namespace {

constexpr std::string_view kMagic = "RCPRHIS1";

void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads numbers and texts from a payload; any read past its end makes it bad.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool bad = false;

  std::uint64_t number(int size) {
    if (bytes.size() - at < static_cast<std::size_t>(size)) {
      bad = true;
      return 0;
    }
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    at += static_cast<std::size_t>(size);
    return value;
  }
  std::string_view text() {
    const std::uint64_t length = number(4);
    if (bad || bytes.size() - at < length) {
      bad = true;
      return {};
    }
    const std::string_view out = bytes.substr(at, length);
    at += length;
    return out;
  }
  std::optional<std::string> maybe_text() {
    if (number(1) == 0) return std::nullopt;
    return std::string(text());
  }
};

void put_text(std::string& out, std::string_view text) {
  put(out, text.size(), 4);
  out += text;
}

void put_maybe_text(std::string& out, const std::optional<std::string>& text) {
  put(out, text ? 1 : 0, 1);
  if (text) put_text(out, *text);
}

}  // namespace

std::uint64_t history_hash(std::string_view bytes) {
  return history_hash(0xcbf29ce484222325ULL, bytes);
}

std::uint64_t history_hash(std::uint64_t hash, std::string_view bytes) {
  for (char ch : bytes) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string history_header_bytes(const HistoryHeader& header) {
  std::string out(kMagic);
  put(out, header.version, 4);
  put(out, 0, 4);
  put(out, header.device, 8);
  put(out, header.inode, 8);
  std::string identity = header.identity;
  identity.resize(16, '\0');
  out += identity;
  put(out, 0, 8);
  put(out, history_hash(out), 8);
  return out;
}

std::optional<HistoryHeader> read_history_header(std::string_view bytes, HeaderFault& fault) {
  fault = HeaderFault::torn;
  if (bytes.size() < kHistoryHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;
  Reader r{bytes.substr(0, kHistoryHeaderBytes), kMagic.size()};
  HistoryHeader header;
  header.version = static_cast<std::uint32_t>(r.number(4));
  r.number(4);
  header.device = r.number(8);
  header.inode = r.number(8);
  header.identity = std::string(bytes.substr(r.at, 16));
  r.at += 16;
  r.number(8);
  const std::uint64_t hash = r.number(8);
  if (hash != history_hash(bytes.substr(0, kHistoryHeaderBytes - 8))) return std::nullopt;
  if (header.version > kHistoryVersion) {
    fault = HeaderFault::newer_version;
    return std::nullopt;
  }
  fault = HeaderFault::none;
  return header;
}

std::string frame_bytes(FrameType type, std::string_view payload) {
  std::string out;
  append_frame(out, type, payload);
  return out;
}

void append_frame(std::string& out, FrameType type, std::string_view head, std::string_view rest) {
  out.reserve(out.size() + head.size() + rest.size() + 13);
  put(out, head.size() + rest.size(), 4);
  const std::size_t sealed = out.size();
  out += static_cast<char>(type);
  out += head;
  out += rest;
  put(out, history_hash(std::string_view(out).substr(sealed)), 8);
}

std::string records_payload_head(std::uint64_t first) {
  std::string out;
  put(out, first, 8);
  return out;
}

std::string begin_payload(const BeginFrame& frame) {
  std::string out;
  put(out, frame.step, 8);
  put(out, static_cast<std::uint64_t>(frame.time), 8);
  put(out, static_cast<std::uint64_t>(frame.kind), 1);
  put(out, frame.flags, 1);
  put(out, frame.old_length, 8);
  put_text(out, frame.label);
  put(out, frame.refs.size(), 4);
  for (std::uint64_t ref : frame.refs) put(out, ref, 8);
  put_text(out, frame.source);
  return out;
}

std::string records_payload(std::uint64_t first, std::string_view records) {
  std::string out;
  out.reserve(records.size() + 8);
  put(out, first, 8);
  out += records;
  return out;
}

std::string file_payload(const FileFrame& frame) {
  std::string out;
  put_text(out, frame.extension);
  put_maybe_text(out, frame.before);
  put_maybe_text(out, frame.after);
  return out;
}

std::string number_payload(std::uint64_t value) {
  std::string out;
  put(out, value, 8);
  return out;
}

std::optional<BeginFrame> read_begin(std::string_view payload) {
  Reader r{payload};
  BeginFrame frame;
  frame.step = r.number(8);
  frame.time = static_cast<std::int64_t>(r.number(8));
  const std::uint64_t kind = r.number(1);
  frame.flags = static_cast<std::uint8_t>(r.number(1));
  frame.old_length = r.number(8);
  frame.label = std::string(r.text());
  const std::uint64_t refs = r.number(4);
  if (r.bad || kind > 2 || refs > (payload.size() - r.at) / 8) return std::nullopt;
  frame.kind = static_cast<StepKind>(kind);
  for (std::uint64_t k = 0; k < refs; ++k) frame.refs.push_back(r.number(8));
  frame.source = std::string(r.text());
  if (r.bad || r.at != payload.size()) return std::nullopt;
  return frame;
}

std::optional<RecordsFrame> read_records(std::string_view payload) {
  Reader r{payload};
  RecordsFrame frame;
  frame.first = r.number(8);
  frame.bytes = payload.substr(r.at);
  if (r.bad || frame.first < 1 || frame.bytes.size() % kRecordLength != 0) return std::nullopt;
  return frame;
}

std::optional<FileFrame> read_file_frame(std::string_view payload) {
  Reader r{payload};
  FileFrame frame;
  frame.extension = std::string(r.text());
  if (r.bad) return std::nullopt;
  frame.before = r.maybe_text();
  frame.after = r.maybe_text();
  if (r.bad || r.at != payload.size()) return std::nullopt;
  return frame;
}

std::optional<std::uint64_t> read_number(std::string_view payload) {
  Reader r{payload};
  const std::uint64_t value = r.number(8);
  if (r.bad || r.at != payload.size()) return std::nullopt;
  return value;
}

std::optional<std::size_t> frame_size(std::string_view first_bytes) {
  if (first_bytes.size() < 5) return std::nullopt;
  Reader r{first_bytes};
  const std::uint64_t length = r.number(4);
  const auto type = static_cast<unsigned char>(first_bytes[4]);
  if (length > kLargestFrame || type < 1 || type > 7) return std::nullopt;
  return static_cast<std::size_t>(length) + 13;
}

std::optional<Frame> read_frame(std::string_view bytes) {
  const std::optional<std::size_t> size = frame_size(bytes.substr(0, 5));
  if (!size || bytes.size() < *size) return std::nullopt;
  const std::string_view sealed = bytes.substr(4, *size - 12);
  Reader r{bytes.substr(*size - 8, 8)};
  if (r.number(8) != history_hash(sealed)) return std::nullopt;
  return Frame{static_cast<FrameType>(sealed[0]), sealed.substr(1), *size};
}

}  // namespace recordia
