#include "pdf/printout_survey.h"

#include <algorithm>

#include "pdf/run_painter.h"

namespace recordia {

void PrintoutSurvey::end_label() {
  if (!in_label_) return;
  in_label_ = false;
  planner_->add(extent_);
}

void PrintoutSurvey::label_begins(int, const LabelOrigin& origin) {
  ++labels_;
  if (!planner_) return;
  end_label();
  in_label_ = true;
  extent_ = {};
  offsets_.label_begins(origin);
}

void PrintoutSurvey::run_printed(const TextRun& run) {
  printed_ = true;
  if (!planner_ || run.label <= 0) {
    plain_on_page_ = true;
    return;
  }
  const double right = points(run.x + run.width());
  if (right > extent_.width) {
    extent_.width = right;
    extent_.widest_line = run.text;
  }
  extent_.height = std::max(extent_.height, points(offsets_.of(run)) + line_height_);
}

void PrintoutSurvey::page_ends(int, int height) {
  tallest_ = std::max(tallest_, height);
  if (plain_on_page_) tallest_plain_ = std::max(tallest_plain_, height);
  plain_on_page_ = false;
  offsets_.page_ends(height);
}

}  // namespace recordia
