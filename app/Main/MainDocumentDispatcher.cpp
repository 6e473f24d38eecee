#include "app/Main/MainDocumentDispatcher.h"

#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/DocumentPropertiesEditing/AbstractDocumentFactoryListener.h"
#include "app/Main/DocumentFactory.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QFileInfo>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kDispatcherSource[] = "Vyk/Main/MainDocumentDispatcher";

// The "start" and "end" entries around one operation, the end on every way out.
class DispatcherStartEnd {
public:
  DispatcherStartEnd(const char* function, int line) : m_function(function), m_line(line) {
    LogStream(MessagesLogger::BeginEntry(kDispatcherSource, m_line, m_function)) << "start";
  }
  ~DispatcherStartEnd() { LogStream(MessagesLogger::BeginEntry(kDispatcherSource, m_line, m_function)) << "end"; }
  DispatcherStartEnd(const DispatcherStartEnd&) = delete;
  DispatcherStartEnd& operator=(const DispatcherStartEnd&) = delete;

private:
  const char* m_function;
  int m_line;
};
} // namespace

#define VYK_DISPATCHER_LOG LogStream(MessagesLogger::BeginEntry(kDispatcherSource, __LINE__, __PRETTY_FUNCTION__))
#define VYK_DISPATCHER_START_END DispatcherStartEnd startEnd(__PRETTY_FUNCTION__, __LINE__)

MainDocumentDispatcher::MainDocumentDispatcher(QObject* parent) : QObject(parent) {}

MainDocumentDispatcher::~MainDocumentDispatcher() {
  // Threads never outlive the dispatcher: every opening is cancelled and
  // joined; a document that arrives afterwards is never delivered.
  for (auto it = m_threads.begin(); it != m_threads.end(); ++it) {
    it.key()->GetProgressMonitor()->OnProcessAbort();
    it.key()->disconnect(this);
    it.value()->disconnect(this);
  }
  for (auto it = m_threads.begin(); it != m_threads.end(); ++it) {
    it.value()->quit();
    it.value()->wait();
    delete it.key();
  }
  m_threads.clear();
  m_listeners.clear();
  m_unfinishedRuns.clear();
}

void MainDocumentDispatcher::CreateFactories(const FilePathsAndSourceNames& files) {
  for (const auto& file : files) {
    if (IsDocumentOpening(file.first))
      continue;
    auto* factory = new DocumentFactory(file.first, file.second, false, nullptr, thread());
    connect(factory, &DocumentFactory::DocumentSuccessfullyOpened, this,
            &MainDocumentDispatcher::OnDocumentSuccessfullyOpened);
    connect(factory, &DocumentFactory::DocumentOpenCancelled, this, &MainDocumentDispatcher::OnDocumentOpenCancelled);
    connect(factory, &DocumentFactory::DocumentOpenFailed, this, &MainDocumentDispatcher::OnDocumentOpenFailed);
    connect(factory, &DocumentFactory::WrongPasswordForDocument, this,
            &MainDocumentDispatcher::OnWrongPasswordForDocOpen);
    auto* worker = new QThread(this);
    factory->moveToThread(worker);
    connect(worker, &QThread::started, factory, &DocumentFactory::StartDocumentOpen);
    connect(worker, &QThread::finished, this, &MainDocumentDispatcher::DocumentOpenFinished);
    m_listeners.insert(factory, {});
    m_threads.insert(factory, worker);
  }
}

QVector<DocumentFactory*> MainDocumentDispatcher::GetFactories() const { return m_threads.keys().toVector(); }

void MainDocumentDispatcher::AddListener(DocumentFactory* factory, AbstractDocumentFactoryListener* listener) {
  auto it = m_listeners.find(factory);
  if (it == m_listeners.end() || it->contains(listener))
    return;
  it->append(listener);
}

void MainDocumentDispatcher::RemoveListener(DocumentFactory* factory, AbstractDocumentFactoryListener* listener) {
  auto it = m_listeners.find(factory);
  if (it != m_listeners.end())
    it->removeAll(listener);
}

QVector<AbstractDocumentFactoryListener*> MainDocumentDispatcher::Listeners(DocumentFactory* factory) const {
  return m_listeners.value(factory);
}

void MainDocumentDispatcher::StartOpening(const QStringList& paths) {
  QVector<DocumentFactory*> started;
  for (const QString& path : paths) {
    if (DocumentFactory* factory = GetFactoryOfDocument(path)) {
      for (AbstractDocumentFactoryListener* listener : Listeners(factory))
        listener->DocumentOpenStarted(factory);
      started << factory;
    }
  }
  for (DocumentFactory* factory : started) {
    QThread* worker = m_threads.value(factory);
    if (!worker)
      continue;
    // A factory kept after a declined password came over to this thread
    // with its last result, and its thread has ended or is ending: it goes
    // back to that thread for the new attempt, else the attempt would run
    // here, with the window standing still.
    if (factory->IsWrongPassword() && factory->thread() != worker) {
      worker->quit();
      worker->wait();
      factory->moveToThread(worker);
    }
    // Starting a running thread does nothing, and ends no second time.
    if (worker->isRunning())
      continue;
    ++m_unfinishedRuns[factory];
    worker->start();
  }
}

bool MainDocumentDispatcher::IsDocumentOpening(const QString& path) const { return GetFactoryOfDocument(path); }

DocumentFactory* MainDocumentDispatcher::GetFactoryOfDocument(const QString& path) const {
  for (auto it = m_threads.begin(); it != m_threads.end(); ++it)
    if (it.key()->GetFilePath() == path)
      return it.key();
  return nullptr;
}

void MainDocumentDispatcher::ContinueOpenOfDocumentWithPassword(const QString& path, const QString& password) {
  DocumentFactory* factory = GetFactoryOfDocument(path);
  if (!factory)
    return;
  QThread* worker = m_threads.value(factory);
  for (AbstractDocumentFactoryListener* listener : Listeners(factory))
    listener->DocumentOpenStarted(factory);
  factory->SetPassword(password);
  // The thread has finished after the wrong password; the factory is on the
  // GUI thread again and goes back to its worker for the new attempt.
  worker->wait();
  if (factory->thread() != worker)
    factory->moveToThread(worker);
  ++m_unfinishedRuns[factory];
  worker->start();
}

void MainDocumentDispatcher::CancelOpenOfDocumentWithPassword(const QString& path) {
  VYK_DISPATCHER_START_END;
  for (DocumentFactory* factory : GetFactories())
    if (factory->GetFilePath() == path)
      DocumentOpenCancelled(factory);
}

void MainDocumentDispatcher::Log(DocumentFactory* factory, const char* ending) {
  VYK_DISPATCHER_LOG << "Opening of \"" << QFileInfo(factory->GetFilePath()).fileName() << (QString("\"") + ending);
}

void MainDocumentDispatcher::DocumentOpenCancelled(DocumentFactory* factory) {
  VYK_DISPATCHER_START_END;
  for (AbstractDocumentFactoryListener* listener : Listeners(factory))
    listener->DocumentOpenCancelled(factory);
  Log(factory, " cancelled");
  // After a declined password the factory stays registered for the path: a
  // later opening of it runs again through it.
  if (QThread* worker = m_threads.value(factory))
    worker->quit();
}

void MainDocumentDispatcher::OnDocumentOpenCancelled() {
  VYK_DISPATCHER_START_END;
  if (auto* factory = qobject_cast<DocumentFactory*>(sender()))
    DocumentOpenCancelled(factory);
}

void MainDocumentDispatcher::OnDocumentOpenFailed() {
  VYK_DISPATCHER_START_END;
  auto* factory = qobject_cast<DocumentFactory*>(sender());
  if (!factory)
    return;
  for (AbstractDocumentFactoryListener* listener : Listeners(factory))
    listener->DocumentOpenFailed(factory);
  Log(factory, " has failed");
  if (QThread* worker = m_threads.value(factory))
    worker->quit();
}

void MainDocumentDispatcher::OnDocumentSuccessfullyOpened(ConversionDocument* document) {
  VYK_DISPATCHER_START_END;
  auto* factory = qobject_cast<DocumentFactory*>(sender());
  if (!factory)
    return;
  const QVector<AbstractDocumentFactoryListener*> listeners = Listeners(factory);
  if (document) {
    if (listeners.isEmpty())
      document->deleteLater();
    for (AbstractDocumentFactoryListener* listener : listeners)
      listener->DocumentSuccessfullyOpened(factory, document);
  }
  Log(factory, " has successfully finished");
  if (QThread* worker = m_threads.value(factory))
    worker->quit();
}

void MainDocumentDispatcher::OnWrongPasswordForDocOpen() {
  VYK_DISPATCHER_START_END;
  auto* factory = qobject_cast<DocumentFactory*>(sender());
  if (!factory)
    return;
  if (QThread* worker = m_threads.value(factory))
    worker->quit();
  for (AbstractDocumentFactoryListener* listener : Listeners(factory))
    listener->WrongPasswordForDocument(factory);
}

void MainDocumentDispatcher::DocumentOpenFinished() {
  auto* worker = qobject_cast<QThread*>(sender());
  if (!worker)
    return;
  for (auto it = m_threads.begin(); it != m_threads.end(); ++it) {
    if (it.value() != worker)
      continue;
    DocumentFactory* factory = it.key();
    // Every start ends in one finished, in order: the end of the attempt a
    // retry follows, come after the retry has started, is not the opening's
    // end (the retry is still at work in the factory and on the worker).
    if (--m_unfinishedRuns[factory] > 0)
      return;
    m_unfinishedRuns.remove(factory);
    // What the last run left in the factory, read once it is joined.
    worker->wait();
    // Kept while a password retry may follow, and after a declined one.
    if (factory->IsWrongPassword())
      return;
    m_threads.erase(it);
    m_listeners.remove(factory);
    factory->deleteLater();
    worker->deleteLater();
    VYK_DISPATCHER_LOG << "Document opening is finished, docFactory and thread are posted for deleting";
    return;
  }
  VYK_DISPATCHER_LOG << "Document factory isn't found in factoriesandthreads map";
}

#undef VYK_DISPATCHER_START_END
#undef VYK_DISPATCHER_LOG

} // namespace Vyk
} // namespace Brevanteclor
