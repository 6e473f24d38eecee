#include "pdf/adp/KindTestReadsUnkept.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace {

// Per thread: the document being read is locked by the thread reading it.
thread_local unsigned t_unkeptScopes = 0;

} // namespace

KindTestReadsUnkept::KindTestReadsUnkept() { ++t_unkeptScopes; }

KindTestReadsUnkept::~KindTestReadsUnkept() { --t_unkeptScopes; }

bool KindTestReadsUnkept::Active() { return t_unkeptScopes > 0; }

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
