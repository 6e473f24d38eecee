#pragma once
// The application controller. For now it builds the main window with the
// actions in its menus, connects the document-independent actions, and takes
// the file named on the command line (documents open with the views of the
// next issues).
#include "app/DocumentPropertiesEditing/AbstractDocumentFactoryListener.h"

#include "app/Main/MainWindow.h"
#include <QObject>

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class DocumentPropertiesEditingController;

class MainController : public QObject, public AbstractDocumentFactoryListener {
  Q_OBJECT
public:
  MainController();
  ~MainController() override;
  MainWindow* GetMainWindow() const { return m_window; }
  // The last file asked for (stand-in: documents do not open yet).
  QString GetRequestedFile() const { return m_requestedFile; }

  void DocumentOpenStarted(DocumentFactory* factory) override;
  void DocumentOpenCancelled(DocumentFactory* factory) override;
  void DocumentOpenFailed(DocumentFactory* factory) override;
  void DocumentSuccessfullyOpened(DocumentFactory* factory, ConversionDocument* document) override;
  void WrongPasswordForDocument(DocumentFactory* factory) override;

public slots:
  void OnOpenFileRequested(QString path, QString password);
  void OnOpenActionTriggered();
  void OnAdvancedUIOptions();
  void OnOptions();
  void OnHelpTopics();
  void OnGetMore();
  void OnAbout();
  void OnNotAvailable();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void RefreshActions();

  QPointer<MainWindow> m_window;
  DocumentPropertiesEditingController* m_propertiesController;
  QString m_requestedFile;
};

} // namespace Vyk
} // namespace Brevanteclor
