// OpenSSL's functions that the program calls, each passing its call on to
// libcrypto, which the first of them loads (see CryptoLibrary.h). Compiled
// on its own with hidden visibility: the definitions serve this program's
// own calls and are never exported, so a library that links libcrypto
// itself (libssl under the network code) still binds to the real ones.
// A function newly called elsewhere in the program needs its line here; the
// link fails without it, as the program no longer links libcrypto.
#include "pdf/cos/CryptoLibrary.h"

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
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

using Brevanteclor::MUZ::COS::CryptoLibrary;

// The entry point of the enclosing function's name, looked up once.
#define TOVI_CRYPTO_ENTRY(name) static const auto f = CryptoLibrary::Entry<decltype(&::name)>(#name)

extern "C" {

// The definitions repeat the headers' signatures with neutral parameter names. Since C linkage
// allows no overloads, a parameter or return type that differs from OpenSSL's declaration stops
// the compile instead of producing a call with the wrong arguments.
void ASN1_BIT_STRING_free(ASN1_BIT_STRING* a0) {
  // The name inside decltype is only read for its type, so the function does not call itself here.
  // The address comes from the lookup by string. If that lookup raises, the static stays
  // uninitialised and the next call tries again; once set, later calls only pass the guard check.
  TOVI_CRYPTO_ENTRY(ASN1_BIT_STRING_free);
  f(a0);
}

// The bytes belong to the string object and live no longer than it does. They may contain zeros,
// so their extent must come from ASN1_STRING_length and not from strlen.
const unsigned char* ASN1_STRING_get0_data(const ASN1_STRING* a0) {
  TOVI_CRYPTO_ENTRY(ASN1_STRING_get0_data);
  return f(a0);
}

int ASN1_STRING_length(const ASN1_STRING* a0) {
  TOVI_CRYPTO_ENTRY(ASN1_STRING_length);
  return f(a0);
}

// Several of OpenSSL's BIO operations, BIO_get_mem_data and BIO_pending among them, are header
// macros that expand to this call. It is therefore needed even where its own name appears nowhere
// in the calling code.
long int BIO_ctrl(BIO* a0, int a1, long int a2, void* a3) {
  TOVI_CRYPTO_ENTRY(BIO_ctrl);
  return f(a0, a1, a2, a3);
}

int BIO_free(BIO* a0) {
  TOVI_CRYPTO_ENTRY(BIO_free);
  return f(a0);
}

// Releases a whole chain of BIOs, where BIO_free releases a single one. It returns nothing, so a
// caller that wants to know the outcome has to use BIO_free.
void BIO_free_all(BIO* a0) {
  TOVI_CRYPTO_ENTRY(BIO_free_all);
  f(a0);
}

BIO* BIO_new(const BIO_METHOD* a0) {
  TOVI_CRYPTO_ENTRY(BIO_new);
  return f(a0);
}

// A result of zero or less means that no bytes were delivered. An empty memory BIO answers -1 by
// default, so a read loop has to stop on negative values as well as on 0.
int BIO_read(BIO* a0, void* a1, int a2) {
  TOVI_CRYPTO_ENTRY(BIO_read);
  return f(a0, a1, a2);
}

const BIO_METHOD* BIO_s_mem() {
  TOVI_CRYPTO_ENTRY(BIO_s_mem);
  return f();
}

int BIO_write(BIO* a0, const void* a1, int a2) {
  TOVI_CRYPTO_ENTRY(BIO_write);
  return f(a0, a1, a2);
}

void CMS_ContentInfo_free(CMS_ContentInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_ContentInfo_free);
  f(a0);
}

// The objects handed out through the pointers stay owned by the signer info and must not be freed
// by the caller. A null may be passed for each output that is not wanted.
void CMS_SignerInfo_get0_algs(CMS_SignerInfo* a0, EVP_PKEY** a1, X509** a2, X509_ALGOR** a3, X509_ALGOR** a4) {
  TOVI_CRYPTO_ENTRY(CMS_SignerInfo_get0_algs);
  f(a0, a1, a2, a3, a4);
}

ASN1_OCTET_STRING* CMS_SignerInfo_get0_signature(CMS_SignerInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_SignerInfo_get0_signature);
  return f(a0);
}

// The structure takes its own reference to the certificate, so the caller still has to release the
// one it holds.
int CMS_add1_cert(CMS_ContentInfo* a0, X509* a1) {
  TOVI_CRYPTO_ENTRY(CMS_add1_cert);
  return f(a0, a1);
}

CMS_SignerInfo* CMS_add1_signer(CMS_ContentInfo* a0, X509* a1, EVP_PKEY* a2, const EVP_MD* a3, unsigned int a4) {
  TOVI_CRYPTO_ENTRY(CMS_add1_signer);
  return f(a0, a1, a2, a3, a4);
}

int CMS_final(CMS_ContentInfo* a0, BIO* a1, BIO* a2, unsigned int a3) {
  TOVI_CRYPTO_ENTRY(CMS_final);
  return f(a0, a1, a2, a3);
}

// The spelled-out struct is what STACK_OF(CMS_SignerInfo) expands to. The stack is internal to the
// message: freeing it, or using it after CMS_ContentInfo_free, would break the message or read
// released memory.
struct stack_st_CMS_SignerInfo* CMS_get0_SignerInfos(CMS_ContentInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_get0_SignerInfos);
  return f(a0);
}

// The extra level of indirection gives access to the message's own content slot. With detached
// content the slot exists but holds null, so both levels need a check.
ASN1_OCTET_STRING** CMS_get0_content(CMS_ContentInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_get0_content);
  return f(a0);
}

const ASN1_OBJECT* CMS_get0_type(const CMS_ContentInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_get0_type);
  return f(a0);
}

// Unlike the get0 calls, this one hands over a new stack with its own certificate references. The
// caller frees both, through OPENSSL_sk_pop_free with X509_free; a null result can simply mean
// that there are no certificates.
struct stack_st_X509* CMS_get1_certs(CMS_ContentInfo* a0) {
  TOVI_CRYPTO_ENTRY(CMS_get1_certs);
  return f(a0);
}

int CMS_set1_signers_certs(CMS_ContentInfo* a0, struct stack_st_X509* a1, unsigned int a2) {
  TOVI_CRYPTO_ENTRY(CMS_set1_signers_certs);
  return f(a0, a1, a2);
}

CMS_ContentInfo* CMS_sign(X509* a0, EVP_PKEY* a1, struct stack_st_X509* a2, BIO* a3, unsigned int a4) {
  TOVI_CRYPTO_ENTRY(CMS_sign);
  return f(a0, a1, a2, a3, a4);
}

int CMS_verify(CMS_ContentInfo* a0, struct stack_st_X509* a1, X509_STORE* a2, BIO* a3, BIO* a4, unsigned int a5) {
  TOVI_CRYPTO_ENTRY(CMS_verify);
  return f(a0, a1, a2, a3, a4, a5);
}

// The running time does not depend on where the buffers differ. The result only tells equal (0)
// from unequal and cannot be used for ordering.
int CRYPTO_memcmp(const void* a0, const void* a1, size_t a2) {
  TOVI_CRYPTO_ENTRY(CRYPTO_memcmp);
  return f(a0, a1, a2);
}

// The error queue is kept per thread inside libcrypto. Emptying it before an operation keeps an
// older failure from being taken for the reason of a new one.
void ERR_clear_error() {
  TOVI_CRYPTO_ENTRY(ERR_clear_error);
  f();
}

long unsigned int ERR_get_error() {
  TOVI_CRYPTO_ENTRY(ERR_get_error);
  return f();
}

// Leaves the entry in the queue, while ERR_get_error removes it. A loop that drains the queue must
// use the latter or it never ends.
long unsigned int ERR_peek_error() {
  TOVI_CRYPTO_ENTRY(ERR_peek_error);
  return f();
}

long unsigned int ERR_peek_error_all(const char** a0, int* a1, const char** a2, const char** a3, int* a4) {
  TOVI_CRYPTO_ENTRY(ERR_peek_error_all);
  return f(a0, a1, a2, a3, a4);
}

// Can return null when no text is registered for the code, so the result needs a check before it
// goes into a string.
const char* ERR_reason_error_string(long unsigned int a0) {
  TOVI_CRYPTO_ENTRY(ERR_reason_error_string);
  return f(a0);
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* a0) {
  TOVI_CRYPTO_ENTRY(EVP_CIPHER_CTX_free);
  f(a0);
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
  TOVI_CRYPTO_ENTRY(EVP_CIPHER_CTX_new);
  return f();
}

// With padding off, the total input must be a multiple of the block size or the final step fails.
// For AES with padding on, 32 bytes encrypt to 48; with it off they stay 32.
int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* a0, int a1) {
  TOVI_CRYPTO_ENTRY(EVP_CIPHER_CTX_set_padding);
  return f(a0, a1);
}

int EVP_CipherFinal_ex(EVP_CIPHER_CTX* a0, unsigned char* a1, int* a2) {
  TOVI_CRYPTO_ENTRY(EVP_CipherFinal_ex);
  return f(a0, a1, a2);
}

// The last argument is 1 to encrypt, 0 to decrypt and -1 to keep the earlier direction. A null
// cipher, key or IV likewise keeps what was set, which allows the setup to be done in steps.
int EVP_CipherInit_ex(EVP_CIPHER_CTX* a0, const EVP_CIPHER* a1, ENGINE* a2, const unsigned char* a3,
                      const unsigned char* a4, int a5) {
  TOVI_CRYPTO_ENTRY(EVP_CipherInit_ex);
  return f(a0, a1, a2, a3, a4, a5);
}

// Output can lag behind input. Encrypting 20 bytes with AES-CBC gives 16 here and holds back 4,
// which EVP_CipherFinal_ex pads to another 16, so the final output must be written after the bytes
// counted so far.
int EVP_CipherUpdate(EVP_CIPHER_CTX* a0, unsigned char* a1, int* a2, const unsigned char* a3, int a4) {
  TOVI_CRYPTO_ENTRY(EVP_CipherUpdate);
  return f(a0, a1, a2, a3, a4);
}

int EVP_Digest(const void* a0, size_t a1, unsigned char* a2, unsigned int* a3, const EVP_MD* a4, ENGINE* a5) {
  TOVI_CRYPTO_ENTRY(EVP_Digest);
  return f(a0, a1, a2, a3, a4, a5);
}

// Ends the digest: the context takes no more data until EVP_DigestInit_ex is called again. The
// buffer must hold the full digest, for example 32 bytes for SHA-256.
int EVP_DigestFinal_ex(EVP_MD_CTX* a0, unsigned char* a1, unsigned int* a2) {
  TOVI_CRYPTO_ENTRY(EVP_DigestFinal_ex);
  return f(a0, a1, a2);
}

int EVP_DigestInit_ex(EVP_MD_CTX* a0, const EVP_MD* a1, ENGINE* a2) {
  TOVI_CRYPTO_ENTRY(EVP_DigestInit_ex);
  return f(a0, a1, a2);
}

int EVP_DigestUpdate(EVP_MD_CTX* a0, const void* a1, size_t a2) {
  TOVI_CRYPTO_ENTRY(EVP_DigestUpdate);
  return f(a0, a1, a2);
}

void EVP_MD_CTX_free(EVP_MD_CTX* a0) {
  TOVI_CRYPTO_ENTRY(EVP_MD_CTX_free);
  f(a0);
}

EVP_MD_CTX* EVP_MD_CTX_new() {
  TOVI_CRYPTO_ENTRY(EVP_MD_CTX_new);
  return f();
}

void EVP_PKEY_free(EVP_PKEY* a0) {
  TOVI_CRYPTO_ENTRY(EVP_PKEY_free);
  f(a0);
}

// OpenSSL 3 headers define the older EVP_PKEY_base_id as a macro for this name, so calls written
// either way arrive here.
int EVP_PKEY_get_base_id(const EVP_PKEY* a0) {
  TOVI_CRYPTO_ENTRY(EVP_PKEY_get_base_id);
  return f(a0);
}

int EVP_PKEY_get_size(const EVP_PKEY* a0) {
  TOVI_CRYPTO_ENTRY(EVP_PKEY_get_size);
  return f(a0);
}

// Like the other cipher and digest getters, this returns a constant description owned by the
// library, which callers do not free.
const EVP_CIPHER* EVP_aes_128_cbc() {
  TOVI_CRYPTO_ENTRY(EVP_aes_128_cbc);
  return f();
}

const EVP_CIPHER* EVP_aes_256_cbc() {
  TOVI_CRYPTO_ENTRY(EVP_aes_256_cbc);
  return f();
}

const EVP_CIPHER* EVP_aes_256_ecb() {
  TOVI_CRYPTO_ENTRY(EVP_aes_256_ecb);
  return f();
}

const EVP_MD* EVP_md5() {
  TOVI_CRYPTO_ENTRY(EVP_md5);
  return f();
}

const EVP_MD* EVP_sha1() {
  TOVI_CRYPTO_ENTRY(EVP_sha1);
  return f();
}

const EVP_MD* EVP_sha256() {
  TOVI_CRYPTO_ENTRY(EVP_sha256);
  return f();
}

const EVP_MD* EVP_sha384() {
  TOVI_CRYPTO_ENTRY(EVP_sha384);
  return f();
}

const EVP_MD* EVP_sha512() {
  TOVI_CRYPTO_ENTRY(EVP_sha512);
  return f();
}

const char* OBJ_nid2sn(int a0) {
  TOVI_CRYPTO_ENTRY(OBJ_nid2sn);
  return f(a0);
}

int OBJ_obj2nid(const ASN1_OBJECT* a0) {
  TOVI_CRYPTO_ENTRY(OBJ_obj2nid);
  return f(a0);
}

void OPENSSL_cleanse(void* a0, size_t a1) {
  TOVI_CRYPTO_ENTRY(OPENSSL_cleanse);
  f(a0, a1);
}

int OPENSSL_init_crypto(uint64_t a0, const OPENSSL_INIT_SETTINGS* a1) {
  TOVI_CRYPTO_ENTRY(OPENSSL_init_crypto);
  return f(a0, a1);
}

// Frees the stack but not its elements. The typed sk_ helpers in the headers are thin covers over
// these untyped OPENSSL_sk_ functions, which is why they are needed here.
void OPENSSL_sk_free(OPENSSL_STACK* a0) {
  TOVI_CRYPTO_ENTRY(OPENSSL_sk_free);
  f(a0);
}

int OPENSSL_sk_num(const OPENSSL_STACK* a0) {
  TOVI_CRYPTO_ENTRY(OPENSSL_sk_num);
  return f(a0);
}

// The library calls the given function on each element. A function such as X509_free passed from
// this program is the definition in this program, so the library calls back into it and it
// forwards to libcrypto again.
void OPENSSL_sk_pop_free(OPENSSL_STACK* a0, OPENSSL_sk_freefunc a1) {
  TOVI_CRYPTO_ENTRY(OPENSSL_sk_pop_free);
  f(a0, a1);
}

void* OPENSSL_sk_value(const OPENSSL_STACK* a0, int a1) {
  TOVI_CRYPTO_ENTRY(OPENSSL_sk_value);
  return f(a0, a1);
}

// A nonzero last argument keeps the default provider available as a fallback. With 0, loading one
// provider explicitly can leave ordinary algorithms without an implementation.
OSSL_PROVIDER* OSSL_PROVIDER_try_load(OSSL_LIB_CTX* a0, const char* a1, int a2) {
  TOVI_CRYPTO_ENTRY(OSSL_PROVIDER_try_load);
  return f(a0, a1, a2);
}

int OSSL_PROVIDER_unload(OSSL_PROVIDER* a0) {
  TOVI_CRYPTO_ENTRY(OSSL_PROVIDER_unload);
  return f(a0);
}

void PKCS12_free(PKCS12* a0) {
  TOVI_CRYPTO_ENTRY(PKCS12_free);
  f(a0);
}

int PKCS12_parse(PKCS12* a0, const char* a1, EVP_PKEY** a2, X509** a3, struct stack_st_X509** a4) {
  TOVI_CRYPTO_ENTRY(PKCS12_parse);
  return f(a0, a1, a2, a3, a4);
}

// Only a result of 1 means that the buffer was filled with random bytes; on other results its
// content must not be used.
int RAND_bytes(unsigned char* a0, int a1) {
  TOVI_CRYPTO_ENTRY(RAND_bytes);
  return f(a0, a1);
}

void X509_ALGOR_get0(const ASN1_OBJECT** a0, int* a1, const void** a2, const X509_ALGOR* a3) {
  TOVI_CRYPTO_ENTRY(X509_ALGOR_get0);
  f(a0, a1, a2, a3);
}

int X509_NAME_print_ex(BIO* a0, const X509_NAME* a1, int a2, long unsigned int a3) {
  TOVI_CRYPTO_ENTRY(X509_NAME_print_ex);
  return f(a0, a1, a2, a3);
}

void X509_STORE_CTX_free(X509_STORE_CTX* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_free);
  f(a0);
}

X509_VERIFY_PARAM* X509_STORE_CTX_get0_param(const X509_STORE_CTX* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_get0_param);
  return f(a0);
}

X509* X509_STORE_CTX_get_current_cert(const X509_STORE_CTX* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_get_current_cert);
  return f(a0);
}

int X509_STORE_CTX_get_error(const X509_STORE_CTX* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_get_error);
  return f(a0);
}

// Must precede X509_verify_cert. The context borrows the store, the certificate and the untrusted
// stack, so they have to outlive its use.
int X509_STORE_CTX_init(X509_STORE_CTX* a0, X509_STORE* a1, X509* a2, struct stack_st_X509* a3) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_init);
  return f(a0, a1, a2, a3);
}

X509_STORE_CTX* X509_STORE_CTX_new() {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_new);
  return f();
}

int X509_STORE_CTX_set_default(X509_STORE_CTX* a0, const char* a1) {
  TOVI_CRYPTO_ENTRY(X509_STORE_CTX_set_default);
  return f(a0, a1);
}

void X509_STORE_free(X509_STORE* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_free);
  f(a0);
}

// Settings changed here are inherited by contexts initialised from the store afterwards;
// X509_STORE_CTX_get0_param reaches those of one context only.
X509_VERIFY_PARAM* X509_STORE_get0_param(const X509_STORE* a0) {
  TOVI_CRYPTO_ENTRY(X509_STORE_get0_param);
  return f(a0);
}

int X509_STORE_load_file(X509_STORE* a0, const char* a1) {
  TOVI_CRYPTO_ENTRY(X509_STORE_load_file);
  return f(a0, a1);
}

X509_STORE* X509_STORE_new() {
  TOVI_CRYPTO_ENTRY(X509_STORE_new);
  return f();
}

void X509_STORE_set_verify_cb(X509_STORE* a0, X509_STORE_CTX_verify_cb a1) {
  TOVI_CRYPTO_ENTRY(X509_STORE_set_verify_cb);
  f(a0, a1);
}

int X509_VERIFY_PARAM_set_flags(X509_VERIFY_PARAM* a0, long unsigned int a1) {
  TOVI_CRYPTO_ENTRY(X509_VERIFY_PARAM_set_flags);
  return f(a0, a1);
}

void X509_VERIFY_PARAM_set_time(X509_VERIFY_PARAM* a0, time_t a1) {
  TOVI_CRYPTO_ENTRY(X509_VERIFY_PARAM_set_time);
  f(a0, a1);
}

int X509_check_private_key(const X509* a0, const EVP_PKEY* a1) {
  TOVI_CRYPTO_ENTRY(X509_check_private_key);
  return f(a0, a1);
}

void X509_free(X509* a0) {
  TOVI_CRYPTO_ENTRY(X509_free);
  f(a0);
}

// The type behind the returned pointer depends on the extension asked for, and the caller frees it
// with the matching function: key usage, for example, is a bit string for ASN1_BIT_STRING_free.
void* X509_get_ext_d2i(const X509* a0, int a1, int* a2, int* a3) {
  TOVI_CRYPTO_ENTRY(X509_get_ext_d2i);
  return f(a0, a1, a2, a3);
}

// A certificate without the extension answers with all bits set, so a test for a single usage bit
// also succeeds when there is no restriction.
uint32_t X509_get_extended_key_usage(X509* a0) {
  TOVI_CRYPTO_ENTRY(X509_get_extended_key_usage);
  return f(a0);
}

uint32_t X509_get_extension_flags(X509* a0) {
  TOVI_CRYPTO_ENTRY(X509_get_extension_flags);
  return f(a0);
}

X509_NAME* X509_get_subject_name(const X509* a0) {
  TOVI_CRYPTO_ENTRY(X509_get_subject_name);
  return f(a0);
}

int X509_verify_cert(X509_STORE_CTX* a0) {
  TOVI_CRYPTO_ENTRY(X509_verify_cert);
  return f(a0);
}

// Moves the caller's input pointer past the bytes it parsed. Pass a copy if the start of the
// buffer is needed later, for instance to free it.
CMS_ContentInfo* d2i_CMS_ContentInfo(CMS_ContentInfo** a0, const unsigned char** a1, long int a2) {
  TOVI_CRYPTO_ENTRY(d2i_CMS_ContentInfo);
  return f(a0, a1, a2);
}

PKCS12* d2i_PKCS12_fp(FILE* a0, PKCS12** a1) {
  TOVI_CRYPTO_ENTRY(d2i_PKCS12_fp);
  return f(a0, a1);
}

// With a null output pointer only the encoded length is returned, which permits sizing a buffer
// first. A second call writes into the buffer and advances the pointer past the data.
int i2d_CMS_ContentInfo(const CMS_ContentInfo* a0, unsigned char** a1) {
  TOVI_CRYPTO_ENTRY(i2d_CMS_ContentInfo);
  return f(a0, a1);
}

} // extern "C"
