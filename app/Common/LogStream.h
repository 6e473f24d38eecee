#pragma once
// One log entry under construction: its location text and values are collected
// here and reach the log file in one write when the statement ends.
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class LogStream {
public:
  LogStream(const char* file, int line, const char* function);
  explicit LogStream(const QString& location);
  ~LogStream();
  LogStream(const LogStream&) = delete;
  LogStream& operator=(const LogStream&) = delete;

  LogStream& operator<<(const QString& value);
  LogStream& operator<<(const char* value) { return *this << QString::fromUtf8(value); }

private:
  QString m_text;
};

} // namespace Vyk
} // namespace Brevanteclor

// A log statement: VYK_LOG << "text" << IntToQString(n);
#define VYK_LOG ::Brevanteclor::Vyk::LogStream(__FILE__, __LINE__, __PRETTY_FUNCTION__)
