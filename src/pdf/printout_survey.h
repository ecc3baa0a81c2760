// What a printout's first reading finds out before anything is drawn: whether it prints at
// all, how tall its pages are, and, for a label sheet, where each label goes (its extent from
// its origin decides it, as soon as the label is over). What it keeps does not grow with the
// pages or the labels, only with the labels that go on plain pages.
#pragma once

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
  // line_height: how high a line of text counts for a label's extent, in points. With a
  // planner, each label is measured and added to it when it is over; without, only counted.
  PrintoutSurvey(double line_height, SheetPlanner* planner)
      : line_height_(line_height), planner_(planner) {}

  void label_begins(int label, const LabelOrigin& origin) override;
  void run_printed(const TextRun& run) override;
  void page_ends(int page, int height) override;
  // The stream is over: its last label is over too.
  void finish() { end_label(); }

  bool printed() const { return printed_; }  // a run of text was printed
  int tallest_page() const { return tallest_; }
  int labels() const { return labels_; }  // labels begun
  // The tallest page with runs that go on plain pages (outside labels); 0 when there is none.
  int tallest_plain_page() const { return tallest_plain_; }

 private:
  // The label begun last is over: the planner places it.
  void end_label();

  double line_height_;
  SheetPlanner* planner_;
  bool printed_ = false;
  int tallest_ = 0;
  int labels_ = 0;
  int tallest_plain_ = 0;
  bool plain_on_page_ = false;  // runs for a plain page are on the page not ended yet
  // The label begun last, while it is not over.
  bool in_label_ = false;
  LabelExtent extent_;
  LabelOffsets offsets_;
};

}  // namespace recordia
