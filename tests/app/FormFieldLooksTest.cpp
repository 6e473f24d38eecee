// The looks of form fields in the document view and the thumbnails: a page
// asks for its fields' looks again only when its image size (or, in the view,
// its zoom) changed since they were last drawn, a changed value redraws only
// its own field, and a file-select text field on one line shows its mark.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldMainViewComboBoxBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldMainViewTextBoxBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldThumbnailBackgroundItem.h"
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/CheckBoxWidgetItem.h"
#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/FileSelectItemIndicator.h"
#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/ListWidgetItemDelegate.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/PushButtonWidgetItem.h"
#include "app/AcroForms/RadioButtonWidgetItem.h"
#include "app/AcroForms/SignatureWidgetItem.h"
#include "app/AcroForms/TextEditFormField.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FileDialogDriver.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

// A button's look driven by the events a scene would send it.
class DrivenLook : public AcroFormFieldBackgroundItem {
public:
  using AcroFormFieldBackgroundItem::AcroFormFieldBackgroundItem;
  void Hover(bool in) {
    QGraphicsSceneHoverEvent event(in ? QEvent::GraphicsSceneHoverEnter : QEvent::GraphicsSceneHoverLeave);
    in ? hoverEnterEvent(&event) : hoverLeaveEvent(&event);
  }
  void Mouse(bool press) {
    QGraphicsSceneMouseEvent event(press ? QEvent::GraphicsSceneMousePress : QEvent::GraphicsSceneMouseRelease);
    event.setButton(Qt::LeftButton);
    event.setPos(boundingRect().center());
    press ? mousePressEvent(&event) : mouseReleaseEvent(&event);
  }
  // The look a paint shows now.
  int Shown() {
    QImage canvas(64, 64, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    paint(&painter, nullptr, nullptr);
    return GetShownImage();
  }
};

class FormFieldLooks : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }

  // One page of text fields (file-select ones among them) and a check box.
  // fonts: more entries of the form's resource fonts; objects: more
  // objects of the file (numbered from 40), written as they are given.
  void Open(const QList<QByteArray>& more = {}, const QByteArray& fonts = QByteArray(),
            const QByteArray& objects = QByteArray()) {
    ASSERT_TRUE(m_dir.isValid());
    QList<QByteArray> widgets = {
        "/FT /Tx /T (File) /Ff 1048576 /Rect [50 650 250 690]",
        "/FT /Tx /T (Low) /Ff 1048576 /Rect [50 600 250 610]",
        "/FT /Tx /T (Multi) /Ff 1052672 /Rect [50 500 250 560]",
        "/FT /Tx /T (Secret) /Ff 1060864 /Rect [50 450 250 480]",
        "/FT /Tx /T (Plain) /V (plain) /Rect [300 650 500 690] /MK << /BG [1 1 0.8] >>",
        "/FT /Btn /T (Box) /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /Rect [300 600 320 620] /MK << /CA (4) >>"};
    widgets += more;
    QByteArray refs;
    for (int i = 0; i < widgets.size(); ++i)
      refs += QByteArray::number(20 + i) + " 0 R ";
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs +
                     "] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 5 0 R /ZaDb 6 0 R " + fonts +
                     " >> >> >> >> endobj\n"
                     "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" +
                     refs +
                     "] >> endobj\n"
                     "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                     "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> endobj\n" +
                     objects;
    for (int i = 0; i < widgets.size(); ++i)
      pdf += QByteArray::number(20 + i) + " 0 obj << /Type /Annot /Subtype /Widget /F 4 /P 3 0 R " + widgets[i] +
             " >> endobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString raw = m_dir.filePath("raw.pdf");
    m_path = m_dir.filePath("looks.pdf");
    QFile file(raw);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const int fixed = QProcess::execute("qpdf", {raw, m_path});
    ASSERT_TRUE(fixed == 0 || fixed == 3);
    auto* document = new PdfDocument(m_path, QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    Paint();
    // The page painted with its picture is announced from the event loop;
    // the strip is made only after it.
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsFirstPageShown(); }));
  }
  // Sizes as at an interface scale of 1.
  void SetUp() override {
    m_uiScale = GetUIScaleFactor();
    SetUIScaleFactor(1);
  }
  void TearDown() override {
    m_view.reset();
    SetUIScaleFactor(m_uiScale);
  }

  // Paints the view as the screen would, so that the items draw their looks.
  void Paint() {
    QApplication::processEvents();
    m_view->GetPagesView()->GetGraphicsView()->viewport()->grab();
  }
  MainViewFormFieldsController* Forms() const { return m_view->GetFormFieldsController(); }
  // Turns page 1 in the file (its /Rotate), as the field objects then read it.
  void TurnPage(int degrees) {
    auto* document = dynamic_cast<PdfDocument*>(m_view->GetDocument());
    ASSERT_TRUE(document);
    ConversionDocument::NativeAccess access(document);
    document->GetDALDocument()->GetPage(1)->SetRotation(Brevanteclor::KOB::RightAnglesDegs(degrees, true));
  }
  QMap<QString, AcroFormFieldItem*> Items() const {
    QMap<QString, AcroFormFieldItem*> items;
    for (AcroFormFieldItem* item : Forms()->GetItems(1))
      items.insert(item->GetAcroForm()->GetFullName(), item);
    return items;
  }
  static AcroFormFieldBackgroundItem* Look(AcroFormFieldItem* item) {
    if (auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item))
      return text->GetBackgroundItem();
    if (auto* button = qobject_cast<ButtonFormFieldMainViewItem*>(item))
      return button->GetBackgroundItem();
    return nullptr;
  }
  // The normal look each field shows now (its cache key and size).
  QMap<QString, QPair<qint64, QSize>> Shown() const {
    QMap<QString, QPair<qint64, QSize>> shown;
    const QMap<QString, AcroFormFieldItem*> items = Items();
    for (auto it = items.begin(); it != items.end(); ++it)
      if (AcroFormFieldBackgroundItem* look = Look(it.value()))
        if (!look->GetImages().isEmpty())
          shown.insert(it.key(), {look->GetImages()[0].cacheKey(), look->GetImages()[0].size()});
    return shown;
  }

  double m_uiScale = 1;
  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(FormFieldLooks, ASingleLineFileSelectFieldShowsItsMarkSizedByItsHeight) {
  Open();
  const QMap<QString, AcroFormFieldItem*> items = Items();
  ASSERT_EQ(items.size(), 6);
  struct Case {
    const char* name;
    bool shown;
    qreal side; // the mark's side in page units (points), when shown
  };
  // 40 high: at most 26; 10 high: 10 - 4; a password is edited on one line,
  // so its Multiline flag takes no mark away.
  const Case cases[] = {
      {"File", true, 26}, {"Low", true, 6}, {"Multi", false, 0}, {"Secret", true, 26}, {"Plain", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(items.value(c.name));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->ShowsFileSelectIndicator(), c.shown);
    if (!c.shown)
      continue;
    AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem* look = text->GetTextBoxBackgroundItem();
    const auto* mark = look->GetFileSelectIndicator();
    const QRectF box = look->boundingRect();
    EXPECT_DOUBLE_EQ(mark->boundingRect().width(), c.side);
    EXPECT_DOUBLE_EQ(mark->boundingRect().height(), c.side);
    // At the box's right end, 2 units in from its edges.
    EXPECT_DOUBLE_EQ(mark->pos().x(), box.width() - c.side - 2);
    EXPECT_DOUBLE_EQ(mark->pos().y(), 2);
    EXPECT_EQ(mark->cursor().shape(), Qt::PointingHandCursor);
    // Drawn light blue with a plus: the colour at a quarter of the square,
    // the pen at its centre.
    QImage picture(int(c.side) * 4, int(c.side) * 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      painter.scale(4, 4);
      using Indicator = AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator;
      const_cast<Indicator*>(mark)->paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(picture.pixelColor(int(c.side), int(c.side)), QColor(205, 232, 255));
    EXPECT_EQ(picture.pixelColor(int(c.side) * 2, int(c.side)).lightness(), 0) << "the plus's upright";
  }
  // Moved and resized with its field, the mark keeps to the right end.
  auto* file = qobject_cast<TextEditFormFieldMainViewItem*>(items.value("File"));
  file->GetTextBoxBackgroundItem()->SetGeometry(QRectF(10, 10, 100, 20));
  EXPECT_DOUBLE_EQ(file->GetTextBoxBackgroundItem()->GetFileSelectIndicator()->pos().x(), 100 - 16 - 2);
  EXPECT_DOUBLE_EQ(file->GetTextBoxBackgroundItem()->GetFileSelectIndicator()->boundingRect().width(), 16);
}

// The editor is made in the field's font and colours, and while it shows
// the value the looks (the value before editing) are not drawn under it.
TEST_F(FormFieldLooks, TheEditorTakesTheFieldsFontAndColoursAndHidesTheLooksUnderIt) {
  Open();
  const QMap<QString, AcroFormFieldItem*> items = Items();
  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(items.value("Plain"));
  auto* file = qobject_cast<TextEditFormFieldMainViewItem*>(items.value("File"));
  ASSERT_TRUE(plain && file);
  QLineEdit* editor = plain->GetLineEdit();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->font().family(), plain->GetField()->GetFontFamily());
  EXPECT_FALSE(editor->font().bold());
  // 12 points less half a point, times the content scale (0: not set, as 1).
  const double content = GetContentScaleFactor();
  for (const auto& c : {std::make_pair(1.0, 11.5), std::make_pair(2.0, 23.0), std::make_pair(0.0, 11.5)}) {
    SetContentScaleFactor(c.first);
    plain->UpdateWidgetFont();
    EXPECT_DOUBLE_EQ(editor->font().pointSizeF(), c.second) << "content scale " << c.first;
  }
  SetContentScaleFactor(content);
  plain->UpdateWidgetFont();
  EXPECT_EQ(editor->styleSheet(), "QLineEdit{margin-top: 0px;border: 0px solid transparent;background: rgba(255, 255, "
                                  "204, 255);color: rgba(0, 0, 0, 255);}");
  EXPECT_TRUE(file->GetLineEdit()->styleSheet().contains("background: rgba(0, 0, 0, 0)"))
      << "no background colour: a transparent editor";

  // Into the field: the editor shows and the looks go; out: back again.
  Forms()->SelectNextFormFieldItem(plain);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return plain->IsEditorShown(); }));
  EXPECT_TRUE(plain->GetBackgroundItem()->AreImagesHidden());
  Paint();
  EXPECT_EQ(plain->GetBackgroundItem()->GetShownImage(), -1);
  Forms()->SelectNextFormFieldItem(file);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return !plain->IsEditorShown(); }));
  Paint();
  EXPECT_FALSE(plain->GetBackgroundItem()->AreImagesHidden());
  EXPECT_EQ(plain->GetBackgroundItem()->GetShownImage(), 0);

  // A new text colour: drawn again and the editor restyled.
  const qint64 before = plain->GetBackgroundItem()->GetImages()[0].cacheKey();
  plain->GetField()->SetTextColor(QColor(0, 0, 255));
  plain->UpdateTextColor();
  Paint();
  EXPECT_NE(plain->GetBackgroundItem()->GetImages()[0].cacheKey(), before);
  EXPECT_TRUE(editor->styleSheet().contains("color: rgb(0, 0, 255)")) << editor->styleSheet().toStdString();
}

TEST_F(FormFieldLooks, AZoomChangeDrawsTheLooksAgainAndAValueChangeOnlyItsOwn) {
  Open();
  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(1));
  ASSERT_TRUE(page);
  const InteractionMode mode = m_view->GetPagesView()->GetJobInteractionMode();
  EXPECT_FALSE(page->NeedsFormFieldsRendering(mode)) << "the first image's record is kept";
  const QMap<QString, QPair<qint64, QSize>> first = Shown();
  ASSERT_EQ(first.size(), 6);
  ASSERT_FALSE(first["Plain"].second.isEmpty());

  // A page image drawn again at the same size and zoom asks for no looks,
  // and every field keeps the look it has.
  QList<bool> asked;
  QObject::connect(m_view->GetPagesView()->GetSource(), &PageRenderSource::PageRendered, m_view.get(),
                   [&asked](ConversionPagePtr, RenderingJobPtr job) { asked << job->GetRenderFormFields(); });
  m_view->GetPagesView()->QueuePageForRendering(1);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return !asked.isEmpty() && m_view->IsIdle(); }));
  Paint();
  EXPECT_EQ(asked, QList<bool>({false}));
  EXPECT_EQ(Shown(), first);

  // A typed value redraws its own field only.
  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Plain"));
  ASSERT_TRUE(plain);
  plain->GetLineEdit()->setText("changed");
  plain->Commit();
  ASSERT_EQ(plain->GetField()->GetText(), "changed");
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  Paint();
  const QMap<QString, QPair<qint64, QSize>> typed = Shown();
  for (auto it = first.begin(); it != first.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    if (it.key() == "Plain")
      EXPECT_NE(typed[it.key()].first, it.value().first) << "drawn again with its new value";
    else
      EXPECT_EQ(typed[it.key()], it.value()) << "left as it was";
  }

  // Twice the zoom: the job asks for the looks, they come at twice the size,
  // and the record then holds the new zoom.
  asked.clear();
  const qreal zoom = page->scale();
  m_view->GetPagesView()->ZoomToScale(false, zoom * 2);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return !asked.isEmpty() && m_view->IsIdle(); }));
  EXPECT_TRUE(asked.contains(true));
  EXPECT_FALSE(page->NeedsFormFieldsRendering(mode));
  Paint();
  const QMap<QString, QPair<qint64, QSize>> zoomed = Shown();
  for (const QString& name : {QString("File"), QString("Plain"), QString("Box")}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(zoomed.contains(name));
    EXPECT_NEAR(zoomed[name].second.width(), typed[name].second.width() * 2, 1);
    EXPECT_NEAR(zoomed[name].second.height(), typed[name].second.height() * 2, 1);
  }
}

TEST_F(FormFieldLooks, ThumbnailsDrawTheirFieldsAgainOnlyForANewPictureSizeOrAChangedValue) {
  Open();
  ThumbnailsPanel panel;
  panel.resize(200, 600);
  panel.show();
  panel.SetMainDocView(m_view.get());
  ASSERT_EQ(panel.GetCells().size(), 1);
  ThumbnailPageItem* cell = panel.GetCells()[0];
  ThumbnailFormFieldsController* controller = panel.GetFormFieldsController();
  const InteractionMode none;
  // The first picture brings the fields' items and its record.
  // The looks may wait for the lock after their picture came: they are placed.
  ASSERT_TRUE(AppTest::PollEvents([&]() {
    return controller->IsInserted(1) && !cell->NeedsFormFieldsRendering(none) && !controller->AreLooksComing(1);
  }));
  PageRenderSource* source = panel.GetThumbnailViewArea()->GetSource();
  const auto deliver = [&](bool fields) {
    auto job = std::make_shared<RenderingJob>(1, cell->GetDevicePixelSize(), ThumbnailsViewKind, fields,
                                              0, 1.0, 1.0, 1.0, 1.0, none);
    emit source->PageRendered(nullptr, job);
  };
  QMap<QString, AcroFormFieldBackgroundItem*> looks;
  for (AcroFormFieldItem* item : controller->GetItems(1))
    looks.insert(item->GetAcroForm()->GetFullName(), static_cast<ThumbnailAcroFormFieldItem*>(item)->GetLook());
  ASSERT_EQ(looks.size(), 6);
  // The strip painted as the screen shows it: each field's look then.
  GraphicsView* strip = panel.GetThumbnailViewArea()->GetGraphicsView();
  const auto draw = [&]() {
    QApplication::processEvents();
    strip->viewport()->grab();
    QMap<QString, qint64> keys;
    for (auto it = looks.begin(); it != looks.end(); ++it)
      keys.insert(it.key(), it.value()->GetImages().value(0).cacheKey());
    return keys;
  };
  const QMap<QString, qint64> first = draw();
  // The picture's job drew the looks: the strip only shows them.
  for (auto it = first.begin(); it != first.end(); ++it) {
    EXPECT_FALSE(looks[it.key()]->GetImages().value(0).isNull()) << it.key().toStdString();
    EXPECT_EQ(looks[it.key()]->GetOwnDrawings(), 0) << it.key().toStdString();
  }
  // The required frame is one device pixel wide whatever the strip's scale.
  const QTransform shown = looks["Plain"]->deviceTransform(strip->viewportTransform());
  EXPECT_NEAR(looks["Plain"]->GetRequiredFrameWidth() * std::hypot(shown.m11(), shown.m12()), 1.0, 1e-9);

  // The same picture again: no field is drawn again.
  deliver(false);
  EXPECT_EQ(draw(), first);
  // A value set in the view: its thumbnail field only.
  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Plain"));
  plain->GetLineEdit()->setText("seen");
  plain->Commit();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  const QMap<QString, qint64> typed = draw();
  for (auto it = first.begin(); it != first.end(); ++it)
    if (it.key() == "Plain")
      EXPECT_NE(typed[it.key()], it.value());
    else
      EXPECT_EQ(typed[it.key()], it.value()) << it.key().toStdString();
  // A larger strip: the next picture asks for the fields again, and every
  // field is drawn again.
  const QSize before = cell->GetDevicePixelSize();
  panel.GetThumbnailViewArea()->OnRequestZoomIn();
  ASSERT_NE(cell->GetDevicePixelSize(), before);
  ASSERT_TRUE(
      AppTest::PollEvents([&]() { return !cell->NeedsFormFieldsRendering(none) && !controller->AreLooksComing(1); }));
  const QMap<QString, qint64> larger = draw();
  for (auto it = typed.begin(); it != typed.end(); ++it) {
    EXPECT_NE(larger[it.key()], it.value()) << it.key().toStdString();
    // Once the items are there, a new size has each draw itself from its
    // field on the GUI thread (the changed value's look once before).
    EXPECT_EQ(looks[it.key()]->GetOwnDrawings(), it.key() == "Plain" ? 2 : 1) << it.key().toStdString();
  }
}

// A thumbnail's looks that come while the library lock is held (a page being
// drawn) wait for it; the picture that follows them meanwhile must not have
// every field drawn again on the window's thread.
TEST_F(FormFieldLooks, ThumbnailLooksWaitingForTheLockAreShownWhenTheirPictureComesFirst) {
  Open();
  Renderer* renderer = m_view->GetDocument()->GetRenderer();
  ASSERT_NE(renderer, nullptr);
  // 1: the strip's job announced its picture and holds the lock; 2: let go.
  std::atomic<int> stage{0};
  ThumbnailsPanel panel;
  panel.resize(200, 600);
  panel.show();
  QMetaObject::Connection hold;
  {
    // The renderer waits for the lock until the strip's announcement is watched.
    PdfDocument::NativeAccess access(qobject_cast<PdfDocument*>(m_view->GetDocument()));
    panel.SetMainDocView(m_view.get());
    hold = QObject::connect(
        renderer, &Renderer::PageRendered, renderer,
        [&stage](ConversionPagePtr, RenderingJobPtr job) {
          int expected = 0;
          if (!job || job->GetSource() != ThumbnailsViewKind || !job->GetRenderFormFields() ||
              !stage.compare_exchange_strong(expected, 1))
            return;
          for (int i = 0; i < 20000 && stage.load() == 1; ++i)
            QThread::msleep(1);
        },
        Qt::DirectConnection);
  }
  ASSERT_EQ(panel.GetCells().size(), 1);
  ThumbnailPageItem* cell = panel.GetCells()[0];
  ThumbnailFormFieldsController* controller = panel.GetFormFieldsController();
  const InteractionMode none;
  // The looks, then the picture, taken while the lock is still held.
  const bool taken = AppTest::PollEvents([&]() { return stage.load() == 1 && !cell->NeedsFormFieldsRendering(none); });
  const bool waited = !controller->IsInserted(1) && controller->AreLooksComing(1);
  stage = 2;
  QObject::disconnect(hold);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(waited) << "the looks did not wait for the lock";
  ASSERT_TRUE(AppTest::PollEvents([&]() { return controller->IsInserted(1) && !controller->AreLooksComing(1); }));
  QApplication::processEvents();
  panel.GetThumbnailViewArea()->GetGraphicsView()->viewport()->grab();
  ASSERT_EQ(controller->GetItems(1).size(), 6);
  for (AcroFormFieldItem* item : controller->GetItems(1)) {
    const AcroFormFieldBackgroundItem* look = static_cast<ThumbnailAcroFormFieldItem*>(item)->GetLook();
    SCOPED_TRACE(item->GetAcroForm()->GetFullName().toStdString());
    EXPECT_FALSE(look->GetImages().value(0).isNull());
    EXPECT_EQ(look->GetOwnDrawings(), 0) << "drawn again on the window's thread";
  }
}

// The wheel over the page reaches the scene (and so a multi-line editor)
// only while such an editor has the keyboard; a single-line editor leaves
// it to the page. A list draws its rows only while it has the keyboard;
// otherwise the field's own looks show under it.
TEST_F(FormFieldLooks, TheWheelReachesAMultiLineEditorOnlyWhileItHasTheKeyboard) {
  Open({"/FT /Ch /T (Rows) /Opt [(a) (b) (c) (d) (e) (f)] /Rect [300 300 450 340]"});
  m_view->activateWindow();
  GraphicsView* view = m_view->GetPagesView()->GetGraphicsView();
  // Whether a wheel event over the view reaches the scene (one of no turn,
  // so that nothing scrolls on the way).
  const auto wheelReachesScene = [view]() {
    struct Count : QObject {
      int wheels = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        wheels += event->type() == QEvent::GraphicsSceneWheel;
        return false;
      }
    } count;
    view->scene()->installEventFilter(&count);
    const QPoint at = view->viewport()->rect().center();
    QWheelEvent wheel(QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), QPoint(), QPoint(), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    view->scene()->removeEventFilter(&count);
    return count.wheels > 0;
  };
  EXPECT_FALSE(wheelReachesScene());
  auto* multi = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Multi"));
  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Plain"));
  ASSERT_TRUE(multi && plain);
  multi->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([multi]() { return multi->GetEditor()->hasFocus(); }));
  EXPECT_TRUE(wheelReachesScene());
  auto* multiEditor = dynamic_cast<TextEditFormField::TextEdit*>(multi->GetTextEdit());
  auto* plainEditor = dynamic_cast<TextEditFormField::LineEdit*>(plain->GetLineEdit());
  ASSERT_TRUE(multiEditor && plainEditor);
  EXPECT_FALSE(multiEditor->paintTransparent) << "with the keyboard the editor draws";
  multi->SetActive(false);
  plain->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([plain]() { return plain->GetEditor()->hasFocus(); }));
  EXPECT_FALSE(wheelReachesScene());
  EXPECT_TRUE(multiEditor->paintTransparent) << "left, it draws nothing";
  EXPECT_FALSE(plainEditor->paintTransparent);
  // A list scrolls its rows too.
  auto* rows = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Rows"));
  ASSERT_TRUE(rows);
  // At rest the list draws nothing: the field's own looks show, under it.
  ASSERT_TRUE(rows->GetBackgroundItem());
  EXPECT_FALSE(rows->IsListPainted());
  // What the list itself paints over the looks: nothing at all while it
  // lacks the keyboard, its rows' texts once it has it.
  const auto paintedPixels = [rows]() {
    QWidget* port = rows->GetListWidget()->viewport();
    QImage image(port->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    port->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += qAlpha(image.pixel(x, y)) != 0;
    return count;
  };
  EXPECT_TRUE(rows->GetListWidget()->unfocused);
  EXPECT_EQ(paintedPixels(), 0);
  EXPECT_FALSE(rows->GetBackgroundItem()->AreImagesHidden());
  EXPECT_EQ(rows->GetBackgroundItem()->parentItem(), rows->GetProxy()->parentItem());
  EXPECT_LT(rows->GetBackgroundItem()->parentItem()->childItems().indexOf(rows->GetBackgroundItem()),
            rows->GetProxy()->parentItem()->childItems().indexOf(rows->GetProxy()))
      << "the looks lie under the list";
  rows->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([rows]() { return rows->GetListWidget()->hasFocus(); }));
  EXPECT_TRUE(wheelReachesScene());
  EXPECT_TRUE(rows->IsListPainted()) << "in use, the list draws its rows";
  EXPECT_FALSE(rows->GetListWidget()->unfocused);
  EXPECT_GT(paintedPixels(), 0);
  EXPECT_TRUE(rows->GetBackgroundItem()->AreImagesHidden());
  plain->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([plain]() { return plain->GetEditor()->hasFocus(); }));
  EXPECT_FALSE(wheelReachesScene());
  EXPECT_FALSE(rows->IsListPainted()) << "left, the looks show again";
  EXPECT_TRUE(rows->GetListWidget()->unfocused);
  EXPECT_EQ(paintedPixels(), 0);
  EXPECT_FALSE(rows->GetBackgroundItem()->AreImagesHidden());
  // The single-line editor, left for the list, draws nothing either.
  rows->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([rows]() { return rows->GetListWidget()->hasFocus(); }));
  EXPECT_TRUE(plainEditor->paintTransparent);
  QImage line(plainEditor->size(), QImage::Format_ARGB32_Premultiplied);
  line.fill(Qt::transparent);
  plainEditor->render(&line, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(line, [&line]() {
    QImage clear(line.size(), line.format());
    clear.fill(Qt::transparent);
    return clear;
  }());
}

// A list opens scrolled to its first row, even when the field's selected
// row lies below what it shows; that row is shown selected.
TEST_F(FormFieldLooks, AListStartsAtItsFirstRowWhateverItsSelection) {
  Open({"/FT /Ch /T (Rows) /Opt [(a) (b) (c) (d) (e) (f) (g) (h)] /V (h) /Rect [300 300 450 330]"});
  auto* rows = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Rows"));
  ASSERT_TRUE(rows);
  QListWidget* list = rows->GetListWidget();
  ASSERT_EQ(list->count(), 8);
  EXPECT_EQ(rows->GetShownSelection(), QVector<int>{7});
  EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the field shows only some rows";
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

// A card pressed in the signatures panel bound to the view makes its
// field's item the current one; an empty card leaves it; a panel bound
// elsewhere no longer reaches the view's fields.
TEST_F(FormFieldLooks, ASignatureCardPressedInTheBoundPanelSelectsItsField) {
  Open({"/FT /Sig /T (Sign) /Rect [300 450 400 480]"});
  PDFDigitalSignaturesPanel panel(nullptr);
  panel.SetMainDocView(m_view.get());
  const PdfPagePtr page = m_view->GetPdfDocument()->GetPdfPage(1);
  SignatureAcroFormPtr signature;
  for (quint32 i = 0; i < page->GetNumberOfFormFields() && !signature; ++i)
    signature = std::dynamic_pointer_cast<SignatureAcroForm>(page->GetFormField(i));
  ASSERT_TRUE(signature) << "a wrapper of its own, not the item's";
  ASSERT_EQ(Forms()->GetCurrentItem(), nullptr);
  emit panel.CardPressed(signature);
  ASSERT_TRUE(Forms()->GetCurrentItem());
  EXPECT_EQ(Forms()->GetCurrentItem()->GetAcroForm()->GetFullName(), "Sign");
  EXPECT_TRUE(Forms()->GetCurrentItem()->GetActiveFlag());
  emit panel.CardPressed(SignatureAcroFormPtr());
  EXPECT_EQ(Forms()->GetCurrentItem(), nullptr) << "an empty card leaves the field";
  panel.SetMainDocView(nullptr);
  emit panel.CardPressed(signature);
  EXPECT_EQ(Forms()->GetCurrentItem(), nullptr) << "the panel no longer bound";
}

// A button's look follows the mouse and the focus: the rollover look while
// hovered, the down look while pressed, and, once released or the current
// field, the normal look with the dashed frame whatever the mouse does over
// it.
TEST_F(FormFieldLooks, AButtonsLookFollowsHoverPressAndFocus) {
  Open();
  AcroFormFieldItem* boxItem = Items().value("Box");
  ASSERT_TRUE(boxItem);
  const AcroFormPtr box = boxItem->GetAcroForm();
  ASSERT_TRUE(box);
  DrivenLook look(box, false, nullptr);
  look.SetGeometry(box->GetBoundingRect());
  look.SetPressable(true);
  struct Step {
    const char* what;
    std::function<void()> act;
    WidgetItemState state;
    int image;
  };
  const Step steps[] = {
      {"made", [] {}, WidgetItemState::Normal, 0},
      {"hovered", [&] { look.Hover(true); }, WidgetItemState::Hover, 1},
      {"pressed", [&] { look.Mouse(true); }, WidgetItemState::Pressed, 2},
      {"released", [&] { look.Mouse(false); }, WidgetItemState::Focused, 0},
      {"current", [&] { look.SetState(AcroFormFieldBackgroundItem::Active); }, WidgetItemState::Focused, 0},
      {"left while current", [&] { look.Hover(false); }, WidgetItemState::Focused, 0},
      {"hovered while current", [&] { look.Hover(true); }, WidgetItemState::Focused, 0},
      {"no longer current", [&] { look.SetState(AcroFormFieldBackgroundItem::Normal); }, WidgetItemState::Hover, 1},
      {"left", [&] { look.Hover(false); }, WidgetItemState::Normal, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(look.GetWidgetState(), step.state) << step.what;
    EXPECT_EQ(look.Shown(), step.image) << step.what;
  }
}

// The frame each button kind draws over its look at rest, painted on white
// at four device pixels a unit with the looks left out: a check box and a
// radio button keep a thin black one (a required box only its red one), a
// push button none; a signature's frame is one unit wide, so it grows with
// the zoom where the boxes' stays one device pixel.
TEST_F(FormFieldLooks, EachButtonKindFramesItsLookAtRestAsItsOwn) {
  Open();
  AcroFormFieldItem* boxItem = Items().value("Box");
  ASSERT_TRUE(boxItem);
  const AcroFormPtr box = boxItem->GetAcroForm();
  ASSERT_TRUE(box);
  enum Edge { White, Black, Red };
  struct Case {
    const char* kind;
    std::function<AcroFormFieldBackgroundItem*()> make;
    Edge edge;        // on the rectangle's edge
    bool wideOutside; // dark two device pixels outside it
  } cases[] = {
      {"check box", [&] { return new CheckBoxWidgetItem(box, false, nullptr); }, Black, false},
      {"required check box", [&] { return new CheckBoxWidgetItem(box, true, nullptr); }, Red, false},
      {"radio button", [&] { return new RadioButtonWidgetItem(box, false, nullptr); }, Black, false},
      {"push button", [&] { return new PushButtonWidgetItem(box, false, nullptr); }, White, false},
      {"signature", [&] { return new SignatureWidgetItem(box, false, nullptr); }, Black, true},
  };
  const QRectF area = box->GetBoundingRect();
  const qreal k = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<AcroFormFieldBackgroundItem> look(c.make());
    look->SetGeometry(area);
    look->SetImagesHidden(true);
    ASSERT_EQ(look->GetWidgetState(), WidgetItemState::Normal);
    const QRectF local = look->boundingRect();
    QImage canvas(int(local.width() * k) + 40, int(local.height() * k) + 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
      QPainter painter(&canvas);
      painter.translate(20, 20);
      painter.scale(k, k);
      painter.translate(-local.topLeft());
      look->paint(&painter, nullptr, nullptr);
    }
    // The left edge, half-way down: x 20 is where it lies on the canvas.
    const int y = 20 + int(local.height() * k / 2);
    const QColor edge = canvas.pixelColor(20, y);
    if (c.edge == White)
      EXPECT_EQ(edge, QColor(Qt::white)) << edge.name().toStdString();
    else if (c.edge == Red)
      EXPECT_TRUE(edge.red() > 200 && edge.green() < 100 && edge.blue() < 100) << edge.name().toStdString();
    else
      EXPECT_TRUE(edge.red() < 160 && edge.green() < 160 && edge.blue() < 160) << edge.name().toStdString();
    const QColor outside = canvas.pixelColor(18, y);
    if (c.wideOutside)
      EXPECT_LT(outside.lightness(), 160) << outside.name().toStdString();
    else if (c.edge != Red)
      EXPECT_EQ(outside, QColor(Qt::white)) << outside.name().toStdString();
  }
}

// The boxes' keys as the focused item gets them.
template <class Box> struct KeyedBox : Box {
  using Box::Box;
  using Box::keyPressEvent;
};

// On a focused check box or radio button, Return and Backspace ask for the
// other state, also when held down (each repeat asks again), and the keypad's
// Enter and Space do not; every key goes on to the view afterwards, Tab
// excepted, which walks on to the next field.
TEST_F(FormFieldLooks, ABoxsKeysAskForTheOtherStateAndGoOnToTheView) {
  Open();
  AcroFormFieldItem* boxItem = Items().value("Box");
  ASSERT_TRUE(boxItem);
  const AcroFormPtr box = boxItem->GetAcroForm();
  ASSERT_TRUE(box);
  struct Key {
    Qt::Key key;
    bool repeat;
    int asks;
    bool passedOn;
  } keys[] = {{Qt::Key_Return, false, 1, true}, {Qt::Key_Return, true, 1, true}, {Qt::Key_Backspace, false, 1, true},
              {Qt::Key_Enter, false, 0, true},  {Qt::Key_Space, false, 0, true}, {Qt::Key_Tab, false, 0, false}};
  const auto check = [&](AcroFormFieldBackgroundItem* item, const std::function<void(QKeyEvent*)>& press,
                         QSignalSpy& asked) {
    item->SetPressable(true);
    QSignalSpy tab(item, &AcroFormFieldBackgroundItem::TabPressed);
    for (const Key& k : keys) {
      SCOPED_TRACE(QTest::toString(QKeySequence(k.key)));
      asked.clear();
      tab.clear();
      QKeyEvent event(QEvent::KeyPress, k.key, Qt::NoModifier, QString(), k.repeat);
      event.accept();
      press(&event);
      EXPECT_EQ(asked.size(), k.asks) << "repeat " << k.repeat;
      EXPECT_EQ(!event.isAccepted(), k.passedOn);
      EXPECT_EQ(tab.size(), k.key == Qt::Key_Tab ? 1 : 0);
    }
  };
  {
    SCOPED_TRACE("check box");
    KeyedBox<CheckBoxWidgetItem> item(box, false, nullptr);
    QSignalSpy asked(&item, &CheckBoxWidgetItem::ChangeStateRequested);
    check(&item, [&](QKeyEvent* e) { item.keyPressEvent(e); }, asked);
  }
  {
    SCOPED_TRACE("radio button");
    KeyedBox<RadioButtonWidgetItem> item(box, false, nullptr);
    QSignalSpy asked(&item, &RadioButtonWidgetItem::ChangeStateRequested);
    check(&item, [&](QKeyEvent* e) { item.keyPressEvent(e); }, asked);
  }
}

// A combo box's look painted alone, at one device pixel a unit, on white.
QImage PaintComboLook(AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem* look) {
  const QRectF box = look->boundingRect();
  QImage picture(int(box.width()), int(box.height()), QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  look->paint(&painter, nullptr, nullptr);
  return picture;
}

// The field's green background, within the drawing's rounding.
bool IsComboGreen(const QColor& c) { return c.red() < 4 && c.green() > 251 && c.blue() < 4; }

// Idle, a combo box shows its own look (here its green background) except on
// the strip the live button covers, which side by the page's turn, and no
// frame; while it is edited only a dashed frame, with the value in the text
// part beneath.
TEST_F(FormFieldLooks, AComboShowsItsLookBesideItsButtonAndOnlyAFrameWhileEdited) {
  Open({"/FT /Ch /Ff 131072 /T (Pick) /Opt [(One) (Two)] /V (Two) /Rect [50 300 170 340] /MK << /BG [0 1 0] >>"});
  auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Pick"));
  ASSERT_TRUE(combo);
  AcroFormFieldItem::AcroFormFieldMainViewComboBoxBackgroundItem* look = combo->GetBackgroundItem();
  ASSERT_TRUE(look);
  ASSERT_EQ(look->boundingRect().size(), QSizeF(120, 40));
  // Over the text part and the button, and no obstacle to their clicks.
  EXPECT_EQ(look->parentItem(), combo->GetTextPart()->graphicsProxyWidget()->parentItem());
  EXPECT_EQ(look->acceptedMouseButtons(), Qt::NoButton);
  const QList<QGraphicsItem*> stack = look->parentItem()->childItems();
  EXPECT_GT(stack.indexOf(look), stack.indexOf(combo->GetTextPart()->graphicsProxyWidget()));
  EXPECT_GT(stack.indexOf(look), stack.indexOf(combo->GetArrowButton()->graphicsProxyWidget()));
  EXPECT_EQ(look->zValue(), combo->GetTextPart()->graphicsProxyWidget()->zValue());
  EXPECT_TRUE(combo->GetTextPart()->IsContentHidden());

  const QColor white(Qt::white);
  struct Case {
    int rotation;
    QPoint inStrip;  // the middle of the 17-unit strip left out
    QPoint opposite; // in the strip on the other side, below the value's line
  };
  const Case cases[] = {{0, {120 - 9, 20}, {9, 36}},
                        {90, {60, 40 - 9}, {60, 9}},
                        {180, {9, 20}, {120 - 9, 4}},
                        {270, {60, 9}, {60, 40 - 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    TurnPage(c.rotation);
    look->Invalidate();
    const QImage idle = PaintComboLook(look);
    EXPECT_EQ(idle.pixelColor(c.inStrip), white);
    EXPECT_TRUE(IsComboGreen(idle.pixelColor(c.opposite)));
    EXPECT_TRUE(IsComboGreen(idle.pixelColor(60, 20)));
    // The strip is 17 units: one unit of the look reaches under the button.
    const QRectF strip = look->GetButtonStrip();
    EXPECT_DOUBLE_EQ(c.rotation % 180 ? strip.height() : strip.width(), 17);
    EXPECT_FALSE(look->GetImageArea().intersects(strip));
  }
  TurnPage(0);
  look->Invalidate();
  // Idle: no frame drawn over the look's edge.
  const QImage idle = PaintComboLook(look);
  EXPECT_TRUE(IsComboGreen(idle.pixelColor(30, 0)));
  EXPECT_TRUE(IsComboGreen(idle.pixelColor(0, 20)));

  combo->SetActive(true);
  EXPECT_EQ(look->GetState(), AcroFormFieldBackgroundItem::Active);
  EXPECT_FALSE(combo->GetTextPart()->IsContentHidden());
  const QImage active = PaintComboLook(look);
  EXPECT_EQ(active.pixelColor(60, 20), white) << "no look under the editing frame";
  // Dashed: along the top edge some pixels are dark and some are not.
  int dark = 0, light = 0;
  for (int x = 2; x < 100; ++x)
    (active.pixelColor(x, 0).lightness() < 128 ? dark : light)++;
  EXPECT_GT(dark, 10);
  EXPECT_GT(light, 10);

  combo->SetActive(false);
  EXPECT_EQ(look->GetState(), AcroFormFieldBackgroundItem::Normal);
  EXPECT_TRUE(IsComboGreen(PaintComboLook(look).pixelColor(60, 20)));
  // The text part shows its text for as long as it has the focus.
  EXPECT_FALSE(combo->GetTextPart()->IsContentHidden());
  combo->GetTextProxy()->clearFocus();
  EXPECT_TRUE(combo->GetTextPart()->IsContentHidden());
}

// Where a proxy lies on the page layer, its turn included.
QRectF OnLayer(const QGraphicsItem* item) { return item->mapRectToParent(item->boundingRect()); }

// The combo's live widgets turn with the page: the text part covers the
// field, the button lies on the strip its look leaves out, and the list
// opens on the side the field's text has below it (below the field upright,
// to its left at 90, above at 180, to its right at 270), as wide as the text.
TEST_F(FormFieldLooks, AComboSWidgetsTurnWithThePage) {
  Open({"/FT /Ch /Ff 131072 /T (Pick) /Opt [(One) (Two) (Three)] /V (Two) /Rect [50 300 170 340]",
        "/FT /Ch /Ff 131072 /T (Upright) /Opt [(One)] /Rect [50 200 80 320] /MK << /R 90 >>"});
  auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Pick"));
  ASSERT_TRUE(combo);
  AcroFormPtr field = combo->GetAcroForm();
  const int rotations[] = {0, 90, 180, 270};
  for (int rotation : rotations) {
    SCOPED_TRACE(rotation);
    TurnPage(rotation);
    combo->UpdateGeometry();
    // The widgets cover the field's rectangle in the turned page's space;
    // the turn decides where each of them goes.
    const QRectF rect = field->GetBoundingRect();
    const QRectF text = OnLayer(combo->GetTextProxy());
    EXPECT_NEAR(text.left(), rect.left(), 0.51);
    EXPECT_NEAR(text.top(), rect.top(), 0.51);
    EXPECT_NEAR(text.width(), rect.width(), 1.01);
    EXPECT_NEAR(text.height(), rect.height(), 1.01);
    EXPECT_DOUBLE_EQ(combo->GetTextProxy()->rotation(), rotation);
    EXPECT_DOUBLE_EQ(combo->GetArrowProxy()->rotation(), rotation);
    EXPECT_DOUBLE_EQ(combo->GetListProxy()->rotation(), rotation);

    const QRectF button = OnLayer(combo->GetArrowProxy());
    const QRectF strip = combo->GetBackgroundItem()->mapRectToParent(combo->GetBackgroundItem()->GetButtonStrip());
    // The 18-unit button covers the 17-unit strip and one unit of the look;
    // turned a quarter, it is centred on the field's rounded width plus one,
    // so it may lie half a unit off across the field.
    EXPECT_TRUE(button.adjusted(-0.51, -0.51, 0.51, 0.51).contains(strip)) << button.x() << "," << button.y();
    EXPECT_NEAR(rotation % 180 ? button.height() : button.width(), 18, 0.01);
    EXPECT_NEAR(rotation % 180 ? button.width() : button.height(), rotation % 180 ? rect.width() : rect.height(), 1.01);

    const QRectF list = OnLayer(combo->GetListProxy());
    switch (rotation) {
    case 0:
      EXPECT_NEAR(list.top(), rect.bottom(), 0.51);
      EXPECT_NEAR(list.left(), rect.left(), 0.51);
      EXPECT_NEAR(list.width(), rect.width(), 1.01);
      break;
    case 90:
      EXPECT_NEAR(list.right(), rect.left(), 0.51);
      EXPECT_NEAR(list.top(), rect.top(), 0.51);
      EXPECT_NEAR(list.height(), rect.height(), 1.01);
      break;
    case 180:
      EXPECT_NEAR(list.bottom(), rect.top(), 0.51);
      EXPECT_NEAR(list.right(), rect.right(), 0.51);
      EXPECT_NEAR(list.width(), rect.width(), 1.01);
      break;
    case 270:
      EXPECT_NEAR(list.left(), rect.right(), 0.51);
      EXPECT_NEAR(list.bottom(), rect.bottom(), 0.51);
      EXPECT_NEAR(list.height(), rect.height(), 1.01);
      break;
    }
    // Three rows, each as tall as the list's font wants, inside the list's
    // border: rows as tall as the list itself would lose the last one's foot.
    const QRect x = QFontMetrics(combo->GetListWidget()->font()).boundingRect("X");
    const int row = x.bottom() - x.top() + 1 + UIScaled(5);
    EXPECT_EQ(combo->GetListWidget()->height(), 3 * row + 2 * UIScaled(1));
  }
  TurnPage(0);
  combo->UpdateGeometry();

  // A widget turned with its page (/MK /R) shows its text upright: its
  // widgets are not turned; on an upright page the same widget's text runs
  // upwards, and its widgets turn a quarter counter-clockwise.
  auto* upright = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Upright"));
  ASSERT_TRUE(upright);
  struct Turn {
    int page, shown;
  };
  for (const Turn& t : {Turn{90, 0}, Turn{0, 270}, Turn{180, 90}}) {
    SCOPED_TRACE(t.page);
    TurnPage(t.page);
    EXPECT_EQ(upright->GetAcroForm()->GetShownTurn(), t.shown);
    upright->UpdateGeometry();
    EXPECT_DOUBLE_EQ(upright->GetArrowProxy()->rotation(), t.shown);
  }
}

// A combo's list grows with a larger font; on a turned page it still opens
// beside the field, turned about its own new centre, not the old one's.
TEST_F(FormFieldLooks, AComboSListKeepsItsPlaceOnATurnedPageWhenItsFontGrows) {
  Open({"/FT /Ch /Ff 131072 /T (Pick) /Opt [(One) (Two) (Three)] /V (Two) /Rect [50 300 170 340]"});
  auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Pick"));
  ASSERT_TRUE(combo);
  AcroFormPtr field = combo->GetAcroForm();
  TurnPage(90);
  combo->UpdateGeometry();
  const int before = combo->GetListWidget()->height();
  field->SetFontSize(24);
  combo->UpdateFont();
  ASSERT_GT(combo->GetListWidget()->height(), before);
  combo->ExpandCollapseListView();
  QApplication::processEvents();
  ASSERT_TRUE(combo->IsListOpen());
  const QRectF rect = field->GetBoundingRect();
  const QRectF list = OnLayer(combo->GetListProxy());
  EXPECT_NEAR(list.right(), rect.left(), 0.51);
  EXPECT_NEAR(list.top(), rect.top(), 0.51);
  EXPECT_NEAR(list.width(), combo->GetListWidget()->height(), 0.51);
  combo->ExpandCollapseListView();
  TurnPage(0);
}

// A combo being typed in is laid out again (a zoom, a turn) without a break:
// the text part keeps the keyboard and the half-typed text, and nothing is
// committed by the new layout.
TEST_F(FormFieldLooks, AComboBeingTypedInKeepsTheKeyboardAndItsTextWhenLaidOutAgain) {
  Open({"/FT /Ch /Ff 393216 /T (Typed) /Opt [(One) (Two)] /Rect [300 300 450 330]"});
  auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Typed"));
  ASSERT_TRUE(combo);
  ASSERT_TRUE(combo->IsEditable());
  m_view->activateWindow();
  combo->SetActive(true);
  ASSERT_TRUE(AppTest::PollEvents([combo]() { return combo->GetTextPart()->hasFocus(); }));
  QSignalSpy asked(combo, &ComboBoxFormFieldMainViewItem::SelectionChanged);
  QTest::keyClicks(combo->GetTextPart(), "half");
  combo->UpdateGeometry();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(combo->GetTextPart()->hasFocus());
  EXPECT_EQ(combo->GetTextPart()->text(), "half");
  EXPECT_EQ(asked.count(), 0) << "nothing committed by the new layout";
}

// A read-only list's proxy, and with it the list, is disabled: no click on a
// row and no key asks for a new selection; the other list takes both.
TEST_F(FormFieldLooks, AReadOnlyListTakesNoClickOrKey) {
  Open({"/FT /Ch /Ff 1 /T (Fixed) /Opt [(a) (b) (c)] /V (a) /Rect [300 300 450 360]",
        "/FT /Ch /T (Open) /Opt [(a) (b) (c)] /V (a) /Rect [300 200 450 260]"});
  auto* fixed = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Fixed"));
  auto* open = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Open"));
  ASSERT_TRUE(fixed && open);
  struct Case {
    ListFormFieldMainViewItem* list;
    bool enabled;
  };
  for (const Case& c : {Case{fixed, false}, Case{open, true}}) {
    SCOPED_TRACE(c.enabled);
    EXPECT_EQ(c.list->GetProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.list->GetListWidget()->isEnabled(), c.enabled);
    EXPECT_EQ(c.list->GetBackgroundItem()->isEnabled(), c.enabled);
    EXPECT_EQ(c.list->GetShownSelection(), QVector<int>{0}) << "the selection is shown either way";
    int asked = 0;
    QObject::connect(c.list, &ListFormFieldMainViewItem::SelectionChanged, [&asked]() { ++asked; });
    QListWidget* widget = c.list->GetListWidget();
    const QRect row = widget->visualItemRect(widget->item(2));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::keyClick(widget, Qt::Key_Up);
    EXPECT_EQ(asked > 0, c.enabled);
    EXPECT_EQ(c.list->GetAcroForm()->IsReadOnly(), !c.enabled);
  }
}

// A read-only combo's widgets are disabled: no click opens its list and no
// key asks for a new choice.
TEST_F(FormFieldLooks, AReadOnlyComboTakesNoClickOrKey) {
  Open({"/FT /Ch /Ff 131073 /T (Fixed) /Opt [(One) (Two)] /V (One) /Rect [50 300 170 340]",
        "/FT /Ch /Ff 131072 /T (Open) /Opt [(One) (Two)] /V (One) /Rect [50 200 170 240]"});
  auto* fixed = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Fixed"));
  auto* open = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Open"));
  ASSERT_TRUE(fixed && open);
  struct Case {
    ComboBoxFormFieldMainViewItem* combo;
    bool enabled;
  };
  for (const Case& c : {Case{fixed, false}, Case{open, true}}) {
    SCOPED_TRACE(c.enabled);
    EXPECT_EQ(c.combo->IsWidgetEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetTextProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetArrowProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetListProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetBackgroundItem()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetTextPart()->isEnabled(), c.enabled);
    int asked = 0;
    QObject::connect(c.combo, &ComboBoxFormFieldMainViewItem::SelectionChanged, [&asked]() { ++asked; });
    // A click on the button and Up in the text part, as the user gives them:
    // disabled widgets take neither.
    QTest::mousePress(c.combo->GetArrowButton(), Qt::LeftButton);
    EXPECT_EQ(c.combo->IsListOpen(), c.enabled);
    QTest::mouseRelease(c.combo->GetArrowButton(), Qt::LeftButton);
    if (c.combo->IsListOpen())
      c.combo->ExpandCollapseListView();
    // Up takes the next option, "Two", where the field takes input.
    QTest::keyClick(c.combo->GetTextPart(), Qt::Key_Up);
    EXPECT_EQ(asked, c.enabled ? 1 : 0);
    // Laid out again (a zoom), the widgets stay as the field lets them be.
    c.combo->UpdateGeometry();
    EXPECT_EQ(c.combo->GetTextProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetArrowProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetListProxy()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetTextPart()->isEnabled(), c.enabled);
    EXPECT_EQ(c.combo->GetArrowButton()->isEnabled(), c.enabled);
  }
}

// The page's rendering job draws its fields' looks with the page, at the
// size the view shows them: the GUI only places them, at first sight and
// after a zoom. A value changed on the GUI is drawn there (the job's looks
// would show the old one).
TEST_F(FormFieldLooks, TheRenderingJobDrawsTheFieldsLooksAndTheViewOnlyShowsThem) {
  Open({"/FT /Ch /Ff 131072 /T (Pick) /Opt [(One) (Two)] /V (Two) /Rect [50 300 170 340] /MK << /BG [0 1 0] >>"});
  const auto looks = [this]() {
    QMap<QString, AcroFormFieldBackgroundItem*> found;
    const QMap<QString, AcroFormFieldItem*> items = Items();
    for (auto it = items.begin(); it != items.end(); ++it) {
      AcroFormFieldBackgroundItem* look = Look(it.value());
      if (auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(it.value()))
        look = combo->GetBackgroundItem();
      if (look)
        found.insert(it.key(), look);
    }
    return found;
  };
  QMap<QString, AcroFormFieldBackgroundItem*> shown = looks();
  ASSERT_EQ(shown.size(), 7);
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    EXPECT_EQ(it.value()->GetOwnDrawings(), 0);
    ASSERT_FALSE(it.value()->GetImages().isEmpty());
    EXPECT_FALSE(it.value()->GetImages()[0].isNull());
  }
  // The job's looks are what a paint would draw: the same pixels.
  AcroFormFieldBackgroundItem* pick = shown["Pick"];
  const QImage fromJob = pick->GetImages()[0];
  pick->Invalidate();
  Paint();
  EXPECT_EQ(pick->GetOwnDrawings(), 1);
  EXPECT_EQ(pick->GetImages()[0], fromJob);

  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(1));
  ASSERT_TRUE(page);
  const QSize before = shown["Plain"]->GetImages()[0].size();
  m_view->GetPagesView()->ZoomToScale(false, page->scale() * 2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  Paint();
  shown = looks();
  EXPECT_NEAR(shown["Plain"]->GetImages()[0].width(), before.width() * 2, 1);
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    EXPECT_EQ(it.value()->GetOwnDrawings(), it.key() == "Pick" ? 1 : 0);
  }

  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Plain"));
  ASSERT_TRUE(plain);
  plain->GetLineEdit()->setText("changed");
  plain->Commit();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  Paint();
  EXPECT_GE(shown["Plain"]->GetOwnDrawings(), 1);
  EXPECT_EQ(shown["File"]->GetOwnDrawings(), 0);
}

// The main view's looks come by the rendering thread's signal ahead of the
// page's picture, one per field of the page; looks that are no longer the
// page's (no job waits for them) are dropped and the items draw their own.
TEST_F(FormFieldLooks, TheMainViewTakesItsLooksFromTheRenderersSignalOnlyWhileCurrent) {
  Open({"/FT /Ch /Ff 131072 /T (Pick) /Opt [(One) (Two)] /V (Two) /Rect [50 300 170 340] /MK << /BG [0 1 0] >>"});
  Renderer* renderer = m_view->GetPdfDocument()->GetRenderer();
  ASSERT_TRUE(renderer);
  QSignalSpy sent(renderer, &Renderer::FormFieldsRendered4MainDocView);
  auto* page = qobject_cast<MainDocViewPageItem*>(m_view->GetPagesView()->GetPageItem(1));
  ASSERT_TRUE(page);
  m_view->GetPagesView()->ZoomToScale(false, page->scale() * 2);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  Paint();
  ASSERT_GE(sent.count(), 1);
  EXPECT_EQ(sent.last().at(0).toUInt(), 1u);
  ImageVector images = sent.last().at(1).value<ImageVector>();
  MainViewFormFieldsController* forms = m_view->GetFormFieldsController();
  ASSERT_EQ(images.size(), forms->GetFields(1).size());
  // The normal look of each field (the others are drawn when first shown).
  for (const QVector<QImage>& field : images)
    EXPECT_FALSE(field.isEmpty());
  const QMap<QString, AcroFormFieldItem*> items = Items();
  ASSERT_TRUE(items.contains("Plain"));
  AcroFormFieldBackgroundItem* plain = Look(items["Plain"]);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->GetOwnDrawings(), 0) << "the delivered looks are shown";
  EXPECT_EQ(forms->GetItemCount(), items.size()) << "no second set of items";

  // Nothing waits for page 1 now: red looks sent late are not shown.
  EXPECT_FALSE(forms->AreLooksCurrent(1));
  for (QVector<QImage>& field : images)
    for (QImage& look : field)
      if (!look.isNull())
        look.fill(Qt::red);
  forms->InsertAndRepaintFormFields(1, images);
  Paint();
  EXPECT_EQ(forms->GetItemCount(), items.size());
  ASSERT_FALSE(plain->GetImages().isEmpty());
  const QImage shown = plain->GetImages()[0];
  ASSERT_FALSE(shown.isNull());
  EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
  EXPECT_GE(plain->GetOwnDrawings(), 1) << "the item drew its own";
}

// The rows of form lists are painted in the field's colours: a plain row on
// the field's background with its text colour, a selected one on the form
// lists' blue, a hovered one on that blue half see-through; the text moved
// in by the indent. A list box and a combo's open list both paint so.
// A list's value and default value come as option indices in the order the
// library reads them (ascending, whatever order the file gives); its rows
// show the same selection, the first of them current.
TEST_F(FormFieldLooks, AListsSelectionComesAsTheLibraryReadsIt) {
  Open({"/FT /Ch /Ff 2097152 /T (Picks) /Opt [(a) (b) (c)] /V [(c) (a)] /DV [(b) (a)] /Rect [300 300 400 360]"});
  auto* picks = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Picks"));
  ASSERT_TRUE(picks);
  EXPECT_EQ(picks->GetField()->GetSelection(), QVector<int>({0, 2}));
  EXPECT_EQ(picks->GetField()->GetDefaultSelection(), QVector<int>({0, 1}));
  picks->UpdateState();
  auto* list = picks->GetListWidget();
  EXPECT_TRUE(list->item(0)->isSelected());
  EXPECT_FALSE(list->item(1)->isSelected());
  EXPECT_TRUE(list->item(2)->isSelected());
  EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(FormFieldLooks, ListRowsArePaintedInTheFieldsColours) {
  const QColor blue(1, 180, 245);
  EXPECT_EQ(ListWidgetItemDelegate::FormSelectionColor().toRgb(), blue);
  ListWidgetItemDelegate plainDefaults;
  EXPECT_EQ(plainDefaults.GetBackgroundColor(), QColor(Qt::white));
  EXPECT_EQ(plainDefaults.GetSelectionBackgroundColor().alpha(), 0);
  EXPECT_FALSE(plainDefaults.GetHoverBackgroundColor().isValid());

  QListWidget list;
  list.resize(120, 90);
  list.addItems({"One", "Two", "Three"});
  auto* delegate =
      new ListWidgetItemDelegate(3, QColor(255, 255, 204), QColor(200, 0, 0), blue, QColor(0, 0, 150), &list);
  EXPECT_EQ(delegate->GetHoverBackgroundColor(), QColor(1, 180, 245, 100));
  list.setItemDelegate(delegate);
  list.item(1)->setSelected(true);
  struct Case {
    int row;
    bool selected, hovered;
    QColor fill, ink;
  };
  QColor hover = blue;
  hover.setAlpha(100);
  const Case cases[] = {{0, false, false, QColor(255, 255, 204), QColor(200, 0, 0)},
                        {1, true, false, blue, QColor(0, 0, 150)},
                        {2, false, true, hover, QColor(200, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, 120, 20);
    option.font = list.font();
    option.state = QStyle::State_Enabled;
    if (c.selected)
      option.state |= QStyle::State_Selected;
    if (c.hovered)
      option.state |= QStyle::State_MouseOver;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QImage row(120, 20, QImage::Format_ARGB32);
    row.fill(Qt::white);
    {
      QPainter painter(&row);
      delegate->paint(&painter, option, list.model()->index(c.row, 0));
    }
    // Over white: the hover blue comes out lighter than the selection blue.
    QColor expectedFill = c.fill;
    if (c.hovered)
      expectedFill = QColor((1 * 100 + 255 * 155) / 255, (180 * 100 + 255 * 155) / 255, (245 * 100 + 255 * 155) / 255);
    const QColor corner = row.pixelColor(118, 1);
    EXPECT_NEAR(corner.red(), expectedFill.red(), 2);
    EXPECT_NEAR(corner.green(), expectedFill.green(), 2);
    EXPECT_NEAR(corner.blue(), expectedFill.blue(), 2);
    // The text: no ink left of the indent, the text colour's ink after it.
    bool inkBefore = false, inkAfter = false;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        const QColor p = row.pixelColor(x, y);
        const bool ink = std::abs(p.red() - c.ink.red()) < 60 && std::abs(p.green() - c.ink.green()) < 60 &&
                         std::abs(p.blue() - c.ink.blue()) < 60;
        (x < 3 ? inkBefore : inkAfter) |= ink;
      }
    EXPECT_FALSE(inkBefore);
    EXPECT_TRUE(inkAfter);
  }
}

// A list box and a combo's open list take the delegate with the field's
// colours; a list box on a turned page is laid out along its text and
// turned about the field's centre, covering the field.
TEST_F(FormFieldLooks, FormListsTakeTheFieldsColoursAndTurnWithThePage) {
  Open({"/FT /Ch /Ff 0 /T (Rows) /Opt [(A) (B) (C)] /DA (/Helv 10 Tf 1 0 0 rg) /Rect [50 300 150 320] "
        "/MK << /BG [1 1 0.8] >>",
        "/FT /Ch /Ff 131072 /T (Drop) /Opt [(A) (B)] /DA (/Helv 10 Tf 0 0 1 rg) /Rect [50 200 170 230] "
        "/MK << /BG [0.8 1 1] >>"});
  auto* rows = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Rows"));
  auto* drop = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Drop"));
  ASSERT_TRUE(rows && drop);
  for (ListWidgetItemDelegate* d : {rows->GetDelegate(), drop->GetListDelegate()}) {
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetIndent(), 1);
    EXPECT_EQ(d->GetSelectionBackgroundColor().toRgb(), QColor(1, 180, 245));
  }
  EXPECT_EQ(rows->GetListWidget()->itemDelegate(), rows->GetDelegate());
  EXPECT_EQ(drop->GetListWidget()->itemDelegate(), drop->GetListDelegate());
  EXPECT_EQ(rows->GetDelegate()->GetTextColor(), QColor(255, 0, 0));
  EXPECT_EQ(rows->GetDelegate()->GetSelectedTextColor(), QColor(255, 0, 0));
  EXPECT_EQ(rows->GetDelegate()->GetBackgroundColor(), QColor(255, 255, 204));
  EXPECT_EQ(drop->GetListDelegate()->GetTextColor(), QColor(0, 0, 255));
  EXPECT_EQ(drop->GetListDelegate()->GetBackgroundColor(), QColor(204, 255, 255));

  AcroFormPtr field = rows->GetAcroForm();
  for (int turn : {0, 90, 180, 270}) {
    SCOPED_TRACE(turn);
    TurnPage(turn);
    rows->UpdateGeometry();
    const QRectF rect = field->GetBoundingRect();
    const bool sideways = turn % 180 != 0;
    EXPECT_EQ(rows->GetListWidget()->size(),
              QSize(qRound(sideways ? rect.height() : rect.width()), qRound(sideways ? rect.width() : rect.height())));
    EXPECT_DOUBLE_EQ(rows->GetProxy()->rotation(), turn);
    const QRectF shown = rows->GetProxy()->mapRectToParent(rows->GetProxy()->boundingRect());
    EXPECT_NEAR(shown.left(), rect.left(), 0.51);
    EXPECT_NEAR(shown.top(), rect.top(), 0.51);
    EXPECT_NEAR(shown.width(), rect.width(), 1.01);
    EXPECT_NEAR(shown.height(), rect.height(), 1.01);
  }
  TurnPage(0);
  rows->UpdateGeometry();
}

// A text field's editor lies along the field's text: on a quarter-turned
// page it is laid out transposed and turned about its centre, covering the
// field; a widget turned with its page (/MK /R) keeps an upright editor. A
// press lands in the turned editor's own frame.
TEST_F(FormFieldLooks, TextEditorsTurnWithThePageAndCoverTheirFields) {
  Open({"/FT /Tx /T (Along) /V (turned) /Rect [300 300 330 420] /MK << /R 90 >>"});
  const QMap<QString, AcroFormFieldItem*> items = Items();
  struct Case {
    const char* name;
    int page, shown;
  };
  const Case cases[] = {{"Multi", 0, 0},   {"Multi", 90, 90},   {"Multi", 180, 180}, {"Multi", 270, 270},
                        {"Plain", 90, 90}, {"Plain", 270, 270}, {"Along", 90, 0},    {"Along", 0, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 at %2").arg(c.name).arg(c.page).toStdString());
    auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(items.value(c.name));
    ASSERT_TRUE(text);
    TurnPage(c.page);
    text->UpdateGeometry();
    QWidget* editor = text->GetEditor();
    QGraphicsProxyWidget* proxy = editor->graphicsProxyWidget();
    ASSERT_TRUE(proxy);
    const QRectF rect = text->GetField()->GetBoundingRect();
    const bool sideways = c.shown % 180 != 0;
    EXPECT_EQ(editor->size(),
              QSize(qRound(sideways ? rect.height() : rect.width()), qRound(sideways ? rect.width() : rect.height())));
    EXPECT_DOUBLE_EQ(proxy->rotation(), c.shown);
    const QRectF shown = proxy->mapRectToParent(proxy->boundingRect());
    EXPECT_NEAR(shown.left(), rect.left(), 0.51);
    EXPECT_NEAR(shown.top(), rect.top(), 0.51);
    EXPECT_NEAR(shown.width(), rect.width(), 1.01);
    EXPECT_NEAR(shown.height(), rect.height(), 1.01);
    // The field's top left corner, as the page shows it, is the corner the
    // turn takes the editor's own top left to.
    const QPointF corner = proxy->mapToParent(QPointF(0, 0));
    const QPointF expected = c.shown == 0     ? rect.topLeft()
                             : c.shown == 90  ? rect.topRight()
                             : c.shown == 180 ? rect.bottomRight()
                                              : rect.bottomLeft();
    EXPECT_NEAR(corner.x(), expected.x(), 0.51);
    EXPECT_NEAR(corner.y(), expected.y(), 0.51);
    TurnPage(0);
    text->UpdateGeometry();
  }
}

// Re-reading a field's flags swaps its editor when Multiline changed: the
// new one holds the field's text, in the field's colours under its own
// class's selector; Password and DoNotScroll reach the editor too.
TEST_F(FormFieldLooks, ChangedTextFlagsSwapTheEditorAndReachIt) {
  Open();
  auto* plain = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("Plain"));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(plain->GetLineEdit());
  TextAcroFormPtr field = plain->GetField();

  field->SetTextFlag(TextAcroForm::Multiline, true);
  field->SetTextFlag(TextAcroForm::DoNotScroll, true);
  plain->UpdateProperties();
  ASSERT_FALSE(plain->GetLineEdit());
  QTextEdit* multi = plain->GetTextEdit();
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->toPlainText(), "plain");
  EXPECT_EQ(multi->styleSheet(), "QTextEdit{border: 1px solid transparent;background: rgba(255, 255, 204, "
                                 "255);color: rgba(0, 0, 0, 255);}");
  EXPECT_EQ(multi->document()->documentMargin(), 1);
  EXPECT_FALSE(multi->acceptRichText()) << "a field's value is plain text";
  EXPECT_EQ(multi->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(multi->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(multi->graphicsProxyWidget()->parentItem(), plain->GetBackgroundItem()->parentItem());

  field->SetTextFlag(TextAcroForm::DoNotScroll, false);
  plain->UpdateProperties();
  EXPECT_EQ(plain->GetTextEdit(), multi) << "the same kind: the editor stays";
  EXPECT_EQ(multi->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  // Typed into the multi-line editor, then back to one line: the typing is
  // asked for before its editor goes, and the new editor masks a password.
  multi->setPlainText("typed");
  QList<QString> asked;
  QObject::connect(plain, &TextEditFormFieldMainViewItem::TextChanged, plain,
                   [&](TextAcroFormPtr, QString text) { asked << text; });
  field->SetTextFlag(TextAcroForm::Multiline, false);
  field->SetTextFlag(TextAcroForm::Password, true);
  plain->UpdateProperties();
  EXPECT_EQ(asked, QList<QString>({"typed"}));
  ASSERT_FALSE(plain->GetTextEdit());
  QLineEdit* line = plain->GetLineEdit();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(line->styleSheet().startsWith("QLineEdit{")) << line->styleSheet().toStdString();
  field->SetTextFlag(TextAcroForm::Password, false);
  plain->UpdateProperties();
  EXPECT_EQ(plain->GetLineEdit()->echoMode(), QLineEdit::Normal);
}

// A push button's action comes in the wrapper of its kind, made for the
// document; a kind without one (JavaScript here, the library's catch-all 8)
// is logged with its number and gives nothing, as no action does.
TEST_F(FormFieldLooks, APushButtonsActionComesInTheWrapperOfItsKind) {
  const QByteArray button = "/FT /Btn /Ff 65536 /Rect [400 100 440 120] ";
  Open({button + "/T (GoTo) /A << /S /GoTo /D [3 0 R /Fit] >>",
        button + "/T (Remote) /A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>",
        button + "/T (Launch) /A << /S /Launch /F (run.sh) >>",
        button + "/T (Web) /A << /S /URI /URI (https://example.com/) >>",
        button + "/T (Submit) /A << /S /SubmitForm /F << /FS /URL /F (https://example.com/s) >> >>",
        button + "/T (Reset) /A << /S /ResetForm >>",
        button + "/T (Play) /A << /S /Rendition /OP 0 /R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type "
                 "/Filespec /F (clip.mp4) >> >> >> >>",
        button + "/T (Script) /A << /S /JavaScript /JS (app.alert(1)) >>", button + "/T (Nothing)"});
  PdfDocument* document = dynamic_cast<PdfDocument*>(m_view->GetDocument());
  ASSERT_TRUE(document);
  struct Case {
    const char* name;
    std::function<bool(PDFAction*)> wrapper;
  };
  const auto is = [](auto* typed) { return [](PDFAction* a) { return dynamic_cast<decltype(typed)>(a) != nullptr; }; };
  const Case cases[] = {{"GoTo", is((PDFGoToAction*)nullptr)},
                        {"Remote", is((PDFRemoteGoToAction*)nullptr)},
                        {"Launch", is((PDFLaunchAction*)nullptr)},
                        {"Web", is((PDFURIAction*)nullptr)},
                        {"Submit", is((Model::PDF::SubmitAction*)nullptr)},
                        {"Reset", is((Model::PDF::ResetAction*)nullptr)},
                        {"Play", is((PDFRenditionAction*)nullptr)},
                        {"Script", nullptr},
                        {"Nothing", nullptr}};
  const QMap<QString, AcroFormFieldItem*> items = Items();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(items.value(c.name));
    auto field = std::dynamic_pointer_cast<PushButtonAcroForm>(items.value(c.name)->GetAcroForm());
    ASSERT_TRUE(field);
    const PDFActionPtr action = field->GetAction();
    if (!c.wrapper) {
      EXPECT_FALSE(action);
      continue;
    }
    ASSERT_TRUE(action);
    EXPECT_TRUE(c.wrapper(action.get()));
    EXPECT_EQ(action->GetDocument(), document);
    EXPECT_EQ(action->parent(), nullptr) << "owned by the pointer alone";
  }
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Not supported Action type: 8"));

  // Another button's action set on a button becomes its activation action;
  // an empty one is refused and changes nothing.
  auto nothing = std::dynamic_pointer_cast<PushButtonAcroForm>(items.value("Nothing")->GetAcroForm());
  auto web = std::dynamic_pointer_cast<PushButtonAcroForm>(items.value("Web")->GetAcroForm());
  ASSERT_TRUE(nothing && web);
  nothing->SetAction(web->GetAction());
  const PDFActionPtr taken = nothing->GetAction();
  ASSERT_TRUE(taken);
  EXPECT_TRUE(dynamic_cast<PDFURIAction*>(taken.get()));
  EXPECT_THROW(nothing->SetAction(PDFActionPtr()), Brevanteclor::KOB::Errors);
  EXPECT_TRUE(dynamic_cast<PDFURIAction*>(nothing->GetAction().get()));
}

// A field's font name, read through the field, splits at its first dash
// into family and style, and Bold and Italic are found anywhere in the name
// (the splitting of odd names is in PageFormFields).
TEST_F(FormFieldLooks, AFieldsFontNameSplitsIntoFamilyAndStyle) {
  struct Case {
    const char* name;
    const char* family;
    const char* style;
    bool bold, italic;
  };
  const Case cases[] = {{"Courier", "Courier", "Courier", false, false},
                        {"Times-BoldItalic", "Times", "BoldItalic", true, true},
                        {"Helvetica-BoldOblique", "Helvetica", "BoldOblique", true, false}};
  QList<QByteArray> widgets;
  QByteArray fonts, objects;
  for (int i = 0; i < int(sizeof cases / sizeof cases[0]); ++i) {
    const QByteArray n = QByteArray::number(i);
    widgets << "/FT /Tx /T (Name" + n + ") /DA (/N" + n + " 10 Tf 0 g) /Rect [300 " + QByteArray::number(100 + 30 * i) +
                   " 400 " + QByteArray::number(120 + 30 * i) + "]";
    const QByteArray object = QByteArray::number(40 + i);
    fonts += "/N" + n + " " + object + " 0 R ";
    objects += object + " 0 obj << /Type /Font /Subtype /Type1 /BaseFont /" + cases[i].name + " >> endobj\n";
  }
  Open(widgets, fonts, objects);
  const QMap<QString, AcroFormFieldItem*> items = Items();
  for (int i = 0; i < int(sizeof cases / sizeof cases[0]); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    AcroFormFieldItem* item = items.value("Name" + QString::number(i));
    ASSERT_TRUE(item);
    const AcroFormPtr field = item->GetAcroForm();
    EXPECT_EQ(field->GetFontFamily(), c.family);
    EXPECT_EQ(field->GetFontStyle(), c.style);
    EXPECT_EQ(field->IsFontBold(), c.bold);
    EXPECT_EQ(field->IsFontItalic(), c.italic);
  }
}

// A field's font that is not one of the document's fonts (it is only in the
// form's resources) is offered as the standard font of its name, or the one
// that stands in for it: the form's Helvetica is the standard Helvetica. A
// resource font written as a direct dictionary is no document font at all:
// asking for it, or for its family, fails.
TEST_F(FormFieldLooks, AFieldFontOutsideTheDocumentsFontsIsAStandardFont) {
  Open({"/FT /Tx /T (Odd) /DA (/Uni 10 Tf 0 g) /Rect [300 300 400 320]",
        "/FT /Tx /T (Inline) /DA (/Dx 10 Tf 0 g) /Rect [300 250 400 270]"},
       "/Uni 40 0 R /Dx << /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
       "40 0 obj << /Type /Font /Subtype /TrueType /BaseFont /Unifont /FirstChar 32 /LastChar 32 /Widths [500] >> "
       "endobj\n");
  const QMap<QString, AcroFormFieldItem*> items = Items();
  ASSERT_TRUE(items.value("Odd") && items.value("Plain") && items.value("Inline"));
  EXPECT_THROW(items.value("Inline")->GetAcroForm()->GetFont(), KOB::Errors);
  EXPECT_THROW(items.value("Inline")->GetAcroForm()->GetFontFamily(), KOB::Errors);
  const PdfFont::ConstPtr odd = items.value("Odd")->GetAcroForm()->GetFont();
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->GetKind(), PdfFont::StandardFont) << odd->GetName().toStdString();
  const PdfFont::ConstPtr helvetica = items.value("Plain")->GetAcroForm()->GetFont();
  ASSERT_TRUE(helvetica);
  EXPECT_EQ(helvetica->GetKind(), PdfFont::StandardFont);
  EXPECT_EQ(helvetica->GetName(), "Helvetica");
}

// A file-select field takes a file chosen in the file dialog as its text:
// the path only, one undoable step; the same file again, or a cancel,
// changes nothing.
TEST_F(FormFieldLooks, AFileChosenForAFileSelectFieldBecomesItsText) {
  Open();
  auto* file = qobject_cast<TextEditFormFieldMainViewItem*>(Items().value("File"));
  ASSERT_TRUE(file);
  const QString before = GetLastOpenedDirPath();
  QFile picked(m_dir.filePath("picked.txt"));
  ASSERT_TRUE(picked.open(QIODevice::WriteOnly));
  picked.write("never sent");
  picked.close();
  const int steps = CommandCount(*m_view->GetUndoStack());
  {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver driver(answer, {"picked.txt"}, m_dir.path());
    file->ChooseFile();
    EXPECT_TRUE(answer.seen);
  }
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  EXPECT_EQ(file->GetField()->GetText(), QDir::toNativeSeparators(m_dir.filePath("picked.txt")));
  EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), steps + 1);
  for (const QStringList& choice : {QStringList{"picked.txt"}, QStringList{}}) {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver driver(answer, choice, m_dir.path());
    file->ChooseFile();
    EXPECT_TRUE(answer.seen);
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    EXPECT_EQ(CommandCount(*m_view->GetUndoStack()), steps + 1) << "the same file or a cancel: no step";
  }
  SetLastOpenedDirPath(before);
}

// Typing in a combo's text part follows the field's Edit flag, never on a
// read-only field; the cursor shows which. A list box's selection fill and
// the widgets' font can be given.
TEST_F(FormFieldLooks, AComboTakesTypingOnlyWhenEditableAndListsTakeAFillAndFont) {
  Open({"/FT /Ch /Ff 393216 /T (Typed) /Opt [(One) (Two)] /Rect [50 300 170 340]",
        "/FT /Ch /Ff 393217 /T (Locked) /Opt [(One) (Two)] /Rect [50 200 170 240]",
        "/FT /Ch /Ff 0 /T (Rows) /Opt [(A) (B)] /Rect [300 300 400 340]"});
  auto* typed = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Typed"));
  auto* locked = qobject_cast<ComboBoxFormFieldMainViewItem*>(Items().value("Locked"));
  auto* rows = qobject_cast<ListFormFieldMainViewItem*>(Items().value("Rows"));
  ASSERT_TRUE(typed && locked && rows);
  struct Case {
    ComboBoxFormFieldMainViewItem* combo;
    bool asked, editable;
  };
  // A read-only field takes no typing because its widgets are disabled, not
  // because its text part is read-only: that follows the Edit flag alone.
  EXPECT_FALSE(locked->IsWidgetEnabled());
  EXPECT_FALSE(locked->GetTextProxy()->isEnabled());
  EXPECT_TRUE(typed->IsWidgetEnabled());
  for (const Case& c :
       {Case{typed, true, true}, Case{typed, false, false}, Case{locked, true, true}, Case{locked, false, false}}) {
    c.combo->SetEditable(c.asked);
    EXPECT_EQ(c.combo->IsEditable(), c.editable);
    EXPECT_EQ(c.combo->GetTextPart()->isReadOnly(), !c.editable);
    EXPECT_EQ(c.combo->GetTextPart()->cursor().shape(), c.editable ? Qt::IBeamCursor : Qt::ArrowCursor);
  }
  typed->UpdateProperties();
  EXPECT_TRUE(typed->IsEditable()) << "the field's Edit flag again";
  QFont font("DejaVu Sans");
  font.setPointSizeF(15);
  typed->SetWidgetFont(font);
  EXPECT_EQ(typed->GetTextPart()->font().pointSizeF(), 15);
  EXPECT_EQ(typed->GetListWidget()->font().pointSizeF(), 15);
  EXPECT_EQ(typed->GetArrowButton()->font().pointSizeF(), 15);
  rows->SetSelectionColor(QColor(10, 20, 30));
  EXPECT_EQ(rows->GetDelegate()->GetSelectionBackgroundColor(), QColor(10, 20, 30));
  rows->SetWidgetFont(font);
  EXPECT_EQ(rows->GetListWidget()->font().pointSizeF(), 15);
}

} // namespace
