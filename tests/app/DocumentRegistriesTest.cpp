// The registries of a document: annotation groups by name, the pages form
// changes touched (each once), and whether any form field can be shown.
#include "app/Common/ApplicationFolders.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;

namespace {

class DocumentRegistries : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  std::unique_ptr<Vyk::PdfDocument> Corpus(const QString& relative) {
    const QString path = m_dir.path() + QString("/c%1.pdf").arg(++m_count);
    EXPECT_TRUE(QFile::copy(AppTest::Corpus(relative), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(path, QString(), nullptr));
  }
  // Two pages; page 2 holds one text field with the rectangle given.
  std::unique_ptr<Vyk::PdfDocument> OneField(const QByteArray& rect) {
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >> "
                           "endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                           "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >> endobj\n"
                           "5 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (f) /P 4 0 R /Rect [" +
                           rect + "] >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("field%1.pdf").arg(++m_count));
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(fixed, QString(), nullptr));
  }

  // Three pages: watermarks of the group "mark" on pages 1 and 3 (their
  // contents name the page) and one of the group "solo" on page 2, after a
  // square that is no watermark.
  std::unique_ptr<Vyk::PdfDocument> Watermarks() {
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                     "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >> endobj\n"
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >> endobj\n"
                     "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [9 0 R 7 0 R] >> "
                     "endobj\n"
                     "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [8 0 R] >> endobj\n";
    const char* marks[][3] = {{"6", "mark", "p1"}, {"7", "solo", "p2"}, {"8", "mark", "p3"}};
    for (const auto& m : marks)
      pdf += QByteArray(m[0]) + " 0 obj << /Type /Annot /Subtype /Watermark /Rect [10 10 60 60] /NM (" + m[1] +
             ") /Contents (" + m[2] + ") >> endobj\n";
    pdf += "9 0 obj << /Type /Annot /Subtype /Square /Rect [0 0 20 20] /NM (mark) >> endobj\n"
           "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("marks%1.pdf").arg(++m_count));
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(fixed, QString(), nullptr));
  }

  QTemporaryDir m_dir;
  int m_count = 0;
};

// The watermarks of one name make one group, in page order; a group held
// before the walk keeps its entries and the walk adds to it.
TEST_F(DocumentRegistries, TheWatermarksOfOneNameMakeOneGroupInPageOrder) {
  auto document = Watermarks();
  document->AddToAnnotationGroup("solo", std::shared_ptr<Vyk::Annotation>());
  document->BuildAnnotationGroups();
  const QVector<std::shared_ptr<Vyk::Annotation>> mark = document->GetAnnotationGroup("mark");
  ASSERT_EQ(mark.size(), 2) << "the square of the same name is no watermark";
  EXPECT_EQ(mark[0]->GetAnnotationContent(), "p1");
  EXPECT_EQ(mark[1]->GetAnnotationContent(), "p3");
  const QVector<std::shared_ptr<Vyk::Annotation>> solo = document->GetAnnotationGroup("solo");
  ASSERT_EQ(solo.size(), 2) << "the group held before stays";
  EXPECT_FALSE(solo[0]);
  ASSERT_TRUE(solo[1]);
  EXPECT_EQ(solo[1]->GetAnnotationContent(), "p2");
  EXPECT_TRUE(document->GetAnnotationGroup("p1").isEmpty());
}

// Any field makes a document one with form fields; only a field with a
// rectangle to show makes it one with a visible field.
TEST_F(DocumentRegistries, AFormFieldCountsAndIsVisibleOnlyWithARectangleToShow) {
  struct Case {
    QByteArray rect;
    bool visible;
  } cases[] = {{"20 20 120 40", true}, {"20 20 120 20", false}, {"20 20 20 40", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.toStdString());
    const auto document = OneField(c.rect);
    EXPECT_TRUE(document->HasFormFields());
    EXPECT_EQ(document->HasVisibleFormField(), c.visible);
  }
  const auto form = Corpus("012-libreoffice-form/libreoffice-form.pdf");
  EXPECT_TRUE(form->HasFormFields());
  EXPECT_TRUE(form->HasVisibleFormField());
  const auto plain = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  EXPECT_FALSE(plain->HasFormFields());
  EXPECT_FALSE(plain->HasVisibleFormField());
}

// A field with nothing to show on an earlier page does not end the walk: the
// field to go to may be on a later one.
TEST_F(DocumentRegistries, TheVisibleFieldIsLookedForPastAnEmptyOneOnAnEarlierPage) {
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 6 0 R] >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >> endobj\n"
      "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (empty) /P 3 0 R /Rect [20 20 120 20] >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (shown) /P 4 0 R /Rect [20 20 120 40] >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, "two-fields.pdf");
  ASSERT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
  Vyk::PdfDocument document(fixed, QString(), nullptr);
  EXPECT_TRUE(document.HasVisibleFormField());
}

TEST_F(DocumentRegistries, GroupsAndChangedPagesKeepTheirOrderAndEachPageOnce) {
  auto document = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  EXPECT_TRUE(document->GetAnnotationGroup("none").isEmpty());
  document->RemoveAnnotationGroup("none");
  const auto first = std::shared_ptr<Vyk::Annotation>();
  document->AddToAnnotationGroup("mark", first);
  document->AddToAnnotationGroup("mark", first);
  document->AddToAnnotationGroup("other", first);
  EXPECT_EQ(document->GetAnnotationGroup("mark").size(), 2);
  EXPECT_EQ(document->GetAnnotationGroup("other").size(), 1);
  document->RemoveAnnotationGroup("mark");
  EXPECT_TRUE(document->GetAnnotationGroup("mark").isEmpty());
  EXPECT_EQ(document->GetAnnotationGroup("other").size(), 1);

  for (quint32 page : {4u, 2u, 4u, 1u})
    document->AddContentChangedPage(page);
  EXPECT_EQ(document->GetContentChangedPages(), (QVector<quint32>{4, 2, 1}));
  // A number past the document is skipped, not fatal; the list stays.
  document->AddContentChangedPage(9);
  document->UpdateContentChangedPages();
  EXPECT_EQ(document->GetContentChangedPages(), (QVector<quint32>{4, 2, 1, 9}));
  document->ClearContentChangedPages();
  EXPECT_TRUE(document->GetContentChangedPages().isEmpty());
}

} // namespace
