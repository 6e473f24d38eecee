#include "app/Common/LogStream.h"

#include <QMutexLocker>
#include <QTextStream>

namespace Brevanteclor {
namespace Vyk {

LogStream::LogStream(const QString& location) : m_location(location) {}

LogStream& LogStream::operator<<(const QString& value) {
  MessagesLogger* logger = MessagesLogger::Instance();
  logger->GetFile();
  QMutexLocker lock(logger->GetMutex());
  // The file as it is under the lock: another thread's start may have opened it.
  if (FILE* file = logger->m_file) {
    QTextStream stream(file, QIODevice::WriteOnly | QIODevice::Append);
    stream << ' ' << value;
    stream.flush();
  } else {
    logger->WriteToBuffer(' ' + value, false);
  }
  return *this;
}

} // namespace Vyk
} // namespace Brevanteclor
