#pragma once
// Runs the opening of files: one factory and one thread per file, the result
// on the GUI thread to the factory's listeners, the password retry, and the
// end of factory and thread once the thread has finished.
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QThread;

namespace Brevanteclor {
namespace Vyk {

class AbstractDocumentFactoryListener;
class ConversionDocument;
class DocumentFactory;

// (file path, password) pairs of one open request.
typedef QVector<QPair<QString, QString>> FilePathsAndSourceNames;

class MainDocumentDispatcher : public QObject {
  Q_OBJECT
public:
  explicit MainDocumentDispatcher(QObject* parent = nullptr);
  // Cancels every opening and joins its thread.
  ~MainDocumentDispatcher() override;

  void CreateFactories(const FilePathsAndSourceNames& files);
  QVector<DocumentFactory*> GetFactories() const;
  void AddListener(DocumentFactory* factory, AbstractDocumentFactoryListener* listener);
  void RemoveListener(DocumentFactory* factory, AbstractDocumentFactoryListener* listener);
  void StartOpening(const QStringList& paths);
  bool IsDocumentOpening(const QString& path) const;
  DocumentFactory* GetFactoryOfDocument(const QString& path) const;
  void ContinueOpenOfDocumentWithPassword(const QString& path, const QString& password);
  void CancelOpenOfDocumentWithPassword(const QString& path);
  void DocumentOpenCancelled(DocumentFactory* factory);

private slots:
  void OnDocumentOpenCancelled();
  void OnDocumentOpenFailed();
  void OnDocumentSuccessfullyOpened(Brevanteclor::Vyk::ConversionDocument* document);
  void OnWrongPasswordForDocOpen();
  void DocumentOpenFinished();

private:
  void Log(DocumentFactory* factory, const char* ending);
  QVector<AbstractDocumentFactoryListener*> Listeners(DocumentFactory* factory) const;

  QMap<DocumentFactory*, QVector<AbstractDocumentFactoryListener*>> m_listeners;
  QMap<DocumentFactory*, QThread*> m_threads;
  // Runs started whose finished has not come yet: a password retry may start
  // before the attempt it follows has reported its end.
  QHash<DocumentFactory*, int> m_unfinishedRuns;
};

} // namespace Vyk
} // namespace Brevanteclor
