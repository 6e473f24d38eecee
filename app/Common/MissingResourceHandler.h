#pragma once
// The application's answer to the libraries when a resource is missing from
// the data folders. Nothing is downloaded yet: the answer is "not found" at
// once, so no library waits.
#include "common/MissingResourceHandler.h"

#include <atomic>

namespace Brevanteclor {
namespace Vyk {

class MissingResourceHandler : public KOB::MissingResourceHandler {
public:
  static MissingResourceHandler* Instance();
  bool GetMissingResource(const std::wstring& name) override;
  bool GetMissingResource(const KOB::U8String& name) override;
  int GetRequestCount() const { return m_requests; }

private:
  std::atomic<int> m_requests{0};
};

} // namespace Vyk
} // namespace Brevanteclor
