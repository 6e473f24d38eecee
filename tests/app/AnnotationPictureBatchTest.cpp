// The pictures of a page's new items drawn on worker threads: byte for byte
// those drawn on the window's thread, for a page of 1,000 annotations drawn
// from their keys (with opacity, dashes and a turned page) and for real
// files; every item gets its picture before the page is painted; a batch
// let go with pictures still being drawn, after the items and the document
// went, neither crashes nor leaks.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationPictureBatch.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QFile>
#include <QImage>
#include <QVector>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace Vyk = Brevanteclor::Vyk;

namespace AnnotationPictureBatchTests {

std::string Num(double v) { return std::to_string(v); }

// Page 1: 25 x 40 cells of squares (every tenth at half opacity, every
// fifteenth dashed), circles, lines, ink and notes, every second with its
// pop-up; page 2, turned a quarter, a few of each. No appearance streams.
QString ThousandAnnotationsFixture() {
  static QString path;
  if (!path.isEmpty())
    return path;
  // Objects 1 to 4: catalog, pages and the two pages.
  std::vector<std::string> objects(5);
  objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[2] = "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>";
  std::string annots[2];
  auto add = [&](int page, int i, double x, double y) {
    const std::string rect = "/Rect [" + Num(x) + " " + Num(y) + " " + Num(x + 20) + " " + Num(y + 16) + "]";
    std::string body;
    switch (i % 5) {
    case 0:
      body = "/Subtype /Square /C [1 0 0] /IC [1 0.8 0.8]";
      if (i % 10 == 0)
        body += " /CA 0.5";
      if (i % 15 == 0)
        body += " /BS << /W 2 /S /D /D [3 2] >>";
      break;
    case 1: body = "/Subtype /Circle /C [0 0 1]"; break;
    case 2:
      body = "/Subtype /Line /C [0 0.5 0] /L [" + Num(x + 2) + " " + Num(y + 2) + " " + Num(x + 18) + " " +
             Num(y + 14) + "]";
      break;
    case 3:
      body = "/Subtype /Ink /C [0.5 0 0.5] /InkList [[" + Num(x + 2) + " " + Num(y + 8) + " " + Num(x + 10) + " " +
             Num(y + 14) + " " + Num(x + 18) + " " + Num(y + 2) + "]]";
      break;
    default: body = "/Subtype /Text /Name /Note /C [1 1 0]"; break;
    }
    const int self = int(objects.size());
    const std::string pageRef = std::to_string(3 + page) + " 0 R";
    objects.push_back("<< /Type /Annot " + body + " " + rect + " /P " + pageRef + " /T (Batch) /Contents (A" +
                      std::to_string(i) + ") >>");
    annots[page] += std::to_string(self) + " 0 R ";
    if (i % 2 == 0) {
      const int popup = int(objects.size());
      objects[self].insert(objects[self].size() - 2, " /Popup " + std::to_string(popup) + " 0 R");
      objects.push_back("<< /Type /Annot /Subtype /Popup /Rect [" + Num(x + 20) + " " + Num(y) + " " +
                        Num(x + 120) + " " + Num(y + 80) + "] /Parent " + std::to_string(self) + " 0 R /P " +
                        pageRef + " >>");
      annots[page] += std::to_string(popup) + " 0 R ";
    }
  };
  for (int i = 0; i < 1000; ++i)
    add(0, i, 6 + 24 * (i % 25), 6 + 19.5 * (i / 25));
  for (int i = 0; i < 20; ++i)
    add(1, i, 40 + 30 * (i % 5), 100 + 40 * (i / 5));
  objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots[0] + "] >>";
  objects[4] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Annots [" + annots[1] + "] >>";
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets(objects.size(), 0);
  for (size_t n = 1; n < objects.size(); ++n) {
    offsets[n] = pdf.size();
    pdf += std::to_string(n) + " 0 obj " + objects[n] + " endobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size()) + "\n0000000000 65535 f \n";
  for (size_t n = 1; n < objects.size(); ++n) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[n]);
    pdf += line;
  }
  pdf += "trailer << /Root 1 0 R /Size " + std::to_string(objects.size()) + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  const QString made = AppTest::TempPath("thousand-annotations.pdf");
  QFile out(made);
  if (!out.open(QIODevice::WriteOnly))
    return QString();
  out.write(pdf.data(), qint64(pdf.size()));
  out.close();
  path = made;
  return path;
}

struct ItemPictures {
  QString content;
  QRectF imageRect;
  QVector<QImage> images;
};

// Every item of pages 1..pages with its three pictures, shown with
// pictures drawn on workers or not.
QVector<ItemPictures> Shown(const QString& file, quint32 pages, bool pooled) {
  Vyk::AnnotationPictureBatch::SetPooled(pooled);
  AppTest::EditingSession s(AppTest::FileCopy(file));
  s.ShowPages(pages);
  Vyk::AnnotationPictureBatch::SetPooled(true);
  QVector<ItemPictures> shown;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    shown.append({item->GetAnnotation()->GetAnnotationContent(), item->GetImageRect(), item->GetBackgroundImages()});
  return shown;
}

class AnnotationPictureBatchTest : public ::testing::Test {
protected:
  void SetUp() override { AppTest::StartPdfLibrary(); }
  void TearDown() override { Vyk::AnnotationPictureBatch::SetPooled(true); }
};

TEST_F(AnnotationPictureBatchTest, PooledPicturesAreByteForByteTheSerialOnes) {
  if (Vyk::AnnotationPictureBatch::ThreadCountFor(1000) == 0)
    GTEST_SKIP() << "one core: pictures are always drawn on the window's thread";
  struct Case {
    const char* name;
    QString file;
    quint32 pages;
  };
  const Case cases[] = {
      {"1,000 annotations and a turned page", ThousandAnnotationsFixture(), 2},
      {"annotations of every kind", AppTest::AnnotationKindsFixture(), 3},
      {"a real file's note, highlight and ink", AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.file.isEmpty());
    const QVector<ItemPictures> serial = Shown(c.file, c.pages, false);
    const QVector<ItemPictures> pooled = Shown(c.file, c.pages, true);
    ASSERT_EQ(serial.size(), pooled.size());
    ASSERT_FALSE(serial.isEmpty());
    int drawn = 0;
    for (int i = 0; i < serial.size(); ++i) {
      SCOPED_TRACE(serial[i].content.toStdString());
      EXPECT_EQ(serial[i].content, pooled[i].content);
      EXPECT_EQ(serial[i].imageRect, pooled[i].imageRect);
      for (int state = 0; state < 3; ++state) {
        const QImage& a = serial[i].images[state];
        const QImage& b = pooled[i].images[state];
        ASSERT_EQ(a.isNull(), b.isNull()) << "state " << state;
        if (a.isNull())
          continue;
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a.format(), b.format());
        bool same = true;
        for (int y = 0; y < a.height() && same; ++y)
          same = std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) == 0;
        EXPECT_TRUE(same) << "state " << state;
        drawn += state == 0 ? 1 : 0;
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

TEST_F(AnnotationPictureBatchTest, ThePagesShapesGoToWorkersAndEveryItemHasItsPictureWhenLoaded) {
  if (Vyk::AnnotationPictureBatch::ThreadCountFor(1000) == 0)
    GTEST_SKIP() << "one core";
  AppTest::EditingSession s(AppTest::FileCopy(ThousandAnnotationsFixture()));
  s.PageItem(1);
  {
    // Taking the page's pictures in a batch of the test's own shows how
    // many went to the workers.
    Vyk::AnnotationPictureBatch batch(1000);
    ASSERT_EQ(Vyk::AnnotationPictureBatch::Current(), &batch);
    s.controller->LoadPageAnnotations(1);
    EXPECT_GE(batch.GetThreadCount(), 1);
    EXPECT_LE(batch.GetThreadCount(), 4);
    // Squares (at half opacity too, dashed), circles, lines, ink and the
    // notes' artwork read nothing more of the document.
    EXPECT_EQ(batch.Finish(), 1000);
  }
  EXPECT_EQ(Vyk::AnnotationPictureBatch::Current(), nullptr);
  int shown = 0;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    const auto kind = item->GetAnnotation()->GetType();
    if (kind == Vyk::ANNOTATION_POPUP)
      continue;
    ++shown;
    EXPECT_FALSE(item->GetBackgroundImages()[0].isNull()) << item->GetAnnotation()->GetAnnotationContent().toStdString();
  }
  EXPECT_EQ(shown, 1000);
}

TEST_F(AnnotationPictureBatchTest, ABatchLetGoAfterItsItemsAndDocumentWentDropsItsPictures) {
  if (Vyk::AnnotationPictureBatch::ThreadCountFor(1000) == 0)
    GTEST_SKIP() << "one core";
  // Whether the workers are still drawing or done when the document goes,
  // nothing is handed to an item that is gone and every look is let go.
  for (bool finishAfter : {false, true}) {
    SCOPED_TRACE(finishAfter ? "finished after" : "let go unfinished");
    auto batch = std::make_unique<Vyk::AnnotationPictureBatch>(1000);
    {
      AppTest::EditingSession s(AppTest::FileCopy(ThousandAnnotationsFixture()));
      s.ShowPages(1);
      EXPECT_FALSE(s.controller->GetViewItems().isEmpty());
    }
    if (finishAfter) {
      EXPECT_EQ(batch->Finish(), 0);
    }
    batch.reset();
    EXPECT_EQ(Vyk::AnnotationPictureBatch::Current(), nullptr);
  }
}

TEST_F(AnnotationPictureBatchTest, WorkersAreFewAndNeverMoreThanTheItems) {
  const int cores = int(std::thread::hardware_concurrency());
  struct Case {
    int items;
    int expected;
  };
  const Case cases[] = {{0, 0}, {1, std::min(1, cores - 1)}, {3, std::max(0, std::min(3, cores - 1))},
                        {1000, std::max(0, std::min(4, cores - 1))}, {-5, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::AnnotationPictureBatch::ThreadCountFor(c.items), std::max(0, c.expected)) << c.items;
  // Switched off, a batch takes no pictures: each is drawn where asked.
  Vyk::AnnotationPictureBatch::SetPooled(false);
  {
    Vyk::AnnotationPictureBatch batch(1000);
    EXPECT_EQ(Vyk::AnnotationPictureBatch::Current(), nullptr);
  }
  Vyk::AnnotationPictureBatch::SetPooled(true);
}

} // namespace AnnotationPictureBatchTests
