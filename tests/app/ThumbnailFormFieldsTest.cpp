// The thumbnails' form fields: one item per field with an area, in the
// page's field order, made on a page's first delivery and only drawn again on
// later ones; a page without fields is marked done, and a page the strip does
// not have is passed over. The looks come from the rendering thread.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ComboBoxFormFieldThumbnailViewItem.h"
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Views/GraphicsView.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QProcess>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

TEST(ThumbnailFormFields, FieldsWithAnAreaGetItemsInPageOrderOnceAndOtherPagesNone) {
  AppTest::StartPdfLibrary();
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R 12 0 R 13 0 R] "
      "/DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >> "
      "endobj\n"
      "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "10 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (locked) /Ff 1 /V (kept) /F 4 /P 3 0 R "
      "/Rect [10 10 90 40] >> endobj\n"
      "11 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (flat) /F 4 /P 3 0 R /Rect [10 50 90 50] >> endobj\n"
      "12 0 obj << /Type /Annot /Subtype /Widget /FT /Sig /T (sign) /F 4 /P 3 0 R /Rect [10 60 90 60] >> endobj\n"
      "13 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /T (box) /V /Off /AS /Off /F 4 /P 3 0 R "
      "/DA (/ZaDb 0 Tf 0 g) /Rect [100 100 140 140] /MK << /CA (4) >> >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString raw = AppTest::TempPath("thumb-fields-raw.pdf"), path = AppTest::TempPath("thumb-fields.pdf");
  QFile file(raw);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  const int fixed = QProcess::execute("qpdf", {raw, path});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  AppTest::EditingSession s(path);
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 2);
  Vyk::ThumbnailFormFieldsController* controller = panel.GetFormFieldsController();
  ASSERT_TRUE(controller);

  // A short delivery (one entry for four widgets) is read no further.
  Vyk::ImageVector images(1, QVector<QImage>(3));
  controller->InsertAndRepaintFormFields(1, images);
  ASSERT_TRUE(controller->IsInserted(1));
  const QVector<Vyk::AcroFormFieldItem*> items = controller->GetItems(1);
  ASSERT_EQ(items.size(), 2) << "no item for the flat field and the flat signature";
  EXPECT_EQ(items[0]->GetAcroForm()->GetFullName(), "locked") << "a read-only field has its thumbnail item too";
  EXPECT_EQ(items[1]->GetAcroForm()->GetFullName(), "box");
  // The items lie over the picture where the page has the fields: the box
  // (100..140 of a 200-point page) in the right half of the picture.
  const QRectF picture = panel.GetCells()[0]->GetPictureRect();
  // The fields' images are asked at the thumbnail's pixels per page point:
  // the 200-point page across and down its rendered picture.
  const Vyk::ThumbnailPageItem* cell = panel.GetCells()[0];
  EXPECT_EQ(cell->GetFormFieldItems(), items) << "the page's own list has the items, in widget order";
  EXPECT_EQ(items[0]->parent(), nullptr) << "the controller keeps the items, not as Qt children";
  EXPECT_NEAR(cell->GetRenderScaleX() * 200, cell->GetImageSize().width(), 1e-9);
  EXPECT_NEAR(cell->GetRenderScaleY() * 200, cell->GetImageSize().height(), 1e-9);
  EXPECT_LT(cell->GetRenderScaleX(), 1.0) << "a thumbnail is smaller than the page";
  const auto* look = static_cast<Vyk::ThumbnailAcroFormFieldItem*>(items[1])->GetLook();
  ASSERT_TRUE(look);
  const QRectF onCell = look->mapRectToItem(panel.GetCells()[0], look->boundingRect());
  EXPECT_NEAR(onCell.left(), picture.left() + picture.width() * 0.5, 1.0);
  EXPECT_NEAR(onCell.width(), picture.width() * 0.2, 1.0);
  EXPECT_NEAR(onCell.top(), picture.top() + picture.height() * 0.3, 1.0);

  // Later deliveries keep the items.
  controller->InsertAndRepaintFormFields(1, Vyk::ImageVector());
  EXPECT_EQ(controller->GetItems(1), items);
  // Turned half round with the strip, the box lies mirrored about the
  // picture's centre: its right edge where its left edge was mirrored.
  panel.GetThumbnailViewArea()->RotateCW();
  panel.GetThumbnailViewArea()->RotateCW();
  const QRectF turned = look->mapRectToItem(panel.GetCells()[0], look->boundingRect());
  EXPECT_NEAR(turned.right(), picture.right() - picture.width() * 0.5, 1.0);
  EXPECT_NEAR(turned.width(), onCell.width(), 1.0);
  EXPECT_NEAR(turned.bottom(), picture.bottom() - picture.height() * 0.3, 1.0);
  panel.GetThumbnailViewArea()->RotateCCW();
  panel.GetThumbnailViewArea()->RotateCCW();
  EXPECT_NEAR(look->mapRectToItem(panel.GetCells()[0], look->boundingRect()).left(), onCell.left(), 1e-6);
  // A page without fields is done after its first delivery; one the strip
  // does not have is passed over.
  controller->InsertAndRepaintFormFields(2, Vyk::ImageVector());
  EXPECT_TRUE(controller->IsInserted(2));
  EXPECT_TRUE(controller->GetItems(2).isEmpty());
  controller->InsertAndRepaintFormFields(3, Vyk::ImageVector());
  EXPECT_FALSE(controller->IsInserted(3));
  // The controller is the strip's own: it and its items go with the strip,
  // and a new strip brings a fresh one.
  EXPECT_EQ(controller, panel.GetThumbnailViewArea()->GetFormFieldsController());
  EXPECT_EQ(controller->parent(), panel.GetThumbnailViewArea());
  QPointer<Vyk::ThumbnailFormFieldsController> gone = controller;
  QPointer<Vyk::AcroFormFieldItem> item = items[1];
  panel.SetDocument(nullptr);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(item.isNull());
  EXPECT_EQ(panel.GetFormFieldsController(), nullptr);
  panel.SetDocument(s.document.get());
  ASSERT_TRUE(panel.GetFormFieldsController());
  EXPECT_FALSE(panel.GetFormFieldsController()->IsInserted(1));
}

// A value changed in the document, with nobody telling the strip, is shown
// once the strip draws the page again. The first looks of a page are the ones
// the rendering thread sent; once the items are there, a delivery has them
// draw themselves at their size from the field's present value, and the
// looks it carries are not shown.
TEST(ThumbnailFormFields, AChangedValueReachesTheThumbnailWhenItsPageIsDrawnAgain) {
  AppTest::StartPdfLibrary();
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] "
      "/DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R] >> endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "10 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (i) /F 4 /P 3 0 R "
      "/Rect [10 100 190 190] >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString raw = AppTest::TempPath("thumb-road-raw.pdf"), path = AppTest::TempPath("thumb-road.pdf");
  QFile file(raw);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  const int fixed = QProcess::execute("qpdf", {raw, path});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  AppTest::EditingSession s(path);
  Vyk::Renderer* renderer = s.document->GetRenderer();
  ASSERT_TRUE(renderer);
  QSignalSpy sent(renderer, &Vyk::Renderer::FormFieldsRendered4Thumbnails);
  Vyk::ThumbnailsPanel panel;
  panel.resize(200, 600);
  panel.show();
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 1);
  Vyk::ThumbnailViewArea* strip = panel.GetThumbnailViewArea();
  Vyk::ThumbnailPageItem* cell = panel.GetCells()[0];
  Vyk::ThumbnailFormFieldsController* controller = panel.GetFormFieldsController();
  const Vyk::InteractionMode none;
  const auto drawn = [&]() {
    return AppTest::PollEvents(
        [&]() { return controller->IsInserted(1) && !cell->NeedsFormFieldsRendering(none) && cell->HasImage(); });
  };
  ASSERT_TRUE(drawn());
  ASSERT_EQ(controller->GetItems(1).size(), 1);
  Vyk::AcroFormFieldItem* item = controller->GetItems(1)[0];
  const auto* look = static_cast<Vyk::ThumbnailAcroFormFieldItem*>(item)->GetLook();
  ASSERT_TRUE(look);
  const auto lastSent = [&]() -> QImage {
    if (sent.isEmpty() || sent.last().at(0).toUInt() != 1u)
      return QImage();
    return sent.last().at(1).value<Vyk::ImageVector>().value(0).value(0);
  };
  // The items draw their own looks only when painted.
  const auto paint = [&]() {
    QApplication::processEvents();
    strip->GetGraphicsView()->viewport()->grab();
  };
  paint();
  const QImage before = look->GetImages().value(0);
  ASSERT_FALSE(before.isNull());
  EXPECT_TRUE(before == lastSent()) << "the item shows the look the rendering thread sent";
  EXPECT_EQ(look->GetOwnDrawings(), 0);

  // The value changes in the document only; a larger picture and then one
  // of the first size ask for the looks again.
  auto text = std::dynamic_pointer_cast<Vyk::TextAcroForm>(item->GetAcroForm());
  ASSERT_TRUE(text);
  text->SetText("WWWWWW");
  const int ownDrawings = look->GetOwnDrawings();
  const double zoom = strip->GetZoomFactor();
  const int deliveries = sent.count();
  strip->OnRequestZoomIn();
  ASSERT_GT(strip->GetZoomFactor(), zoom);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return sent.count() > deliveries; }));
  ASSERT_TRUE(drawn());
  strip->SetZoomFactor(zoom);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return sent.count() > deliveries + 1; }));
  ASSERT_TRUE(drawn());
  // The deliveries wait for the document's lock, and the larger picture may
  // be delivered twice as the strip settles: the item is at the first size
  // again once the last one is handled.
  ASSERT_TRUE(AppTest::PollEvents([&]() {
    paint();
    return look->GetImages().value(0).size() == before.size();
  }));
  const QImage after = look->GetImages().value(0);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_FALSE(after == before) << "the new value is drawn";
  EXPECT_GT(look->GetOwnDrawings(), ownDrawings) << "drawn by the item, not taken from the rendering thread";
  QVector<QImage> own(3);
  text->RenderImages(after.size(), own);
  EXPECT_TRUE(after == own[0]) << "the field's present look at the item's size";

  // Looks handed over once the items are there are not shown either: the
  // item draws its own again.
  const int drawings = look->GetOwnDrawings();
  controller->InsertAndRepaintFormFields(1, Vyk::ImageVector(1, QVector<QImage>(3, before)));
  paint();
  EXPECT_FALSE(look->GetImages().value(0) == before);
  EXPECT_EQ(look->GetOwnDrawings(), drawings + 1);
}

// A combo box on a thumbnail of a page turned a quarter: its looks fill the
// field's place as the page shows it, tall and narrow, with the text turned
// along it; a vector of two gets the normal and the rollover look only. The
// item keeps whether it is the active one, though nothing shows it there.
TEST(ThumbnailFormFields, AComboBoxOnATurnedPageDrawsItsTextTurnedAndKeepsItsActiveFlag) {
  AppTest::StartPdfLibrary();
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] "
      "/DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >> >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Rotate 90 /Annots [10 0 R] >> endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "10 0 obj << /Type /Annot /Subtype /Widget /FT /Ch /Ff 131072 /T (fruit) /Opt [(Watermelon) (Fig)] "
      "/V (Watermelon) /DA (/Helv 20 Tf 0 g) /F 4 /P 3 0 R /Rect [10 80 190 110] >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString raw = AppTest::TempPath("thumb-combo-raw.pdf"), path = AppTest::TempPath("thumb-combo.pdf");
  QFile file(raw);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  const int fixed = QProcess::execute("qpdf", {raw, path});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  AppTest::EditingSession s(path);
  Vyk::ThumbnailsPanel panel;
  panel.SetDocument(s.document.get());
  ASSERT_EQ(panel.GetCells().size(), 1);
  Vyk::ThumbnailFormFieldsController* controller = panel.GetFormFieldsController();
  ASSERT_TRUE(controller);
  controller->InsertAndRepaintFormFields(1, Vyk::ImageVector());
  ASSERT_EQ(controller->GetItems(1).size(), 1);
  Vyk::AcroFormFieldItem* item = controller->GetItems(1)[0];
  auto* combo = qobject_cast<Vyk::ComboBoxFormFieldThumbnailViewItem*>(item);
  ASSERT_TRUE(combo);
  auto field = std::dynamic_pointer_cast<Vyk::ComboBoxAcroForm>(item->GetAcroForm());
  ASSERT_TRUE(field);
  const QRectF shown = field->GetBoundingRect();
  EXPECT_NEAR(shown.width(), 30, 1e-6) << "the page's quarter turn stands the field up";
  EXPECT_NEAR(shown.height(), 180, 1e-6);

  QVector<QImage> two(2);
  field->RenderImages(QSize(30, 180), two);
  ASSERT_EQ(two.size(), 2);
  for (const QImage& look : two) {
    ASSERT_EQ(look.size(), QSize(30, 180));
    int left = look.width(), right = -1, top = look.height(), bottom = -1;
    for (int y = 0; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x)
        if (qAlpha(look.pixel(x, y)) > 128 && qGray(look.pixel(x, y)) < 96) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "the value is drawn";
    EXPECT_GT(bottom - top, 3 * (right - left)) << "the text runs down the field, turned with the page";
  }

  EXPECT_FALSE(item->GetActiveFlag());
  item->SetActive(true);
  EXPECT_TRUE(item->GetActiveFlag());
  item->SetActive(false);
  EXPECT_FALSE(item->GetActiveFlag());
}

} // namespace
