#include "pdf/printout_survey.h"

#include <algorithm>

#include "pdf/run_painter.h"

namespace recordia {

void PrintoutSurvey::label_begins(int, const LabelOrigin& origin) {
  ++labels_;
  if (!measure_labels_) return;
  extents_.emplace_back();
  label_page_.push_back(0);
  offsets_.label_begins(origin);
}

void PrintoutSurvey::run_printed(const TextRun& run) {
  printed_ = true;
  if (!measure_labels_) return;
  if (on_page_.empty() || on_page_.back() != run.label) on_page_.push_back(run.label);
  if (run.label <= 0) return;
  LabelExtent& e = extents_[static_cast<std::size_t>(run.label - 1)];
  e.width = std::max(e.width, points(run.x + run.width()));
  e.height = std::max(e.height, points(offsets_.of(run)) + line_height_);
}

void PrintoutSurvey::page_ends(int page, int height) {
  pages_ = page;
  tallest_ = std::max(tallest_, height);
  for (int label : on_page_) {
    int& tallest = label <= 0 ? plain_page_ : label_page_[static_cast<std::size_t>(label - 1)];
    tallest = std::max(tallest, height);
  }
  on_page_.clear();
  offsets_.page_ends(height);
}

}  // namespace recordia
