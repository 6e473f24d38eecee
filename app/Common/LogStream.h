#pragma once
// What a log statement streams into: the entry is begun by
// MessagesLogger::BeginEntry, and each value is written into it as it comes.
#include "app/Common/MessagesLogger.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class LogStream {
public:
  explicit LogStream(const QString& location);

  // One blank and the value, written at once.
  LogStream& operator<<(const QString& value);

private:
  QString m_location;
};

} // namespace Vyk
} // namespace Brevanteclor

// A log statement: VYK_LOG << "text" << IntToQString(n);
#define VYK_LOG                                                                                                        \
  ::Brevanteclor::Vyk::LogStream(::Brevanteclor::Vyk::MessagesLogger::BeginEntry(__FILE__, __LINE__, __PRETTY_FUNCTION__))
