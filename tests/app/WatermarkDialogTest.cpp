// The watermark box driven by keys: what the user sets reaches the results
// and the remembered design, templates go to disk and back unchanged, values
// outside the controls are brought inside, and a picture that claims a huge
// size is refused before any pixel is decoded.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Common/UIHelpersDetail.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Options/WatermarkOptions.h"
#include "app/Widgets/ColorPickerButton.h"
#include "app/Widgets/FontComboBox.h"
#include "app/Widgets/FontSizeComboBox.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Call this before the code that opens the box, because a modal box blocks its caller until it is
// closed. The box's own event loop runs the timer, which looks every 5 ms and hands the first
// visible modal widget to the action. Whatever the action captures by reference must live until
// then.
void OnNextModalBox(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    // Stopped before the action runs: the action may process events itself, and a timer still
    // running could then call it a second time for the same box.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// Replaces the field's text by keys, then commits it with Return.
void TypeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  // Selects the old value so that the typed keys replace it. Without this "25" would be inserted
  // into the number already there.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// The CRC-32 that closes each PNG chunk, worked out bit by bit from the low end. Empty input gives
// 0, and the nine bytes "123456789" give 0xCBF43926.
quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    // The cast matters where char is signed: a byte such as 0x89 would otherwise be sign-extended
    // and flip the upper 24 bits of the register as well.
    crc ^= static_cast<quint8>(ch);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero when it is not, so the
    // polynomial is mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its numbers with the highest byte first whatever the machine's own order: 30000 is
// 0x7530 and is appended as 00 00 75 30.
void AppendBigEndian(QByteArray& out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone while the checksum covers the type and the data. For the header
// chunk below that is a length of 13 and a checksum over 17 bytes.
void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  AppendBigEndian(out, static_cast<quint32>(data.size()));
  const QByteArray body = QByteArray(type) + data;
  out += body;
  AppendBigEndian(out, Crc32(body));
}

// A PNG whose header claims width x height; its pixel data is a stub.
QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  // The length is given because the bytes hold zeros: read as a C string they would end after the
  // first two, and the header would be three bytes short of the 13 that PNG asks for.
  header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  AppendChunk(png, "IEND", QByteArray());
  return png;
}

// Gives each test its own temporary folder with a writable copy of a four-page document, the
// remembered watermark design at its defaults and both scale factors at 1. The design is one
// object for the whole process and accepting a dialog writes to it, so it is reset before and
// after each test; otherwise the result of one test would depend on which ran earlier.
class WatermarkDialog : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    // TearDown closes the file system again after every test, so normally each test opens it here;
    // the check covers a test program that has already opened it elsewhere.
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("four.pdf");
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), path));
    // QFile::copy takes the permissions of the source along, so a read-only corpus file would give
    // a read-only copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    Vyk::WatermarkOptions::Instance().Reset();
    // Read before they are set to 1, so that TearDown can put them back. Pixel sizes such as the
    // 100 x 26 template buttons are checked against a scale of 1.
    m_ui = Vyk::GetUIScaleFactor();
    m_content = Vyk::GetContentScaleFactor();
    Vyk::SetUIScaleFactor(1);
    Vyk::SetContentScaleFactor(1);
  }
  // GoogleTest runs this even when an ASSERT ended SetUp early. The scale members then still hold
  // their initial 1, and the document pointer may be null, which reset accepts.
  void TearDown() override {
    Vyk::SetUIScaleFactor(m_ui);
    Vyk::SetContentScaleFactor(m_content);
    m_document.reset();
    Vyk::WatermarkOptions::Instance().Reset();
    Vyk::UnInitFileSystem();
  }
  // The file is closed, and its bytes flushed, when the local QFile goes out of scope, so the
  // returned path can be read at once. The open is checked with EXPECT because ASSERT can only be
  // used in a function that returns nothing.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Removes the folder and all that is in it when the fixture is destroyed, which comes after
  // TearDown has let go of the document opened from there.
  QTemporaryDir m_dir;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  double m_ui = 1;
  double m_content = 1;
};

// SetUp has just reset the design, so the values checked here are the defaults and not something
// an earlier test accepted. Opacity and margin are read as fractions of one, although their boxes
// count in percent.
TEST_F(WatermarkDialog, OpensOnTheDefaultsWithTheWholeDocumentAndOkWaitsForText) {
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Add Watermark");
  EXPECT_TRUE(dialog.GetTextRadio()->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), dialog.GetTextEdit());
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
  EXPECT_EQ(dialog.GetAlignmentBox()->currentText(), "Center");
  EXPECT_DOUBLE_EQ(dialog.GetLineSpacing(), 1.15);
  EXPECT_EQ(dialog.GetTextColor(), QColor(Qt::blue));
  EXPECT_DOUBLE_EQ(dialog.GetOpacity(), 0.2);
  EXPECT_EQ(dialog.GetRotation(), 45);
  EXPECT_DOUBLE_EQ(dialog.GetMarginRatio(), 0.1);
  EXPECT_EQ(dialog.GetAnchorBox()->currentText(), "Middle");
  EXPECT_EQ(dialog.GetFirstPage(), 1);
  EXPECT_EQ(dialog.GetLastPage(), 4);
  EXPECT_TRUE(dialog.GetFirstPageBox()->isEnabled());
  // The picture controls wait for the picture source.
  EXPECT_FALSE(dialog.GetScaleBox()->isEnabled());
  const QPixmap preview = dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue);
  // The longer side of the sketch is 220 pixels whichever way the page lies; the shorter one
  // follows from the page's shape.
  EXPECT_EQ(std::max(preview.width(), preview.height()), 220);
  // The anchor box and the template buttons keep their fixed widths.
  EXPECT_EQ(dialog.GetAnchorBox()->width(), 90);
  int templateButtons = 0;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().endsWith("Template...")) {
      ++templateButtons;
      EXPECT_EQ(button->size(), QSize(100, 26)) << button->text().toStdString();
    }
  EXPECT_EQ(templateButtons, 2);
  EXPECT_EQ(dialog.GetFontBox()->sizeAdjustPolicy(), QComboBox::SizeAdjustPolicy(2));

  QTest::keyClicks(dialog.GetTextEdit(), "DRAFT");
  EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
  // The rotation wraps at half a turn.
  dialog.GetRotationBox()->setValue(180);
  dialog.GetRotationBox()->stepUp();
  EXPECT_EQ(dialog.GetRotation(), -180);

  // The dialog also opens without a document. The range then reads as page 1 to page 1 and the
  // first page box is off.
  Vyk::AddWatermarkDialog one(nullptr, nullptr);
  EXPECT_FALSE(one.GetFirstPageBox()->isEnabled());
  EXPECT_EQ(one.GetFirstPage(), 1);
  EXPECT_EQ(one.GetLastPage(), 1);
}

// Sets each control by keyboard, then reads the values in three places: the dialog's own results,
// the remembered design, and a second dialog built from that design.
TEST_F(WatermarkDialog, KeysReachTheResultsAndOkRemembersTheDesign) {
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.show();
  QApplication::processEvents();
  QTest::keyClicks(dialog.GetTextEdit(), "TOP");
  // In the text field Return starts a new line and does not press OK, which is why the text is
  // read back as "TOP\nSECRET".
  QTest::keyClick(dialog.GetTextEdit(), Qt::Key_Return);
  QTest::keyClicks(dialog.GetTextEdit(), "SECRET");
  TypeInto(dialog.GetRotationBox(), "-30");
  dialog.GetOpacityBox()->setFocus();
  // One step of the opacity box is 10 percent: from the default 20 it goes to 30, read below as
  // 0.3 from the dialog and as 30 from the remembered design.
  QTest::keyClick(dialog.GetOpacityBox(), Qt::Key_Up);
  TypeInto(dialog.GetMarginBox(), "25");
  dialog.GetAnchorBox()->setFocus();
  // Home goes to the first entry whatever was chosen before, and Down from there to the second, so
  // the anchor comes out as 1, TopCenter.
  QTest::keyClick(dialog.GetAnchorBox(), Qt::Key_Home);
  QTest::keyClick(dialog.GetAnchorBox(), Qt::Key_Down);
  dialog.GetAlignmentBox()->setFocus();
  QTest::keyClick(dialog.GetAlignmentBox(), Qt::Key_End);
  TypeInto(dialog.GetSpacingBox(), "2");
  // A range that runs backwards holds OK back until it is mended.
  TypeInto(dialog.GetFirstPageBox(), "3");
  // First page 3 with last page 2 turns OK off. The next three entries make the range 3 to 4, then
  // 2 to 4, then 2 to 3, all of which run forwards, so OK is on at the end.
  TypeInto(dialog.GetLastPageBox(), "2");
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
  TypeInto(dialog.GetLastPageBox(), "4");
  TypeInto(dialog.GetFirstPageBox(), "2");
  TypeInto(dialog.GetLastPageBox(), "3");
  ASSERT_TRUE(dialog.GetOkButton()->isEnabled());
  // Return outside the text does not close the box.
  EXPECT_TRUE(dialog.isVisible());
  // Space presses the button that has the focus, so the box is accepted by the same path as a
  // user's key press.
  QTest::keyClick(dialog.GetOkButton(), Qt::Key_Space);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  EXPECT_TRUE(dialog.IsTextWatermark());
  EXPECT_FALSE(dialog.IsImageWatermark());
  EXPECT_EQ(dialog.GetText(), "TOP\nSECRET");
  EXPECT_EQ(dialog.GetRotation(), -30);
  EXPECT_DOUBLE_EQ(dialog.GetOpacity(), 0.3);
  EXPECT_DOUBLE_EQ(dialog.GetMarginRatio(), 0.25);
  EXPECT_EQ(dialog.GetAnchor(), Vyk::AddWatermarkDialog::TopCenter);
  // This is the value that belongs to the entry and not its row: the last row gives 2 here, and
  // the first row, which the dialog falls back to in a later test, gives 4.
  EXPECT_EQ(dialog.GetTextAlignment(), 2);
  EXPECT_DOUBLE_EQ(dialog.GetLineSpacing(), 2);
  EXPECT_EQ(dialog.GetFirstPage(), 2);
  EXPECT_EQ(dialog.GetLastPage(), 3);

  // The remembered design keeps opacity and margin as whole percents, 30 and 25, where the
  // dialog's results are the fractions 0.3 and 0.25.
  const Vyk::WatermarkOptions& kept = Vyk::WatermarkOptions::Instance();
  EXPECT_EQ(kept.GetText(), "TOP\nSECRET");
  EXPECT_EQ(kept.GetAngle(), -30);
  EXPECT_EQ(kept.GetOpacity(), 30);
  EXPECT_EQ(kept.GetMarginRatio(), 25);
  EXPECT_EQ(kept.GetAnchor(), 1);
  EXPECT_EQ(kept.GetAlignment(), 2);

  // The next box opens on what was accepted.
  Vyk::AddWatermarkDialog next(m_document.get(), nullptr);
  EXPECT_EQ(next.GetText(), "TOP\nSECRET");
  EXPECT_EQ(next.GetRotation(), -30);
  EXPECT_EQ(next.GetAnchor(), Vyk::AddWatermarkDialog::TopCenter);
}

TEST_F(WatermarkDialog, EscapeCancelsAndRemembersNothing) {
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.move(137, 91);
  // Queued before exec, which does not return until the box is closed. The keys change the text
  // and the rotation first, so that Escape has something to discard.
  OnNextModalBox([&](QWidget* box) {
    QTest::keyClicks(dialog.GetTextEdit(), "gone");
    TypeInto(dialog.GetRotationBox(), "10");
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // Cancelling does not turn the controls back: the dialog still reads 10, while the remembered
  // angle stays at its default of 45.
  EXPECT_EQ(dialog.GetRotation(), 10);
  EXPECT_TRUE(Vyk::WatermarkOptions::Instance().GetText().isEmpty());
  EXPECT_EQ(Vyk::WatermarkOptions::Instance().GetAngle(), 45);
  // The next box opens where this one was closed, after Cancel too.
  const QPoint closedAt = dialog.pos();
  // A dialog that was never placed could stand at the origin too, so the comparison that follows
  // proves something only if the first one was closed elsewhere.
  ASSERT_NE(closedAt, QPoint(0, 0));
  Vyk::AddWatermarkDialog next(m_document.get(), nullptr);
  EXPECT_EQ(next.pos(), closedAt);
}

// Each setting is given a value other than its default, apart from the font, so a value the
// template dropped would show up as the default after loading. The text contains tags in order to
// show that it is stored as characters and not as XML elements.
TEST_F(WatermarkDialog, TemplateIsWellFormedAndLoadsBackEqualWithMarkupKeptAsText) {
  const QString path = m_dir.filePath("design.wmkt");
  {
    Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
    dialog.show();
    QTest::keyClicks(dialog.GetTextEdit(), "<b>DRAFT</b>");
    dialog.GetAlignmentBox()->setCurrentIndex(1);
    TypeInto(dialog.GetSpacingBox(), "1.5");
    dialog.GetColorButton()->SetColor(QColor("#12ab34"));
    TypeInto(dialog.GetOpacityBox(), "70");
    TypeInto(dialog.GetRotationBox(), "-170");
    TypeInto(dialog.GetMarginBox(), "40");
    dialog.GetAnchorBox()->setCurrentIndex(8);
    ASSERT_TRUE(dialog.SaveTemplate(path));
    // A template is not the remembered design.
    EXPECT_TRUE(Vyk::WatermarkOptions::Instance().GetText().isEmpty());
  }
  // An independent parser checks the file where xmllint is installed. Elsewhere this step is
  // skipped, and the checks on the content still run.
  if (!QStandardPaths::findExecutable("xmllint").isEmpty()) {
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray xml = file.readAll();
  EXPECT_TRUE(xml.contains("#12ab34")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("&lt;b&gt;DRAFT&lt;/b&gt;")) << xml.toStdString();
  EXPECT_FALSE(xml.contains("<Image>"));

  Vyk::AddWatermarkDialog back(m_document.get(), nullptr);
  back.LoadTemplate(path);
  EXPECT_EQ(back.GetText(), "<b>DRAFT</b>");
  EXPECT_EQ(back.GetTextAlignment(), 1);
  EXPECT_DOUBLE_EQ(back.GetLineSpacing(), 1.5);
  EXPECT_EQ(back.GetTextColor(), QColor("#12ab34"));
  EXPECT_DOUBLE_EQ(back.GetOpacity(), 0.7);
  EXPECT_EQ(back.GetRotation(), -170);
  EXPECT_DOUBLE_EQ(back.GetMarginRatio(), 0.4);
  EXPECT_EQ(back.GetAnchor(), Vyk::AddWatermarkDialog::BottomRight);
  // The font size was not touched above, so 72 is the size the first dialog opened with, carried
  // through the file.
  EXPECT_DOUBLE_EQ(back.GetFontSize(), 72);
  EXPECT_TRUE(back.GetOkButton()->isEnabled());

  // Saving over a template replaces it whole; a folder that is not there is said.
  TypeInto(back.GetRotationBox(), "15");
  ASSERT_TRUE(back.SaveTemplate(path));
  Vyk::AddWatermarkDialog again(m_document.get(), nullptr);
  again.LoadTemplate(path);
  EXPECT_EQ(again.GetRotation(), 15);
  EXPECT_EQ(again.GetText(), "<b>DRAFT</b>");
  QString shown;
  // Queued before the save, because the failing save shows its error box and waits for it. The
  // message is copied out before Escape closes the box, and only then does SaveTemplate return
  // false.
  OnNextModalBox([&](QWidget* box) {
    shown = box->findChild<QLabel*>("MessageText")->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  const QString missing = m_dir.filePath("no-such-folder/design.wmkt");
  EXPECT_FALSE(again.SaveTemplate(missing));
  EXPECT_EQ(shown, "Cannot access file: " + missing);
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(WatermarkDialog, TemplateValuesOutsideTheControlsAreClamped) {
  // Values beyond a control's range become its nearest limit: opacity 500 gives 100, margin 90
  // gives 40, spacing -2 gives 0.5. Angles are limited and not wrapped, although the rotation box
  // wraps when stepped: -999 gives -180 and 720 gives 180, where wrapping would give 81 and 0.
  struct Case {
    const char* body;
    int opacity, rotation, margin;
    double spacing, size;
  } cases[] = {
      {"<Text><String>X</String><LineSpacing>50</LineSpacing><FontSize>1e9</FontSize></Text>"
       "<Opacity>500</Opacity><AngleDegsCCW>-999</AngleDegsCCW><MarginRatio>90</MarginRatio>",
       100, -180, 40, 3, 1000},
      {"<Text><String>X</String><LineSpacing>-2</LineSpacing><FontSize>-5</FontSize></Text>"
       "<Opacity>-3</Opacity><AngleDegsCCW>720</AngleDegsCCW><MarginRatio>-1</MarginRatio>",
       0, 180, 0, 0.5, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = Write(QString("range%1.wmkt").arg(n++),
                               QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Vyk><Watermark>"
                                          "<Version>2.0</Version>") +
                                   c.body + "</Watermark></Vyk>");
    Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
    dialog.LoadTemplate(path);
    EXPECT_EQ(dialog.GetText(), "X") << c.body;
    EXPECT_EQ(dialog.GetOpacityBox()->value(), c.opacity) << c.body;
    EXPECT_EQ(dialog.GetRotation(), c.rotation) << c.body;
    EXPECT_EQ(dialog.GetMarginBox()->value(), c.margin) << c.body;
    EXPECT_DOUBLE_EQ(dialog.GetLineSpacing(), c.spacing) << c.body;
    EXPECT_DOUBLE_EQ(dialog.GetFontSize(), c.size) << c.body;
  }

  // An anchor and an alignment no entry has: a box for each, in the order
  // the controls are set, each naming its value, and the controls fall back
  // to the middle and to the first alignment.
  Vyk::WatermarkOptions::Instance().SetAnchor(12);
  // The options object takes both values as they are; it is the dialog that reports and replaces
  // them while it is being built.
  Vyk::WatermarkOptions::Instance().SetAlignment(3);
  QStringList shown, anchorWhenShown;
  Vyk::AddWatermarkDialog* building = nullptr;
  // Kept in a named variable so that it can queue itself again: while the first box is open it
  // sets the wait for the second. After two messages it stops, so no timer is left behind to act
  // on a box in a later test.
  std::function<void(QWidget*)> note = [&](QWidget* box) {
    shown << box->findChild<QLabel*>("MessageText")->text();
    // The boxes appear while the dialog's constructor is still running, so the test gets at the
    // dialog through the box's parent. The pointer is compared with the finished dialog's address
    // afterwards.
    building = qobject_cast<Vyk::AddWatermarkDialog*>(box->parentWidget());
    anchorWhenShown << (building ? building->GetAnchorBox()->currentText() : QString());
    if (shown.size() < 2)
      OnNextModalBox(note);
    QTest::keyClick(box, Qt::Key_Escape);
  };
  OnNextModalBox(note);
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], "Wrong anchor value: 12") << shown[0].toStdString();
  EXPECT_EQ(shown[1], "Wrong alignment value: 3") << shown[1].toStdString();
  // Both boxes belong to the dialog; the second comes once the anchor has
  // fallen back.
  EXPECT_EQ(building, &dialog);
  ASSERT_EQ(anchorWhenShown.size(), 2);
  EXPECT_EQ(anchorWhenShown[1], "Middle");
  EXPECT_EQ(dialog.GetAnchor(), Vyk::AddWatermarkDialog::Middle);
  EXPECT_EQ(dialog.GetTextAlignment(), 4);
}

TEST_F(WatermarkDialog, AHugePictureIsRefusedBeforeDecodingAndASmallOneIsTaken) {
  QImage image;
  QString why;
  // Decoded at four bytes a pixel this would take 30000 x 30000 x 4 bytes, about 3.6 GB, while the
  // file itself is tiny. The refusal therefore has to come from the size in the header, and the
  // reason given must name that size.
  const QString huge = Write("huge.png", PngClaiming(30000, 30000));
  EXPECT_FALSE(Vyk::AddWatermarkDialog::ReadImage(huge, image, why));
  EXPECT_TRUE(image.isNull());
  EXPECT_TRUE(why.contains("30000")) << why.toStdString();
  // The name ends in .png but the content is plain text, so the ending alone does not get a file
  // accepted.
  EXPECT_FALSE(Vyk::AddWatermarkDialog::ReadImage(Write("junk.png", "not a picture"), image, why));
  EXPECT_FALSE(why.isEmpty());

  const QString small = m_dir.filePath("small.png");
  QImage red(40, 20, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(small));
  EXPECT_TRUE(Vyk::AddWatermarkDialog::ReadImage(small, image, why));
  EXPECT_EQ(image.size(), QSize(40, 20));

  // A template naming the huge picture: the error box, an empty path, OK held back.
  Vyk::WatermarkOptions design;
  design.SetSource(Vyk::WatermarkOptions::Image);
  design.SetImagePath(huge);
  design.SetScale(100000);
  const QString path = m_dir.filePath("huge.wmkt");
  ASSERT_TRUE(design.Save(path));
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  QString shown;
  OnNextModalBox([&](QWidget* box) {
    shown = box->findChild<QLabel*>("MessageText")->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  dialog.LoadTemplate(path);
  EXPECT_TRUE(shown.startsWith("Image load failed!\nCause: ")) << shown.toStdString();
  // The rest of the template is still applied after the picture fails: the source is the picture,
  // and the scale of 100000 percent is brought down to the box's limit of 10000. Only the path
  // stays empty, and that keeps OK off.
  EXPECT_TRUE(dialog.IsImageWatermark());
  EXPECT_TRUE(dialog.GetImagePath().isEmpty());
  EXPECT_EQ(dialog.GetScaleBox()->value(), 10000);
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());

  design.SetImagePath(small);
  ASSERT_TRUE(design.Save(path));
  dialog.LoadTemplate(path);
  EXPECT_EQ(dialog.GetImagePath(), small);
  EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
  // The scale is a factor and its box counts in percent, so 10000 in the box is 100 here.
  EXPECT_DOUBLE_EQ(dialog.GetImageScale(), 100);

  // Opened on a picture design, the keyboard is on the browse button, which
  // the picture source enables only after the focus was given to it.
  Vyk::WatermarkOptions::Instance().SetSource(Vyk::WatermarkOptions::Image);
  Vyk::WatermarkOptions::Instance().SetImagePath(small);
  Vyk::AddWatermarkDialog picture(m_document.get(), nullptr);
  picture.show();
  QApplication::processEvents();
  auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(), "Browse...");
}

// Pixels of the preview whose colour leans to the given channel.
int Leaning(const QPixmap& preview, char channel) {
  const QImage image = preview.toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int r = c.red(), g = c.green(), b = c.blue();
      // A channel has to lead both others by more than 40. White and grey, with three equal
      // channels, never count, while blue at 20 percent over white, about (204, 204, 255), leads
      // by 51 and does.
      if ((channel == 'r' && r > g + 40 && r > b + 40) || (channel == 'b' && b > r + 40 && b > g + 40))
        ++count;
    }
  return count;
}

// Counts coloured pixels in the preview. The text is blue and the picture red, so the two counts
// also show that loading the picture template takes the text out of the sketch.
TEST_F(WatermarkDialog, ThePreviewShowsTheTextOrThePictureAndFollowsTheOpacity) {
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.show();
  auto preview = [&]() { return dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue); };
  EXPECT_EQ(Leaning(preview(), 'b'), 0) << "no text, no watermark";
  QTest::keyClicks(dialog.GetTextEdit(), "DRAFT");
  TypeInto(dialog.GetOpacityBox(), "100");
  const int opaque = Leaning(preview(), 'b');
  EXPECT_GT(opaque, 20);
  TypeInto(dialog.GetOpacityBox(), "0");
  EXPECT_EQ(Leaning(preview(), 'b'), 0);

  const QString small = m_dir.filePath("red.png");
  QImage red(400, 200, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(small));
  Vyk::WatermarkOptions design;
  design.SetSource(Vyk::WatermarkOptions::Image);
  design.SetImagePath(small);
  design.SetOpacity(100);
  design.SetScale(10000);
  const QString path = m_dir.filePath("red.wmkt");
  ASSERT_TRUE(design.Save(path));
  dialog.LoadTemplate(path);
  EXPECT_EQ(Leaning(preview(), 'b'), 0);
  // A hundred times the picture covers the sketch without being drawn at that size.
  const QPixmap covered = preview();
  // Every pixel of the sketch has to be red, edges included. The preview was returned by value, so
  // this copy keeps its size for the comparison at 5 percent below.
  EXPECT_EQ(Leaning(covered, 'r'), covered.width() * covered.height());
  TypeInto(dialog.GetScaleBox(), "5");
  const int small5 = Leaning(preview(), 'r');
  EXPECT_GT(small5, 0);
  EXPECT_LT(small5, covered.width() * covered.height() / 4);
}

// Every setting of a text watermark's look shows in the preview at once.
TEST_F(WatermarkDialog, EachSettingOfTheLookRedrawsThePreview) {
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.show();
  const auto preview = [&]() { return dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue).toImage(); };
  QTest::keyClicks(dialog.GetTextEdit(), "DRAFT");
  // Two lines of different length are needed: with a single line neither the alignment nor the
  // line spacing would have anything to move.
  QTest::keyClick(dialog.GetTextEdit(), Qt::Key_Return);
  QTest::keyClicks(dialog.GetTextEdit(), "COPY ONLY");
  // Full opacity and a narrow margin make a clear starting picture, and both differ from the 50
  // and 30 percent set in the list below.
  TypeInto(dialog.GetOpacityBox(), "100");
  TypeInto(dialog.GetMarginBox(), "5");
  const std::pair<const char*, std::function<void()>> settings[] = {
      {"rotation", [&]() { TypeInto(dialog.GetRotationBox(), "-60"); }},
      {"margin", [&]() { TypeInto(dialog.GetMarginBox(), "30"); }},
      {"anchor", [&]() { dialog.GetAnchorBox()->setCurrentIndex(0); }},
      {"alignment", [&]() { dialog.GetAlignmentBox()->setCurrentIndex(dialog.GetAlignmentBox()->count() - 1); }},
      {"spacing", [&]() { TypeInto(dialog.GetSpacingBox(), "3"); }},
      {"colour", [&]() { dialog.GetColorButton()->SetColor(QColor("#c00000")); }},
      {"opacity", [&]() { TypeInto(dialog.GetOpacityBox(), "50"); }},
  };
  // The settings add up from one round to the next, so each picture is compared with the one just
  // before it and not with the first. Every entry must therefore differ from the value in force at
  // its turn, or nothing would be redrawn.
  for (const auto& setting : settings) {
    const QImage before = preview();
    setting.second();
    EXPECT_NE(preview(), before) << setting.first;
  }
}

// The sketch is of the page the document's view shows as current: a
// landscape page gives a sketch 220 pixels wide, a portrait one 220 high.
TEST_F(WatermarkDialog, ThePreviewSketchesTheCurrentPage) {
  // Written by hand without a cross-reference table. RepairedPdf makes the file that is opened
  // from it, and the test stops if it gives back an empty path.
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >> endobj\n"
                         "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 600 300] >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(m_dir.path(), pdf, "portrait-then-landscape.pdf");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  // The longer side becomes 220 and the other follows: 200 x 300 points gives 200 * 220 / 300 =
  // 146.7, rounded to 147, and 600 x 300 gives 300 * 220 / 600 = 110.
  const struct {
    quint32 current;
    QSize sketch;
  } cases[] = {{1, QSize(147, 220)}, {2, QSize(220, 110)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // Set before the dialog is built, since the preview is read straight after construction,
    // without showing the dialog.
    document.SetCurrentPageNo(c.current);
    Vyk::AddWatermarkDialog dialog(&document, nullptr);
    EXPECT_EQ(dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue).size(), c.sketch);
  }
}

// The sketch is the page at R points a pixel, and so is the watermark on it:
// a picture of 4 x 2 inches is 288 x 144 points on the page, and a text of 72
// points is as tall, in the sketch's pixels, as its glyphs at 72 points over R.
TEST_F(WatermarkDialog, ThePreviewSizesTheWatermarkAsItIsPlacedOnThePage) {
  // The screen's resolution as the application reads it at start-up, which is
  // the one its pixmaps carry; the default 96 comes back afterwards.
  Vyk::UIHelpersDetail::ComputeScreenMetrics(true, QPixmap(1, 1).logicalDpiX(), 1, 1920, 1080);
  // Done in a destructor so that the default comes back even when an ASSERT leaves the test early.
  // Being declared before the dialog, it runs after the dialog is destroyed.
  struct Restore {
    ~Restore() { Vyk::UIHelpersDetail::ComputeScreenMetrics(true, 96, 1, 1920, 1080); }
  } restore;
  Vyk::AddWatermarkDialog dialog(m_document.get(), nullptr);
  dialog.show();
  const std::shared_ptr<Vyk::ConversionPage> page = m_document->GetPage(1);
  ASSERT_TRUE(page);
  const QPixmap sketch = dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue);
  // The scale all expected sizes below are multiplied by. A page of 612 x 792 points, for example,
  // gives a sketch of 170 x 220, about 0.278 pixels a point, and the picture should then measure
  // 80 x 40 pixels.
  const double pixelsPerPoint = sketch.width() / ToQSizeF(page->GetSize()).width();
  // The smallest rectangle round all pixels of the colour, grown one pixel at a time. It starts as
  // a null rectangle, which a union ignores, so if nothing is drawn its size stays 0 and the size
  // checks fail.
  const auto inkBox = [&](char channel) {
    const QImage image = dialog.GetPreviewLabel()->pixmap(Qt::ReturnByValue).toImage();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const int r = c.red(), g = c.green(), b = c.blue();
        if ((channel == 'r' && r > g + 40 && r > b + 40) || (channel == 'b' && b > r + 40 && b > g + 40))
          box |= QRect(x, y, 1, 1);
      }
    return box;
  };
  const QString picture = m_dir.filePath("four-by-two.png");
  QImage red(288, 144, QImage::Format_ARGB32);
  red.fill(Qt::red);
  // PNG keeps resolution in dots per metre: 72 dots an inch is 72 / 0.0254, rounded to 2835. At
  // that resolution 288 x 144 pixels are 4 x 2 inches.
  red.setDotsPerMeterX(qRound(72 / 0.0254));
  red.setDotsPerMeterY(qRound(72 / 0.0254));
  ASSERT_TRUE(red.save(picture));
  Vyk::WatermarkOptions design;
  design.SetSource(Vyk::WatermarkOptions::Image);
  design.SetImagePath(picture);
  design.SetOpacity(100);
  // Without a turn the box round the red pixels is the picture itself. At the default 45 degrees
  // it would be about 305 points both ways.
  design.SetAngle(0);
  design.SetScale(100);
  const QString path = m_dir.filePath("four-by-two.wmkt");
  ASSERT_TRUE(design.Save(path));
  dialog.LoadTemplate(path);
  const QRect pictureBox = inkBox('r');
  // Whole millimetres in the sketch's scale: within two pixels.
  EXPECT_NEAR(pictureBox.width(), 288 * pixelsPerPoint, 2);
  EXPECT_NEAR(pictureBox.height(), 144 * pixelsPerPoint, 2);

  // The same design switched to text: the opacity of 100 and the angle of 0 set for the picture
  // still hold, so the box round the letter is its upright height at full colour.
  design.SetSource(Vyk::WatermarkOptions::Text);
  design.SetText("H");
  design.SetFontSize(72);
  design.SetColor(Qt::blue);
  ASSERT_TRUE(design.Save(path));
  dialog.LoadTemplate(path);
  // A capital's height is about 0.7 of its size in every text face.
  const QRect letter = inkBox('b');
  // The limits lie on both sides of 0.7 to allow for different fonts. At 0.278 pixels a point, 72
  // points are 20 pixels, so the letter must be more than 11 and less than 17 pixels high.
  EXPECT_GT(letter.height(), 0.55 * 72 * pixelsPerPoint) << letter.height();
  EXPECT_LT(letter.height(), 0.85 * 72 * pixelsPerPoint) << letter.height();
}

} // namespace
