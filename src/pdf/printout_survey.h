// What a printout's first reading finds out before anything is drawn: whether it prints at
// all, how many pages it reaches and how tall they are, and where each label reaches from its
// origin. Held for the whole printout are only numbers of each label, never its text or its
// pages, so its memory does not grow with the pages.
#pragma once

#include <vector>

#include "pdf/escp_interpreter.h"
#include "pdf/sheet_placement.h"

namespace recordia {

// The distance of the runs of the label begun last from its origin: a label's runs follow
// its mark, and every page that ends on the way adds its height.
class LabelOffsets {
 public:
  void label_begins(const LabelOrigin& origin) { offset_ = -origin.y; }
  void page_ends(int height) { offset_ += height; }
  // From the label's origin to the top of the run's line, in 1/360 inch.
  int of(const TextRun& run) const { return offset_ + run.y; }

 private:
  int offset_ = 0;
};

class PrintoutSurvey : public PrintedPagesListener {
 public:
  // line_height: how high a line of text counts for a label's extent, in points. Labels are
  // measured only when measure_labels is set (for a label sheet); otherwise only counted.
  PrintoutSurvey(double line_height, bool measure_labels)
      : line_height_(line_height), measure_labels_(measure_labels) {}

  void label_begins(int label, const LabelOrigin& origin) override;
  void run_printed(const TextRun& run) override;
  void page_ends(int page, int height) override;

  bool printed() const { return printed_; }  // a run of text was printed
  int pages() const { return pages_; }       // pages that ended
  int tallest_page() const { return tallest_; }
  int labels() const { return labels_; }     // labels begun
  // The extent of label k (from 0) from its origin; 0 x 0 when it printed nothing. Empty when
  // labels are not measured.
  const std::vector<LabelExtent>& label_extents() const { return extents_; }
  // The tallest page that label k (from 0) printed on; 0 when it printed nothing. Only of
  // labels measured.
  int tallest_page_of_label(std::size_t k) const { return label_page_[k]; }
  // The tallest page with runs outside labels; 0 when there is none.
  int tallest_page_outside_labels() const { return plain_page_; }

 private:
  double line_height_;
  bool measure_labels_;
  bool printed_ = false;
  int labels_ = 0;
  int pages_ = 0;
  int tallest_ = 0;
  std::vector<LabelExtent> extents_;
  std::vector<int> label_page_;
  int plain_page_ = 0;
  LabelOffsets offsets_;
  std::vector<int> on_page_;  // measured labels (0: none) with runs on the page not ended yet
};

}  // namespace recordia
