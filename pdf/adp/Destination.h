#pragma once
// An explicit destination: [page /XYZ left top zoom], [page /Fit],
// [page /FitR left bottom right top] and so on. Read strictly (kinds and
// lengths are checked) and written back in the same shape; while nobody
// changes the members it is written back exactly as it was read (a zoom of 0
// stays 0, a short /XYZ array stays short).
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Destination : public CommonProperties {
public:
  enum Type : int32_t { XYZ = 0, Fit = 1, FitH = 2, FitV = 3, FitR = 4, FitB = 5, FitBH = 6, FitBV = 7 };

  Destination() : CommonProperties(Small) {}
  // "MUZ::ERR_PDF_SYNTAX" for every malformed array: not an array, fewer
  // than 2 elements, a first element that is no page, number or null (or a
  // number outside 0..4294967295), an unknown type name, an operand that is
  // neither a number nor null, a length the type does not take.
  Destination(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  // A new Array. Null operands (NaN for left and top, 0 for zoom) are written
  // as null; so is any value that is not finite, which has no PDF form.
  COS::ObjectPtr SaveSerialize() const override;

  // The name of a type in the array ("XYZ", "Fit", ...).
  static const char* GetTypeName(Type type);

  Dictionary_PagePtr page; // the target page of a local destination
  uint32_t pageNumber = 0; // the page as a number (remote destinations), used while page is empty
  Type type = XYZ;
  double left = std::numeric_limits<double>::quiet_NaN(); // NaN: null
  double right = 0;                                       // FitR only
  double top = std::numeric_limits<double>::quiet_NaN();  // NaN: null
  double bottom = 0;                                      // FitR only
  double zoom = 0;                                        // XYZ only; 0: null
  // The array named its page as null: it is written back as null while page
  // is empty and pageNumber is still the 1 that null stands for.
  bool nullPage = false;

private:
  bool IsAsRead() const;

  // A copy of the array read (null for a new value) and the members as read,
  // to tell changes. The page handle keeps its record alive, so a record
  // freed and reused at the same address cannot pass for the one read.
  COS::ConstObjectPtr m_read;
  Dictionary_PagePtr m_readPage;
  uint32_t m_readPageNumber = 0;
  Type m_readType = XYZ;
  double m_readValues[5] = {0, 0, 0, 0, 0};
  bool m_readNullPage = false;
};

typedef Memory::SwapablePtr<Destination> DestinationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
