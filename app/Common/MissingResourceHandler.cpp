#include "app/Common/MissingResourceHandler.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <atomic>

namespace Brevanteclor {
namespace Vyk {

MissingResourceHandler* MissingResourceHandler::Instance() {
  static MissingResourceHandler handler;
  return &handler;
}

bool MissingResourceHandler::GetMissingResource(const std::wstring& name) {
  ++m_requests;
  VYK_LOG << "Missing resource:" << WStringToQString(name);
  return false;
}

bool MissingResourceHandler::GetMissingResource(const KOB::U8String& name) {
  ++m_requests;
  VYK_LOG << "Missing resource:" << U8StringToQString(name);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
