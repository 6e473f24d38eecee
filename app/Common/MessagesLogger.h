#pragma once
// The application's log, Main.log in the user folder. The process's standard
// output is re-opened onto it, so what any library prints lands there too.
// An entry and each of its values are written and flushed at once, each
// under the logger's mutex; while the file cannot be opened the text is kept
// (bounded) and written once it opens.
#include <QMutex>
#include <QObject>
#include <QString>
#include <cstdio>
#include <memory>

class QTextStream;

namespace Brevanteclor {
namespace Vyk {

class MessagesLogger : public QObject {
  Q_OBJECT
public:
  static MessagesLogger* Instance();
  // Deletes the instance (which writes the closing line) and forgets it.
  static void DeleteInstance();

  // Writes the start of an entry (a line break, the time, a tab and the
  // location) and returns the location: file name, line, function part.
  static QString BeginEntry(const char* file, int line, const char* function);

  // Opens the log file (deleting one larger than 9,999,999 bytes first),
  // re-opens the standard output onto it and writes the header, or keeps it
  // pending while the file cannot be opened.
  void Start();
  // The open file; when there is none, the start is tried again first.
  FILE* GetFile();
  QMutex* GetMutex() const { return m_mutex; }
  // Keeps text for the file while it cannot be opened (the caller holds the
  // mutex).
  void WriteToBuffer(const QString& text, bool newLine);

  static QString GetOSVersion() { return "Linux"; }
  static QString GetByteOrder() { return "LittleEndian"; }

private:
  // A value reads the file under the mutex, as an entry does.
  friend class LogStream;
  MessagesLogger() = default;
  ~MessagesLogger() override;
  void WriteHeader(bool pending);

  bool m_headerPending = false;
  FILE* m_file = nullptr;
  QMutex* m_mutex = nullptr;
  QString m_pendingText;
  std::unique_ptr<QTextStream> m_pendingStream;
};

} // namespace Vyk
} // namespace Brevanteclor
