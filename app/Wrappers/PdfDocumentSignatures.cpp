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

// The wrappers of the widgets, with each page's wrapper made once. A page
// that cannot be read leaves its fields out (logged).
QVector<SignatureAcroFormPtr> WrapSignatureWidgets(PdfDocument* document, const std::vector<SignatureWidget>& widgets,
                                                   std::vector<SignatureWidget>* kept = nullptr) {
  QVector<SignatureAcroFormPtr> out;
  QMap<quint32, PdfPagePtr> pages;
  for (const SignatureWidget& widget : widgets) {
    try {
      auto at = pages.find(widget.PageNo);
      if (at == pages.end()) {
        const PdfPagePtr page = document->GetPdfPage(widget.PageNo);
        if (!page)
          throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__,
                            std::to_wstring(widget.PageNo));
        at = pages.insert(widget.PageNo, page);
      }
      out.append(std::make_shared<SignatureAcroForm>(widget.Field, document, *at));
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
      {1, QT_TRANSLATE_NOOP("PdfDocument", "Unspecified error.")},
      {2, QT_TRANSLATE_NOOP("PdfDocument", "Unable to get issuer certificate. This occurs if the issuer certificate of "
                                           "an untrusted certificate cannot be found.")},
      {3, QT_TRANSLATE_NOOP("PdfDocument", "Unable to get certificate CRL.")},
      {4, QT_TRANSLATE_NOOP("PdfDocument", "Unable to decrypt certificate's signature. The actual signature value "
                                           "could not be determined rather than it not matching the expected value.")},
      {6, QT_TRANSLATE_NOOP("PdfDocument", "Unable to decode issuer public key. The public key in the certificate "
                                           "SubjectPublicKeyInfo could not be read.")},
      {7, QT_TRANSLATE_NOOP("PdfDocument", "Certificate signature failure.")},
      {8, QT_TRANSLATE_NOOP("PdfDocument", "CRL signature failure.")},
      {9, QT_TRANSLATE_NOOP("PdfDocument",
                            "Certificate is not yet valid. The 'notBefore' date is after the current time.")},
      {10,
       QT_TRANSLATE_NOOP("PdfDocument", "Certificate has expired. The 'notAfter' date is before the current time.")},
      {11, QT_TRANSLATE_NOOP("PdfDocument", "CRL is not yet valid.")},
      {12, QT_TRANSLATE_NOOP("PdfDocument", "The CRL has expired.")},
      {13, QT_TRANSLATE_NOOP("PdfDocument", "Format error in certificate's 'notBefore' field. The certificate "
                                            "'notBefore' field contains an invalid time.")},
      {14, QT_TRANSLATE_NOOP("PdfDocument", "Format error in certificate's 'notAfter' field.  The certificate "
                                            "'notAfter' field contains an invalid time.")},
      {15, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Format error in CRL's 'lastUpdate' field. The CRL 'lastUpdate' field contains an invalid time.")},
      {16,
       QT_TRANSLATE_NOOP("PdfDocument",
                         "Format error in CRL's nextUpdate field. The CRL nextUpdate field contains an invalid time.")},
      {17, QT_TRANSLATE_NOOP("PdfDocument", "An error occurred trying to allocate memory.")},
      {18, QT_TRANSLATE_NOOP("PdfDocument", "Self signed certificate. The passed certificate is self signed and the "
                                            "same certificate cannot be found in the list of trusted certificates.")},
      {19, QT_TRANSLATE_NOOP("PdfDocument",
                             "Self signed certificate in certificate chain. The certificate chain could be built up "
                             "using the untrusted certificates but the root could not be found locally.")},
      {20, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Unable to get local issuer certificate. The issuer certificate of a locally looked up certificate "
               "could not be found. This normally means the list of trusted certificates is not complete.")},
      {21,
       QT_TRANSLATE_NOOP("PdfDocument", "Unable to verify the first certificate. No signatures could be verified "
                                        "because the chain contains only one certificate and it is not self signed.")},
      {23, QT_TRANSLATE_NOOP("PdfDocument", "The certificate has been revoked.")},
      {24, QT_TRANSLATE_NOOP("PdfDocument", "A CA certificate is invalid. Either it is not a CA or its extensions are "
                                            "not consistent with the supplied purpose.")},
      {25, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Path length constraint exceeded. The basicConstraints path-length parameter has been exceeded.")},
      {26, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Unsupported certificate purpose. The supplied certificate cannot be used for the specified purpose.")},
      {27,
       QT_TRANSLATE_NOOP("PdfDocument",
                         "Certificate not trusted. The root CA is not marked as trusted for the specified purpose.")},
      {28, QT_TRANSLATE_NOOP("PdfDocument",
                             "Certificate rejected. The root CA is marked to reject the specified purpose.")},
      {29, QT_TRANSLATE_NOOP("PdfDocument", "Unable to get CRL issuer certificate.")},
      {30, QT_TRANSLATE_NOOP("PdfDocument", "Unhandled critical extension.")},
      {31, QT_TRANSLATE_NOOP("PdfDocument", "Key usage does not include CRL signing.")},
      {32, QT_TRANSLATE_NOOP("PdfDocument", "Unhandled critical CRL extension.")},
      {33, QT_TRANSLATE_NOOP("PdfDocument", "Invalid non-CA certificate (has CA markings).")},
      {34, QT_TRANSLATE_NOOP("PdfDocument", "Proxy path length constraint exceeded.")},
      {35, QT_TRANSLATE_NOOP("PdfDocument", "Key usage does not include digital signature.")},
      {36, QT_TRANSLATE_NOOP("PdfDocument", "Proxy certificates not allowed, please set the appropriate flag.")},
      {37,
       QT_TRANSLATE_NOOP("PdfDocument",
                         "Invalid or inconsistent certificate extension. A certificate extension had an invalid value "
                         "(for example an incorrect encoding) or some value inconsistent with other extensions.")},
      {38, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Invalid or inconsistent certificate policy extension. A certificate policies extension had an invalid "
               "value (for example an incorrect encoding) or some value inconsistent with other extensions.")},
      {39,
       QT_TRANSLATE_NOOP(
           "PdfDocument",
           "No explicit policy. The verification flags were set to require and explicit policy but none was present.")},
      {40, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Different CRL scope. The only CRLs that could be found did not match the scope of the certificate.")},
      {42, QT_TRANSLATE_NOOP("PdfDocument", "RFC 3779 resource not subset of parent's resources.")},
      {43, QT_TRANSLATE_NOOP(
               "PdfDocument",
               "Permitted subtree violation. A name constraint violation occurred in the permitted subtrees.")},
      {44,
       QT_TRANSLATE_NOOP("PdfDocument",
                         "Excluded subtree violation. A name constraint violation occurred in the excluded subtrees.")},
      {45, QT_TRANSLATE_NOOP("PdfDocument",
                             "Name constraints minimum and maximum not supported. A certificate name constraints "
                             "extension included a minimum or maximum field: this is not supported.")},
      {46, QT_TRANSLATE_NOOP("PdfDocument", "Application verification failure. An application specific error. This "
                                            "will never be returned unless explicitly set by an application.")},
      {47, QT_TRANSLATE_NOOP("PdfDocument",
                             "Unsupported name constraint type. An unsupported name constraint type was encountered. "
                             "OpenSSL currently only supports directory name, DNS name, email and URI types.")},
      {48, QT_TRANSLATE_NOOP("PdfDocument",
                             "Unsupported or invalid name constraint syntax. The format of the name constraint is not "
                             "recognised: for example an email address format of a form not mentioned in RFC3280.")},
      {49, QT_TRANSLATE_NOOP("PdfDocument", "Bad or unsupported syntax of name.")},
      {50,
       QT_TRANSLATE_NOOP("PdfDocument", "CRL path validation error. An error occurred when attempting to verify the "
                                        "CRL path. This error can only happen if extended CRL checking is enabled.")},
      {51, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: certificate version invalid.")},
      {52, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: invalid public key algorithm.")},
      {53, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: invalid ECC curve.")},
      {54, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: invalid signature algorithm.")},
      {55, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: curve not allowed for this LOS.")},
      {56, QT_TRANSLATE_NOOP("PdfDocument", "Suite B: cannot sign P-384 with P-256.")},
      {57, QT_TRANSLATE_NOOP("PdfDocument", "Hostname mismatch.")},
      {58, QT_TRANSLATE_NOOP("PdfDocument", "Email address mismatch.")},
      {59, QT_TRANSLATE_NOOP("PdfDocument", "IP address mismatch.")},
      {60, QT_TRANSLATE_NOOP("PdfDocument", "Invalid certificate verification context.")},
      {61, QT_TRANSLATE_NOOP("PdfDocument", "Issuer certificate lookup error.")},
      {62, QT_TRANSLATE_NOOP("PdfDocument", "Proxy subject name violation.")},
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
  static const struct {
    int bit;
    const char* text;
  } kIssuerInfos[] = {
      {0, QT_TRANSLATE_NOOP("PdfDocument",
                            "Subject issuer mismatch. The current candidate issuer certificate was rejected because "
                            "its subject name did not match the issuer name of the current certificate.")},
      {1,
       QT_TRANSLATE_NOOP("PdfDocument", "Authority and subject key identifier mismatch. The current candidate issuer "
                                        "certificate was rejected because its subject key identifier was present and "
                                        "did not match the authority key identifier current certificate.")},
      {2, QT_TRANSLATE_NOOP("PdfDocument",
                            "Authority and issuer serial number mismatch. The current candidate issuer certificate was "
                            "rejected because its issuer name and serial number was present and did not match the "
                            "authority key identifier of the current certificate.")},
      {3, QT_TRANSLATE_NOOP("PdfDocument",
                            "Key usage does not include certificate signing. The current candidate issuer certificate "
                            "was rejected because its keyUsage extension does not permit certificate signing.")},
  };
  for (const auto& e : kIssuerInfos)
    if (issuerErrors & (1u << e.bit))
      details.infos << Tr(e.text);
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
  details.signer = QString::fromStdWString(status.SignerName);
  details.signerClock = status.TimeFromSignerClock;
  details.signingTime = SigningTime(status.SigningTime);
  details.fieldName = QString::fromStdWString(status.FieldName);
  details.intact = status.CoversDocument && clean;
  bool certErrors = false, invalid = details.tampered;
  for (const MUZ::COS::SigCertIssue& issue : status.CertIssues) {
    DigSigCertificateDetails cert = PdfDocument::CertificateSentences(issue.Errors, issue.IssuerErrors);
    cert.name = QString::fromStdWString(issue.Name);
    certErrors = certErrors || issue.Errors != 0;
    invalid = invalid || (issue.Errors & kInvalidBits) != 0;
    details.certificates.append(cert);
  }
  if (status.WeakDigest && !details.certificates.isEmpty())
    details.certificates.first().infos << Tr(
        QT_TRANSLATE_NOOP("PdfDocument", "The signature uses a weak digest algorithm."));
  if (invalid)
    details.status = static_cast<int32_t>(DigSigStatus::Error);
  else if (clean && !certErrors && status.CoversDocument)
    details.status = static_cast<int32_t>(DigSigStatus::OK);
  else
    details.status = static_cast<int32_t>(DigSigStatus::Warning);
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
      record.status = static_cast<int32_t>(DigSigStatus::None);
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
  selection.ExtCert = {certificatePath.toStdWString(), password.toStdWString()};
  MUZ::DAL::Signature::Ptr field;
  try {
    field = m_pdf->Sign(picture ? picture->GetImage() : nullptr, pageNo, placed, selection);
  } catch (...) {
    selection.Clear();
    throw;
  }
  selection.Clear();
  return std::make_shared<SignatureAcroForm>(field, this, page);
}

void PdfDocument::RefreshSignatureStatuses(KOB::ProgressMonitor* monitor) {
  std::vector<std::shared_ptr<const KeptCheck>> checks;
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
        check->status = std::make_shared<MUZ::COS::SigStatus>(widget.Field->GetStatus(monitor));
      }
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
    checks.push_back(check);
  }
  m_sigChecks = std::move(checks);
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
  int32_t worst = static_cast<int32_t>(DigSigStatus::None);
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
