// A printout as PDF: the printer stream interpreted and its pages drawn on the paper, or with
// its labels placed on label sheets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/label_sheets.h"
#include "pdf/paper.h"
#include "pdf/pdf_document.h"
#include "pdf/printed_pages.h"
#include "pdf/printer_stream.h"
#include "pdf/sheet_placement.h"
#include "platform/printer_port.h"

namespace recordia {

// How a printout is drawn: its plain pages on the paper; its labels, when sheet is given,
// on that sheet from sheet->start_cell on.
struct RenderOptions {
  PaperSetting paper;
  const SheetChoice* sheet = nullptr;
  // Where the PDF goes as it is made; nothing: into RenderedPrintout::pdf.
  const PdfSink* sink = nullptr;
};

// What a rendered printout holds.
struct RenderedPrintout {
  std::string pdf;
  std::string paper;    // the paper of every page: the sheet's when labels went on it
  int plain_pages = 0;  // pages of the paper (or of the sheet's paper) without cells
  int sheet_pages = 0;  // label sheets
  int labels_on_sheet = 0;
  int first_cell = 0;      // the cell of the first label on the sheet; 0 when none went on it
  int next_cell = 0;       // where the next printout's first label goes; 0 when none went on it
  double label_scale = 1;  // the one scale of every label on the sheet
  // Pages on which so much was printed over itself that the rest was left out
  // (overprint_limit.h), and the first of them; 0 when none.
  int overprint_cut_pages = 0;
  int first_overprint_cut_page = 0;
  // The label that made the text of all labels smaller than kSmallestLabelText; nothing when
  // the text is not that small.
  std::optional<SmallLabelText> small_text;

  // Why the labels print small on the sheet (SmallLabelText::reason()); empty when they do
  // not.
  std::string small_text_reason(const LabelSheet& sheet) const;
  // What was left out of overprinted pages, e.g. "page 3 (and 1 more) printed over itself
  // past what a page can hold: the rest of it is not drawn"; empty when nothing was.
  std::string overprint_reason() const;
};

// The PDF of a printout's stream: the pages of the form (each as long as its form) placed on
// the paper's printable area, all at one scale, the largest at which every page fits (at most
// 1); labels, when a sheet is given, on that sheet's pages after the other pages. Nothing
// when the stream prints no text at all (only paper feeds). The stream is read more than
// once, a page drawn as soon as it is reached, so the printout is never in memory whole.
// Throws std::runtime_error when the font is missing or cairo fails, BasicError when the
// stream cannot be read.
std::optional<RenderedPrintout> render_printout_pdf(const PrinterStream& stream,
                                                    const RenderOptions& options);

// The PDF of one job held in memory, as render_printout_pdf.
std::optional<RenderedPrintout> render_job_pdf(const PrinterJob& job, const RenderOptions& options);

// The PDF of a captured printer stream on the paper, sent through sink as it is made; a
// stream that prints nothing gives one blank page. Returns what was left out of pages printed
// over themselves past their bound (RenderedPrintout::overprint_reason()), empty when nothing
// was. Throws as render_printout_pdf.
std::string render_stream_pdf(const PrinterStream& stream, const PaperSetting& paper,
                              const PdfSink& sink);
// The same of bytes in memory, into memory.
std::string render_stream_pdf(std::string_view bytes, const PaperSetting& paper);

// The test page of a sheet: every cell's outline and number. Throws std::runtime_error when
// the font is missing or cairo fails.
std::string render_sheet_test_pdf(const LabelSheet& sheet);

}  // namespace recordia
