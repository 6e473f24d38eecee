// The signed signature fields of a PDF document and the findings of their
// checks, as the signatures panel shows them.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "common/ProgressReporter.h"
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
#include <iterator>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

namespace {

// Finds the signature widgets of a document, has the library check their signatures and turns the
// results into field wrappers, detail records and one overall status. RefreshSignatureStatuses
// runs the checks and keeps them in m_sigChecks; GetDigSigDetails, GetDigSigStatus and
// HasSignatureStatuses read only what is kept there. GetSignedSignatures reuses kept results and
// runs the missing checks itself. These readers hold m_statusMutex while they look at the list,
// and the status they report also depends on m_clean at that moment. The sentences of a finding
// come from bit tables and are translated here, in the context the tables are marked with.
QString Tr(const char* text) { return QCoreApplication::translate("PdfDocument", text); }

// Error bits of a chain entry that make a signature invalid, whatever the
// entry's kind: in the chain-status layout a certificate without a valid
// signature (3) or an untrusted root (5).
constexpr uint64_t kInvalidBits = (1ull << 3) | (1ull << 5);

// One sentence of a finding: its bit and its text.
struct BitSentence {
  // Position of the bit counted from 0, not a mask. It is used as a shift of a 64-bit one, so it
  // has to stay below 64.
  int bit;
  // Source text, only marked for translation. It is looked up through Tr when a finding is listed,
  // so the static tables do not pin the language that was active when they were built.
  const char* text;
};

// Chain status (kind 0): errors and information, in the order they are listed.
const BitSentence kChainErrors[] = {
    {0, QT_TRANSLATE_NOOP("PdfDocument",
                          "This certificate or one of the certificates in the certificate chain is not time-valid.")},
    {2, QT_TRANSLATE_NOOP(
            "PdfDocument",
            "Trust for this certificate or one of the certificates in the certificate chain has been revoked.")},
    {3, QT_TRANSLATE_NOOP(
            "PdfDocument",
            "The certificate or one of the certificates in the certificate chain does not have a valid signature.")},
    {4, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or certificate chain is not valid in its proposed usage.")},
    {5, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or certificate chain is based on an untrusted root.")},
    {6,
     QT_TRANSLATE_NOOP(
         "PdfDocument",
         "The revocation status of the certificate or one of the certificates in the certificate chain is unknown.")},
    {7, QT_TRANSLATE_NOOP("PdfDocument", "One of the certificates in the chain was issued by a certification authority "
                                         "that the original certificate had certified.")},
    {8, QT_TRANSLATE_NOOP("PdfDocument", "One of the certificates has an extension that is not valid.")},
    {9, QT_TRANSLATE_NOOP("PdfDocument",
                          "The certificate or one of the certificates in the certificate chain has a policy "
                          "constraints extension, and one of the issued certificates has a disallowed policy mapping "
                          "extension or does not have a required issuance policies extension.")},
    {10, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or one of the certificates in the certificate chain has a "
                                          "basic constraints extension, and either the certificate cannot be used to "
                                          "issue other certificates, or the chain path length has been exceeded.")},
    {11, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or one of the certificates in the certificate chain has a "
                                          "name constraints extension that is not valid.")},
    {12, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or one of the certificates in the certificate chain has a "
                                          "name constraints extension that contains unsupported fields.")},
    {13, QT_TRANSLATE_NOOP(
             "PdfDocument",
             "The certificate or one of the certificates in the certificate chain has a name constraints extension and "
             "a name constraint is missing for one of the name choices in the end certificate.")},
    {14, QT_TRANSLATE_NOOP(
             "PdfDocument",
             "The certificate or one of the certificates in the certificate chain has a name constraints extension, "
             "and there is not a permitted name constraint for one of the name choices in the end certificate.")},
    {15, QT_TRANSLATE_NOOP("PdfDocument",
                           "The certificate or one of the certificates in the certificate chain has a name constraints "
                           "extension, and one of the name choices in the end certificate is explicitly excluded.")},
    {24, QT_TRANSLATE_NOOP("PdfDocument", "The revocation status of the certificate or one of the certificates in the "
                                          "certificate chain is either offline or stale.")},
    {25, QT_TRANSLATE_NOOP("PdfDocument",
                           "The end certificate does not have any resultant issuance policies, and one of the issuing "
                           "certification authority certificates has a policy constraints extension requiring it.")},
    {26, QT_TRANSLATE_NOOP("PdfDocument", "The certificate is explicitly distrusted.")},
    {27, QT_TRANSLATE_NOOP("PdfDocument", "The certificate does not support a critical extension.")},
    {16, QT_TRANSLATE_NOOP("PdfDocument", "The certificate chain is not complete.")},
    {17, QT_TRANSLATE_NOOP("PdfDocument", "A CTL used to create this chain was not time-valid.")},
    {18, QT_TRANSLATE_NOOP("PdfDocument", "A CTL used to create this chain did not have a valid signature.")},
    {19, QT_TRANSLATE_NOOP("PdfDocument", "A CTL used to create this chain is not valid for this usage.")},
};
// The information bits have a numbering of their own: bit 3 here means self-signed, while bit 3 in
// kChainErrors means a signature that is not valid. Each table therefore has to be paired with its
// own word.
const BitSentence kChainInfos[] = {
    {0, QT_TRANSLATE_NOOP("PdfDocument", "An exact match issuer certificate has been found for this certificate.")},
    {1, QT_TRANSLATE_NOOP("PdfDocument", "A key match issuer certificate has been found for this certificate.")},
    {2, QT_TRANSLATE_NOOP("PdfDocument", "A name match issuer certificate has been found for this certificate.")},
    {3, QT_TRANSLATE_NOOP("PdfDocument", "This certificate is self-signed.")},
    {8, QT_TRANSLATE_NOOP("PdfDocument", "The certificate or chain has a preferred issuer.")},
    {9, QT_TRANSLATE_NOOP("PdfDocument", "An issuance chain policy exists.")},
    {10, QT_TRANSLATE_NOOP("PdfDocument", "A valid name constraints for all namespaces, including UPN.")},
    {11, QT_TRANSLATE_NOOP("PdfDocument", "This certificate is peer trusted.")},
    {12, QT_TRANSLATE_NOOP("PdfDocument",
                           "This certificate's certificate revocation list (CRL) validity has been extended.")},
    {13,
     QT_TRANSLATE_NOOP(
         "PdfDocument",
         "Indicates that the certificate was found in a store specified by hExclusiveRoot or hExclusiveTrustedPeople")},
    {16, QT_TRANSLATE_NOOP("PdfDocument", "The certificate chain created is a complex chain.")},
};

// A signature field's widget with the page that lists it.
typedef MUZ::DAL::Document::SignatureWidget SignatureWidget;

// The signature widgets, from the form's field tree (no page is read for a
// document without signatures). Failures are logged and give none.
std::vector<SignatureWidget> FindSignatureWidgets(PdfDocument* document, bool signedOnly) {
  // No library document gives the same empty result as a document without signatures, so callers
  // need no separate test.
  const auto pdf = document->GetDALDocument();
  if (!pdf)
    return {};
  try {
    // Held while the library builds the list; leaving the block releases it, by return and by
    // exception alike.
    ConversionDocument::NativeAccess access(document);
    return pdf->GetSignatureWidgets(signedOnly);
  } catch (const KOB::Errors& errors) {
    // Only KOB::Errors ends here. Exceptions of other types pass through to the caller.
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
  return {};
}

// The wrappers of the widgets, with each page's wrapper made once. A page
// that cannot be read leaves its fields out (logged).
QVector<SignatureAcroFormPtr> WrapSignatureWidgets(PdfDocument* document, const std::vector<SignatureWidget>& widgets,
                                                   std::vector<SignatureWidget>* kept = nullptr) {
  // Can end up shorter than widgets, since unreadable ones are skipped. Code that needs to match a
  // wrapper with its widget has to use kept, not the list it passed in.
  QVector<SignatureAcroFormPtr> out;
  // Page wrappers by page number. Widgets on pages 2, 2 and 5 cause two GetPdfPage calls, and the
  // two fields on page 2 share one wrapper.
  QMap<quint32, PdfPagePtr> pages;
  for (const SignatureWidget& widget : widgets) {
    // The try sits inside the loop so that one failing widget costs only its own entry and the
    // loop goes on with the next.
    try {
      auto at = pages.find(widget.PageNo);
      if (at == pages.end()) {
        const PdfPagePtr page = document->GetPdfPage(widget.PageNo);
        // A null page is turned into an exception to take the same logged path as a page that
        // throws. It is not stored in pages, so a later widget on that page tries again.
        if (!page)
          throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__,
                            std::to_wstring(widget.PageNo));
        at = pages.insert(widget.PageNo, page);
      }
      out.append(std::make_shared<SignatureAcroForm>(widget.Field, document, *at, nullptr));
      // Appended only after the wrapper was made, which keeps kept[i] and out[i] about the same
      // widget. If the second of three widgets fails, both lists hold the first and the third.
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

// Builds a Qt time that keeps the clock reading of the signer together with its offset from UTC;
// the reading itself is not converted to local time.
QDateTime SigningTime(const MUZ::COS::SigStatus::DateTime& t) {
  // The minutes take the sign of the hours; with no hours they count as west.
  const int sign = t.offsetHours > 0 ? 1 : -1;
  // Offset in seconds. The size is summed first and the sign applied to the whole: 5 hours 30
  // minutes gives 19800, and -3 hours 30 minutes gives -(10800 + 1800) = -12600. Adding the
  // minutes to a negative hour value directly would move the offset the wrong way.
  const int offset = sign * (std::abs(static_cast<int>(t.offsetHours)) * 3600 + t.offsetMinutes * 60);
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::OffsetFromUTC, offset);
}

} // namespace

// Translates the two bit words of one certificate entry into sentences. The kind chooses the pair
// of tables, because the same bit means different things in each. For kind 1 and errors 263168,
// which is bits 10 and 18, the result lists the expired and the self signed sentence. The name in
// the result stays empty for the caller to fill.
DigSigCertificateDetails PdfDocument::CertificateSentences(int32_t kind, uint64_t errors, uint32_t infos) {
  // Verification errors (kind 1): the verifier's codes by bit, and the issuer
  // candidates it turned down.
  static const BitSentence kErrors[] = {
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
  // Read against the infos word for kind 1, where bit 0 stands for the subject issuer mismatch,
  // not for the exact match it means in kChainInfos.
  static const BitSentence kIssuerInfos[] = {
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
  DigSigCertificateDetails details;
  // Collects the texts of the set bits. The order is that of the table, not of the bit numbers: in
  // kChainErrors bits 24 to 27 are listed before 16 to 19. A set bit that has no row adds nothing.
  const auto append = [](QStringList& texts, uint64_t bits, const BitSentence* table, size_t count) {
    // The mask is built from 1ull because the tables go up to bit 62, beyond the width of an int.
    // The 32-bit infos word is widened on the call, so its upper half is zero.
    for (size_t i = 0; i < count; ++i)
      if (bits & (1ull << table[i].bit))
        texts << Tr(table[i].text);
  };
  // A kind other than 0 and 1 has no tables and leaves both lists empty.
  if (kind == 0) {
    append(details.errors, errors, kChainErrors, std::size(kChainErrors));
    append(details.infos, infos, kChainInfos, std::size(kChainInfos));
  } else if (kind == 1) {
    append(details.errors, errors, kErrors, std::size(kErrors));
    append(details.infos, infos, kIssuerInfos, std::size(kIssuerInfos));
  }
  return details;
}

// Returns wrappers only and runs no signature check. Fields whose page cannot be read are missing
// from the result.
QVector<SignatureAcroFormPtr> PdfDocument::GetSignedSignatureFields() {
  return WrapSignatureWidgets(this, FindSignatureWidgets(this, true));
}

namespace {
// Decides on Error for one signature: either the check itself failed or a certificate entry
// carries one of the kInvalidBits. Bits 3 and 5 make the mask 40, so an entry with errors 32 is
// bad, while one with errors 1 is left to IsWarned.
bool IsBad(const MUZ::COS::SigStatus& status) {
  if (status.failed)
    return true;
  // One matching entry is enough, wherever it stands in the list.
  for (const MUZ::COS::SigCertStatus& issue : status.certificates)
    if (issue.errors & kInvalidBits)
      return true;
  return false;
}

// Only read where the signature is not bad.
bool IsWarned(const MUZ::COS::SigStatus& status) {
  // Any error bit counts here, including those without a sentence in the tables. The issuerErrors
  // word is not looked at, so information alone raises no warning.
  for (const MUZ::COS::SigCertStatus& issue : status.certificates)
    if (issue.errors != 0)
      return true;
  // With no certificate errors, a signature that does not cover the whole document still gives a
  // warning.
  return !status.CoversDocument;
}

// clean: the document has no unsaved changes.
DigSigStatus StatusOf(bool bad, bool warn, bool clean) {
  // Tested first so that an error wins over whatever the other two flags say.
  if (bad)
    return DigSigStatus::Error;
  // Unsaved changes lower a good result to a warning: bad false, warn false and clean false give
  // Warning. OK needs all three to be favourable.
  return warn || !clean ? DigSigStatus::Warning : DigSigStatus::OK;
}

// The record of one check; clean: the document has no unsaved changes.
DigSigDetails DetailsOfStatus(const MUZ::COS::SigStatus& status, bool clean) {
  DigSigDetails details;
  // Reflects the check alone. A signature with an untrusted root has status Error and yet tampered
  // false, because that comes from the certificate bits.
  details.tampered = status.failed;
  details.signer = QString::fromStdWString(status.SignerName);
  details.signerClock = status.TimeFromSignerClock;
  details.signingTime = SigningTime(status.SigningTime);
  details.fieldName = QString::fromStdWString(status.FieldName);
  // Needs both: the signature covers the document as checked, and nothing has been changed since
  // without being saved.
  details.intact = status.CoversDocument && clean;
  for (const MUZ::COS::SigCertStatus& issue : status.certificates) {
    // An entry is added even when it yields no sentences, so the record lists the certificates in
    // the order and number of the check result.
    DigSigCertificateDetails cert = PdfDocument::CertificateSentences(issue.kind, issue.errors, issue.issuerErrors);
    cert.name = QString::fromStdWString(issue.name);
    details.certificates.append(cert);
  }
  // Goes through SignatureStatus so that the record and a direct query follow one rule. Stored as
  // a plain number, so readers have to cast it back to DigSigStatus.
  details.status = static_cast<int32_t>(PdfDocument::SignatureStatus(status, clean));
  return details;
}
} // namespace

// The rule for a single signature. GetDigSigStatus applies the same three helpers but merges the
// flags of several signatures before it asks StatusOf.
DigSigStatus PdfDocument::SignatureStatus(const MUZ::COS::SigStatus& status, bool clean) {
  return StatusOf(IsBad(status), IsWarned(status), clean);
}

// One field's check as the signatures panel shows it, with the field it
// belongs to.
struct PdfDocument::KeptCheck {
  // Its FieldIdentity is the key by which a kept result is found again for a widget that was
  // listed later.
  MUZ::DAL::Signature::Ptr field;
  // Null when the check failed.
  std::shared_ptr<const MUZ::COS::SigStatus> status;
};

// Takes the records from GetSignedSignatures and drops the wrappers, so it too may run checks that
// are not kept yet.
QVector<DigSigDetails> PdfDocument::GetSignatureStatusText() {
  QVector<SignatureAcroFormPtr> fields;
  QVector<DigSigDetails> details;
  GetSignedSignatures(fields, details);
  return details;
}

// Fills two parallel lists: details[i] belongs to fields[i]. Both are emptied first, so earlier
// contents do not survive. A check that fails still yields a record, while a widget whose page
// cannot be read appears in neither list.
void PdfDocument::GetSignedSignatures(QVector<SignatureAcroFormPtr>& fields, QVector<DigSigDetails>& details) {
  fields.clear();
  details.clear();
  std::vector<SignatureWidget> widgets;
  // widgets receives just those that got a wrapper, which is what lets one index serve widgets,
  // fields and details below.
  fields = WrapSignatureWidgets(this, FindSignatureWidgets(this, true), &widgets);
  // Copies of the shared pointers, taken under the lock. They keep the results alive and let the
  // loop below work without the lock, which matters because a check may take long.
  QHash<const void*, std::shared_ptr<const MUZ::COS::SigStatus>> kept;
  bool clean = true;
  {
    QMutexLocker lock(&m_statusMutex);
    // Read once, so that the records of one call agree on whether there are unsaved changes.
    clean = m_clean;
    // Checks that failed have a null status and are left out, so the loop below tries those fields
    // again.
    for (const auto& check : m_sigChecks)
      if (check->status)
        kept.insert(FieldIdentity(*check->field), check->status);
  }
  for (size_t i = 0; i < widgets.size(); ++i) {
    DigSigDetails record;
    try {
      // value() gives a null pointer for a field that is not in the hash, and that is the sign to
      // check it now.
      std::shared_ptr<const MUZ::COS::SigStatus> status = kept.value(FieldIdentity(*widgets[i].Field));
      if (!status) {
        // Taken only around the library call; a kept result needs no access to the document.
        NativeAccess access(this);
        // Runs without a progress monitor. The result serves this record only and is not added to
        // m_sigChecks, so the overall status does not change through this call.
        status = std::make_shared<MUZ::COS::SigStatus>(widgets[i].Field->GetStatus(nullptr));
      }
      record = DetailsOfStatus(*status, clean);
    } catch (const KOB::Errors& errors) {
      // Kept, so that records and fields stay paired.
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
      // record is still in its initial state here, since the assignment above happens only after
      // the details are complete. None tells a check that could not be run from one that found an
      // error.
      record.status = static_cast<int32_t>(DigSigStatus::None);
      DigSigCertificateDetails failure;
      // The error text travels in a certificate entry without a name, so a reader that lists
      // certificate errors shows it without special handling.
      failure.errors << ErrorsToQString(errors);
      record.certificates.append(failure);
      // Without a check result there is no FieldName to use, so the name comes from the wrapper at
      // the same index.
      record.fieldName = fields[static_cast<int>(i)]->GetFullName();
    }
    details.append(record);
  }
}

// Includes unsigned fields as well, and replaces whatever the caller's list held.
void PdfDocument::GetSignatureFields(QVector<SignatureAcroFormPtr>& fields) {
  fields = WrapSignatureWidgets(this, FindSignatureWidgets(this, false));
}

// Goes page by page, numbered from 1, instead of through the field tree, so it fetches the pages
// even where a document has no signatures. Names follow page order and repeated ones are not
// removed.
QStringList PdfDocument::GetSignatureFieldNames() {
  QStringList names;
  const quint32 count = GetPageCount();
  for (quint32 pageNo = 1; pageNo <= count; ++pageNo)
    names << GetPdfPage(pageNo)->GetSignatureFieldNames();
  return names;
}

// Places a signature on a page and returns the wrapper of the new field. rect is given in the
// coordinates of the page wrapper and is converted for the library. A null image means a signature
// without a picture. Failures of the picture or of the signing reach the caller as exceptions.
SignatureAcroFormPtr PdfDocument::Sign(const QImage& image, quint32 pageNo, const RectAltAUS& rect,
                                       const QString& certificatePath, const QString& password) {
  // Held for the whole method. AddImage takes its own NativeAccess on the same document in the
  // meantime, so the class has to allow nesting.
  NativeAccess access(this);
  // Stays null for a null image, which AddImage would refuse with an exception.
  std::shared_ptr<PdfImage> picture;
  if (!image.isNull())
    picture = AddImage(image, nullptr);
  const PdfPagePtr page = GetPdfPage(pageNo);
  const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
  // GetUserSpaceMatrix leads from the library's page space to the wrapper's, so the way back needs
  // the inverse.
  const auto inverse = m.GetInverted();
  const auto a = inverse.Transform(KOB::Point<VykUserSpace>(rect.x1, rect.y1));
  const auto b = inverse.Transform(KOB::Point<VykUserSpace>(rect.x2, rect.y2));
  // The transform may flip or turn the page, and then the corners change roles. If y runs the
  // other way on a page 800 high, (10, 20) and (110, 60) become (10, 780) and (110, 740); sorting
  // gives (10, 740, 110, 780).
  const MUZ::RectAltUS placed(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  MUZ::COS::SigCertSel selection;
  selection.ExtCert = {certificatePath.toStdWString(), password.toStdWString()};
  MUZ::DAL::Signature::Ptr field;
  try {
    field = m_pdf->Sign(picture ? picture->GetImage() : nullptr, pageNo, placed, selection);
  } catch (...) {
    // The selection holds the password, so it is cleared on the failing path too before the same
    // exception goes on.
    selection.Clear();
    throw;
  }
  // Done before the wrapper is made, so that an exception from there cannot skip it.
  selection.Clear();
  return std::make_shared<SignatureAcroForm>(field, this, page, nullptr);
}

// Replaces the kept checks with new ones, one entry for each signed widget, in the order of the
// widgets. A failed check is logged and kept with a null status, and the remaining ones still run.
void PdfDocument::RefreshSignatureStatuses(KOB::ProgressMonitor* monitor) {
  const std::vector<SignatureWidget> widgets = FindSignatureWidgets(this, true);
  m_sigChecks.clear();
  m_sigChecks.reserve(widgets.size());
  // One signature is its own progress; two or more advance one by one.
  std::unique_ptr<KOB::ProgressReporter> progress;
  // For a single widget progress stays null and only GetStatus reports to the monitor.
  if (widgets.size() >= 2)
    progress.reset(new KOB::ProgressReporter(monitor, 0, int64_t(widgets.size())));
  for (const SignatureWidget& widget : widgets) {
    auto check = std::make_shared<KeptCheck>();
    check->field = widget.Field;
    // A field with two widgets is checked once.
    for (const auto& earlier : m_sigChecks)
      if (FieldIdentity(*earlier->field) == FieldIdentity(*widget.Field))
        check->status = earlier->status;
    try {
      // Still null if no earlier widget shares the field or if the earlier check failed; in the
      // second case the field is tried once more. Otherwise both entries share one result.
      if (!check->status) {
        NativeAccess access(this);
        check->status = std::make_shared<MUZ::COS::SigStatus>(widget.Field->GetStatus(monitor));
      }
    } catch (const KOB::Errors& errors) {
      VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    }
    // Outside the try, so that a failed check has its entry as well. The readers skip entries
    // without a status.
    m_sigChecks.push_back(check);
    // Counts widgets, not checks: three widgets of which two share a field take three steps,
    // though a successful first check makes the second one needless.
    if (progress)
      ++*progress;
  }
}

// Records of the kept checks only; nothing is checked here. Failed checks are left out, so the
// list can be shorter than the one from GetSignedSignatures and must not be matched with fields by
// index.
QVector<DigSigDetails> PdfDocument::GetDigSigDetails() {
  QMutexLocker lock(&m_statusMutex);
  QVector<DigSigDetails> out;
  // The details are worked out anew on each call, so a change of m_clean shows at once without
  // another check.
  for (const auto& check : m_sigChecks)
    if (check->status)
      out.append(DetailsOfStatus(*check->status, m_clean));
  return out;
}

// One status for the whole document, the worst of its signatures: one good and one warned give
// Warning, and a bad one among them gives Error.
DigSigStatus PdfDocument::GetDigSigStatus() {
  QMutexLocker lock(&m_statusMutex);
  // any separates a document without usable results from one whose signatures are all good;
  // without it both would leave bad and warn false.
  bool any = false, bad = false, warn = false;
  for (const auto& check : m_sigChecks)
    if (check->status) {
      any = true;
      bad = bad || IsBad(*check->status);
      warn = warn || IsWarned(*check->status);
    }
  // None stands for an empty list as well as for one in which no check succeeded.
  return any ? StatusOf(bad, warn, m_clean) : DigSigStatus::None;
}

// True exactly when GetDigSigStatus would give something other than None from the same list.
// Entries whose check failed do not count.
bool PdfDocument::HasSignatureStatuses() {
  QMutexLocker lock(&m_statusMutex);
  for (const auto& check : m_sigChecks)
    if (check->status)
      return true;
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
