#include "app/Common/ErrorTexts.h"

#include "common/Raise.h"
#include "common/StringConversions.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
const char* const kErrorNames[] = {"",
                                   "Vyk::ERR_UNKNOWN",
                                   "Vyk::ERR_NOT_IMPLEMENTED",
                                   "Vyk::ERR_OUT_OF_RANGE",
                                   "Vyk::ERR_NOT_FOUND",
                                   "Vyk::ERR_INCONSISTENCY",
                                   "Vyk::ERR_WRONG_PARAM",
                                   "Vyk::ERR_WRONG_FORMAT",
                                   "Vyk::ERR_NOT_INITIALIZED",
                                   "Vyk::ERR_MISSING_RESOURCE",
                                   "Vyk::ERR_ABORTED",
                                   "Vyk::ERR_FILE_OPEN",
                                   "Vyk::ERR_FILE_SAVE",
                                   "Vyk::ERR_FILE_CREATE",
                                   "Vyk::ERR_FILE_IO",
                                   "Vyk::ERR_FILE_ACCESS_DENIED",
                                   "Vyk::ERR_FILE_COPY",
                                   "Vyk::ERR_NET_REQUEST",
                                   "Vyk::ERR_NET_REDIRECTION",
                                   "Vyk::ERR_CE_INCONSISTENCY"};
} // namespace

const char* GetErrorName(unsigned code) {
  return code < sizeof(kErrorNames) / sizeof(kErrorNames[0]) ? kErrorNames[code] : "";
}

QString ErrorsToQString(const KOB::Errors& errors) { return QString::fromStdWString(errors.ToString(true)); }

QString IntToQString(int value) { return QString("%1").arg(value, 0, 10, QChar(' ')); }
QString UShortToQString(uint16_t value) { return QString("%1").arg(value, 0, 10, QChar(' ')); }
QString UIntToQString(uint32_t value) { return QString("%1").arg(value, 0, 10, QChar(' ')); }
QString ULongToQString(uint64_t value) { return QString("%1").arg(static_cast<qulonglong>(value), 0, 10, QChar(' ')); }
QString DoubleToQString(double value) { return QString("%1").arg(value, 0, 'g', -1, QChar(' ')); }

QString DoublesToQString(const QVector<double>& values) {
  QString text;
  for (double v : values)
    text += QString(" %1,").arg(v, 0, 'g', -1, QChar(' '));
  return text;
}

KOB::U8String QStringToU8String(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return KOB::U8String(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
}

QString U8StringToQString(const KOB::U8String& text) {
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()));
}

std::u16string QStringToKOBString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

QString KOBStringToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

QString KOBStringToQStringStrict(const std::u16string& text) {
  // The whole-string converter leaves a pair cut off at the end out without a
  // word; a whole text that ends in half a pair is as ill-formed as one with
  // a stray half inside.
  if (!text.empty() && (text.back() & 0xFC00) == 0xD800)
    KOB_THROW(KOB::wrongFormat);
  const std::u32string wide = KOB::U16ToU32(text);
  return QString::fromUcs4(reinterpret_cast<const uint*>(wide.data()), static_cast<int>(wide.size()));
}

} // namespace Vyk
} // namespace Brevanteclor
