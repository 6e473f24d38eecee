// The attachments panel: the table against pdfdetach, size texts, checked
// names, opening into the private temporary folder and atomic export.
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/HeaderView.h"
#include "app/Widgets/Menu.h"
#include "app/Widgets/PushButton.h"
#include "app/Widgets/TableWidget.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QAction>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QSvgRenderer>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

TEST(AttachmentsPanel, SizeTexts) {
  const std::vector<std::pair<quint64, const char*>> cases = {
      {0, "0 B"},
      {512, "512 B"},
      {1023, "1023 B"},
      {1024, "1 KB"},
      // Cut two places after the point, zeros kept.
      {1029, "1.00 KB"},
      {1536, "1.5 KB"},
      {2048, "2 KB"},
      {102400, "100 KB"},
      {1048575, "1023.99 KB"},
      {1500000, "1.43 MB"},
      {3ull << 30, "3 GB"},
      {5ull << 30, "5 GB"},
      {(5ull << 40) + 1, "5.00 TB"},
      {~0ull, "16777216 TB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::AttachmentsPanel::SizeText(c.first), c.second) << c.first;
}

TEST(AttachmentsPanel, NamesFromDocumentsBecomePlainBaseNames) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"../../x", "x"},
      {"/etc/passwd", "passwd"},
      {"a.desktop", "a.desktop"},
      {"..", "attachment"},
      {"", "attachment"},
      {"dir\\evil.txt", "evil.txt"},
      {"my file (1).pdf", "my_file__1_.pdf"},
      {"ünï.txt", "_n_.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::AttachmentsPanel::SafeFileName(QString::fromUtf8(c.first)), c.second) << c.first;
}

class AttachmentsPanelFile : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    // A test run before may have left the folders set up.
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    Vyk::AttachmentsPanel::Hooks hooks;
    hooks.ask = [this](const QString& q) {
      asked << q;
      return agree;
    };
    hooks.chooseSaveFile = [this](const QString& proposed) {
      proposals << proposed;
      return target;
    };
    hooks.showError = [this](const QString& m) { shown << m; };
    hooks.openLocalFile = [this](const QString& path) {
      opened << path;
      return true;
    };
    Vyk::AttachmentsPanel::SetHooks(hooks);
  }
  void TearDown() override {
    Vyk::AttachmentsPanel::SetHooks(Vyk::AttachmentsPanel::Hooks());
    Vyk::UnInitFileSystem();
  }
  QStringList asked, proposals, shown, opened;
  bool agree = true;
  QString target;
};

// The table, its headers and the menu are the kit's themed widgets, and the
// table's area is painted white under it.
TEST_F(AttachmentsPanelFile, TheTableHeadersAndMenuAreThemedAndTheTableAreaWhite) {
  Vyk::AttachmentsPanel panel;
  panel.resize(300, 400);
  QTableWidget* table = panel.GetTable();
  EXPECT_NE(qobject_cast<Vyk::TableWidget*>(table), nullptr);
  EXPECT_NE(qobject_cast<Vyk::HeaderView*>(table->horizontalHeader()), nullptr);
  EXPECT_NE(qobject_cast<Vyk::HeaderView*>(table->verticalHeader()), nullptr);
  EXPECT_FALSE(table->horizontalHeader()->highlightSections());
  EXPECT_FALSE(table->verticalHeader()->highlightSections());
  bool menuFound = false;
  for (Vyk::Menu* menu : panel.findChildren<Vyk::Menu*>())
    menuFound = menuFound || (menu->actions() == QList<QAction*>{panel.GetOpenAction(), panel.GetExportAction()});
  EXPECT_TRUE(menuFound);
  panel.show();
  table->hide();
  QImage shot(panel.size(), QImage::Format_ARGB32);
  shot.fill(Qt::black);
  panel.render(&shot);
  const QPoint inside = table->geometry().center();
  EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::white));
}

// The export button is a picture of its own in each state: greyed until an
// attachment is chosen.
TEST_F(AttachmentsPanelFile, TheExportButtonShowsItsOwnPictures) {
  Vyk::AttachmentsPanel panel;
  Vyk::PushButton* button = panel.GetExportButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->size(), QSize(Vyk::UIScaled(22), Vyk::UIScaled(22)));
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  const QString disabled = button->GetCurrentPicture();
  EXPECT_TRUE(disabled.contains("ExportButton-Disabled")) << disabled.toStdString();
  AppTest::EditingSession s(AppTest::CorpusCopy("025-attachment/with-attachment.pdf"));
  panel.SetDocument(s.document.get());
  ASSERT_TRUE(button->isEnabled());
  const QString normal = button->GetCurrentPicture();
  EXPECT_TRUE(normal.contains("ExportButton-Normal")) << normal.toStdString();
  for (const QString& picture : {disabled, normal}) {
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QImage shipped(picture);
    ASSERT_FALSE(shipped.isNull()) << picture.toStdString();
    painter.drawImage(image.rect(), shipped);
    painter.end();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        drawn += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 20) << picture.toStdString();
  }
}

TEST_F(AttachmentsPanelFile, TableMatchesPdfdetachAndExportIsAtomic) {
  const QString path = AppTest::CorpusCopy("025-attachment/with-attachment.pdf");
  AppTest::EditingSession s(path);
  Vyk::AttachmentsPanel panel;
  panel.SetDocument(s.document.get());
  QTableWidget* table = panel.GetTable();
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 0)->text(), "image.png");
  EXPECT_EQ(table->item(0, 4)->text(), "0 B");
  // One attachment: selected at once, both actions on.
  EXPECT_TRUE(panel.GetOpenAction()->isEnabled());
  EXPECT_TRUE(panel.GetExportAction()->isEnabled());

  // pdfdetach's copy is what export must produce.
  const QString reference = AppTest::TempPath("reference.png");
  QProcess::execute("pdfdetach", {"-save", "1", "-o", reference, path});
  ASSERT_TRUE(QFileInfo::exists(reference));
  const QByteArray expected = AppTest::ReadBytes(reference);
  EXPECT_EQ(table->item(0, 3)->text(), Vyk::AttachmentsPanel::SizeText(expected.size()));

  target = AppTest::TempPath("exported.png");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  panel.OnExportAttachmentActionTriggered();
  EXPECT_EQ(proposals, QStringList({"image.png"}));
  EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
  EXPECT_EQ(AppTest::ReadBytes(target), expected);
  // No fresh file is left beside the target.
  EXPECT_EQ(
      QDir(QFileInfo(target).absolutePath()).entryList({".exported.png.tovi-*"}, QDir::Hidden | QDir::Files).size(), 0);

  // A target in a folder that does not exist fails, shown, nothing written.
  target = AppTest::TempPath("missing-folder/x.png");
  panel.OnExportAttachmentActionTriggered();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(target));
  // Cancelling the dialog exports nothing.
  target.clear();
  panel.OnExportAttachmentActionTriggered();
  EXPECT_EQ(shown.size(), 1);

  // Opening: asked first; No writes nothing.
  agree = false;
  panel.OnOpenAttachmentActionTriggered();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(opened.isEmpty());
  agree = true;
  panel.OnOpenAttachmentActionTriggered();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], Vyk::GetTempDirPath() + "~image.png");
  EXPECT_EQ(AppTest::ReadBytes(opened[0]), expected);
  struct stat st;
  ASSERT_EQ(stat(QFile::encodeName(opened[0]).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Opening again replaces the copy in our own folder.
  panel.OnOpenAttachmentActionTriggered();
  EXPECT_EQ(opened.size(), 2);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  // The opened copy goes with the document; the exported file stays.
  const QString exported = AppTest::TempPath("exported.png");
  ASSERT_TRUE(QFileInfo::exists(opened[1]));
  panel.SetDocument(nullptr);
  s.controller.reset();
  s.document.reset();
  EXPECT_FALSE(QFileInfo::exists(opened[1]));
  EXPECT_TRUE(QFileInfo::exists(exported));
}

// Attachments named like paths or launchers: each row acts on
// its own file; a launcher is never opened; sorting by size is numeric.
TEST_F(AttachmentsPanelFile, HostileNamesAndOwnRecords) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  const QStringList names = {"../../x", "/etc/passwd", "a.desktop"};
  QStringList contents;
  for (int i = 0; i < names.size(); ++i) {
    const QByteArray body = QByteArray(i == 0 ? 3000 : 20 * (i + 1), 'a' + i);
    contents << QString::fromLatin1(body);
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->AddAttachment(names[i].toStdString(), body.toStdString());
  }
  Vyk::AttachmentsPanel panel;
  panel.SetDocument(s.document.get());
  QTableWidget* table = panel.GetTable();
  ASSERT_EQ(table->rowCount(), 3);
  table->sortItems(3, Qt::AscendingOrder);
  QVector<quint64> sizes;
  for (int row = 0; row < 3; ++row)
    sizes << panel.GetRecord(row)->size;
  EXPECT_EQ(sizes, QVector<quint64>({40, 60, 3000}));

  for (int row = 0; row < 3; ++row) {
    table->setCurrentCell(row, 0);
    const Vyk::AttachmentsPanel::Record* record = panel.GetRecord(row);
    const int index = names.indexOf(record->name);
    ASSERT_GE(index, 0) << record->name.toStdString();
    opened.clear();
    shown.clear();
    panel.OnOpenAttachmentActionTriggered();
    if (names[index] == "a.desktop") {
      EXPECT_TRUE(opened.isEmpty());
      EXPECT_EQ(shown.size(), 1);
      continue;
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath() + "/", Vyk::GetTempDirPath());
    EXPECT_EQ(AppTest::ReadBytes(opened[0]), contents[index].toLatin1());
  }
}

// Two files of one name, one in the document's list and one on a page: each
// row opens its own bytes (a row looked up by its name alone would give both
// rows the first file).
TEST_F(AttachmentsPanelFile, TwoFilesOfOneNameEachOpenTheirOwnBytes) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->AddAttachment("same.txt", "listed bytes");
  }
  const QString onPage = AppTest::TempPath("same.txt");
  {
    QFile file(onPage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("annotation bytes");
  }
  ASSERT_TRUE(s.document->GetPdfPage(1)->AddFileAttachmentAnnotation(Vyk::RectAUS(50, 50, 20, 20), onPage,
                                                                     "on the page", "PushPin", nullptr));
  Vyk::AttachmentsPanel panel;
  panel.SetDocument(s.document.get());
  QTableWidget* table = panel.GetTable();
  ASSERT_EQ(table->rowCount(), 2);
  QSet<QByteArray> contents;
  for (int row = 0; row < 2; ++row) {
    table->setCurrentCell(row, 0);
    EXPECT_EQ(panel.GetRecord(row)->name, "same.txt");
    opened.clear();
    panel.OnOpenAttachmentActionTriggered();
    ASSERT_EQ(opened.size(), 1) << shown.join("\n").toStdString();
    contents << AppTest::ReadBytes(opened[0]);
  }
  EXPECT_EQ(contents, QSet<QByteArray>({"listed bytes", "annotation bytes"}));
}

} // namespace
