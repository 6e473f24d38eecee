#include "pdf/cos/sig/SignatureValidation.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/sig/OpenSSLServices.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace SignatureValidationDetail {

typedef OpenSSLPtr<BIO, BIO_free> BioPtr;
typedef OpenSSLPtr<CMS_ContentInfo, CMS_ContentInfo_free> CMSPtr;
typedef OpenSSLPtr<X509_STORE, X509_STORE_free> StorePtr;
typedef OpenSSLPtr<X509_STORE_CTX, X509_STORE_CTX_free> StoreContextPtr;
void FreeCerts(STACK_OF(X509) * certs) { sk_X509_pop_free(certs, X509_free); }
typedef OpenSSLPtr<STACK_OF(X509), FreeCerts> CertsPtr;
void FreeSigners(STACK_OF(X509) * certs) { sk_X509_free(certs); }
typedef OpenSSLPtr<STACK_OF(X509), FreeSigners> SignersPtr;
void FreeBitString(ASN1_BIT_STRING* bits) { ASN1_BIT_STRING_free(bits); }
typedef OpenSSLPtr<ASN1_BIT_STRING, FreeBitString> BitStringPtr;

// What the verification callback records; touched only under the OpenSSL
// mutex, by the thread that holds it.
struct ValidationState {
  std::vector<SigCertStatus> Issues;
  std::vector<const X509*> Met; // index for index with Issues
};

ValidationState& State() {
  static ValidationState state;
  return state;
}

std::wstring& TrustFile() {
  static std::wstring path;
  return path;
}

// A code of 26 (wrong purpose) is left out for certificates made for another
// use than e-mail protection, judged as the S/MIME purpose check judges them:
// an extended key usage without e-mail protection, or one with it whose
// Netscape certificate type names the SSL client but not S/MIME.
bool IgnorePurposeError(X509* cert) {
  const uint32_t flags = X509_get_extension_flags(cert);
  if (!(flags & EXFLAG_XKUSAGE))
    return false;
  if (!(X509_get_extended_key_usage(cert) & XKU_SMIME))
    return true;
  if (!(flags & EXFLAG_NSCERT))
    return false;
  BitStringPtr type(static_cast<ASN1_BIT_STRING*>(X509_get_ext_d2i(cert, NID_netscape_cert_type, nullptr, nullptr)));
  if (!type || type->length < 1)
    return false;
  const unsigned char bits = type->data[0];
  return !(bits & NS_SMIME) && (bits & NS_SSL_CLIENT);
}

int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

int DigestNid(const X509_ALGOR* algorithm) {
  const ASN1_OBJECT* object = nullptr;
  X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
  return object ? OBJ_obj2nid(object) : NID_undef;
}

// Whether OpenSSL's queue says the signature does not match its data: the
// message digest differs, the signature value does not verify, or the digest
// has the wrong length. Anything else queued means the signature could not be
// checked at all.
bool IsSignatureMismatch(const std::vector<unsigned long>& codes) {
  for (const unsigned long code : codes) {
    const int library = ERR_GET_LIB(code);
    const int reason = ERR_GET_REASON(code);
    if (library == ERR_LIB_CMS && (reason == CMS_R_VERIFICATION_FAILURE || reason == CMS_R_CONTENT_VERIFY_ERROR ||
                                   reason == CMS_R_MESSAGEDIGEST_WRONG_LENGTH))
      return true;
    if (library == ERR_LIB_PKCS7 && (reason == PKCS7_R_DIGEST_FAILURE || reason == PKCS7_R_SIGNATURE_FAILURE))
      return true;
  }
  return false;
}

} // namespace SignatureValidationDetail

void SetSignatureTrustFile(const std::wstring& path) {
  OpenSSLSession session;
  SignatureValidationDetail::TrustFile() = path;
}

std::wstring GetSignatureTrustFile() {
  OpenSSLSession session;
  return SignatureValidationDetail::TrustFile();
}

void SignatureIssueBits(int code, uint64_t& errors, uint32_t& issuerErrors) {
  auto bit = [&](int n) { errors |= uint64_t(1) << n; };
  if (code == 0)
    return;
  if (code == 2 || code == 3)
    bit(code);
  else if (code == 4 || code == 5)
    bit(4);
  else if ((code >= 6 && code <= 21) || (code >= 23 && code <= 28))
    bit(code);
  else if (code >= 29 && code <= 32)
    issuerErrors |= uint32_t(1) << (code - 29);
  else if ((code >= 33 && code <= 44) || (code >= 46 && code <= 54))
    bit(code - 4);
  else if (code >= 56 && code <= 61)
    bit(code - 5);
  else if (code >= 65 && code <= 67)
    bit(code - 5);
  else
    bit(1);
}

int OpenSSLVerifyCallback(int ok, x509_store_ctx_st* ctx) {
  using namespace SignatureValidationDetail;
  X509* cert = X509_STORE_CTX_get_current_cert(ctx);
  if (!cert)
    return 1;
  const int code = X509_STORE_CTX_get_error(ctx);
  ValidationState& state = State();
  size_t index = 0;
  while (index < state.Met.size() && state.Met[index] != cert)
    ++index;
  if (index == state.Met.size()) {
    state.Met.push_back(cert);
    state.Issues.push_back(SigCertStatus());
  }
  if (code == X509_V_ERR_INVALID_PURPOSE && IgnorePurposeError(cert))
    return 1;
  SigCertStatus& issue = state.Issues[index];
  SignatureIssueBits(code, issue.errors, issue.issuerErrors);
  return 1;
}

int64_t SignatureCheckTime(const SigStatus::DateTime& time) {
  if (time.day < 1 || time.day > 31)
    throw std::out_of_range("Day of month value is out of range 1..31");
  if (time.month < 1 || time.month > 12)
    throw std::out_of_range("Month number is out of range 1..12");
  if (time.year < 1400 || time.year > 10000)
    throw std::out_of_range("Year is out of valid range: 1400..10000");
  static const unsigned char monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (time.year % 4 == 0 && time.year % 100 != 0) || time.year % 400 == 0;
  const unsigned days = monthDays[time.month - 1] + (time.month == 2 && leap ? 1 : 0);
  if (time.day > days)
    throw std::out_of_range("Day of month is not valid for year");
  const int64_t local = SignatureValidationDetail::DaysFromCivil(time.year, time.month, time.day) * 86400 +
                        int64_t(time.hour) * 3600 + int64_t(time.minute) * 60 + time.second;
  const int64_t offset = time.offsetHours >= 0 ? int64_t(time.offsetHours) * 3600 + int64_t(time.offsetMinutes) * 60
                                             : int64_t(time.offsetHours) * 3600 - int64_t(time.offsetMinutes) * 60;
  return local - offset;
}

SigBasicStatus OpenSSLValidate(const SigHashOrData& data, const std::string& contents, bool detached,
                               const SigStatus::DateTime& checkTime) {
  using namespace SignatureValidationDetail;
  OpenSSLSession session;
  ValidationState& state = State();
  state.Issues.clear();
  state.Met.clear();
  if (!detached && data.size() != 1)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, static_cast<unsigned long long>(data.size()));
  const int64_t when = SignatureCheckTime(checkTime);

  SigBasicStatus result;
  result.failed = true;

  BioPtr content(BIO_new(BIO_s_mem()));
  if (!content)
    MUZ_THROW_OPENSSL();
  // An empty buffer reads as the end of the data, not as "try again later".
  BIO_set_mem_eof_return(content.get(), 0);
  // Every piece is written whole; one that writes nothing (an empty signed
  // range among them) is a failure, not a part of the data to skip.
  for (const std::string& piece : data) {
    const int written = BIO_write(content.get(), piece.data(), static_cast<int>(piece.size()));
    if (written <= 0 || written != static_cast<int>(piece.size()))
      MUZ_THROW_OPENSSL();
  }

  // One DER object; the zero bytes that fill the reserved room are not read.
  const unsigned char* der = reinterpret_cast<const unsigned char*>(contents.data());
  CMSPtr cms(d2i_CMS_ContentInfo(nullptr, &der, static_cast<long>(contents.size())));
  if (!cms)
    MUZ_THROW_OPENSSL();
  if (OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed)
    MUZ_THROW(ERR_WRONG_FORMAT, OBJ_obj2nid(CMS_get0_type(cms.get())));

  // The digest algorithms: SHA-1 is still accepted; MD5 and older are not
  // accepted at all, since their collisions are practical.
  bool acceptedDigests = true;
  STACK_OF(CMS_SignerInfo)* signerInfos = CMS_get0_SignerInfos(cms.get());
  const int signerCount = signerInfos ? sk_CMS_SignerInfo_num(signerInfos) : 0;
  for (int i = 0; i < signerCount; ++i) {
    X509_ALGOR* digest = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(signerInfos, i), nullptr, nullptr, &digest, nullptr);
    const int nid = digest ? DigestNid(digest) : NID_undef;
    if (nid == NID_md5 || nid == NID_md4 || nid == NID_md2 || nid == NID_undef)
      acceptedDigests = false;
  }

  // Does the signature match the bytes? The chain is judged on its own below,
  // so that a certificate problem never hides a broken signature or the
  // other way round.
  unsigned flags = CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY;
  if (detached)
    flags |= CMS_DETACHED;
  // A SignedData without signers vouches for nothing: it matches nothing.
  ERR_clear_error();
  bool matches = false;
  if (signerCount > 0) {
    matches = CMS_verify(cms.get(), nullptr, nullptr, content.get(), nullptr, flags) == 1;
    if (!matches) {
      // Data that differ from what was signed make an invalid signature; a
      // signature that cannot be checked at all (its signer certificate
      // missing, an unknown algorithm) is an error, never a verdict.
      std::vector<unsigned long> codes;
      KOB::Errors failure = OpenSSLErrors(__PRETTY_FUNCTION__, __LINE__, codes);
      if (!codes.empty() && !IsSignatureMismatch(codes))
        throw failure;
    }
  }
  ERR_clear_error();
  bool sameDigest = true;
  if (!detached) {
    // The signature carries the digest it signed; it must be this file's.
    ASN1_OCTET_STRING** embedded = CMS_get0_content(cms.get());
    sameDigest = embedded && *embedded &&
                 std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(*embedded)),
                             static_cast<size_t>(ASN1_STRING_length(*embedded))) == data.front();
  }
  result.failed = !(matches && sameDigest && acceptedDigests);

  // The chain of every signer against the trust file, at the check time.
  std::wstring trustPath = TrustFile();
  if (trustPath.empty())
    trustPath = GetResourceFullPath(L"Certs/NN-1.crt", false);
  KOB::U8StringSys trustPathSys;
  KOB::WStrToU8Sys(trustPath, trustPathSys);
  StorePtr store(X509_STORE_new());
  if (!store)
    MUZ_THROW_OPENSSL();
  // The program ships an empty bundle unless its builder chose certificates:
  // a file without any PEM block is an empty store (nothing trusted), which
  // OpenSSL would otherwise refuse as "no certificate or CRL found".
  bool trustHasCertificates = true;
  {
    std::ifstream trustFile(reinterpret_cast<const char*>(trustPathSys.c_str()), std::ios::binary);
    if (trustFile) {
      const std::string trustText((std::istreambuf_iterator<char>(trustFile)), std::istreambuf_iterator<char>());
      trustHasCertificates = trustText.find("-----BEGIN") != std::string::npos;
    }
  }
  if (trustHasCertificates &&
      X509_STORE_load_file(store.get(), reinterpret_cast<const char*>(trustPathSys.c_str())) != 1)
    MUZ_THROW_OPENSSL();
  X509_STORE_set_verify_cb(store.get(), OpenSSLVerifyCallback);
  X509_VERIFY_PARAM* param = X509_STORE_get0_param(store.get());
  X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_USE_CHECK_TIME | X509_V_FLAG_CRL_CHECK_ALL | X509_V_FLAG_X509_STRICT |
                                         X509_V_FLAG_POLICY_CHECK | X509_V_FLAG_CHECK_SS_SIGNATURE);
  X509_VERIFY_PARAM_set_time(param, static_cast<time_t>(when));

  CertsPtr certs(CMS_get1_certs(cms.get()));
  CMS_set1_signers_certs(cms.get(), nullptr, 0);
  ERR_clear_error();
  bool chainChecked = false;
  for (int i = 0; i < signerCount; ++i) {
    X509* signer = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(signerInfos, i), nullptr, &signer, nullptr, nullptr);
    if (!signer)
      continue;
    StoreContextPtr context(X509_STORE_CTX_new());
    if (!context || X509_STORE_CTX_init(context.get(), store.get(), signer, certs.get()) != 1)
      MUZ_THROW_OPENSSL();
    // As S/MIME signers are checked: purpose and trust of e-mail signing.
    X509_STORE_CTX_set_default(context.get(), "smime_sign");
    X509_VERIFY_PARAM* contextParam = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_flags(contextParam, X509_V_FLAG_USE_CHECK_TIME | X509_V_FLAG_CRL_CHECK_ALL |
                                                  X509_V_FLAG_X509_STRICT | X509_V_FLAG_POLICY_CHECK |
                                                  X509_V_FLAG_CHECK_SS_SIGNATURE);
    X509_VERIFY_PARAM_set_time(contextParam, static_cast<time_t>(when));
    X509_verify_cert(context.get());
    ERR_clear_error();
    chainChecked = true;
  }
  result.certificates = state.Issues;
  if (!chainChecked) {
    // No signer certificate at all: nothing vouches for the signature.
    SigCertStatus missing;
    SignatureIssueBits(X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, missing.errors, missing.issuerErrors);
    result.certificates.push_back(missing);
  }
  state.Met.clear();
  return result;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
