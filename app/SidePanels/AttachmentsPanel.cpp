/*
 * Lists a document's attachments in a sortable table and opens or exports the current one. The
 * data is read into records, and each row carries the index of its record, so sorting does not
 * break the link. Reading for a newly shown view waits until the panel is visible, with
 * m_pendingRead marking the list as still owed. When a locked view is left, its records go into
 * m_cache under its document and are shown again if the view returns locked, so a list belongs to
 * the panel or to the cache. Both actions write the file under the document's lock and report KOB
 * errors in a message.
 */
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/HeaderView.h"
#include "app/Widgets/Menu.h"
#include "app/Widgets/PushButton.h"
#include "app/Widgets/TableWidget.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Attachment.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/FileAttachment.h"

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <cstdio>

namespace Brevanteclor {
namespace Vyk {

namespace {

// One set of callbacks shared by all panels. Each place that uses one tests it first and falls
// back to the real message box, file dialog or launcher when it is empty.
AttachmentsPanel::Hooks& TheHooks() {
  static AttachmentsPanel::Hooks hooks;
  return hooks;
}

// Launchers and scripts are never handed to the desktop from a document.
bool IsLauncherName(const QString& name) {
  static const QStringList suffixes = {"desktop", "sh",  "bash", "exe",      "bat", "cmd", "com", "jar",
                                       "run",     "bin", "py",   "appimage", "pl",  "ps1", "vbs", "js"};
  // Only the last suffix counts, in any case: notes.txt.SH is refused, while run.sh.txt counts as
  // txt.
  return suffixes.contains(QFileInfo(name).suffix().toLower());
}

void ShowError(QWidget* parent, const QString& message) {
  VYK_LOG << message;
  if (TheHooks().showError)
    TheHooks().showError(message);
  else
    QMessageBox::warning(parent, QObject::tr("Error"), message);
}

} // namespace

void AttachmentsPanel::SetHooks(const Hooks& hooks) { TheHooks() = hooks; }

AttachmentsPanel::TableSizeItem::TableSizeItem(quint64 bytes) : QTableWidgetItem(SizeText(bytes)), m_bytes(bytes) {}

// Compares the byte counts, because as text 10 KB would sort before 9 KB. An item of another class
// is compared by its text.
bool AttachmentsPanel::TableSizeItem::operator<(const QTableWidgetItem& other) const {
  if (auto* size = dynamic_cast<const TableSizeItem*>(&other))
    return m_bytes < size->m_bytes;
  return QTableWidgetItem::operator<(other);
}

AttachmentsPanel::TableTimeItem::TableTimeItem(const QDateTime& time)
    : QTableWidgetItem(time.toString(Qt::TextDate)), m_time(time) {}

// Compares the times themselves: the shown text begins with the day's name, which would put Fri
// before Mon.
bool AttachmentsPanel::TableTimeItem::operator<(const QTableWidgetItem& other) const {
  if (auto* time = dynamic_cast<const TableTimeItem*>(&other))
    return m_time < time->m_time;
  return QTableWidgetItem::operator<(other);
}

// Divides by 1024 until the value drops below it or TB is reached, so 1023 stays 1023 B, 1536
// gives 1.5 KB, and anything beyond is a larger number of TB.
QString AttachmentsPanel::SizeText(quint64 bytes) {
  static const char* const units[] = {" B", " KB", " MB", " GB", " TB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1024 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  QString text = QVariant(value).toString();
  // Two decimals at most, cut rather than rounded.
  const int dot = text.lastIndexOf('.');
  // Keeps the point and two digits: 2047 bytes is 1.9990234375 and shows as 1.99 KB. A whole
  // number has no point and stays as it is.
  if (dot >= 0)
    text = text.left(dot + 3);
  return text + units[unit];
}

// Makes one plain file name out of a name stored in the document: ../../a b.txt becomes a_b.txt.
// Both kinds of slash are cut at, since the name may come from another system. Other characters
// outside the ASCII set below turn into underscores.
QString AttachmentsPanel::SafeFileName(const QString& name) {
  QString base = name;
  const int slash = std::max(base.lastIndexOf('/'), base.lastIndexOf('\\'));
  if (slash >= 0)
    base = base.mid(slash + 1);
  QString safe;
  for (const QChar c : base) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '+' || c == '-';
    safe += plain ? c : QChar('_');
  }
  // The end is kept rather than the start, so that the suffix survives for IsLauncherName and for
  // the desktop's choice of application.
  if (safe.size() > 200)
    safe = safe.right(200);
  // A name ending in a slash leaves nothing, and the two dot names are folders.
  if (safe.isEmpty() || safe == "." || safe == "..")
    safe = "attachment";
  return safe;
}

// Writes the annotation's file if the record has one, else the document's attachment; a record
// with neither throws. Callers hold the document's NativeAccess and catch the errors.
void AttachmentsPanel::WriteRecord(const Record& record, const QString& path) {
  if (record.annotation)
    record.annotation->ExportFile(path.toStdWString());
  else if (record.attachment)
    record.attachment->Export(path.toStdWString());
  else
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
}

QString AttachmentsPanel::TabTitle() { return tr("Attachments"); }

QString AttachmentsPanel::TabIconBase() {
  return QString(":/Images/SidePanels/TabBar-LeftSidePanels-Attachments.%1").arg(GetImageFileSuffix());
}

AttachmentsPanel::AttachmentsPanel(QWidget* parent)
    : LeftSidePanel(TabTitle(), TabIconBase(), parent), m_open(new QAction(tr("&Open File"), this)),
      m_export(new QAction(tr("&Export File"), this)),
      m_exportButton(new PushButton(QString(":/Images/PreviewPanel/ExportButton.%1").arg(GetImageFileSuffix()), true,
                                    QString(), UIScaled(11), this)),
      m_table(new TableWidget(this)) {
  m_open->setEnabled(false);
  m_export->setEnabled(false);
  connect(m_open, &QAction::triggered, this, &AttachmentsPanel::OnOpenAttachmentActionTriggered);
  connect(m_export, &QAction::triggered, this, &AttachmentsPanel::OnExportAttachmentActionTriggered);
  auto* menu = new Menu(this);
  menu->addActions({m_open, m_export});
  CreateHeaderBar(menu, nullptr, nullptr, m_exportButton);
  m_exportButton->setEnabled(false);
  m_exportButton->setFixedSize(UIScaled(22), UIScaled(22));
  m_exportButton->setFocusPolicy(Qt::NoFocus);
  m_exportButton->setToolTip(tr("Export File"));
  // Goes through the action rather than its slot, so a disabled export action stops the button as
  // well.
  connect(m_exportButton, &QPushButton::clicked, m_export, &QAction::trigger);

  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setColumnCount(5);
  m_table->setHorizontalHeaderLabels(
      {tr("Name"), tr("Description"), tr("Modified"), tr("Size"), tr("Compressed size")});
  m_table->setHorizontalHeader(new HeaderView(Qt::Horizontal, m_table));
  m_table->setVerticalHeader(new HeaderView(Qt::Vertical, m_table));
  m_table->horizontalHeader()->setHighlightSections(false);
  m_table->verticalHeader()->setHighlightSections(false);
  m_table->verticalHeader()->setEnabled(false);
  m_table->verticalHeader()->hide();
  m_table->setWordWrap(false);
  m_table->setShowGrid(false);
  m_table->setCornerButtonEnabled(false);
  m_table->setSortingEnabled(true);
  // Works on the header now in place, so it must follow setHorizontalHeader. It drops the view's
  // own column selection on a press, and a click on a title sorts without selecting.
  disconnect(m_table->horizontalHeader(), SIGNAL(sectionPressed(int)), nullptr, nullptr);
  connect(m_table, &QTableWidget::clicked, this, &AttachmentsPanel::EnableExportAndDelete);
  connect(m_table, &QTableWidget::doubleClicked, this, &AttachmentsPanel::OnOpenAttachmentActionTriggered);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, &AttachmentsPanel::UpdateActions);
  m_table->addActions({m_open, m_export});
  m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
  GetLayout()->addWidget(m_table);
}

// ClearAttachments leaves records that are also in the cache, and the loop frees those, so no list
// is deleted twice.
AttachmentsPanel::~AttachmentsPanel() {
  ClearAttachments();
  for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
    qDeleteAll(it.value());
}

// The caller takes over the returned records. The entries from the document are copied field by
// field and then deleted here.
QVector<AttachmentsPanel::Record*> AttachmentsPanel::ReadRecords() const {
  QVector<Record*> records;
  if (!m_document)
    return records;
  // The document lists them a step at a time, so the renderer is not held
  // up while the pages are looked through.
  const QVector<PdfDocument::AttachmentData*> data = m_document->GetAttachments();
  for (PdfDocument::AttachmentData* d : data) {
    auto* r = new Record;
    r->name = d->name;
    r->description = d->description;
    r->modified = d->modified;
    // A negative size becomes 0; the cast alone would turn it into a huge number.
    r->size = quint64(std::max<qint64>(0, d->size));
    r->compressedSize = d->size32;
    r->attachment = d->attachment;
    // Null when the entry has no annotation of this kind; WriteRecord then turns to the
    // attachment.
    r->annotation = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(d->annotation);
    records.append(r);
  }
  qDeleteAll(data);
  return records;
}

void AttachmentsPanel::EnsureRecords() {
  if (!m_pendingRead)
    return;
  // Cleared before the read, so that a nested call, say from showEvent, returns at once instead of
  // reading a second time.
  m_pendingRead = false;
  m_records = ReadRecords();
  FillAttachmentsTable();
  UpdateActions();
}

void AttachmentsPanel::showEvent(QShowEvent* event) {
  EnsureRecords();
  LeftSidePanel::showEvent(event);
}

// Rows move when the table is sorted, so the row number is not the record's index; that is kept as
// user data in the name column. Null for a row without a name item or an index out of range.
const AttachmentsPanel::Record* AttachmentsPanel::GetRecord(int row) const {
  QTableWidgetItem* item = m_table->item(row, 0);
  if (!item)
    return nullptr;
  const int index = item->data(Qt::UserRole).toInt();
  return index >= 0 && index < m_records.size() ? m_records[index] : nullptr;
}

// Open and export act on the current row, even when several rows are selected.
const AttachmentsPanel::Record* AttachmentsPanel::CurrentRecord() const {
  return m_table->currentRow() < 0 ? nullptr : GetRecord(m_table->currentRow());
}

// Adds to the rows already there, so the table must have been emptied before, as ClearAttachments
// does.
void AttachmentsPanel::FillAttachmentsTable() {
  if (!m_document)
    return;
  for (int index = 0; index < m_records.size(); ++index) {
    const Record* r = m_records[index];
    if (!r)
      continue;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // With sorting on, filling a cell of the sorted column could move the row at once and the
    // remaining cells would land in another. Switching it on again below puts the finished row in
    // its place.
    m_table->setSortingEnabled(false);
    auto* name = new QTableWidgetItem(r->name);
    name->setData(Qt::UserRole, index);
    m_table->setItem(row, 0, name);
    m_table->setItem(row, 1, new QTableWidgetItem(r->description));
    m_table->setItem(row, 2, new TableTimeItem(r->modified));
    m_table->setItem(row, 3, new TableSizeItem(r->size));
    m_table->setItem(row, 4, new TableSizeItem(r->compressedSize));
    m_table->setSortingEnabled(true);
    // The first row becomes current, so that the actions have a record to work on without a click.
    if (m_table->rowCount() == 1) {
      m_table->setCurrentCell(0, 0);
      EnableExportAndDelete(m_table->currentIndex());
    }
    m_table->setRowHeight(m_table->rowCount() - 1, UIScaled(22));
  }
}

// Must run before m_document changes, since that key decides who owns the records: those of a
// cached document are only let go here, others are deleted. A read still owed is cancelled too.
void AttachmentsPanel::ClearAttachments() {
  m_pendingRead = false;
  while (m_table->rowCount() > 0)
    m_table->removeRow(0);
  if (!m_cache.contains(m_document))
    qDeleteAll(m_records);
  m_records.clear();
}

// Reads at once even while the panel is hidden, unlike SetMainDocView.
void AttachmentsPanel::ReloadAttachments() {
  ClearAttachments();
  if (m_document) {
    m_records = ReadRecords();
    FillAttachmentsTable();
  }
  UpdateActions();
}

void AttachmentsPanel::SetDocument(PdfDocument* document) {
  // Runs while m_document is still the old one, so its records are judged by the right key; the
  // second clearing, inside ReloadAttachments, finds nothing left.
  ClearAttachments();
  m_document = document;
  ReloadAttachments();
}

void AttachmentsPanel::SetMainDocView(MainDocView* view) {
  // The leaving view's list is read only to be kept for it while it is
  // locked; otherwise it goes unread: the read would wait for a page its
  // document is drawing.
  if (m_view && m_view->GetInteractionMode().locked) {
    // Comes before the insert, or a list not yet read would be cached as empty.
    EnsureRecords();
    if (auto* document = qobject_cast<PdfDocument*>(m_view->GetDocument())) {
      if (!m_cache.contains(document))
        m_cache.insert(document, m_records);
    } else {
      VYK_LOG << "SOME ERROR HAS OCCURRED";
    }
  }
  // After the insert above, so that ClearAttachments finds the document in the cache and spares
  // the records just stored there.
  ClearAttachments();
  m_document = nullptr;
  m_view = view;
  if (!view)
    return;
  if (auto* document = qobject_cast<PdfDocument*>(view->GetDocument())) {
    m_document = document;
    auto cached = m_cache.find(document);
    // A locked view shows its cached list, which the cache goes on owning. An unlocked one drops
    // that list and reads afresh; the rows and m_records were emptied above, so nothing here still
    // points at the deleted records.
    if (view->GetInteractionMode().locked) {
      if (cached != m_cache.end())
        m_records = cached.value();
      else
        VYK_LOG << "SOME ERROR HAS OCCURED!";
    } else {
      if (cached != m_cache.end()) {
        VYK_DEBUG << "TAB CHANGED AND PREVIOUSLY CACHED ATTACHMENT DATA ARE ABOUT TO BE DELETED";
        qDeleteAll(cached.value());
        m_cache.erase(cached);
      }
      // Read when the list is first looked at: a document opening does not
      // wait for every page's annotations before its first page is drawn.
      m_pendingRead = true;
      if (isVisible())
        EnsureRecords();
      // EnsureRecords fills the table itself, now or when the panel is shown, so the fill at the
      // end must not run.
      return;
    }
  }
  FillAttachmentsTable();
}

void AttachmentsPanel::OnDocumentClose(ConversionDocument* document) {
  auto cached = m_cache.find(document);
  if (cached == m_cache.end())
    return;
  VYK_DEBUG << "CACHED ATTACHMENT DATA IS ABOUT TO BE DELETED";
  // The same first record means the list on show is the one about to be deleted. Rows and
  // m_records are emptied first, or GetRecord could hand out a deleted record.
  if (!cached.value().isEmpty() && !m_records.isEmpty() && cached.value().first() == m_records.first()) {
    while (m_table->rowCount() > 0)
      m_table->removeRow(0);
    m_records.clear();
  }
  qDeleteAll(cached.value());
  m_cache.erase(cached);
}

void AttachmentsPanel::paintEvent(QPaintEvent* event) {
  // Children paint after their parent, so the white lies behind the table.
  LeftSidePanel::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(m_table->mapTo(this, QPoint(0, 0)), m_table->size()), Qt::white);
}

void AttachmentsPanel::OnInteractionModeChanged(const InteractionMode& mode) {
  setEnabled(!mode.locked);
  if (mode.mode == 1)
    UpdateActions();
}

void AttachmentsPanel::EnableExportAndDelete(const QModelIndex& index) {
  const bool valid = index.isValid();
  m_open->setEnabled(valid);
  m_export->setEnabled(valid);
  m_exportButton->setEnabled(valid);
}

// Goes by the selection, not the current row, which can remain when nothing is selected.
void AttachmentsPanel::UpdateActions() {
  const bool selected = !m_table->selectedItems().isEmpty();
  m_open->setEnabled(selected);
  m_export->setEnabled(selected);
  m_exportButton->setEnabled(selected);
}

// Nothing is written until the suffix has passed and the user has agreed. A double click comes
// here directly, past the action's enabled state, hence the test for a record.
void AttachmentsPanel::OnOpenAttachmentActionTriggered() {
  const Record* record = CurrentRecord();
  if (!m_document || !record)
    return;
  // The same name is checked, shown in the question and used for the file, so the suffix tested is
  // the one the desktop will see.
  const QString name = SafeFileName(record->name);
  if (IsLauncherName(name)) {
    ShowError(this, tr("The attachment %1 is not opened: files of this kind can run programs.").arg(name));
    return;
  }
  const QString question = tr("The attachment %1 will be opened by the desktop's application for it. Do you want to "
                              "continue?")
                               .arg(name);
  // No is the default button, so a hasty Enter does not open the file.
  const bool agreed = TheHooks().ask
                          ? TheHooks().ask(question)
                          : QMessageBox::question(this, tr("Question"), question, QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::No) == QMessageBox::Yes;
  if (!agreed)
    return;
  QString path;
  try {
    path = GetTempDirPath() + "~" + name;
    // The folder is ours alone: an older copy of this name is replaced.
    QFile::remove(path);
    // The copy is the document's to delete when it is destroyed.
    m_document->m_filesToRemove << path;
    // The path is already on the removal list, so a half-written copy is covered if the write
    // throws. The lock ends with the try block, before the launcher runs.
    PdfDocument::NativeAccess lock(m_document);
    WriteRecord(*record, path);
  } catch (const KOB::Errors& errors) {
    ShowError(this, ErrorsToQString(errors));
    return;
  }
  const bool opened = TheHooks().openLocalFile ? TheHooks().openLocalFile(path) : DesktopLauncher::OpenLocalFile(path);
  if (opened)
    emit AttachmentOpened(path);
}

void AttachmentsPanel::OnExportAttachmentActionTriggered() {
  const Record* record = CurrentRecord();
  if (!m_document || !record)
    return;
  const QString proposed = SafeFileName(record->name);
  const QString target = TheHooks().chooseSaveFile
                             ? TheHooks().chooseSaveFile(proposed)
                             : FileDialogHelper::GetSaveFileName(this, proposed, tr("All Files (*.*)"), nullptr);
  if (target.isEmpty())
    return;
  // A fresh file beside the target, then one rename: the old file stays whole
  // until the new one is complete.
  const QFileInfo info(target);
  QString fresh;
  // Draws up to 16 random names; the number 255 gives .tovi-000000ff. If all are taken, fresh
  // stays empty and the throw below reports it.
  for (int attempt = 0; attempt < 16 && fresh.isEmpty(); ++attempt) {
    // In the target's own folder, because a rename cannot cross file systems.
    const QString candidate = info.absolutePath() + "/." + info.fileName() +
                              QString(".tovi-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    if (!QFileInfo::exists(candidate))
      fresh = candidate;
  }
  try {
    if (fresh.isEmpty())
      throw KOB::Errors(GetErrorName(ERR_FILE_CREATE), __PRETTY_FUNCTION__, __LINE__, target.toStdWString());
    {
      // The inner block gives the lock back before the rename, which needs only the file system.
      PdfDocument::NativeAccess lock(m_document);
      WriteRecord(*record, fresh);
    }
    // On POSIX systems this replaces an existing target in one step. If it fails, the new file is
    // removed and the old target remains.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0) {
      QFile::remove(fresh);
      throw KOB::Errors(GetErrorName(ERR_FILE_SAVE), __PRETTY_FUNCTION__, __LINE__, target.toStdWString());
    }
  } catch (const KOB::Errors& errors) {
    ShowError(this, tr("Cannot export the file %1: %2").arg(target, ErrorsToQString(errors)));
    return;
  }
  emit AttachmentExported(target);
}

} // namespace Vyk
} // namespace Brevanteclor
