// The signed signature fields of a PDF document and the findings of their
// checks, as the signatures panel shows them.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/Signature.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTransform>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {

struct SignedField {
  SignatureAcroFormPtr field;
  MUZ::DAL::Signature::Ptr signature;
};

QString Tr(const char* text) { return QCoreApplication::translate("PdfDocument", text); }

// Bits of the chain check's error word that make a signature invalid: its
// certificate does not match its issuer's key, or the chain ends in a root
// nobody trusts.
constexpr uint64_t kInvalidBits = (1ull << 4) | (1ull << 7) | (1ull << 18) | (1ull << 19) | (1ull << 27) | (1ull << 28);

QVector<SignedField> WalkSignatureFields(PdfDocument* document, bool signedOnly) {
  QVector<SignedField> out;
  const auto pdf = document->GetNativeDocument();
  if (!pdf)
    return out;
  const quint32 count = document->GetPageCount();
  for (quint32 pageNo = 1; pageNo <= count; ++pageNo) {
    try {
      const PdfPagePtr page = document->GetPdfPage(pageNo);
      const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
      const QTransform userToPage(m.a, m.b, m.c, m.d, m.e, m.f);
      std::vector<std::shared_ptr<MUZ::DAL::FormField>> fields;
      ConversionDocument::NativeAccess access(document);
      pdf->GetPage(pageNo)->GetFormFields(fields);
      for (const auto& field : fields) {
        auto signature = std::dynamic_pointer_cast<MUZ::DAL::Signature>(field);
        if (!signature || (signedOnly && !signature->HasValue()))
          continue;
        SignedField entry;
        entry.signature = signature;
        entry.field = std::make_shared<SignatureAcroForm>(signature, static_cast<int>(pageNo), userToPage);
        out.append(entry);
      }
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
  }
  return out;
}

QVector<SignedField> WalkSignedFields(PdfDocument* document) { return WalkSignatureFields(document, true); }

QDateTime SigningTime(const MUZ::COS::SigStatus::DateTime& t) {
  const int sign = t.ZoneHours < 0 ? -1 : 1;
  const int offset = sign * (std::abs(static_cast<int>(t.ZoneHours)) * 3600 + t.ZoneMinutes * 60);
  return QDateTime(QDate(t.Year, t.Month, t.Day), QTime(t.Hour, t.Minute, t.Second), Qt::OffsetFromUTC, offset);
}

} // namespace

DigSigCertificateDetails PdfDocument::CertificateSentences(uint64_t errors, uint32_t issuerErrors) {
  static const struct {
    int bit;
    const char* text;
  } kErrors[] = {
      {2, QT_TRANSLATE_NOOP("PdfDocument", "The issuer certificate could not be found.")},
      {3, QT_TRANSLATE_NOOP("PdfDocument", "The certificate revocation list could not be found.")},
      {4, QT_TRANSLATE_NOOP("PdfDocument", "The certificate's signature could not be decrypted.")},
      {6, QT_TRANSLATE_NOOP("PdfDocument", "The issuer's public key could not be read.")},
      {7, QT_TRANSLATE_NOOP("PdfDocument", "The certificate's signature is invalid.")},
      {8, QT_TRANSLATE_NOOP("PdfDocument", "The signature of the revocation list is invalid.")},
      {9, QT_TRANSLATE_NOOP("PdfDocument", "The certificate is not yet valid.")},
      {10, QT_TRANSLATE_NOOP("PdfDocument", "The certificate has expired.")},
      {11, QT_TRANSLATE_NOOP("PdfDocument", "The revocation list is not yet valid.")},
      {12, QT_TRANSLATE_NOOP("PdfDocument", "The revocation list has expired.")},
      {13, QT_TRANSLATE_NOOP("PdfDocument", "The certificate's start of validity is malformed.")},
      {14, QT_TRANSLATE_NOOP("PdfDocument", "The certificate's end of validity is malformed.")},
      {18, QT_TRANSLATE_NOOP("PdfDocument", "The certificate is self-signed and not trusted.")},
      {19, QT_TRANSLATE_NOOP("PdfDocument", "The chain holds a self-signed certificate that is not trusted.")},
      {20, QT_TRANSLATE_NOOP("PdfDocument", "The issuer certificate is not among the trusted certificates.")},
      {21, QT_TRANSLATE_NOOP("PdfDocument", "The signer's certificate could not be verified.")},
      {23, QT_TRANSLATE_NOOP("PdfDocument", "The certificate has been revoked.")},
      {24, QT_TRANSLATE_NOOP("PdfDocument", "A certificate authority of the chain is not valid.")},
      {25, QT_TRANSLATE_NOOP("PdfDocument", "The chain is longer than its certificates allow.")},
      {26, QT_TRANSLATE_NOOP("PdfDocument", "The certificate may not be used for signing documents.")},
      {27, QT_TRANSLATE_NOOP("PdfDocument", "The root certificate is not trusted.")},
      {28, QT_TRANSLATE_NOOP("PdfDocument", "The root certificate is marked as rejected.")},
  };
  DigSigCertificateDetails details;
  uint64_t known = 0;
  for (const auto& e : kErrors) {
    known |= 1ull << e.bit;
    if (errors & (1ull << e.bit))
      details.errors << Tr(e.text);
  }
  if (errors & ~known)
    details.errors << Tr(QT_TRANSLATE_NOOP("PdfDocument", "The certificate failed a further check of its chain."));
  if (issuerErrors)
    details.information << Tr(QT_TRANSLATE_NOOP(
        "PdfDocument", "Some certificates that were looked at as the issuer do not fit this certificate."));
  if (!errors)
    details.information << Tr(QT_TRANSLATE_NOOP("PdfDocument", "The certificate passed the chain check."));
  return details;
}

QVector<SignatureAcroFormPtr> PdfDocument::GetSignedSignatureFields() {
  QVector<SignatureAcroFormPtr> fields;
  for (const SignedField& entry : WalkSignedFields(this))
    fields.append(entry.field);
  return fields;
}

namespace {
// The record of one check; clean: the document has no unsaved changes.
DigSigDetails DetailsOfStatus(const MUZ::COS::SigStatus& status, bool clean) {
  DigSigDetails details;
  details.tampered = status.Verdict != 0;
  details.signerName = WStringToQString(status.SignerName);
  details.signerClock = status.TimeFromSignerClock;
  details.signingTime = SigningTime(status.SigningTime);
  details.fieldName = WStringToQString(status.FieldName);
  details.notModified = status.CoversDocument && clean;
  bool certErrors = false, invalid = details.tampered;
  for (const MUZ::COS::SigCertIssue& issue : status.CertIssues) {
    DigSigCertificateDetails cert = PdfDocument::CertificateSentences(issue.Errors, issue.IssuerErrors);
    cert.name = WStringToQString(issue.Name);
    certErrors = certErrors || issue.Errors != 0;
    invalid = invalid || (issue.Errors & kInvalidBits) != 0;
    details.certificates.append(cert);
  }
  if (status.WeakDigest && !details.certificates.isEmpty())
    details.certificates.first().information
        << Tr(QT_TRANSLATE_NOOP("PdfDocument", "The signature uses a weak digest algorithm."));
  if (invalid)
    details.status = DigSigError;
  else if (clean && !certErrors && status.CoversDocument)
    details.status = DigSigOK;
  else
    details.status = DigSigWarning;
  return details;
}
} // namespace

QVector<DigSigDetails> PdfDocument::GetSignatureStatusText() {
  QVector<DigSigDetails> out;
  const bool clean = IsClean();
  for (const SignedField& entry : WalkSignedFields(this)) {
    DigSigDetails details;
    try {
      MUZ::COS::SigStatus status;
      {
        NativeAccess access(this);
        status = entry.signature->GetStatus(nullptr);
      }
      details = DetailsOfStatus(status, clean);
    } catch (const KOB::Errors& errors) {
      // Kept, so that records and fields stay paired.
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
      details.status = DigSigNoStatus;
      DigSigCertificateDetails failure;
      failure.errors << ErrorsToQString(errors);
      details.certificates.append(failure);
      details.fieldName = entry.field->GetFullName();
    }
    out.append(details);
  }
  return out;
}

void PdfDocument::GetSignatureFields(QVector<SignatureAcroFormPtr>& fields) {
  fields.clear();
  for (const SignedField& entry : WalkSignatureFields(this, false))
    fields.append(entry.field);
}

QStringList PdfDocument::GetSignatureFieldNames() {
  QStringList names;
  const quint32 count = GetPageCount();
  for (quint32 pageNo = 1; pageNo <= count; ++pageNo)
    names << GetPdfPage(pageNo)->GetSignatureFieldNames();
  return names;
}

SignatureAcroFormPtr PdfDocument::Sign(const QImage& image, quint32 pageNo, const RectAltAUS& rect,
                                       const QString& certificatePath, const QString& password) {
  NativeAccess access(this);
  std::shared_ptr<PdfImage> picture;
  if (!image.isNull())
    picture = AddImage(image, nullptr);
  const PdfPagePtr page = GetPdfPage(pageNo);
  const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
  const auto inverse = m.GetInverted();
  const auto a = inverse.Transform(KOB::Point<VykUserSpace>(rect.x1, rect.y1));
  const auto b = inverse.Transform(KOB::Point<VykUserSpace>(rect.x2, rect.y2));
  const MUZ::RectAltUS placed(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  MUZ::COS::SigCertSel selection;
  selection.ExtCert = {QStringToWString(certificatePath), QStringToWString(password)};
  MUZ::DAL::Signature::Ptr field;
  try {
    field = m_pdf->Sign(picture ? picture->GetImage() : nullptr, pageNo, placed, selection);
  } catch (...) {
    selection.Clear();
    throw;
  }
  selection.Clear();
  return std::make_shared<SignatureAcroForm>(field, static_cast<int>(pageNo),
                                             QTransform(m.a, m.b, m.c, m.d, m.e, m.f));
}

void PdfDocument::RefreshSignatureStatuses() {
  QVector<std::shared_ptr<const MUZ::COS::SigStatus>> statuses;
  for (const SignedField& entry : WalkSignedFields(this)) {
    try {
      auto status = std::make_shared<MUZ::COS::SigStatus>();
      {
        NativeAccess access(this);
        *status = entry.signature->GetStatus(nullptr);
      }
      statuses.append(status);
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
  }
  QMutexLocker lock(&m_statusMutex);
  m_sigStatuses = statuses;
}

QVector<DigSigDetails> PdfDocument::GetDigSigDetails() {
  QMutexLocker lock(&m_statusMutex);
  QVector<DigSigDetails> out;
  for (const auto& status : m_sigStatuses)
    out.append(DetailsOfStatus(*status, m_clean));
  return out;
}

DigSigStatus PdfDocument::GetDigSigStatus() {
  int32_t worst = DigSigNoStatus;
  for (const DigSigDetails& details : GetDigSigDetails())
    worst = std::max(worst, details.status);
  return static_cast<DigSigStatus>(worst);
}

bool PdfDocument::HasSignatureStatuses() {
  QMutexLocker lock(&m_statusMutex);
  return !m_sigStatuses.isEmpty();
}

} // namespace Vyk
} // namespace Brevanteclor
