// A PDF document being drawn with cairo, page by page, into memory or, page by page as cairo
// finishes them, out through a sink (so a long document never is in memory whole).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

namespace recordia {

// Takes the next bytes of the document; false when they cannot be written.
using PdfSink = std::function<bool(std::string_view)>;

class PdfDocument {
 public:
  // Into memory (finish() returns the bytes), or through sink when one is given (finish()
  // then returns nothing). Throws std::runtime_error when cairo cannot make a PDF surface.
  explicit PdfDocument(const PdfSink* sink = nullptr);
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
  const PdfSink* sink_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool page_open_ = false;
};

}  // namespace recordia
