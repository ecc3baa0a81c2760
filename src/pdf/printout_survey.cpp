/*
 * Gathers page heights and label extents from the events of one reading. With a planner, a label
 * stays open until the next one begins or finish() is called, and only then is it known whether
 * its pages count as plain.
 */
#include "pdf/printout_survey.h"

#include <algorithm>

#include "pdf/run_painter.h"

namespace recordia {

void PrintoutSurvey::end_label() {
  if (!in_label_) return;
  in_label_ = false;
  if (planner_->add(extent_)) return;
  // Its pages are plain pages, the one not ended yet too.
  tallest_plain_ = std::max(tallest_plain_, label_tallest_);
  if (label_on_page_) plain_on_page_ = true;
}

void PrintoutSurvey::label_begins(int, const LabelOrigin& origin) {
  ++labels_;
  if (!planner_) return;
  end_label();
  in_label_ = true;
  extent_ = {};
  offsets_.label_begins(origin);
  label_on_page_ = false;
  label_tallest_ = 0;
}

void PrintoutSurvey::run_printed(const TextRun& run) {
  printed_ = true;
  if (!planner_ || run.label <= 0) {
    plain_on_page_ = true;
    return;
  }
  // The extent only grows: ten pica characters at x 0 reach 360 units, which makes it at least 72
  // points wide.
  extent_.width = std::max(extent_.width, points(run.x + run.width()));
  extent_.height = std::max(extent_.height, points(offsets_.of(run)) + line_height_);
  label_on_page_ = true;
}

void PrintoutSurvey::page_ends(int, int height) {
  tallest_ = std::max(tallest_, height);
  if (plain_on_page_) tallest_plain_ = std::max(tallest_plain_, height);
  if (label_on_page_) label_tallest_ = std::max(label_tallest_, height);
  plain_on_page_ = label_on_page_ = false;
  offsets_.page_ends(height);
}

}  // namespace recordia
