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

enum DigSigStatus : int32_t { DigSigNoStatus = 0, DigSigOK = 1, DigSigWarning = 2, DigSigError = 3 };

struct DigSigCertificateDetails {
  QString name;
  QStringList errors;
  QStringList infos;
};

struct DigSigDetails {
  int32_t status = DigSigNoStatus;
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
