#include "platform/row_shift.h"

#include <algorithm>

namespace recordia {

namespace {

// The widest move looked for: a paste or an Alt key writes a few characters at once.
constexpr int kWidestShift = 8;

}  // namespace

int cells_differing(std::span<const Cell> a, std::span<const Cell> b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 0 : 1;
  return n;
}

void apply_row_shift(std::span<Cell> row, const std::vector<RowShiftStep>& steps) {
  const int width = static_cast<int>(row.size());
  for (const RowShiftStep& step : steps) {
    const int at = step.column - 1;
    const int count = std::min(step.count, width - at);
    if (at < 0 || count <= 0) continue;
    if (step.kind == RowShiftStep::Kind::Insert) {
      std::move_backward(row.begin() + at, row.end() - count, row.end());
      std::fill(row.begin() + at, row.begin() + at + count, kTerminalBlank);
    } else {
      std::move(row.begin() + at + count, row.end(), row.begin() + at);
      std::fill(row.end() - count, row.end(), kTerminalBlank);
    }
  }
}

std::vector<RowShiftStep> plan_row_shift(std::span<const Cell> shown, std::span<const Cell> wanted,
                                         bool can_insert, bool can_delete, int cursor_step_bytes) {
  const int width = static_cast<int>(std::min(shown.size(), wanted.size()));
  int first = 0;
  while (first < width && shown[first] == wanted[first]) ++first;
  int last = width - 1;
  while (last > first && shown[last] == wanted[last]) --last;
  if (first >= width || !can_insert || !can_delete) return {};  // the moves need both
  const int changed = last - first + 1;
  int best_cost = cells_differing(shown, wanted);
  std::vector<RowShiftStep> best;
  std::vector<Cell> row(static_cast<std::size_t>(width));
  const auto try_steps = [&](std::vector<RowShiftStep> steps) {
    std::copy(shown.begin(), shown.begin() + width, row.begin());
    apply_row_shift(row, steps);
    const int cost = static_cast<int>(steps.size()) * cursor_step_bytes +
                     cells_differing(row, wanted.first(static_cast<std::size_t>(width)));
    if (cost < best_cost) {
      best_cost = cost;
      best = std::move(steps);
    }
  };
  using Kind = RowShiftStep::Kind;
  // The changed span moved right by k (cells inserted at its start) or left by k (cells
  // deleted there); the cells right of the span are put back by the opposite step at the
  // span's end, unless the move leaves them right anyway.
  for (int k = 1; k <= kWidestShift && k < changed; ++k) {
    const int start = first + 1;
    const int end_step = last - k + 2;  // the column where k cells end the span
    try_steps({{Kind::Insert, start, k}});
    try_steps({{Kind::Delete, end_step, k}, {Kind::Insert, start, k}});
    try_steps({{Kind::Delete, start, k}});
    try_steps({{Kind::Delete, start, k}, {Kind::Insert, end_step, k}});
  }
  return best;
}

}  // namespace recordia
