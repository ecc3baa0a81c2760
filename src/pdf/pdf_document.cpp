/*
 * Hands the PDF that cairo produces to one of two stream callbacks: one appends to the document's
 * own string, the other passes the bytes to the caller's sink. Pages are drawn through the shared
 * context, and each is closed by the next begin_page() or by finish(). Nothing can be drawn after
 * finish(), which destroys both the context and the surface.
 */
#include "pdf/pdf_document.h"

#include <cairo-pdf.h>

#include <stdexcept>

#include "pdf/printer_font.h"

namespace recordia {

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t send_bytes(void* closure, const unsigned char* data, unsigned int length) {
  const PdfSink& sink = *static_cast<const PdfSink*>(closure);
  return sink(std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

constexpr double kLetterWidth = 612, kLetterHeight = 792;

}  // namespace

PdfDocument::PdfDocument(const PdfSink* sink) : sink_(sink) {
  // Only the sink's address is kept, so the sink must outlive the document.
  surface_ = sink_ ? cairo_pdf_surface_create_for_stream(send_bytes, const_cast<PdfSink*>(sink_),
                                                         kLetterWidth, kLetterHeight)
                   : cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, kLetterWidth,
                                                         kLetterHeight);
  // Cairo reports failure through an error surface, not null, and a throwing constructor never
  // reaches the destructor, so the surface is released here.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot make a PDF surface");
  }
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "RECORDIA-PRO");
  cr_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
  if (cr_ && cairo_status(cr_) == CAIRO_STATUS_NO_MEMORY) note_cairo_failure();
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void PdfDocument::begin_page(double width_pt, double height_pt) {
  // The earlier page must be emitted before the size changes, because the new size applies to the
  // page then current.
  if (page_open_) cairo_show_page(cr_);
  cairo_pdf_surface_set_size(surface_, width_pt, height_pt);
  page_open_ = true;
}

std::string PdfDocument::finish() {
  if (page_open_) cairo_show_page(cr_);
  page_open_ = false;
  // Read before the context is destroyed; the surface's status waits until finishing has written
  // the last bytes.
  const cairo_status_t drawn = cairo_status(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  const cairo_status_t written = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
    if (drawn == CAIRO_STATUS_NO_MEMORY || written == CAIRO_STATUS_NO_MEMORY) note_cairo_failure();
    throw std::runtime_error(
        std::string("PDF drawing failed: ") +
        cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written));
  }
  return std::move(bytes_);
}

}  // namespace recordia
