#pragma once
// The application's own error codes and the texts of the values the log and
// the messages show: error lists, numbers, and the bridges between QString and
// the libraries' string types.
#include "common/Errors.h"
#include "common/StringTypes.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace Vyk {

enum ErrorCodes : unsigned {
  ERR_UNKNOWN = 1,
  ERR_NOT_IMPLEMENTED,
  ERR_OUT_OF_RANGE,
  ERR_NOT_FOUND,
  ERR_INCONSISTENCY,
  ERR_WRONG_PARAM,
  ERR_WRONG_FORMAT,
  ERR_NOT_INITIALIZED,
  ERR_MISSING_RESOURCE,
  ERR_ABORTED,
  ERR_FILE_OPEN,
  ERR_FILE_SAVE,
  ERR_FILE_CREATE,
  ERR_FILE_IO,
  ERR_FILE_ACCESS_DENIED,
  ERR_FILE_COPY,
  ERR_NET_REQUEST,
  ERR_NET_REDIRECTION,
  ERR_CE_INCONSISTENCY
};

// Never null: the empty text for a code outside the table. A code of the
// enumeration above reaches it by the enumeration's own promotion to unsigned.
const char* GetErrorName(unsigned code);

QString ErrorsToQString(const KOB::Errors& errors);

QString IntToQString(int value);
QString UShortToQString(uint16_t value);
QString UIntToQString(uint32_t value);
QString ULongToQString(uint64_t value);
QString DoubleToQString(double value);
QString DoublesToQString(const QVector<double>& values);

KOB::U8String QStringToU8String(const QString& text);
QString U8StringToQString(const KOB::U8String& text);
std::u16string QStringToKOBString(const QString& text);
QString KOBStringToQString(const std::u16string& text);
// Joins surrogate pairs through UTF-32; ill-formed UTF-16 raises KOB::Errors
// where KOBStringToQString would keep the stray unit.
QString KOBStringToQStringStrict(const std::u16string& text);

} // namespace Vyk
} // namespace Brevanteclor
