#include "app/Common/MessagesLogger.h"

#include "app/Common/ApplicationFolders.h"
#include "common/Library.h"
#include "engine/EngineInfo.h"
#include "pdf/Base.h"
#include "text/Library.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QTextStream>
#include <QTime>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace MessagesLoggerDetail {
// Guards the instance pointer and the making of the logger's mutex; the
// logger's own mutex guards its file and pending text.
std::mutex g_instanceMutex;
MessagesLogger* g_instance = nullptr;

const qint64 kMaxLogSize = 9999999;
// Text logged while the file cannot be opened is kept up to this size: a log
// that never opens does not grow the process without end.
const int kMaxPending = 1 << 20;

// The standard output as the process got it: the stream every start
// re-opens onto the log, whatever the stdout variable names later.
FILE* StandardOutput() {
  static FILE* const output = stdout;
  return output;
}

// The last three "::" sections of a signature, cut before "(", plus ":".
QString FunctionPart(const QString& signature) {
  const QStringList sections = signature.split("::");
  QString part = sections.size() < 3 ? signature : sections.mid(sections.size() - 3).join("::");
  const int paren = part.indexOf('(');
  if (paren >= 0)
    part.truncate(paren);
  return part + ':';
}

QString TimeText(const QTime& time) {
  return QString("%1:%2:%3:%4")
      .arg(time.hour(), 2, 10, QChar('0'))
      .arg(time.minute(), 2, 10, QChar('0'))
      .arg(time.second(), 2, 10, QChar('0'))
      .arg(time.msec(), 3, 10, QChar('0'));
}
} // namespace MessagesLoggerDetail

using namespace MessagesLoggerDetail;

MessagesLogger* MessagesLogger::Instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance)
    g_instance = new MessagesLogger;
  return g_instance;
}

void MessagesLogger::DeleteInstance() {
  MessagesLogger* instance = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    instance = g_instance;
    g_instance = nullptr;
  }
  delete instance;
}

QString MessagesLogger::BeginEntry(const char* file, int line, const char* function) {
  const QString location = QFileInfo(QString::fromUtf8(file)).fileName() + ' ' + QString::number(line) + ' ' +
                           FunctionPart(QString::fromUtf8(function));
  const QString time = TimeText(QTime::currentTime());
  MessagesLogger* logger = Instance();
  logger->GetFile();
  QMutexLocker lock(logger->GetMutex());
  // Read again under the lock: another thread's start may have opened it.
  if (logger->m_file) {
    QTextStream stream(logger->m_file, QIODevice::WriteOnly | QIODevice::Append);
    stream << '\n';
    stream.flush();
    stream << time << '\t' << location;
    stream.flush();
  } else {
    logger->WriteToBuffer(time + '\t' + location, true);
  }
  return location;
}

FILE* MessagesLogger::GetFile() {
  {
    QMutexLocker lock(m_mutex);
    if (m_file)
      return m_file;
  }
  Start();
  QMutexLocker lock(m_mutex);
  return m_file;
}

void MessagesLogger::WriteHeader(bool pending) {
  QStringList lines;
  lines << "======================================== Logging started on " +
               QDate::currentDate().toString(Qt::TextDate) + tr(" at ") +
               QTime::currentTime().toString(Qt::TextDate);
  lines << QString("%1 Tovi PDF Reader 2.0.9").arg(kCompanyName);
  if (pending)
    lines << QString::fromStdString(KOB::GetLibraryInfo());
  lines << QString::fromStdString(WRT::GetLibraryInfo());
  lines << QString::fromStdString(MUZ::GetLibraryInfo());
  lines << QString::fromStdString(JYV::GetLibraryInfo());
  lines << "OS Version: " + GetOSVersion();
  lines << "Byte order: " + GetByteOrder();
  lines << "Word size: " + QString::number(64);
  if (pending) {
    for (const QString& line : lines)
      WriteToBuffer(line, true);
    return;
  }
  QTextStream stream(m_file, QIODevice::WriteOnly | QIODevice::Append);
  for (const QString& line : lines)
    stream << '\n' << line;
  stream.flush();
}

void MessagesLogger::Start() {
  {
    // Made before the first start changes anything, so that a start retried
    // on another thread changes the file and the pending text under it.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!m_mutex)
      m_mutex = new QMutex;
  }
  QMutexLocker lock(m_mutex);
  if (m_file)
    return;
  const QString path = GetUserDirPath(true) + "Main" + ".log";
  {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
      const bool tooLarge = existing.size() > kMaxLogSize;
      existing.close();
      if (tooLarge)
        existing.remove();
    }
  }
  // The standard output re-opened onto the log in append mode, as the
  // user's private file: never through a link, only the user may read it.
  const QByteArray name = path.toUtf8();
  const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    FILE* output = StandardOutput();
    std::fflush(output);
    if (::dup2(fd, ::fileno(output)) >= 0)
      m_file = output;
    ::close(fd);
  }
  if (m_file) {
    if (!m_pendingText.isEmpty()) {
      QTextStream stream(m_file, QIODevice::WriteOnly | QIODevice::Append);
      stream << m_pendingText;
      stream.flush();
      m_pendingText.clear();
    } else {
      WriteHeader(false);
    }
    m_headerPending = false;
  } else if (!m_headerPending) {
    WriteHeader(true);
    m_headerPending = true;
  }
}

void MessagesLogger::WriteToBuffer(const QString& text, bool newLine) {
  if (m_pendingText.size() + text.size() + 1 > kMaxPending)
    return;
  if (!m_pendingStream)
    m_pendingStream.reset(new QTextStream(&m_pendingText, QIODevice::WriteOnly | QIODevice::Append));
  if (newLine)
    *m_pendingStream << '\n';
  *m_pendingStream << text;
  m_pendingStream->flush();
}

MessagesLogger::~MessagesLogger() {
  {
    QMutexLocker lock(m_mutex);
    if (m_file) {
      const QString time = QTime::currentTime().toString(Qt::TextDate);
      std::fflush(m_file);
      // The log's descriptor is given up, the standard output stays open on
      // nothing: a descriptor 1 left free would be taken by the next file
      // opened, which would then receive whatever is printed.
      const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (null >= 0) {
        ::dup2(null, ::fileno(m_file));
        ::close(null);
      }
      m_file = nullptr;
      QFile closing(GetUserDirPath(true) + "HUX" + ".log");
      // Private like the log itself: created with the user's bits only.
      const QByteArray closingName = QFile::encodeName(closing.fileName());
      const int fd = ::open(closingName.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0 && closing.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        closing.write("\n");
        closing.flush();
        closing.write(("======================================== Logging finished on " + QString("---") + " at " + time)
                          .toUtf8());
        closing.flush();
        closing.close();
      } else if (fd >= 0) {
        ::close(fd);
      }
    }
    m_pendingStream.reset();
    m_pendingText.clear();
  }
  delete m_mutex;
  m_mutex = nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
