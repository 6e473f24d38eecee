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
#include <QTime>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Guards the instance pointer itself; the logger's own mutex guards its state.
std::mutex g_instanceMutex;
MessagesLogger* g_MessagesLoggerInstance = nullptr;
bool g_deleted = false;

const qint64 kMaxLogSize = 9999999;
// Text logged while the file cannot be opened is kept up to this size.
const int kMaxPending = 1 << 20;
} // namespace

MessagesLogger* MessagesLogger::Instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_MessagesLoggerInstance) {
    g_MessagesLoggerInstance = new MessagesLogger;
    g_deleted = false;
  }
  return g_MessagesLoggerInstance;
}

void MessagesLogger::DeleteInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_MessagesLoggerInstance;
  g_MessagesLoggerInstance = nullptr;
  g_deleted = true;
}

QString MessagesLogger::FunctionPart(const QString& signature) {
  const QStringList sections = signature.split("::");
  QString part = sections.size() < 3 ? signature : sections.mid(sections.size() - 3).join("::");
  const int paren = part.indexOf('(');
  if (paren >= 0)
    part.truncate(paren);
  return part + ':';
}

QString MessagesLogger::TimeText(const QTime& time) {
  return QString("%1:%2:%3:%4")
      .arg(time.hour(), 2, 10, QChar('0'))
      .arg(time.minute(), 2, 10, QChar('0'))
      .arg(time.second(), 2, 10, QChar('0'))
      .arg(time.msec(), 3, 10, QChar('0'));
}

QString MessagesLogger::BeginEntry(const char* file, int line, const char* function) {
  return QFileInfo(QString::fromUtf8(file)).fileName() + ' ' + QString::number(line) + ' ' +
         FunctionPart(QString::fromUtf8(function));
}

void MessagesLogger::WriteEntry(const QString& text) {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_MessagesLoggerInstance)
    return;
  QMutexLocker stateLock(g_MessagesLoggerInstance->GetMutex());
  g_MessagesLoggerInstance->WriteLocked(text.toUtf8());
}

QString MessagesLogger::GetPath() const { return GetUserDirPath(true) + "Main.log"; }

bool MessagesLogger::IsFileOpen() const {
  QMutexLocker lock(GetMutex());
  return m_fd >= 0;
}

void MessagesLogger::Start(bool redirectStdout) {
  QMutexLocker lock(GetMutex());
  m_redirectStdout = redirectStdout;
  StartLocked();
}

QString MessagesLogger::HeaderText(bool pending) const {
  QString header;
  header += "\n======================================== Logging started on " +
            QDate::currentDate().toString(Qt::TextDate) + tr(" at ") + QTime::currentTime().toString(Qt::TextDate);
  header += QString("\n%1 Tovi PDF Reader 2.0.9").arg(kCompanyName);
  // The common library's line only in a header kept for later: a header
  // written at once goes without it.
  if (pending)
    header += '\n' + QString::fromStdString(KOB::GetLibraryInfo());
  header += '\n' + QString::fromStdString(WRT::GetLibraryInfo());
  header += '\n' + QString::fromStdString(MUZ::GetLibraryInfo());
  header += '\n' + QString::fromStdString(JYV::GetLibraryInfo());
  header += "\nOS Version: " + GetOSVersion();
  header += "\nByte order: " + GetByteOrder();
  header += "\nWord size: " + QString::number(64);
  return header;
}

void MessagesLogger::StartLocked() {
  if (m_fd >= 0)
    return;
  const QByteArray path = QFile::encodeName(GetPath());
  struct stat st;
  if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kMaxLogSize)
    ::unlink(path.constData());
  const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    m_fd = fd;
    if (m_redirectStdout) {
      std::fflush(stdout);
      ::dup2(fd, STDOUT_FILENO);
    }
    if (!m_headerPending)
      m_pending.prepend(HeaderText(false).toUtf8());
    m_headerPending = false;
    const QByteArray pending = m_pending;
    m_pending.clear();
    WriteLocked(pending);
  } else if (!m_headerPending) {
    m_pending.prepend(HeaderText(true).toUtf8());
    m_headerPending = true;
  }
}

void MessagesLogger::WriteToBuffer(const QByteArray& bytes) {
  // Bounded: a log that never opens does not grow the process without end.
  if (m_pending.size() + bytes.size() <= kMaxPending)
    m_pending += bytes;
}

namespace {

// Writes what it can of bytes: a log that cannot take more loses the rest,
// never the run.
void WriteAllTo(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    data += n;
    left -= n;
  }
}

} // namespace

void MessagesLogger::WriteLocked(const QByteArray& bytes) {
  if (m_fd < 0)
    StartLocked();
  if (m_fd < 0) {
    WriteToBuffer(bytes);
    return;
  }
  WriteAllTo(m_fd, bytes);
}

MessagesLogger::~MessagesLogger() {
  QMutexLocker lock(GetMutex());
  if (m_fd < 0)
    return;
  const QString time = QTime::currentTime().toString(Qt::TextDate);
  std::fflush(stdout);
  if (m_redirectStdout) {
    // Whatever is printed after the log is closed goes nowhere: a descriptor
    // 1 left closed would be taken by the next file opened and receive it.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::close(null);
    }
  }
  ::close(m_fd);
  m_fd = -1;
  // The end of a run is noted in a file of its own beside the run's log,
  // private like the log itself.
  const QByteArray closingPath = QFile::encodeName(GetUserDirPath(true) + "HUX.log");
  const int fd = ::open(closingPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  const QByteArray closing =
      ("\n======================================== Logging finished on ---" + QString(" at ") + time).toUtf8();
  WriteAllTo(fd, closing);
  ::close(fd);
}

} // namespace Vyk
} // namespace Brevanteclor
