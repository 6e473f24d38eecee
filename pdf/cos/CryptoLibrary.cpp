// libcrypto is opened on first use: most processes (a text export, the
// drawing of an unencrypted file) never decrypt, digest or sign, and mapping
// and relocating OpenSSL costs every start some milliseconds. The program's
// calls bind to the entry points below, each resolved from the library on its
// first call; the compiler checks every one against OpenSSL's own declaration.
#include "pdf/Raise.h"
#include "pdf/cos/filter/OnDemandLibrary.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/safestack.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <dlfcn.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace CryptoLibraryDetail {

// The ABI the headers describe. Kept for the process once opened; a library
// the process already holds (linked by another component) is that one.
void* Handle() {
  // The language runs this initialiser once, even when several threads arrive together, and the
  // others wait for it. Whatever Open returns is then kept for the life of the process; only an
  // exception leaves the initialiser to run again. The lambda accepts a handle only if
  // OPENSSL_init_crypto can be found through it. That name also exists in older major versions, so
  // the version is fixed by the ".so.3" in the file name and not by this test. The program's own
  // definition of that function is hidden, so dlsym cannot find it and mistake it for the
  // library's.
  static void* const handle = Filter::OnDemandLibrary::Open(
      {"libcrypto.so.3"}, [](void* h) { return dlsym(h, "OPENSSL_init_crypto") != nullptr; });
  // Nothing here closes the handle, and nothing may: every entry point keeps the address it
  // resolved in a static of its own, and unloading the library would leave all of those pointing
  // at unmapped code. After the first call this is a guard check and a load, and it is reached
  // only while an entry point is still unresolved, since a resolved one calls straight through its
  // stored pointer. Program start does not touch it either, because the static is local to the
  // function and not at namespace scope, where it would be initialised before main.
  return handle;
}

// F appears only as the return type, so it cannot be deduced and the caller has to spell it out.
// For ASN1_STRING_length the macro below passes the type int (*)(const ASN1_STRING*) and the text
// "ASN1_STRING_length". Nothing in this template ties the two together: a type taken from one
// function and the name of another would compile and then call through the wrong signature, which
// is undefined behaviour. The macro keeps them in step by deriving both from a single argument, so
// new entry points should go through it and not call this template directly.
template <typename F> F Entry(const char* name) {
  // Handle() is an argument, so the library is opened before any name is looked up in it. The
  // lambda supplies the error for the failing case, and its text is "libcrypto" whichever entry
  // point was asked for, so the message alone does not tell which name was involved. The exception
  // passes out through the initialiser of the static in the entry point, which therefore stays
  // unset and is tried again on the next call. It reaches the caller as a C++ exception from what
  // looks like a plain C function, even from one that returns void and cannot report failure
  // otherwise.
  return Filter::OnDemandLibrary::EntryOf<F>(Handle(), name,
                                             [] { MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"libcrypto"); });
}

} // namespace CryptoLibraryDetail
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

// Each entry point resolved once (a failed resolution is tried again on the next call). Hidden:
// only the program's own calls bind to them, never another library's (a process that holds the
// library already keeps its calls inside it).
#define TOVI_CRYPTO_ENTRY(ret, name, params, args)                                                  \
  extern "C" __attribute__((visibility("hidden"))) ret name params {                              \
    static const auto entry = ::Brevanteclor::MUZ::COS::CryptoLibraryDetail::Entry<decltype(&::name)>(#name); \
    return entry args;                                                                            \
  }

// Expands to a function whose body ends in "return entry (x);". The parentheses around the
// parameter and argument lists keep their commas from splitting the macro's arguments, and a
// function without parameters gives (void) and (). Returning the call's result is valid for void
// functions too. The name must be the real exported one: # takes it before macro expansion, so
// with a header alias such as EVP_PKEY_size the function defined would be EVP_PKEY_get_size while
// the lookup asked for the alias. The order of the lines has no effect, as each resolves
// independently.
TOVI_CRYPTO_ENTRY(int, ASN1_STRING_length, (const ASN1_STRING* x), (x))
TOVI_CRYPTO_ENTRY(long, BIO_ctrl, (BIO * bp, int cmd, long larg, void* parg), (bp, cmd, larg, parg))
TOVI_CRYPTO_ENTRY(void, BIO_free_all, (BIO * a), (a))
TOVI_CRYPTO_ENTRY(BIO*, BIO_new, (const BIO_METHOD* type), (type))
TOVI_CRYPTO_ENTRY(int, BIO_read, (BIO * b, void* data, int dlen), (b, data, dlen))
TOVI_CRYPTO_ENTRY(const BIO_METHOD*, BIO_s_mem, (void), ())
TOVI_CRYPTO_ENTRY(int, BIO_write, (BIO * b, const void* data, int dlen), (b, data, dlen))
TOVI_CRYPTO_ENTRY(void, CMS_ContentInfo_free, (CMS_ContentInfo * a), (a))
TOVI_CRYPTO_ENTRY(int, CRYPTO_memcmp, (const void* in_a, const void* in_b, size_t len), (in_a, in_b, len))
TOVI_CRYPTO_ENTRY(void, ERR_clear_error, (void), ())
TOVI_CRYPTO_ENTRY(unsigned long, ERR_get_error, (void), ())
TOVI_CRYPTO_ENTRY(unsigned long, ERR_peek_error, (void), ())
TOVI_CRYPTO_ENTRY(unsigned long, ERR_peek_error_all,
                  (const char** file, int* line, const char** func, const char** data, int* flags),
                  (file, line, func, data, flags))
TOVI_CRYPTO_ENTRY(const char*, ERR_reason_error_string, (unsigned long e), (e))
TOVI_CRYPTO_ENTRY(int, EVP_Digest,
                  (const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
                   ENGINE* impl),
                  (data, count, md, size, type, impl))
TOVI_CRYPTO_ENTRY(int, EVP_DigestFinal_ex, (EVP_MD_CTX * ctx, unsigned char* md, unsigned int* s), (ctx, md, s))
TOVI_CRYPTO_ENTRY(int, EVP_DigestInit_ex, (EVP_MD_CTX * ctx, const EVP_MD* type, ENGINE* impl), (ctx, type, impl))
TOVI_CRYPTO_ENTRY(int, EVP_DigestUpdate, (EVP_MD_CTX * ctx, const void* d, size_t cnt), (ctx, d, cnt))
TOVI_CRYPTO_ENTRY(void, EVP_MD_CTX_free, (EVP_MD_CTX * ctx), (ctx))
TOVI_CRYPTO_ENTRY(EVP_MD_CTX*, EVP_MD_CTX_new, (void), ())
TOVI_CRYPTO_ENTRY(void, EVP_PKEY_free, (EVP_PKEY * pkey), (pkey))
TOVI_CRYPTO_ENTRY(int, EVP_PKEY_get_base_id, (const EVP_PKEY* pkey), (pkey))
TOVI_CRYPTO_ENTRY(int, EVP_PKEY_get_size, (const EVP_PKEY* pkey), (pkey))
TOVI_CRYPTO_ENTRY(const EVP_MD*, EVP_md5, (void), ())
TOVI_CRYPTO_ENTRY(const EVP_MD*, EVP_sha1, (void), ())
TOVI_CRYPTO_ENTRY(const EVP_MD*, EVP_sha256, (void), ())
TOVI_CRYPTO_ENTRY(void, OPENSSL_cleanse, (void* ptr, size_t len), (ptr, len))
TOVI_CRYPTO_ENTRY(int, OPENSSL_init_crypto, (uint64_t opts, const OPENSSL_INIT_SETTINGS* settings), (opts, settings))
TOVI_CRYPTO_ENTRY(int, OPENSSL_sk_num, (const OPENSSL_STACK* st), (st))
TOVI_CRYPTO_ENTRY(void, OPENSSL_sk_pop_free, (OPENSSL_STACK * st, OPENSSL_sk_freefunc func), (st, func))
TOVI_CRYPTO_ENTRY(void*, OPENSSL_sk_value, (const OPENSSL_STACK* st, int i), (st, i))
TOVI_CRYPTO_ENTRY(OSSL_PROVIDER*, OSSL_PROVIDER_try_load, (OSSL_LIB_CTX * ctx, const char* name, int retain_fallbacks),
                  (ctx, name, retain_fallbacks))
TOVI_CRYPTO_ENTRY(int, OSSL_PROVIDER_unload, (OSSL_PROVIDER * prov), (prov))
TOVI_CRYPTO_ENTRY(ASN1_OBJECT*, OBJ_nid2obj, (int n), (n))
TOVI_CRYPTO_ENTRY(int, PKCS7_SIGNER_INFO_sign, (PKCS7_SIGNER_INFO * si), (si))
TOVI_CRYPTO_ENTRY(int, PKCS7_add0_attrib_signing_time, (PKCS7_SIGNER_INFO * si, ASN1_TIME* t), (si, t))
TOVI_CRYPTO_ENTRY(int, PKCS7_add1_attrib_digest, (PKCS7_SIGNER_INFO * si, const unsigned char* md, int mdlen),
                  (si, md, mdlen))
TOVI_CRYPTO_ENTRY(int, PKCS7_add_attrib_content_type, (PKCS7_SIGNER_INFO * si, ASN1_OBJECT* coid), (si, coid))
TOVI_CRYPTO_ENTRY(int, PKCS7_add_certificate, (PKCS7 * p7, X509* x509), (p7, x509))
TOVI_CRYPTO_ENTRY(PKCS7_SIGNER_INFO*, PKCS7_add_signature, (PKCS7 * p7, X509* x509, EVP_PKEY* pkey, const EVP_MD* dgst),
                  (p7, x509, pkey, dgst))
TOVI_CRYPTO_ENTRY(int, PKCS7_content_new, (PKCS7 * p7, int nid), (p7, nid))
TOVI_CRYPTO_ENTRY(long, PKCS7_ctrl, (PKCS7 * p7, int cmd, long larg, char* parg), (p7, cmd, larg, parg))
TOVI_CRYPTO_ENTRY(void, PKCS7_free, (PKCS7 * a), (a))
TOVI_CRYPTO_ENTRY(PKCS7*, PKCS7_new, (void), ())
TOVI_CRYPTO_ENTRY(int, PKCS7_set_type, (PKCS7 * p7, int type), (p7, type))
TOVI_CRYPTO_ENTRY(void, PKCS12_free, (PKCS12 * a), (a))
TOVI_CRYPTO_ENTRY(int, PKCS12_parse,
                  (PKCS12 * p12, const char* pass, EVP_PKEY** pkey, X509** cert, STACK_OF(X509) * *ca),
                  (p12, pass, pkey, cert, ca))
TOVI_CRYPTO_ENTRY(int, RAND_bytes, (unsigned char* buf, int num), (buf, num))
TOVI_CRYPTO_ENTRY(int, X509_NAME_print_ex, (BIO * out, const X509_NAME* nm, int indent, unsigned long flags),
                  (out, nm, indent, flags))
TOVI_CRYPTO_ENTRY(int, X509_check_private_key, (const X509* x509, const EVP_PKEY* pkey), (x509, pkey))
TOVI_CRYPTO_ENTRY(void, X509_free, (X509 * a), (a))
TOVI_CRYPTO_ENTRY(X509_NAME*, X509_get_subject_name, (const X509* a), (a))
TOVI_CRYPTO_ENTRY(PKCS12*, d2i_PKCS12_fp, (FILE * fp, PKCS12** p12), (fp, p12))
TOVI_CRYPTO_ENTRY(int, i2d_PKCS7, (const PKCS7* a, unsigned char** out), (a, out))
TOVI_CRYPTO_ENTRY(void, ASN1_BIT_STRING_free, (ASN1_BIT_STRING * a), (a))
TOVI_CRYPTO_ENTRY(const unsigned char*, ASN1_STRING_get0_data, (const ASN1_STRING* x), (x))
TOVI_CRYPTO_ENTRY(int, BIO_free, (BIO * a), (a))
TOVI_CRYPTO_ENTRY(void, CMS_SignerInfo_get0_algs,
                  (CMS_SignerInfo * si, EVP_PKEY** pk, X509** signer, X509_ALGOR** pdig, X509_ALGOR** psig),
                  (si, pk, signer, pdig, psig))
TOVI_CRYPTO_ENTRY(STACK_OF(CMS_SignerInfo) *, CMS_get0_SignerInfos, (CMS_ContentInfo * cms), (cms))
TOVI_CRYPTO_ENTRY(ASN1_OCTET_STRING**, CMS_get0_content, (CMS_ContentInfo * cms), (cms))
TOVI_CRYPTO_ENTRY(const ASN1_OBJECT*, CMS_get0_type, (const CMS_ContentInfo* cms), (cms))
TOVI_CRYPTO_ENTRY(STACK_OF(X509) *, CMS_get1_certs, (CMS_ContentInfo * cms), (cms))
TOVI_CRYPTO_ENTRY(int, CMS_set1_signers_certs, (CMS_ContentInfo * cms, STACK_OF(X509) * certs, unsigned int flags),
                  (cms, certs, flags))
TOVI_CRYPTO_ENTRY(int, CMS_verify,
                  (CMS_ContentInfo * cms, STACK_OF(X509) * certs, X509_STORE* store, BIO* dcont, BIO* out,
                   unsigned int flags),
                  (cms, certs, store, dcont, out, flags))
TOVI_CRYPTO_ENTRY(const char*, OBJ_nid2sn, (int n), (n))
TOVI_CRYPTO_ENTRY(int, OBJ_obj2nid, (const ASN1_OBJECT* o), (o))
TOVI_CRYPTO_ENTRY(void, OPENSSL_sk_free, (OPENSSL_STACK * st), (st))
TOVI_CRYPTO_ENTRY(void, X509_ALGOR_get0,
                  (const ASN1_OBJECT** paobj, int* pptype, const void** ppval, const X509_ALGOR* algor),
                  (paobj, pptype, ppval, algor))
TOVI_CRYPTO_ENTRY(void, X509_STORE_CTX_free, (X509_STORE_CTX * ctx), (ctx))
TOVI_CRYPTO_ENTRY(X509_VERIFY_PARAM*, X509_STORE_CTX_get0_param, (const X509_STORE_CTX* ctx), (ctx))
TOVI_CRYPTO_ENTRY(X509*, X509_STORE_CTX_get_current_cert, (const X509_STORE_CTX* ctx), (ctx))
TOVI_CRYPTO_ENTRY(int, X509_STORE_CTX_get_error, (const X509_STORE_CTX* ctx), (ctx))
TOVI_CRYPTO_ENTRY(int, X509_STORE_CTX_init,
                  (X509_STORE_CTX * ctx, X509_STORE* trust_store, X509* target, STACK_OF(X509) * untrusted),
                  (ctx, trust_store, target, untrusted))
TOVI_CRYPTO_ENTRY(X509_STORE_CTX*, X509_STORE_CTX_new, (void), ())
TOVI_CRYPTO_ENTRY(int, X509_STORE_CTX_set_default, (X509_STORE_CTX * ctx, const char* name), (ctx, name))
TOVI_CRYPTO_ENTRY(void, X509_STORE_free, (X509_STORE * v), (v))
TOVI_CRYPTO_ENTRY(X509_VERIFY_PARAM*, X509_STORE_get0_param, (const X509_STORE* ctx), (ctx))
TOVI_CRYPTO_ENTRY(int, X509_STORE_load_file, (X509_STORE * ctx, const char* file), (ctx, file))
TOVI_CRYPTO_ENTRY(X509_STORE*, X509_STORE_new, (void), ())
TOVI_CRYPTO_ENTRY(void, X509_STORE_set_verify_cb, (X509_STORE * ctx, X509_STORE_CTX_verify_cb verify_cb),
                  (ctx, verify_cb))
TOVI_CRYPTO_ENTRY(int, X509_VERIFY_PARAM_set_flags, (X509_VERIFY_PARAM * param, unsigned long flags), (param, flags))
TOVI_CRYPTO_ENTRY(void, X509_VERIFY_PARAM_set_time, (X509_VERIFY_PARAM * param, time_t t), (param, t))
TOVI_CRYPTO_ENTRY(void*, X509_get_ext_d2i, (const X509* x, int nid, int* crit, int* idx), (x, nid, crit, idx))
TOVI_CRYPTO_ENTRY(uint32_t, X509_get_extended_key_usage, (X509 * x), (x))
TOVI_CRYPTO_ENTRY(uint32_t, X509_get_extension_flags, (X509 * x), (x))
TOVI_CRYPTO_ENTRY(int, X509_verify_cert, (X509_STORE_CTX * ctx), (ctx))
TOVI_CRYPTO_ENTRY(CMS_ContentInfo*, d2i_CMS_ContentInfo, (CMS_ContentInfo * *a, const unsigned char** in, long len),
                  (a, in, len))

#undef TOVI_CRYPTO_ENTRY
