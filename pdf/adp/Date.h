#pragma once
// A PDF date. Read leniently: the PDF form first (D:YYYYMMDDHHmmSS and a
// zone, every part after the year optional), then the forms other programs
// write; a string neither reader accepts gives 1900-01-01 00:00:00 Z.
// While nobody changes the fields, the date is written back with the bytes
// it was read from, so that an unusual or unreadable date survives a save.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date : public CommonProperties {
public:
  Date() : CommonProperties(Small) {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a String; any string is a date.
  Date(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a String that begins with "D:" or "d:". Other
  // strings are not taken for dates (the key counts as absent).
  static bool Accepts(Document& document, const COS::Object& object);

  // The bytes read while the fields are as read; otherwise the PDF form of
  // the fields, "Z" for a zero zone.
  COS::ObjectPtr SaveSerialize() const override;

  // True when the date was read from a string (the bytes are kept).
  bool HasOriginal() const { return m_hasOriginal; }
  const std::string& GetOriginal() const { return m_original; }

  uint16_t year = 1900;
  uint8_t month = 1;
  uint8_t day = 1;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  int8_t zoneHours = 0; // the zone's sign is kept here and, for zero hours, in zoneNegative
  uint8_t zoneMinutes = 0;
  // The zone was written with a minus sign; only matters when zoneHours is
  // 0 ("-00'30'" is half an hour west, not east).
  bool zoneNegative = false;

private:
  bool IsAsRead() const;

  std::string m_original;
  bool m_hasOriginal = false;
  // The fields as read, to tell whether anybody changed them.
  uint16_t m_readYear = 1900;
  uint8_t m_readFields[6] = {1, 1, 0, 0, 0, 0};
  int8_t m_readZoneHours = 0;
  uint8_t m_readZoneMinutes = 0;
  bool m_readZoneNegative = false;
};

typedef Memory::SwapablePtr<Date> DatePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
