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

// Never null: the empty text for a code outside the table.
const char* GetErrorName(unsigned code);
inline const char* GetErrorName(ErrorCodes code) { return GetErrorName(static_cast<unsigned>(code)); }

QString ErrorsToQString(const KOB::Errors& errors);
// The multi-line form that error boxes show.
QString ErrorsToMultiLineQString(const KOB::Errors& errors);
// A caught standard exception as an error list ending in the caller's record.
KOB::Errors ErrorsFromStdException(const std::exception& e, const char* function, int line);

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
std::wstring QStringToWString(const QString& text);
QString WStringToQString(const std::wstring& text);

} // namespace Vyk
} // namespace Brevanteclor
