#include "pdf/job_pdf.h"

#include <algorithm>
#include <cstdio>

#include "pdf/escp_interpreter.h"
#include "pdf/overprint_limit.h"
#include "pdf/pdf_document.h"
#include "pdf/printout_survey.h"
#include "pdf/run_painter.h"
#include "pdf/sheet_placement.h"

namespace recordia {

namespace {

// The runs that go on plain pages: those outside labels (all runs when there is no sheet).
bool on_plain_page(const TextRun& run, const SheetPlanner* plan) { return !plan || run.label <= 0; }

// Draws a run at (x, y) points of the page, at the scale.
void paint_at(RunPainter& painter, cairo_t* cr, const TextRun& run, double x, double y,
              double scale, int top) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  painter.paint(cr, run, points(run.x), points(top));
  cairo_restore(cr);
}

// Draws the pages of the form on the paper as the stream prints them, each page as soon as
// it is reached: without a sheet plan every page the paper reached, except that a run of
// pages with nothing on them is one blank page (a stream of form feeds is not a PDF of
// thousands of empty pages); with a plan only the pages that hold plain runs, with only
// those runs.
class PlainPagePainter : public PrintedPagesListener {
 public:
  PlainPagePainter(PdfDocument& pdf, RunPainter& painter, const PaperSetting& paper,
                   FormPlacement place, const SheetPlanner* plan)
      : pdf_(pdf), painter_(painter), paper_(paper), place_(place), plan_(plan) {}

  void label_begins(int, const LabelOrigin&) override {}
  void run_printed(const TextRun& run) override {
    if (!on_plain_page(run, plan_)) return;
    if (!limit_.admit(run.page, run)) return;
    if (open_ != run.page) {
      if (blank_pages_) begin_page();
      blank_pages_ = false;
      begin_page();
      open_ = run.page;
    }
    painter_.paint(pdf_.context(), run, points(run.x), points(run.y));
  }
  void page_ends(int page, int) override {
    if (!plan_ && open_ != page) blank_pages_ = true;  // it ends with nothing on it
  }
  const OverprintLimit& limit() const { return limit_; }

  // Draws the blank page of blank pages at the end; returns the pages drawn. The form's
  // placement is left on the context until then.
  int finish() {
    if (blank_pages_) begin_page();
    blank_pages_ = false;
    if (drawn_ > 0) cairo_restore(pdf_.context());
    return drawn_;
  }

 private:
  // A new page, with the form placed on it: every run of the page is drawn in its units.
  void begin_page() {
    cairo_t* cr = pdf_.context();
    if (drawn_ > 0) cairo_restore(cr);
    pdf_.begin_page(paper_.paper.width, paper_.paper.height);
    cairo_save(cr);
    cairo_translate(cr, place_.x, place_.y);
    cairo_scale(cr, place_.scale, place_.scale);
    ++drawn_;
  }

  PdfDocument& pdf_;
  RunPainter& painter_;
  const PaperSetting& paper_;
  FormPlacement place_;
  const SheetPlanner* plan_;
  int open_ = 0;              // the page of the form being drawn
  bool blank_pages_ = false;  // pages with nothing on them ended since the last one drawn
  int drawn_ = 0;
  OverprintLimit limit_;
};

// Draws the labels the plan puts on the sheet, as the stream prints them: a label's runs
// follow its mark, so sheets come in order.
class SheetPainter : public PrintedPagesListener {
 public:
  SheetPainter(PdfDocument& pdf, RunPainter& painter, const SheetChoice& choice,
               const SheetPlanner& plan)
      : pdf_(pdf), painter_(painter), choice_(choice), plan_(plan) {}

  // Labels take the cells in order.
  void label_begins(int, const LabelOrigin& origin) override {
    place_ = place_label(*choice_.sheet, choice_.start_cell, cells_taken_++, LabelExtent{});
    place_.scale = plan_.scale();
    offsets_.label_begins(origin);
  }
  void run_printed(const TextRun& run) override {
    if (on_plain_page(run, &plan_)) return;
    if (!limit_.admit(place_.sheet, run_in_cell(run))) return;
    open_sheets(place_.sheet);
    paint_at(painter_, pdf_.context(), run, place_.x, place_.y, place_.scale, offsets_.of(run));
  }
  void page_ends(int, int height) override { offsets_.page_ends(height); }

  // Labels that printed nothing still take their cells: the sheets up to the last one used.
  // Returns the number of sheets.
  int finish() {
    const int cells = choice_.sheet->cells();
    open_sheets((choice_.start_cell - 1 + plan_.cells_used() - 1) / cells + 1);
    return open_;
  }

 private:
  void open_sheets(int sheet) {
    while (open_ < sheet) {
      pdf_.begin_page(choice_.sheet->page_width, choice_.sheet->page_height);
      ++open_;
    }
  }

  PdfDocument& pdf_;
  RunPainter& painter_;
  const SheetChoice& choice_;
  const SheetPlanner& plan_;
  // The run as its place on the sheet tells it apart from the runs of other labels.
  TextRun run_in_cell(const TextRun& run) const {
    TextRun placed = run;
    placed.x += place_.cell * 100000;
    placed.y = offsets_.of(run);
    return placed;
  }

 public:
  const OverprintLimit& limit() const { return limit_; }

 private:
  OverprintLimit limit_;
  LabelPlacement place_;  // of the label begun last, when the sheet takes it
  int cells_taken_ = 0;
  LabelOffsets offsets_;
  int open_ = 0;
};

// The paper of a sheet, for the plain pages of a printout whose labels went on it.
PaperSetting sheet_paper(const LabelSheet& sheet, double margin) {
  return PaperSetting{Paper{std::string(sheet.paper), sheet.page_width, sheet.page_height}, margin};
}

}  // namespace

std::string RenderedPrintout::small_text_reason(const LabelSheet& sheet) const {
  if (!small_text) return {};
  return small_text->reason(sheet.name, sheet.label_width - 2 * kCellMargin,
                            sheet.label_height - 2 * kCellMargin);
}

std::string RenderedPrintout::overprint_reason() const {
  if (overprint_cut_pages == 0) return {};
  std::string text = "page " + std::to_string(first_overprint_cut_page);
  if (overprint_cut_pages > 1)
    text += " (and " + std::to_string(overprint_cut_pages - 1) + " more)";
  return text + " printed over itself past what a page can hold: the rest of it is not drawn";
}

std::optional<RenderedPrintout> render_printout_pdf(const PrinterStream& stream,
                                                    const RenderOptions& options) {
  RunPainter painter;
  std::optional<SheetPlanner> plan;
  if (options.sheet) plan.emplace(*options.sheet->sheet, kPrinterTextSize);
  PrintoutSurvey survey(painter.line_box_height(), plan ? &*plan : nullptr);
  read_printer_stream(stream, survey);
  survey.finish();
  if (!survey.printed()) return std::nullopt;
  PdfDocument pdf(options.sink);
  RenderedPrintout out;
  out.paper = options.paper.paper.name;
  // The printout is drawn at one scale, that of its longest page.
  auto plain_placement = [](const PaperSetting& paper, int tallest) {
    return place_form(paper, points(kLineLength), points(tallest));
  };
  if (!plan || survey.labels() == 0) {
    PlainPagePainter pages(pdf, painter, options.paper,
                           plain_placement(options.paper, survey.tallest_page()), nullptr);
    read_printer_stream(stream, pages);
    out.plain_pages = pages.finish();
    out.overprint_cut_pages = pages.limit().pages_cut();
    out.first_overprint_cut_page = pages.limit().first_page_cut();
  } else {
    const SheetChoice& choice = *options.sheet;
    out.small_text = plan->small_text();
    // Everything of a printout whose labels go on the sheet is on the sheet's paper.
    const PaperSetting paper =
        plan->cells_used() > 0 ? sheet_paper(*choice.sheet, options.paper.margin) : options.paper;
    out.paper = paper.paper.name;
    if (const int tallest = survey.tallest_plain_page(); tallest > 0) {
      PlainPagePainter pages(pdf, painter, paper, plain_placement(paper, tallest), &*plan);
      read_printer_stream(stream, pages);
      out.plain_pages = pages.finish();
      out.overprint_cut_pages = pages.limit().pages_cut();
      out.first_overprint_cut_page = pages.limit().first_page_cut();
    }
    if (plan->cells_used() > 0) {
      SheetPainter sheets(pdf, painter, choice, *plan);
      read_printer_stream(stream, sheets);
      out.sheet_pages = sheets.finish();
      out.overprint_cut_pages += sheets.limit().pages_cut();
      if (out.first_overprint_cut_page == 0)
        out.first_overprint_cut_page = sheets.limit().first_page_cut();
      const int cells = choice.sheet->cells();
      out.labels_on_sheet = plan->cells_used();
      out.first_cell = choice.start_cell;
      out.next_cell = (choice.start_cell - 1 + plan->cells_used()) % cells + 1;
      out.label_scale = plan->scale();
    }
  }
  if (out.plain_pages == 0 && out.sheet_pages == 0) {
    pdf.begin_page(options.paper.paper.width, options.paper.paper.height);
    out.plain_pages = 1;
  }
  out.pdf = pdf.finish();
  return out;
}

std::optional<RenderedPrintout> render_job_pdf(const PrinterJob& job,
                                               const RenderOptions& options) {
  return render_printout_pdf(stream_in_memory(job.bytes, job.label_starts, job.plain_starts,
                                              PrinterSettings{job.set_condensed}),
                             options);
}

std::string render_stream_pdf(const PrinterStream& stream, const PaperSetting& paper,
                              const PdfSink& sink) {
  if (const std::optional<RenderedPrintout> rendered =
          render_printout_pdf(stream, RenderOptions{paper, nullptr, &sink}))
    return rendered->overprint_reason();
  // A stream that prints nothing is one blank page.
  PdfDocument pdf(&sink);
  pdf.begin_page(paper.paper.width, paper.paper.height);
  pdf.finish();
  return {};
}

std::string render_stream_pdf(std::string_view bytes, const PaperSetting& paper) {
  std::string pdf;
  const PdfSink sink = [&pdf](std::string_view part) {
    pdf.append(part);
    return true;
  };
  render_stream_pdf(stream_in_memory(bytes), paper, sink);
  return pdf;
}

std::string render_sheet_test_pdf(const LabelSheet& sheet) {
  PdfDocument pdf;
  pdf.begin_page(sheet.page_width, sheet.page_height);
  cairo_t* cr = pdf.context();
  const PrinterFont& font = printer_font();
  cairo_set_font_face(cr, font.faces[0]);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 8);
  char title[160];
  std::snprintf(title, sizeof title, "Label sheet %s: %s, %d x %d labels of %s",
                std::string(sheet.name).c_str(), std::string(sheet.paper).c_str(), sheet.columns,
                sheet.rows, std::string(sheet.label_size).c_str());
  cairo_move_to(cr, sheet.left, sheet.top / 2 + 3);
  cairo_show_text(cr, title);
  const double number_size = std::min(14.0, sheet.label_height / 3);
  cairo_set_font_size(cr, number_size);
  cairo_set_line_width(cr, 0.5);
  for (int cell = 1; cell <= sheet.cells(); ++cell) {
    const int row = (cell - 1) / sheet.columns, column = (cell - 1) % sheet.columns;
    const double x = sheet.left + column * sheet.horizontal_pitch;
    const double y = sheet.top + row * sheet.vertical_pitch;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, sheet.label_width, sheet.label_height);
    cairo_stroke(cr);
    // The inner margin that labels keep to, dashed.
    const double dash = 2;
    cairo_set_dash(cr, &dash, 1, 0);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, x + kCellMargin, y + kCellMargin, sheet.label_width - 2 * kCellMargin,
                    sheet.label_height - 2 * kCellMargin);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const std::string number = std::to_string(cell);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, number.c_str(), &extents);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + (sheet.label_width - extents.x_advance) / 2,
                  y + (sheet.label_height + extents.height) / 2);
    cairo_show_text(cr, number.c_str());
  }
  return pdf.finish();
}

}  // namespace recordia
