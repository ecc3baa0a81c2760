// The record layout: six text fields of exactly 50 bytes, left-justified and blank-filled, 300
// bytes a record. Record n (from 1) lies at byte offset (n - 1) x 300 of the record file.
#pragma once

#include <array>
#include <string>

namespace recordia {

constexpr int kFieldCount = 6;
constexpr int kFieldWidth = 50;
constexpr int kRecordLength = kFieldCount * kFieldWidth;

// Six fields, field k at index k - 1: the working record and the records the file holds.
using RecordFields = std::array<std::string, kFieldCount>;

}  // namespace recordia
