#include "common/GeometryBase.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace KOB {
namespace GeometryBase {

static_assert(int(wrongParam) == int(KOB::wrongParam) && int(inconsistency) == int(KOB::inconsistency) &&
                  int(operationNotAvailable) == int(KOB::operationNotAvailable),
              "geometry codes follow the common library's code table");

void Throw(int code, const char *function, int line) { throw Errors(ErrorCode(GetErrorName(code)), function, line); }

void Throw(int code, const char *function, int line, double d1, double d2) {
  throw Errors(ErrorCode(GetErrorName(code)), function, line, d1, d2);
}

void Throw(int code, const char *function, int line, double d1, double d2, double d3, double d4) {
  throw Errors(ErrorCode(GetErrorName(code)), function, line, d1, d2, d3, d4);
}

void ThrowInteger(int code, const char *function, int line, long long d1) {
  throw Errors(ErrorCode(GetErrorName(code)), function, line, d1);
}

} // namespace GeometryBase
} // namespace KOB
} // namespace Brevanteclor
