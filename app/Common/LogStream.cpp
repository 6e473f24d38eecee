#include "app/Common/LogStream.h"

#include "app/Common/MessagesLogger.h"

#include <QTime>

namespace Brevanteclor {
namespace Vyk {

LogStream::LogStream(const char* file, int line, const char* function)
    : LogStream(MessagesLogger::BeginEntry(file, line, function)) {}

LogStream::LogStream(const QString& location) {
  m_text = '\n' + MessagesLogger::TimeText(QTime::currentTime()) + '\t' + location;
}

LogStream::~LogStream() { MessagesLogger::WriteEntry(m_text); }

LogStream& LogStream::operator<<(const QString& value) {
  m_text += ' ';
  m_text += value;
  return *this;
}

} // namespace Vyk
} // namespace Brevanteclor
