#include "pdf/job_pdf.h"

#include <algorithm>
#include <cstdio>

#include "pdf/escp_interpreter.h"
#include "pdf/pdf_document.h"
#include "pdf/run_painter.h"
#include "pdf/sheet_placement.h"

namespace recordia {

namespace {

// The runs that go on plain pages: those outside labels, and those of labels that a sheet
// does not take (all labels when there is no sheet).
bool on_plain_page(const TextRun& run, const SheetPlan* plan) {
  if (!plan || run.label <= 0) return true;
  return plan->cell_offset[static_cast<std::size_t>(run.label - 1)] < 0;
}

// The pages of the form that hold plain runs, placed on the paper; with a sheet plan only
// those pages that hold such runs, with only those runs. Returns the number of pages drawn.
int draw_plain_pages(PdfDocument& pdf, RunPainter& painter, const PrintedPages& pages,
                     const PaperSetting& paper, const SheetPlan* plan) {
  std::vector<std::vector<const TextRun*>> by_page(pages.page_heights.size());
  for (const TextRun& run : pages.runs) {
    if (!on_plain_page(run, plan)) continue;
    if (run.page >= 1 && run.page <= static_cast<int>(by_page.size()))
      by_page[static_cast<std::size_t>(run.page - 1)].push_back(&run);
  }
  // One scale for the printout: that of its longest page.
  int longest = 0;
  for (std::size_t p = 0; p < by_page.size(); ++p)
    if (!plan || !by_page[p].empty()) longest = std::max(longest, pages.page_heights[p]);
  const FormPlacement place = place_form(paper, points(kLineLength), points(longest));
  int drawn = 0;
  for (std::size_t p = 0; p < by_page.size(); ++p) {
    if (plan && by_page[p].empty()) continue;
    pdf.begin_page(paper.paper.width, paper.paper.height);
    ++drawn;
    if (by_page[p].empty()) continue;
    cairo_t* cr = pdf.context();
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.scale, place.scale);
    for (const TextRun* run : by_page[p]) painter.paint(cr, *run, points(run->x), points(run->y));
    cairo_restore(cr);
  }
  return drawn;
}

// Draws the labels the plan puts on the sheet; returns the number of sheets.
int draw_on_sheets(PdfDocument& pdf, RunPainter& painter, const PrintedPages& pages,
                   const SheetChoice& choice, const SheetPlan& plan,
                   const std::vector<LabelExtent>& extents) {
  const LabelSheet& sheet = *choice.sheet;
  std::vector<LabelPlacement> places(extents.size());
  int last_sheet = 0;
  for (std::size_t k = 0; k < extents.size(); ++k) {
    if (plan.cell_offset[k] < 0) continue;
    places[k] = place_label(sheet, choice.start_cell, plan.cell_offset[k], extents[k]);
    places[k].scale = plan.scale;
    last_sheet = places[k].sheet;
  }
  // Runs by sheet: a label's runs follow its mark, so sheets come in order.
  int open_sheet = 0;
  for (const TextRun& run : pages.runs) {
    if (on_plain_page(run, &plan)) continue;
    const auto k = static_cast<std::size_t>(run.label - 1);
    const LabelPlacement& place = places[k];
    while (open_sheet < place.sheet) {
      pdf.begin_page(sheet.page_width, sheet.page_height);
      ++open_sheet;
    }
    cairo_t* cr = pdf.context();
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.scale, place.scale);
    painter.paint(cr, run, points(run.x), points(offset_from_origin(pages, pages.labels[k], run)));
    cairo_restore(cr);
  }
  // Labels that printed nothing still take their cells; the sheet count follows the last.
  while (open_sheet < last_sheet) {
    pdf.begin_page(sheet.page_width, sheet.page_height);
    ++open_sheet;
  }
  return open_sheet;
}

bool has_plain_runs(const PrintedPages& pages, const SheetPlan& plan) {
  for (const TextRun& run : pages.runs)
    if (on_plain_page(run, &plan)) return true;
  return false;
}

// The paper of a sheet, for the plain pages of a printout whose labels went on it.
PaperSetting sheet_paper(const LabelSheet& sheet, double margin) {
  return PaperSetting{Paper{std::string(sheet.paper), sheet.page_width, sheet.page_height}, margin};
}

std::string one_decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::string RenderedPrintout::plain_page_reasons(std::string_view sheet_name) const {
  std::string out;
  for (const LabelOnPlainPage& label : labels_on_plain_pages)
    out += "label " + std::to_string(label.label) + " went on a plain page: on " +
           std::string(sheet_name) + " its text would be " + one_decimal(label.text_size) +
           " pt, below " + one_decimal(kSmallestLabelText) + " pt\n";
  return out;
}

RenderedPrintout render_pages_pdf(const PrintedPages& pages, const RenderOptions& options) {
  RunPainter painter;
  PdfDocument pdf;
  RenderedPrintout out;
  out.paper = options.paper.paper.name;
  if (!options.sheet || pages.labels.empty()) {
    out.plain_pages = draw_plain_pages(pdf, painter, pages, options.paper, nullptr);
  } else {
    const SheetChoice& choice = *options.sheet;
    const std::vector<LabelExtent> extents = label_extents(pages, painter.line_box_height());
    const SheetPlan plan = plan_sheet(*choice.sheet, extents, kPrinterTextSize);
    for (std::size_t k = 0; k < plan.cell_offset.size(); ++k)
      if (plan.cell_offset[k] < 0)
        out.labels_on_plain_pages.push_back(
            {static_cast<int>(k + 1), plan.fit[k] * kPrinterTextSize});
    // Everything of a printout whose labels go on the sheet is on the sheet's paper.
    const PaperSetting paper =
        plan.cells_used > 0 ? sheet_paper(*choice.sheet, options.paper.margin) : options.paper;
    out.paper = paper.paper.name;
    if (has_plain_runs(pages, plan))
      out.plain_pages = draw_plain_pages(pdf, painter, pages, paper, &plan);
    if (plan.cells_used > 0) {
      out.sheet_pages = draw_on_sheets(pdf, painter, pages, choice, plan, extents);
      const int cells = choice.sheet->cells();
      out.labels_on_sheet = plan.cells_used;
      out.first_cell = choice.start_cell;
      out.next_cell = (choice.start_cell - 1 + plan.cells_used) % cells + 1;
      out.label_scale = plan.scale;
    }
  }
  if (out.plain_pages == 0 && out.sheet_pages == 0) {
    pdf.begin_page(options.paper.paper.width, options.paper.paper.height);
    out.plain_pages = 1;
  }
  out.pdf = pdf.finish();
  return out;
}

std::optional<RenderedPrintout> render_job_pdf(const PrinterJob& job, const RenderOptions& options) {
  const PrintedPages pages = interpret_printer_stream(
      job.bytes, job.label_starts, PrinterSettings{job.set_condensed}, job.plain_starts);
  if (pages.runs.empty()) return std::nullopt;
  return render_pages_pdf(pages, options);
}

std::string render_stream_pdf(std::string_view bytes, const PaperSetting& paper) {
  return render_pages_pdf(interpret_printer_stream(bytes), RenderOptions{paper, nullptr}).pdf;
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
