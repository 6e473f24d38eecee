#include "pdf/cos/sig/Signing.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/sig/OpenSSLServices.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace SigningDetail {

void FreeCertChain(STACK_OF(X509) * chain) { sk_X509_pop_free(chain, X509_free); }

typedef OpenSSLPtr<PKCS12, PKCS12_free> PKCS12Ptr;
typedef OpenSSLPtr<EVP_PKEY, EVP_PKEY_free> KeyPtr;
typedef OpenSSLPtr<X509, X509_free> CertPtr;
typedef OpenSSLPtr<STACK_OF(X509), FreeCertChain> ChainPtr;
typedef OpenSSLPtr<BIO, BIO_free_all> BioPtr;
typedef OpenSSLPtr<PKCS7, PKCS7_free> PKCS7Ptr;
typedef OpenSSLPtr<EVP_MD_CTX, EVP_MD_CTX_free> DigestPtr;

// The password as OpenSSL wants it (UTF-8), wiped when it goes away.
class Password {
public:
  explicit Password(const std::wstring& text) { KOB::WStrToU8(text, m_text); }
  ~Password() {
    if (!m_text.empty())
      OPENSSL_cleanse(&m_text[0], m_text.size());
  }
  Password(const Password&) = delete;
  Password& operator=(const Password&) = delete;
  const char* Get() const { return reinterpret_cast<const char*>(m_text.c_str()); }

private:
  KOB::U8String m_text;
};

// What a PKCS#12 file holds; freed in the reverse order of creation.
struct CertFile {
  PKCS12Ptr Pkcs12;
  KeyPtr Key;
  CertPtr Cert;
  ChainPtr Chain;
};

bool ParsePkcs12(PKCS12* pkcs12, const Password& password, CertFile& file, bool withChain) {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  const int ok = PKCS12_parse(pkcs12, password.Get(), &key, &cert, withChain ? &chain : nullptr);
  file.Key.reset(key);
  file.Cert.reset(cert);
  file.Chain.reset(chain);
  return ok == 1;
}

// Opens and parses the file; the caller holds an OpenSSLSession.
void OpenCertFile(const SigExtCert& cert, bool withChain, CertFile& file) {
  if (cert.first.empty())
    KOB_THROW(KOB::wrongParam);
  FILE* stream = KOB::FileOpen(cert.first, L"rb");
  if (!stream)
    MUZ_THROW(ERR_FILE_OPEN);
  file.Pkcs12.reset(d2i_PKCS12_fp(stream, nullptr));
  std::fclose(stream);
  if (!file.Pkcs12)
    MUZ_THROW_OPENSSL();
  const Password password(cert.second);
  if (ParsePkcs12(file.Pkcs12.get(), password, file, withChain))
    return;
  // Files from older tools protect their certificates with RC2 or RC4, which
  // OpenSSL 3 keeps in its legacy provider: load it once and try again.
  // The provider stays loaded for the life of the process and is unloaded
  // at exit, before OpenSSL's own clean-up (registered earlier, so run
  // later): left loaded, its parts outlive that clean-up unreachable and
  // leak checkers report them.
  static bool legacyTried = false;
  static OSSL_PROVIDER* legacyProvider = nullptr;
  if (!legacyTried) {
    legacyTried = true;
    legacyProvider = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    if (legacyProvider) {
      std::atexit([] { OSSL_PROVIDER_unload(legacyProvider); });
      ERR_clear_error();
      if (ParsePkcs12(file.Pkcs12.get(), password, file, withChain))
        return;
    }
  }
  MUZ_THROW_OPENSSL();
}

std::string DER(PKCS7* p7) {
  const int length = i2d_PKCS7(p7, nullptr);
  if (length <= 0)
    MUZ_THROW_OPENSSL();
  std::string der(static_cast<size_t>(length), '\0');
  unsigned char* out = reinterpret_cast<unsigned char*>(&der[0]);
  if (i2d_PKCS7(p7, &out) != length)
    MUZ_THROW_OPENSSL();
  return der;
}

// The SHA-256 digest of the pieces in order.
std::string Digest(const SigHashOrData& data) {
  DigestPtr context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    MUZ_THROW_OPENSSL();
  for (const std::string& piece : data)
    if (EVP_DigestUpdate(context.get(), piece.data(), piece.size()) != 1)
      MUZ_THROW_OPENSSL();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    MUZ_THROW_OPENSSL();
  return std::string(reinterpret_cast<const char*>(digest), length);
}

// Builds the detached SHA-256 signature over data; extraRoom receives how many
// bytes a signature of this key may grow beyond the one just made.
std::string BuildSignature(const SigHashOrData& data, const SigExtCert& cert, size_t& extraRoom) {
  CertFile file;
  OpenCertFile(cert, true, file);
  if (!file.Key || !file.Cert)
    MUZ_THROW_OPENSSL();
  if (X509_check_private_key(file.Cert.get(), file.Key.get()) != 1)
    MUZ_THROW_OPENSSL();
  const std::string digest = Digest(data);

  PKCS7Ptr p7(PKCS7_new());
  if (!p7 || PKCS7_set_type(p7.get(), NID_pkcs7_signed) != 1)
    MUZ_THROW_OPENSSL();
  PKCS7_SIGNER_INFO* signer = PKCS7_add_signature(p7.get(), file.Cert.get(), file.Key.get(), EVP_sha256());
  if (!signer)
    MUZ_THROW_OPENSSL();
  // Signed attributes: content type, signing time (now) and message digest.
  if (PKCS7_add_attrib_content_type(signer, OBJ_nid2obj(NID_pkcs7_data)) != 1 ||
      PKCS7_add0_attrib_signing_time(signer, nullptr) != 1 ||
      PKCS7_add1_attrib_digest(signer, reinterpret_cast<const unsigned char*>(digest.data()),
                               static_cast<int>(digest.size())) != 1)
    MUZ_THROW_OPENSSL();
  if (PKCS7_add_certificate(p7.get(), file.Cert.get()) != 1)
    MUZ_THROW_OPENSSL();
  if (file.Chain) {
    for (int i = 0; i < sk_X509_num(file.Chain.get()); ++i) {
      X509* ca = sk_X509_value(file.Chain.get(), i);
      if (!ca || PKCS7_add_certificate(p7.get(), ca) != 1)
        MUZ_THROW_OPENSSL();
    }
  }
  // The content of type data comes first and is then marked detached: marking
  // drops its (empty) octet string, so the value holds no content at all, as a
  // detached signature must. The other way round an empty content stays in.
  if (PKCS7_content_new(p7.get(), NID_pkcs7_data) != 1 ||
      PKCS7_ctrl(p7.get(), PKCS7_OP_SET_DETACHED_SIGNATURE, 1, nullptr) != 1 || PKCS7_SIGNER_INFO_sign(signer) != 1)
    MUZ_THROW_OPENSSL();

  extraRoom = 0;
  const int type = EVP_PKEY_get_base_id(file.Key.get());
  if (type != EVP_PKEY_RSA && type != EVP_PKEY_RSA_PSS) {
    // ECDSA and DSA values vary in length with the numbers they encode.
    const ASN1_OCTET_STRING* value = signer->enc_digest;
    const int most = EVP_PKEY_get_size(file.Key.get());
    const int made = value ? ASN1_STRING_length(value) : 0;
    extraRoom = static_cast<size_t>(most > made ? most - made : 0) + 8;
  }
  return DER(p7.get());
}

} // namespace SigningDetail

bool OpenSSLCheckCert(const SigExtCert& cert) {
  OpenSSLSession session;
  SigningDetail::CertFile file;
  SigningDetail::OpenCertFile(cert, true, file);
  // The file opens with the password; whether it holds a key to sign with is
  // found when the signature is built.
  return true;
}

std::wstring OpenSSLGetCertIssuedTo(const SigExtCert& cert) {
  OpenSSLSession session;
  SigningDetail::CertFile file;
  SigningDetail::OpenCertFile(cert, false, file);
  if (!file.Cert)
    MUZ_THROW_OPENSSL();
  X509_NAME* subject = X509_get_subject_name(file.Cert.get());
  if (!subject)
    MUZ_THROW_OPENSSL();
  SigningDetail::BioPtr text(BIO_new(BIO_s_mem()));
  if (!text)
    MUZ_THROW(ERR_FILE_OPEN);
  // One line; every byte above 0x7F is escaped, so the text is plain ASCII.
  if (X509_NAME_print_ex(text.get(), subject, 0, XN_FLAG_ONELINE) <= 0)
    MUZ_THROW_OPENSSL();
  std::string printed;
  char chunk[256];
  for (;;) {
    const int read = BIO_read(text.get(), chunk, sizeof chunk);
    if (read <= 0)
      break;
    printed.append(chunk, static_cast<size_t>(read));
  }
  return KOB::StrToWStr(printed, L'\0');
}

uint64_t OpenSSLEstimate(const SigExtCert& cert) {
  OpenSSLSession session;
  size_t extraRoom = 0;
  const std::string der = SigningDetail::BuildSignature(SigHashOrData(), cert, extraRoom);
  return static_cast<uint64_t>(der.size() + extraRoom);
}

std::string OpenSSLSign(const SigHashOrData& data, const SigExtCert& cert, size_t size) {
  OpenSSLSession session;
  size_t extraRoom = 0;
  std::string der = SigningDetail::BuildSignature(data, cert, extraRoom);
  if (size == 0 || der.size() > size)
    MUZ_THROW(ERR_INCONSISTENCY);
  der.resize(size, '\0');
  return der;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
