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
#include <QHash>
#include <QMap>
#include <QMutexLocker>
#include <QTransform>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("PdfDocument", text); }

// Bits of the chain check's error word that make a signature invalid: its
// certificate does not match its issuer's key, or the chain ends in a root
// nobody trusts.
constexpr uint64_t kInvalidBits = (1ull << 4) | (1ull << 7) | (1ull << 18) | (1ull << 19) | (1ull << 27) | (1ull << 28);

// A signature field's widget with the page that lists it.
typedef MUZ::DAL::Document::SignatureWidget SignatureWidget;

// The signature widgets, from the form's field tree (no page is read for a
// document without signatures). Failures are logged and give none.
std::vector<SignatureWidget> FindSignatureWidgets(PdfDocument* document, bool signedOnly) {
  const auto pdf = document->GetDALDocument();
  if (!pdf)
    return {};
  try {
    ConversionDocument::NativeAccess access(document);
    return pdf->GetSignatureWidgets(signedOnly);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
  return {};
}

// The wrappers of the widgets, with each page's matrix read once. A page
// that cannot be read leaves its fields out (logged).
QVector<SignatureAcroFormPtr> WrapSignatureWidgets(PdfDocument* document, const std::vector<SignatureWidget>& widgets,
                                                   std::vector<SignatureWidget>* kept = nullptr) {
  QVector<SignatureAcroFormPtr> out;
  QMap<quint32, QTransform> userToPage;
  for (const SignatureWidget& widget : widgets) {
    try {
      auto at = userToPage.find(widget.PageNo);
      if (at == userToPage.end()) {
        const PdfPage::UserSpaceMatrix m = document->GetPdfPage(widget.PageNo)->GetUserSpaceMatrix();
        at = userToPage.insert(widget.PageNo, QTransform(m.a, m.b, m.c, m.d, m.e, m.f));
      }
      out.append(std::make_shared<SignatureAcroForm>(widget.Field, static_cast<int>(widget.PageNo), *at));
      if (kept)
        kept->push_back(widget);
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
  }
  return out;
}

// The field dictionary a check belongs to.
const void* FieldIdentity(const MUZ::DAL::Signature& field) { return field.GetFieldDictionary().GetRef(); }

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
    details.infos << Tr(QT_TRANSLATE_NOOP(
        "PdfDocument", "Some certificates that were looked at as the issuer do not fit this certificate."));
  if (!errors)
    details.infos << Tr(QT_TRANSLATE_NOOP("PdfDocument", "The certificate passed the chain check."));
  return details;
}

QVector<SignatureAcroFormPtr> PdfDocument::GetSignedSignatureFields() {
  return WrapSignatureWidgets(this, FindSignatureWidgets(this, true));
}

namespace {
// The record of one check; clean: the document has no unsaved changes.
DigSigDetails DetailsOfStatus(const MUZ::COS::SigStatus& status, bool clean) {
  DigSigDetails details;
  details.tampered = status.Verdict != 0;
  details.signer = WStringToQString(status.SignerName);
  details.signerClock = status.TimeFromSignerClock;
  details.signingTime = SigningTime(status.SigningTime);
  details.fieldName = WStringToQString(status.FieldName);
  details.intact = status.CoversDocument && clean;
  bool certErrors = false, invalid = details.tampered;
  for (const MUZ::COS::SigCertIssue& issue : status.CertIssues) {
    DigSigCertificateDetails cert = PdfDocument::CertificateSentences(issue.Errors, issue.IssuerErrors);
    cert.name = WStringToQString(issue.Name);
    certErrors = certErrors || issue.Errors != 0;
    invalid = invalid || (issue.Errors & kInvalidBits) != 0;
    details.certificates.append(cert);
  }
  if (status.WeakDigest && !details.certificates.isEmpty())
    details.certificates.first().infos << Tr(
        QT_TRANSLATE_NOOP("PdfDocument", "The signature uses a weak digest algorithm."));
  if (invalid)
    details.status = DigSigError;
  else if (clean && !certErrors && status.CoversDocument)
    details.status = DigSigOK;
  else
    details.status = DigSigWarning;
  return details;
}
} // namespace

// One field's check as the signatures panel shows it, with the field it
// belongs to.
struct PdfDocument::KeptCheck {
  MUZ::DAL::Signature::Ptr field;
  // Null when the check failed.
  std::shared_ptr<const MUZ::COS::SigStatus> status;
};

QVector<DigSigDetails> PdfDocument::GetSignatureStatusText() {
  QVector<SignatureAcroFormPtr> fields;
  QVector<DigSigDetails> details;
  GetSignedSignatures(fields, details);
  return details;
}

void PdfDocument::GetSignedSignatures(QVector<SignatureAcroFormPtr>& fields, QVector<DigSigDetails>& details) {
  fields.clear();
  details.clear();
  std::vector<SignatureWidget> widgets;
  fields = WrapSignatureWidgets(this, FindSignatureWidgets(this, true), &widgets);
  QHash<const void*, std::shared_ptr<const MUZ::COS::SigStatus>> kept;
  bool clean = true;
  {
    QMutexLocker lock(&m_statusMutex);
    clean = m_clean;
    for (const auto& check : m_sigChecks)
      if (check->status)
        kept.insert(FieldIdentity(*check->field), check->status);
  }
  for (size_t i = 0; i < widgets.size(); ++i) {
    DigSigDetails record;
    try {
      std::shared_ptr<const MUZ::COS::SigStatus> status = kept.value(FieldIdentity(*widgets[i].Field));
      if (!status) {
        NativeAccess access(this);
        status = std::make_shared<MUZ::COS::SigStatus>(widgets[i].Field->GetStatus(nullptr));
      }
      record = DetailsOfStatus(*status, clean);
    } catch (const KOB::Errors& errors) {
      // Kept, so that records and fields stay paired.
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
      record.status = DigSigNoStatus;
      DigSigCertificateDetails failure;
      failure.errors << ErrorsToQString(errors);
      record.certificates.append(failure);
      record.fieldName = fields[static_cast<int>(i)]->GetFullName();
    }
    details.append(record);
  }
}

void PdfDocument::GetSignatureFields(QVector<SignatureAcroFormPtr>& fields) {
  fields = WrapSignatureWidgets(this, FindSignatureWidgets(this, false));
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
  QVector<std::shared_ptr<const KeptCheck>> checks;
  bool asSigned = false;
  for (const SignatureWidget& widget : FindSignatureWidgets(this, true)) {
    auto check = std::make_shared<KeptCheck>();
    check->field = widget.Field;
    // A field with two widgets is checked once.
    for (const auto& earlier : checks)
      if (FieldIdentity(*earlier->field) == FieldIdentity(*widget.Field))
        check->status = earlier->status;
    try {
      if (!check->status) {
        NativeAccess access(this);
        check->status = std::make_shared<MUZ::COS::SigStatus>(widget.Field->GetStatus(nullptr));
      }
      asSigned = asSigned || check->status->CoversDocument;
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
    checks.append(check);
  }
  m_asSigned = asSigned;
  QMutexLocker lock(&m_statusMutex);
  m_sigChecks = checks;
}

QVector<DigSigDetails> PdfDocument::GetDigSigDetails() {
  QMutexLocker lock(&m_statusMutex);
  QVector<DigSigDetails> out;
  for (const auto& check : m_sigChecks)
    if (check->status)
      out.append(DetailsOfStatus(*check->status, m_clean));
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
  for (const auto& check : m_sigChecks)
    if (check->status)
      return true;
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
