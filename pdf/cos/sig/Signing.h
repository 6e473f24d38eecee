#pragma once
// Signing with a certificate kept, with its private key, in a PKCS#12 file.
// New signatures are PKCS#7 SignedData in DER, detached, with SHA-256
// and the signed attributes content type, signing time and message digest,
// carrying the signer's certificate and the file's CA chain: the value of a
// PDF signature with /SubFilter /adbe.pkcs7.detached.
//
// All functions run under the process-wide OpenSSL mutex and read the file
// afresh. The password is handed to OpenSSL only and wiped afterwards; it
// never appears in an error record. A file that does not open raises
// "MUZ::ERR_FILE_OPEN" (an empty path "KOB::wrongParam"); OpenSSL failures
// (not PKCS#12, wrong password, no key) raise "OpenSSL::xxxxxxxx".
#include "pdf/cos/SigExtCert.h"
#include "pdf/cos/SigHashOrData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// True when the file opens with the password and holds a private key with its
// certificate, so that it can sign; never false: every problem is raised.
bool OpenSSLCheckCert(const SigExtCert& cert);
// The subject of the signer's certificate in OpenSSL's one-line form
// ("C = CA, O = Example, CN = Test Signer"; bytes above 0x7F as \XX).
std::wstring OpenSSLGetCertIssuedTo(const SigExtCert& cert);
// Room in bytes to reserve for the DER signature that OpenSSLSign makes with
// this file: exact for RSA keys, with a small margin for keys whose signatures
// vary in length (ECDSA, DSA).
uint64_t OpenSSLEstimate(const SigExtCert& cert);
// The DER signature over the concatenated pieces, padded with zero bytes to
// exactly size bytes (a DER reader stops at the end of the object). A
// signature longer than size raises "MUZ::ERR_INCONSISTENCY".
std::string OpenSSLSign(const SigHashOrData& data, const SigExtCert& cert, size_t size);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
