#include "exchange/duplicate_report.h"

#include <cstdio>

#include "data/record_layout.h"
#include "exchange/exchange_text.h"

namespace recordia {

namespace {

constexpr std::size_t kReportPiece = 64 * 1024;  // bytes of CSV handed on at a time

std::string score_text(float score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(score));
  return text;
}

const char* kind_name(PairKind kind) {
  return kind == PairKind::household ? "household" : "duplicate";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string record_line(std::string_view record) {
  std::string line;
  for (int k = 0; k < kFieldCount; ++k) {
    const auto from = static_cast<std::size_t>(k) * kFieldWidth;
    if (from >= record.size()) break;
    std::string_view field = record.substr(from, kFieldWidth);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\0' ||
                              static_cast<unsigned char>(field.back()) == 255))
      field.remove_suffix(1);
    while (!field.empty() &&
           (field.front() == ' ' || static_cast<unsigned char>(field.front()) == 255))
      field.remove_prefix(1);
    if (field.empty()) continue;
    if (!line.empty()) line += " | ";
    append_cp437_as_utf8(line, field);
  }
  return line;
}

std::string member_reason(const GroupMember& m) {
  return "like record " + std::to_string(m.like) + ": " + verdict_reason(m.verdict);
}

bool write_duplicate_report_text(const DuplicateResult& result, const RecordOf& record_of,
                                 const ReportOutput& out) {
  std::string text;
  long number = 0;
  for (const DuplicateGroup& g : result.groups) {
    text.clear();
    text += "group " + std::to_string(++number) + ": " + kind_name(g.kind) + ", score " +
            score_text(g.score) + "\n";
    for (const GroupMember& m : g.members) {
      text +=
          "  record " + std::to_string(m.record) + ": " + record_line(record_of(m.record)) + "\n";
      text += "    " + member_reason(m) + "\n";
    }
    text += "\n";
    if (!out(text)) return false;
  }
  return true;
}

bool write_duplicate_report_csv(const DuplicateResult& result, const ReportOutput& out) {
  std::string csv = "group,record,score,kind,reason\r\n";
  long number = 0;
  for (const DuplicateGroup& g : result.groups) {
    ++number;
    if (csv.size() >= kReportPiece) {
      if (!out(csv)) return false;
      csv.clear();
    }
    for (const GroupMember& m : g.members) {
      csv += std::to_string(number) + "," + std::to_string(m.record) + "," +
             score_text(m.verdict.score) + "," + kind_name(g.kind) + "," +
             quoted(member_reason(m)) + "\r\n";
    }
  }
  return out(csv);
}

std::string duplicate_summary(const DuplicateResult& result) {
  long groups = 0, records = 0, households = 0, in_households = 0;
  for (const DuplicateGroup& g : result.groups) {
    const auto size = static_cast<long>(g.members.size());
    if (g.kind == PairKind::household) {
      ++households;
      in_households += size;
    } else {
      ++groups;
      records += size;
    }
  }
  std::string text = groups == 0 ? "no duplicates"
                                 : plural(groups, "group", "groups") + " of duplicates (" +
                                       plural(records, "record", "records") + ")";
  if (households > 0)
    text += ", " + plural(households, "household", "households") + " (" +
            plural(in_households, "record", "records") + ")";
  return text + " among " + plural(result.records, "record", "records");
}

}  // namespace recordia
