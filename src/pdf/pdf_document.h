// A PDF document being drawn with cairo, page by page, into memory.
#pragma once

#include <cairo.h>

#include <string>

namespace recordia {

class PdfDocument {
 public:
  // Throws std::runtime_error when cairo cannot make a PDF surface.
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Starts a page of the size in points; the page before it is finished.
  void begin_page(double width_pt, double height_pt);
  // Where to draw the current page (y down, in points from the top-left corner).
  cairo_t* context() { return cr_; }
  // Finishes the last page and the document and returns its bytes. Throws
  // std::runtime_error when cairo reports a failure.
  std::string finish();

 private:
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool page_open_ = false;
};

}  // namespace recordia
