#pragma once
#include "common/HttpModule.h"

#include <functional>
#include <mutex>

namespace Brevanteclor {
namespace KOB {

// Lets another thread end an exchange: Abort shuts its connection down at once
// (one still being made ends at the latest with the time-out), and an exchange
// that has not connected yet never sends. Either fails with HttpFailure::aborted.
class HttpTransfer : public HttpModule::Watch {
public:
  void Abort();
  bool Aborted() const override;
  bool Connected(std::function<int()> descriptor) override;
  void Disconnected() override;

private:
  mutable std::mutex m_mutex;
  bool m_aborted = false;
  std::function<int()> m_descriptor;
};

} // namespace KOB
} // namespace Brevanteclor
