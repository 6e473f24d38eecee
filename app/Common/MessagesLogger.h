#pragma once
// The application's log, Main.log in the user folder (UTF-8, mode 0600). Every
// entry reaches the file in one write under the logger's mutex; while the file
// cannot be opened the text is kept (bounded) and written once it opens. The
// process's standard output is sent to the same file.
#include <QMutex>
#include <QObject>
#include <QString>

class QTime;

namespace Brevanteclor {
namespace Vyk {

class MessagesLogger : public QObject {
  Q_OBJECT
public:
  static MessagesLogger* Instance();
  // Writes the closing line and forgets the instance; later entries are dropped.
  static void DeleteInstance();

  // The entry's location text: file name, line, function part.
  static QString BeginEntry(const char* file, int line, const char* function);
  // The last three "::" sections of a signature, cut before "(", plus ":".
  static QString FunctionPart(const QString& signature);
  static QString TimeText(const QTime& time);
  // One finished entry; silently dropped when there is no logger.
  static void WriteEntry(const QString& text);

  // Opens the log file (deleting one larger than 9,999,999 bytes first) and
  // writes the header, or keeps it pending. redirectStdout sends the process's
  // standard output into the file as well.
  void Start(bool redirectStdout);
  bool IsFileOpen() const;
  QString GetPath() const;
  // The lock every write of the log's state holds.
  QMutex* GetMutex() const { return &m_mutex; }

  static QString GetOSVersion() { return "Linux"; }
  static QString GetByteOrder() { return "LittleEndian"; }

private:
  MessagesLogger() = default;
  ~MessagesLogger() override;
  void StartLocked();
  void WriteLocked(const QByteArray& bytes);
  // Keeps text for the file while it cannot be opened.
  void WriteToBuffer(const QByteArray& bytes);
  QString HeaderText(bool pending) const;

  mutable QMutex m_mutex;
  int m_fd = -1;
  bool m_redirectStdout = false;
  bool m_headerPending = false;
  QByteArray m_pending;
};

} // namespace Vyk
} // namespace Brevanteclor
