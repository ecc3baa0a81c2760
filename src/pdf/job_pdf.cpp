#include "pdf/job_pdf.h"

#include <cstdio>

#include "pdf/escp_interpreter.h"
#include "pdf/pdf_document.h"
#include "pdf/run_painter.h"
#include "pdf/sheet_placement.h"

namespace recordia {

namespace {

constexpr double kLetterHeight = 792;

// The pages of continuous forms; with labels_elsewhere only those that hold runs outside
// labels, with only those runs.
void draw_continuous(PdfDocument& pdf, RunPainter& painter, const PrintedPages& pages,
                     bool labels_elsewhere) {
  std::vector<std::vector<const TextRun*>> by_page(pages.page_heights.size());
  for (const TextRun& run : pages.runs) {
    if (labels_elsewhere && run.label > 0) continue;
    if (run.page >= 1 && run.page <= static_cast<int>(by_page.size()))
      by_page[static_cast<std::size_t>(run.page - 1)].push_back(&run);
  }
  for (std::size_t p = 0; p < by_page.size(); ++p) {
    if (labels_elsewhere && by_page[p].empty()) continue;
    pdf.begin_page(points(kFormWidth), points(pages.page_heights[p]));
    for (const TextRun* run : by_page[p])
      painter.paint(pdf.context(), *run, points(kLeftMarginOnPaper + run->x), points(run->y));
  }
}

void draw_on_sheets(PdfDocument& pdf, RunPainter& painter, const PrintedPages& pages,
                    const SheetChoice& choice) {
  const LabelSheet& sheet = *choice.sheet;
  const std::vector<LabelExtent> extents = label_extents(pages, painter.line_box_height());
  if (extents.empty()) return;
  std::vector<LabelPlacement> places;
  places.reserve(extents.size());
  for (std::size_t k = 0; k < extents.size(); ++k)
    places.push_back(place_label(sheet, choice.start_cell, static_cast<int>(k), extents[k]));
  // Runs by sheet: a label's runs follow its mark, so sheets come in order.
  int open_sheet = 0;
  cairo_t* cr = nullptr;
  for (const TextRun& run : pages.runs) {
    if (run.label <= 0) continue;
    const auto k = static_cast<std::size_t>(run.label - 1);
    const LabelPlacement& place = places[k];
    while (open_sheet < place.sheet) {
      pdf.begin_page(sheet.page_width, sheet.page_height);
      ++open_sheet;
    }
    cr = pdf.context();
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.scale, place.scale);
    painter.paint(cr, run, points(run.x), points(offset_from_origin(pages, pages.labels[k], run)));
    cairo_restore(cr);
  }
  // Labels that printed nothing still take their cells; the sheet count follows the last.
  while (open_sheet < places.back().sheet) {
    pdf.begin_page(sheet.page_width, sheet.page_height);
    ++open_sheet;
  }
}

bool has_runs_outside_labels(const PrintedPages& pages) {
  for (const TextRun& run : pages.runs)
    if (run.label == 0) return true;
  return false;
}

}  // namespace

std::string render_pages_pdf(const PrintedPages& pages, const SheetChoice* sheet) {
  RunPainter painter;
  PdfDocument pdf;
  const bool on_sheets = sheet && !pages.labels.empty();
  if (!on_sheets || has_runs_outside_labels(pages)) draw_continuous(pdf, painter, pages, on_sheets);
  if (on_sheets) draw_on_sheets(pdf, painter, pages, *sheet);
  if (pages.page_heights.empty() && !on_sheets) pdf.begin_page(points(kFormWidth), kLetterHeight);
  return pdf.finish();
}

std::optional<std::string> render_job_pdf(const PrinterJob& job, const SheetChoice* sheet) {
  const PrintedPages pages = interpret_printer_stream(job.bytes, job.label_starts, PrinterSettings{job.set_condensed});
  if (pages.runs.empty()) return std::nullopt;
  return render_pages_pdf(pages, sheet);
}

std::string render_stream_pdf(std::string_view bytes) {
  return render_pages_pdf(interpret_printer_stream(bytes));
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
