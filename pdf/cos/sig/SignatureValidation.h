#pragma once
// The cryptographic check of one PDF signature whose value is CMS (PKCS#7)
// SignedData: does it match the signed bytes, and does the signer's chain
// check out against the program's trust file at the given time.
#include "pdf/cos/SigBasicStatus.h"
#include "pdf/cos/SigHashOrData.h"
#include "pdf/cos/SigStatus.h"

#include <string>

struct x509_store_ctx_st;

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// The trust file: a PEM file of trusted certificates (and CRLs) that ships
// with the program; it is never downloaded. An empty path (the default) means
// the resource "Certs/NN-1.crt" of the PDF library's resource folders, looked
// up without the missing-resource handler. Read afresh by every validation.
void SetSignatureTrustFile(const std::wstring& path);
std::wstring GetSignatureTrustFile();

// data: the signed bytes, one piece per range (detached), or exactly one
// SHA-1 digest that the signature's own content must equal (not detached;
// other counts raise "MUZ::ERR_NOT_IMPLEMENTED" with the count).
// contents: the DER signature, trailing zero bytes allowed.
// checkTime: the time at which the chain is judged (UTC after the offset).
// failed is false when the signature matches the data, true when it does not (OpenSSL
// reports a digest or signature mismatch, or there is no signer); the chain
// problems go into certificates (they never change the verdict). A value that is
// not DER CMS, a signature OpenSSL cannot check for any other reason (no
// signer certificate in it, an unknown algorithm), or a trust file that cannot
// be loaded raises "OpenSSL::" errors; an impossible check time raises a
// std::out_of_range.
SigBasicStatus OpenSSLValidate(const SigHashOrData& data, const std::string& contents, bool detached,
                               const SigStatus::DateTime& checkTime);

// Seconds since 1970-01-01 00:00:00 UTC of a local date-time with its offset;
// std::out_of_range for a day outside 1..31, a month outside 1..12, a year
// outside 1400..10000 or a day that the month does not have.
int64_t SignatureCheckTime(const SigStatus::DateTime& time);

// The verification callback installed in the certificate store: records every
// certificate it is told of and the bits of every error, and returns 1 so that
// the chain check goes on.
int OpenSSLVerifyCallback(int ok, x509_store_ctx_st* ctx);

// The bit of SigCertStatus for an X509_V_ERR code: sets errors or issuerErrors.
void SignatureIssueBits(int code, uint64_t& errors, uint32_t& issuerErrors);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
