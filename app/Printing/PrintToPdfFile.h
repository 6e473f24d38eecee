#pragma once
// Printing a PDF document into a PDF file keeps its pages as they are: the
// chosen pages are copied into a new document with everything they draw
// with (text stays text, pictures keep their own compression), the
// annotations meant for paper (Print set, Hidden not) are drawn into the
// page content through their normal appearances, and every annotation is
// taken off the pages, so the file prints and shows the same everywhere.
// The file is written beside the target and renamed over it once complete.
#include "common/Errors.h"

#include <QString>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
class Page;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class PdfDocument;

class PrintToPdfFile {
public:
  enum Outcome {
    Written,
    // A printable annotation has no stored look to draw (a form asking
    // readers to make its looks): nothing was written; the pages go as
    // pictures, which draw such fields from their values. So too for a
    // document whose permissions forbid copying its pages out, and for an
    // annotation that optional content shows or hides.
    NeedsPictures,
    Failed
  };

  // Pages first..last (from 1) of document, copies times over (each copy
  // whole, in page order), into path; the document's lock is held
  // meanwhile. Failed: errors says why and the target is left as it was.
  static Outcome Write(PdfDocument* document, quint32 first, quint32 last, int copies, const QString& path,
                       KOB::Errors* errors);
  // The same with the library document, its lock held by the caller.
  static Outcome Write(const std::shared_ptr<MUZ::DAL::Document>& source, quint32 first, quint32 last, int copies,
                       const QString& path);

  // Draws the page's printable annotations into its content (the page's own
  // content first, its graphics state closed off) and takes every
  // annotation off the page; the number drawn. A printable annotation
  // without a normal appearance sets *missingLook and is left out.
  static int FlattenPage(const MUZ::DAL::Page& page, bool* missingLook);
  // Whether the page holds a printable annotation the pictures must draw:
  // one without a normal appearance, one under optional content, or a
  // widget of a form that asks readers to make its looks (nothing is
  // changed).
  static bool LacksPrintableLook(const MUZ::DAL::Page& page);
};

} // namespace Vyk
} // namespace Brevanteclor
