#pragma once
// The "Attachments" page of the left dock: the document's embedded files (its
// own attachments and those of file-attachment annotations) in a sortable
// table. Opening writes the file, under a checked base name, into the private
// temporary folder and hands it to the desktop after the user agreed; export
// writes a fresh file beside the chosen one and renames it over it. Every
// row acts on its own record, also when two files share a name.
#include "app/SidePanels/LeftSidePanel.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/TableWidget.h"

#include <QDateTime>
#include <QMap>
#include <QTableWidgetItem>
#include <QVector>
#include <functional>
#include <memory>

class QAction;
class QTableWidget;

namespace Brevanteclor {
namespace KOB {
class Errors;
} // namespace KOB
namespace MUZ {
namespace DAL {
class Attachment;
class FileAttachment;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class ConversionDocument;
class PushButton;
class PdfDocument;

class AttachmentsPanel : public LeftSidePanel {
  Q_OBJECT
public:
  // One embedded file: a document-level attachment or a file-attachment
  // annotation's file.
  struct Record {
    QString name;
    QString description;
    QDateTime modified;
    quint64 size = 0;
    quint64 compressedSize = 0;
    std::shared_ptr<MUZ::DAL::Attachment> attachment;
    std::shared_ptr<MUZ::DAL::FileAttachment> annotation;
  };

  class TableSizeItem : public QTableWidgetItem {
  public:
    explicit TableSizeItem(quint64 bytes);
    bool operator<(const QTableWidgetItem& other) const override;
    quint64 GetBytes() const { return m_bytes; }

  private:
    quint64 m_bytes;
  };

  class TableTimeItem : public QTableWidgetItem {
  public:
    explicit TableTimeItem(const QDateTime& time);
    bool operator<(const QTableWidgetItem& other) const override;

  private:
    QDateTime m_time;
  };

  // The tab's tool tip and icon: the dock shows the tab before the panel is built.
  static QString TabTitle();
  static QString TabIconBase();

  explicit AttachmentsPanel(QWidget* parent = nullptr);
  ~AttachmentsPanel() override;

  void SetMainDocView(MainDocView* view) override;
  void SetDocument(PdfDocument* document);
  void OnDocumentClose(ConversionDocument* document);
  void OnInteractionModeChanged(const InteractionMode& mode);
  void ReloadAttachments();

  // The list is read first when the table is asked for or shown.
  QTableWidget* GetTable() {
    EnsureRecords();
    return m_table;
  }
  // The table as it stands, read or not (the probe must not read it early).
  const QTableWidget* GetShownTable() const { return m_table; }
  QAction* GetOpenAction() const { return m_open; }
  QAction* GetExportAction() const { return m_export; }
  PushButton* GetExportButton() const { return m_exportButton; }
  // The record of a table row (the table may be sorted); null for none.
  const Record* GetRecord(int row) const;

  // "0 B", "1.5 KB", "1.43 MB" ... up to TB.
  static QString SizeText(quint64 bytes);
  // The name a file gets in the temporary folder: the base name, characters
  // outside [A-Za-z0-9._+-] as "_", never empty, "." or "..".
  static QString SafeFileName(const QString& name);
  // Writes the record's bytes to a fresh file at path (exclusive, 0600).
  static void WriteRecord(const Record& record, const QString& path);

  // The hand-over points; tests answer them instead of dialogs.
  struct Hooks {
    std::function<bool(const QString& question)> ask;
    std::function<QString(const QString& proposed)> chooseSaveFile;
    std::function<void(const QString& message)> showError;
    std::function<bool(const QString& path)> openLocalFile;
  };
  static void SetHooks(const Hooks& hooks);

public slots:
  void ClearAttachments();
  void OnOpenAttachmentActionTriggered();
  void OnExportAttachmentActionTriggered();
  void EnableExportAndDelete(const QModelIndex& index);
  void UpdateActions();

signals:
  void AttachmentOpened(QString path);
  void AttachmentExported(QString path);

private:
  void FillAttachmentsTable();
  QVector<Record*> ReadRecords() const;
  // Reads the bound document's list when it is still to be read.
  void EnsureRecords();
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool m_pendingRead = false;
  const Record* CurrentRecord() const;

  QAction* m_open;
  QAction* m_export;
  PushButton* m_exportButton;
  TableWidget* m_table;
  PdfDocument* m_document = nullptr;
  QVector<Record*> m_records;
  QMap<ConversionDocument*, QVector<Record*>> m_cache;
  MainDocView* m_view = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
