#pragma once
// The PDF version a reader or writer works for. Name escapes (#xx) exist only from
// PDF 1.2 on, so readers and writers compare against PDF_1_2.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {

enum PDFVersion : int32_t {
  PDF_1_0 = 0,
  PDF_1_1 = 1,
  PDF_1_2 = 2,
  PDF_1_3 = 3,
  PDF_1_4 = 4,
  PDF_1_5 = 5,
  PDF_1_6 = 6,
  PDF_1_7 = 7
};

} // namespace MUZ
} // namespace Brevanteclor
