#pragma once
// What Document::SigGetHashOrData returns: the data pieces themselves, or one
// 20-byte SHA-1 digest of all pieces in order.
namespace Brevanteclor {
namespace MUZ {
namespace COS {

enum SigDigestType : int { SigDigestData = 0, SigDigestSHA1 = 1 };

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
