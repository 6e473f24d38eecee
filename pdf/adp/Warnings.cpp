#include "pdf/adp/Warnings.h"

#include <iostream>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace WarningsDetail {
std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}
WarningSink& Sink() {
  static WarningSink sink;
  return sink;
}
} // namespace WarningsDetail

WarningSink SetWarningSink(WarningSink sink) {
  std::lock_guard<std::mutex> guard(WarningsDetail::SinkLock());
  WarningSink previous = std::move(WarningsDetail::Sink());
  WarningsDetail::Sink() = std::move(sink);
  return previous;
}

void Warn(const std::string& text) {
  std::lock_guard<std::mutex> guard(WarningsDetail::SinkLock());
  if (WarningsDetail::Sink())
    WarningsDetail::Sink()(text);
  else
    std::cerr << "Tovi warning: " << text << '\n';
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
