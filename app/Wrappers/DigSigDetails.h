#pragma once
// What the signatures panel shows of one signed signature field: the overall
// status, the checks' findings in sentences and the signer's name and time.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace Brevanteclor {
namespace Vyk {

enum class DigSigStatus : int32_t { None = 0, OK = 1, Warning = 2, Error = 3 };

struct DigSigCertificateDetails {
  QString name;
  QStringList errors;
  QStringList infos;
};

struct DigSigDetails {
  int32_t status = static_cast<int32_t>(DigSigStatus::None);
  // The signature does not verify against the bytes it covers.
  bool tampered = false;
  QVector<DigSigCertificateDetails> certificates;
  QString signer;
  // The signature covers the whole file as stored, and nothing has changed
  // since (false while the document has unsaved changes).
  bool intact = false;
  bool signerClock = true;
  QDateTime signingTime;
  QString fieldName;
};

} // namespace Vyk
} // namespace Brevanteclor
