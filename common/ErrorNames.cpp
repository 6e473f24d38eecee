/*
 * Maps numeric codes to the fixed texts that error records carry and that Errors compares. The
 * library's own codes index a table, while system error numbers go through a switch because their
 * numbering has gaps. The two lookups report an unknown number differently: the first with empty
 * text, the second with null.
 */
#include "common/ErrorNames.h"

#include <cerrno>

namespace Brevanteclor {
namespace KOB {

const char* GetErrorName(int code) {
  // The position in this table is the enumerator's value, so a new code needs its text at the same
  // index: externalResourceNotFound is 8 and selects the ninth entry. Reordering would silently
  // relabel existing errors.
  static const char* const names[] = {"KOB::wrongParam",
                                      "KOB::system",
                                      "KOB::notEnoughResources",
                                      "KOB::fileSystem",
                                      "KOB::notEnoughMemory",
                                      "KOB::wrongFormat",
                                      "KOB::itemNotFound",
                                      "KOB::itemAlreadyExists",
                                      "KOB::externalResourceNotFound",
                                      "KOB::inconsistency",
                                      "KOB::unknown",
                                      "KOB::notInitialized",
                                      "KOB::operationNotAvailable",
                                      "KOB::aborted",
                                      "KOB::javaScriptEngineFailure"};
  // The limit comes from the table's own size, so it grows with the table. The cast keeps the
  // comparison signed.
  if (code < 0 || code >= static_cast<int>(sizeof names / sizeof names[0]))
    return "";
  return names[code];
}

// The cast selects the int overload. Without it the argument would match this overload exactly and
// the function would call itself without end.
const char* GetErrorName(ErrorCodes code) { return GetErrorName(static_cast<int>(code)); }

const char* GetSystemErrorName(int e) {
  // The cases are literal Linux numbers, not the errno macros, so they name errors correctly only
  // where that numbering holds. Where Linux gives two names to one value, both appear in one text,
  // as for 11 and 95; separate cases with the same value would not compile.
  switch (e) {
  case 1: return "EPERM";
  case 2: return "ENOENT";
  case 3: return "ESRCH";
  case 4: return "EINTR";
  case 5: return "EIO";
  case 6: return "ENXIO";
  case 7: return "E2BIG";
  case 8: return "ENOEXEC";
  case 9: return "EBADF";
  case 10: return "ECHILD";
  case 11: return "EAGAIN/EWOULDBLOCK";
  case 12: return "ENOMEM";
  case 13: return "EACCES";
  case 14: return "EFAULT";
  case 16: return "EBUSY";
  case 17: return "EEXIST";
  case 18: return "EXDEV";
  case 19: return "ENODEV";
  case 20: return "ENOTDIR";
  case 21: return "EISDIR";
  case 22: return "EINVAL";
  case 23: return "ENFILE";
  case 24: return "EMFILE";
  case 25: return "ENOTTY";
  case 26: return "ETXTBSY";
  case 27: return "EFBIG";
  case 28: return "ENOSPC";
  case 29: return "ESPIPE";
  case 30: return "EROFS";
  case 31: return "EMLINK";
  case 32: return "EPIPE";
  case 33: return "EDOM";
  case 34: return "ERANGE";
  case 35: return "EDEADLK";
  case 36: return "ENAMETOOLONG";
  case 38: return "ENOSYS";
  case 39: return "ENOTEMPTY";
  case 40: return "ELOOP";
  case 42: return "ENOMSG";
  case 43: return "EIDRM";
  case 60: return "ENOSTR";
  case 61: return "ENODATA";
  case 62: return "ETIME";
  case 63: return "ENOSR";
  case 67: return "ENOLINK";
  case 71: return "EPROTO";
  case 74: return "EBADMSG";
  case 75: return "EOVERFLOW";
  case 84: return "EILSEQ";
  case 88: return "ENOTSOCK";
  case 89: return "EDESTADDRREQ";
  case 90: return "EMSGSIZE";
  case 91: return "EPROTOTYPE";
  case 92: return "ENOPROTOOPT";
  case 93: return "EPROTONOSUPPORT";
  case 95: return "ENOTSUP/EOPNOTSUPP";
  case 97: return "EAFNOSUPPORT";
  case 98: return "EADDRINUSE";
  case 99: return "EADDRNOTAVAIL";
  case 100: return "ENETDOWN";
  case 101: return "ENETUNREACH";
  case 102: return "ENETRESET";
  case 103: return "ECONNABORTED";
  case 104: return "ECONNRESET";
  case 105: return "ENOBUFS";
  case 106: return "EISCONN";
  case 107: return "ENOTCONN";
  case 110: return "ETIMEDOUT";
  case 111: return "ECONNREFUSED";
  case 113: return "EHOSTUNREACH";
  case 114: return "EALREADY";
  case 115: return "EINPROGRESS";
  case 125: return "ECANCELED";
  case 130: return "EOWNERDEAD";
  case 131: return "ENOTRECOVERABLE";
  // Null tells ErrorCode::FromSystemError to leave out the name part, so 15 yields just "STD::15".
  default: return nullptr;
  }
}

} // namespace KOB
} // namespace Brevanteclor
