// A printout as PDF: the printer stream interpreted and drawn on continuous-form pages, or
// with its labels placed on label sheets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pdf/label_sheets.h"
#include "pdf/printed_pages.h"
#include "platform/printer_port.h"

namespace recordia {

// The PDF of printed pages on continuous forms (8.5 inches wide, each page as long as its
// form); labels, when sheet is given, on that sheet's pages after the other pages. A PDF
// with no page at all gets one blank page. Throws std::runtime_error when the font is
// missing or cairo fails.
std::string render_pages_pdf(const PrintedPages& pages, const SheetChoice* sheet = nullptr);

// The PDF of one job, or nothing when the job prints no text at all (only paper feeds).
// Throws as render_pages_pdf.
std::optional<std::string> render_job_pdf(const PrinterJob& job, const SheetChoice* sheet);

// The PDF of a captured printer stream on continuous forms. Throws as render_pages_pdf.
std::string render_stream_pdf(std::string_view bytes);

// The test page of a sheet: every cell's outline and number. Throws as render_pages_pdf.
std::string render_sheet_test_pdf(const LabelSheet& sheet);

}  // namespace recordia
