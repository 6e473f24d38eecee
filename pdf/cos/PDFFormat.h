#pragma once
// Version and structure of a PDF file: what a save keeps writing.
#include "pdf/PDFVersion.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct PDFFormat {
  PDFVersion Version = PDF_1_7;
  // The file uses cross-reference streams (and, from 1.5 on, object streams).
  bool CRTStreams = false;
  // Cross-reference and object streams are Flate-encoded.
  bool FlateCRTStreams = false;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
