/*
 * Turns a PDF string into date fields and back. The constructor tries ParseDate, then
 * ParseTolerantDate, and keeps both the string and a snapshot of the resulting fields.
 * SaveSerialize compares the public fields with that snapshot through IsAsRead and either returns
 * the kept string or formats the fields.
 */
#include "pdf/adp/Date.h"

#include "pdf/Raise.h"
#include "pdf/adp/TolerantDate.h"
#include "pdf/cos/DateString.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Date::Date(Document& document, const COS::ConstObjectPtr& object) : CommonProperties(Small, document, object) {
  if (object->type != COS::Object::Type::String)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const std::string& text = object->text;
  if (!COS::ParseDate(text, year, month, day, hour, minute, second, zoneHours, zoneMinutes, zoneNegative)) {
    // ParseDate left the defaults in every field; the tolerant reader sets
    // the date and time only, so the zone stays universal time.
    ParseTolerantDate(text, year, month, day, hour, minute, second);
  }
  // Taken after the parsers have run, so the snapshot holds what the fields became, defaults
  // included.
  m_original = text;
  m_hasOriginal = true;
  m_readYear = year;
  const uint8_t fields[6] = {month, day, hour, minute, second, 0};
  for (int i = 0; i < 6; ++i)
    m_readFields[i] = fields[i];
  m_readZoneHours = zoneHours;
  m_readZoneMinutes = zoneMinutes;
  m_readZoneNegative = zoneNegative;
}

bool Date::Accepts(Document&, const COS::Object& object) {
  return object.type == COS::Object::Type::String && object.text.size() >= 2 &&
         (object.text[0] == 'D' || object.text[0] == 'd') && object.text[1] == ':';
}

// Compares values, not edits: a year changed from 1999 to 2001 and back counts as read again and
// yields the original bytes.
bool Date::IsAsRead() const {
  return m_hasOriginal && year == m_readYear && month == m_readFields[0] && day == m_readFields[1] &&
         hour == m_readFields[2] && minute == m_readFields[3] && second == m_readFields[4] &&
         zoneHours == m_readZoneHours && zoneMinutes == m_readZoneMinutes && zoneNegative == m_readZoneNegative;
}

COS::ObjectPtr Date::SaveSerialize() const {
  if (IsAsRead())
    return std::make_shared<COS::Object>(m_original, false);
  return std::make_shared<COS::Object>(
      COS::FormatDate(year, month, day, hour, minute, second, zoneHours, zoneMinutes, zoneNegative), false);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
