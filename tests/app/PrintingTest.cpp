// Printing through the print-target seam: the controller's printer writes a
// PDF file, the print dialog is driven through its own widgets, and the file
// is read back with pdfinfo and pdfimages.
#include "app/Dialogs/TrivialProgressDialog.h"
#include "app/Printing/PrintController.h"
#include "app/Printing/PrintRenderer.h"
#include "app/Printing/PrintService.h"
#include "tests/app/FakeRenderSource.h"
#include "tests/app/AppTestEnvironment.h"

#include <cmath>
#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Runs a tool to its end, for at most 60 seconds, and gives what it wrote to standard output as
// text. A tool that does not start gives an empty string, which the readers below turn into "not
// found" values instead of a count.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number after "Pages:" in pdfinfo's answer. A file that is missing or cannot be read
// has no such line and gives -1, a value no expected page count can equal.
int PdfPages(const QString& path) {
  const QString info = Output("pdfinfo", {path});
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:"))
      return line.mid(6).trimmed().toInt();
  return -1;
}

// Gives the rest of pdfinfo's "Page size:" line, which begins with width x height in points and
// may go on with a paper name, so callers compare its start only. Without that line the string is
// null.
QString PdfPageSize(const QString& path) {
  for (const QString& line : Output("pdfinfo", {path}).split('\n'))
    if (line.startsWith("Page size:"))
      return line.mid(10).trimmed();
  return QString();
}

// Width and height of every image of the file, in page order.
QList<QSize> PdfImages(const QString& path) {
  QList<QSize> sizes;
  const QStringList lines = Output("pdfimages", {"-list", path}).split('\n');
  // The first two lines of the list are the column names and a rule of dashes, so the images begin
  // at index 2.
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].split(' ', Qt::SkipEmptyParts);
    // The columns start with page, number, type, width and height. Asking for the type "image"
    // leaves soft masks out, and the size check drops the empty piece after the last line break.
    if (f.size() > 4 && f[2] == "image")
      sizes.append(QSize(f[3].toInt(), f[4].toInt()));
  }
  return sizes;
}

// Runs action on the next print dialog, then presses its OK button.
void OnNextPrintDialog(std::function<void(QDialog*)> action) {
  // Armed before Print is called: while the modal dialog is open the test's own next statement
  // does not run, so a timer firing in the event loop has to find the dialog and work it.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, action]() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
      return;
    // Stopped before the action and the click, so that events processed by either cannot run this
    // a second time on the same dialog. The timer is deleted later because it is still emitting
    // its signal here.
    timer->stop();
    timer->deleteLater();
    action(dialog);
    // The first button box that has an OK button is used. A dialog without one is accepted
    // directly, so the run goes on in either case.
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
        ok->click();
        return;
      }
    dialog->accept();
  });
  timer->start();
}

// Picks a radio button by the object name it has inside Qt's print dialog. A name that is not
// found is a test failure, but the dialog is still confirmed afterwards, so the test does not hang
// in it.
void Choose(QDialog* dialog, const char* radio, int from = 0, int to = 0) {
  if (auto* button = dialog->findChild<QRadioButton*>(radio))
    button->setChecked(true);
  else
    ADD_FAILURE() << "no " << radio << " in the print dialog";
  // The spin boxes are set only for a positive from. With the default 0, as for "printAll", they
  // are left as they stand.
  if (from > 0) {
    dialog->findChild<QSpinBox*>("from")->setValue(from);
    dialog->findChild<QSpinBox*>("to")->setValue(to);
  }
}

// Keeps this thread's events going while it waits, so timers, queued signals and dialogs still
// work. The condition is asked once more after the loop, so one that comes true right at the time
// limit still counts; false means that the time ran out.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 60000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Gives each test a controller of its own and a target file that does not exist yet. The tests
// start a run through the dialog, wait until the controller is idle and then judge the file on
// disk together with the source's count of drawn pages.
class Printing : public ::testing::Test {
protected:
  void SetUp() override {
    m_target = AppTest::Home() + "/printed.pdf";
    QFile::remove(m_target);
    // Set before the controller is made and taken away in TearDown, so it does not reach tests
    // outside this fixture. A test that wants a controller without it has to unset it and make a
    // new one.
    qputenv("TOVI_PRINT_TARGET", QFile::encodeName(m_target));
    m_controller.reset(new PrintController);
    m_controller->SetMaxImageDpi(72);
  }
  void TearDown() override { qunsetenv("TOVI_PRINT_TARGET"); }

  // Pages drawn with a bar whose length tells the page number.
  static void Draw(quint32 page, QImage& image) {
    QPainter painter(&image);
    // Page 3 of a 612 pixel wide image gets a bar of 612 * 3 / 12 = 153 pixels. From page 12 on
    // the bar fills the whole width.
    painter.fillRect(QRect(0, 0, image.width() * int(page) / 12, image.height() / 10), Qt::black);
  }

  // The dialog's driver is armed first, because Print brings the dialog up. The view is local,
  // which works because the function stays here until the run is over. False means that Print
  // refused or that the run outlasted the wait.
  bool PrintAndWait(PageRenderSource& source, quint32 current, std::function<void(QDialog*)> choose) {
    OnNextPrintDialog(std::move(choose));
    QWidget view;
    if (!m_controller->Print(&view, &source, current))
      return false;
    return WaitUntil([&] { return !m_controller->IsPrinting(); });
  }

  QString m_target;
  std::unique_ptr<PrintController> m_controller;
};

TEST_F(Printing, RangesGiveThosePages) {
  FakeRenderSource source(QVector<QSizeF>(6, QSizeF(612, 792)));
  source.SetDrawFunction(&Draw);
  struct Run {
    const char* what;
    std::function<void(QDialog*)> choose;
    // pages is what the file must hold and drawn how often the source was asked to draw. They are
    // equal in each row: a page is drawn once for one copy.
    int pages;
    int drawn;
  } runs[] = {
      {"all", [](QDialog* d) { Choose(d, "printAll"); }, 6, 6},
      {"2-3", [](QDialog* d) { Choose(d, "printRange", 2, 3); }, 2, 2},
      {"current", [](QDialog* d) { Choose(d, "printCurrentPage"); }, 1, 1},
  };
  // The source counts over all runs, so each run is judged by the difference: 6 - 0, then 8 - 6 =
  // 2, then 9 - 8 = 1.
  int drawn = 0;
  for (const Run& run : runs) {
    // Without this, a run that wrote no file could pass on the pages of the run before it.
    QFile::remove(m_target);
    ASSERT_TRUE(PrintAndWait(source, 4, run.choose)) << run.what;
    EXPECT_EQ(PdfPages(m_target), run.pages) << run.what;
    EXPECT_EQ(source.GetPagesDrawnNow() - drawn, run.drawn) << run.what;
    drawn = source.GetPagesDrawnNow();
  }
}

TEST_F(Printing, PaperAndOrientationReachTheFile) {
  FakeRenderSource source(QVector<QSizeF>(2, QSizeF(612, 792)));
  source.SetDrawFunction(&Draw);
  m_controller->GetPrinter();
  ASSERT_TRUE(PrintAndWait(source, 1, [](QDialog* d) {
    auto* dialog = static_cast<QPrintDialog*>(d);
    // Changed on the dialog's own printer before OK is pressed, as a user would in its settings,
    // so the test covers the way from the dialog to the file.
    dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
    dialog->printer()->setPageOrientation(QPageLayout::Landscape);
    Choose(d, "printAll");
  }));
  EXPECT_EQ(PdfPages(m_target), 2);
  const QString size = PdfPageSize(m_target);
  // A4 on its side is 297 x 210 mm, which is 841.89 x 595.276 points. The second form admits a
  // file whose page box is in whole points.
  EXPECT_TRUE(size.startsWith("841.89 x 595.276") || size.startsWith("842 x 595")) << size.toStdString();
}

TEST_F(Printing, TurnedPagesAreFittedNotTurnedAgain) {
  // A page whose /Rotate 90 is already in its size: wider than high.
  FakeRenderSource source(QVector<QSizeF>{QSizeF(792, 612), QSizeF(612, 792)});
  source.SetDrawFunction(&Draw);
  ASSERT_TRUE(PrintAndWait(source, 1, [](QDialog* d) { Choose(d, "printAll"); }));
  const QList<QSize> images = PdfImages(m_target);
  ASSERT_EQ(images.size(), 2);
  // Had the wide page been turned to suit the portrait paper, its picture would be higher than
  // wide.
  EXPECT_GT(images[0].width(), images[0].height());
  EXPECT_LT(images[1].width(), images[1].height());
  // Both lie within the portrait printable area: the same width for both fits.
  EXPECT_NEAR(images[0].width(), images[1].width(), 2);
}

TEST_F(Printing, FitKeepsTheProportionsAndTheCap) {
  // The smaller of the two scales counts: 600 / 612 = 0.980 against 1000 / 792 = 1.263, so the
  // height is 792 * 0.980 = 776.
  EXPECT_EQ(PrintRenderer::FitPage(QSizeF(612, 792), 600, 1000), QSize(600, 776));
  // 600 / 792 * 612 is 463.6 and the result is 463: the fraction is cut off, so the picture never
  // grows past its box.
  EXPECT_EQ(PrintRenderer::FitPage(QSizeF(792, 612), 600, 1000), QSize(600, 463));
  // Within 0.0001 of the box's proportions the whole box is used.
  EXPECT_EQ(PrintRenderer::FitPage(QSizeF(612, 792), 612, 792), QSize(612, 792));
  // A box of a million by a million would ask for 10^12 pixels, so here the pixel cap decides and
  // not the box. The product is taken in 64 bits because it could overflow an int.
  const QSize huge = PrintRenderer::FitPage(QSizeF(1, 1), 1e6, 1e6);
  EXPECT_LE(qint64(huge.width()) * huge.height(), PrintRenderer::kMaxImagePixels);
  // A page size of zero or not-a-number must still give a usable size. A QSize is valid when
  // neither side is negative.
  EXPECT_EQ(PrintRenderer::FitPage(QSizeF(0, std::nan("")), 100, 100).isValid(), true);
}

TEST_F(Printing, CancelMidRunKeepsThePagesPrintedAndStops) {
  FakeRenderSource source(QVector<QSizeF>(10, QSizeF(612, 792)));
  source.SetDrawFunction(&Draw);
  // Slows the drawing, so that the run is still going when the button is pressed.
  source.SetDrawDelay(80);
  OnNextPrintDialog([](QDialog* d) { Choose(d, "printAll"); });
  // Declared in the test and not in a helper, because the view has to outlive a run that goes on
  // after Print has returned.
  QWidget view;
  ASSERT_TRUE(m_controller->Print(&view, &source, 1));
  // A second run is refused while the first goes.
  EXPECT_FALSE(m_controller->Print(&view, &source, 1));
  ASSERT_TRUE(WaitUntil([&] { return source.GetPagesDrawnNow() >= 3; }));
  TrivialProgressDialog* dialog = m_controller->GetProgressDialog();
  ASSERT_NE(dialog, nullptr);
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    button->click();
  ASSERT_TRUE(WaitUntil([&] { return !m_controller->IsPrinting(); }));
  const int pages = PdfPages(m_target);
  // Three pages were drawn before the click, but the last of them may not have reached the file
  // yet, so two is the least to expect. Fewer than ten shows that the run was cut short.
  EXPECT_GE(pages, 2);
  EXPECT_LT(pages, 10);
  EXPECT_LT(source.GetPagesDrawnNow(), 10);
}

TEST_F(Printing, ClosingTheViewMidRunJoinsBothThreads) {
  FakeRenderSource source(QVector<QSizeF>(20, QSizeF(612, 792)));
  source.SetDrawFunction(&Draw);
  source.SetDrawDelay(50);
  OnNextPrintDialog([](QDialog* d) { Choose(d, "printAll"); });
  QWidget view;
  ASSERT_TRUE(m_controller->Print(&view, &source, 1));
  ASSERT_TRUE(WaitUntil([&] { return source.GetPagesDrawnNow() >= 2; }));
  m_controller->CancelAndWait();
  EXPECT_FALSE(m_controller->IsPrinting());
  // Counted after CancelAndWait has returned. The pause below is three times the drawing delay,
  // long enough for a thread still at work to draw another page and change the count.
  const int drawn = source.GetPagesDrawnNow();
  QApplication::processEvents();
  QThread::msleep(150);
  EXPECT_EQ(source.GetPagesDrawnNow(), drawn);
  EXPECT_LT(drawn, 20);
  // The controller takes a new run afterwards.
  QFile::remove(m_target);
  ASSERT_TRUE(PrintAndWait(source, 1, [](QDialog* d) { Choose(d, "printRange", 1, 1); }));
  EXPECT_EQ(PdfPages(m_target), 1);
}

TEST_F(Printing, AFailingPageIsAnErrorBoxAndStopsTheRun) {
  FakeRenderSource source(QVector<QSizeF>(5, QSizeF(612, 792)));
  source.SetDrawFunction([](quint32 page, QImage& image) {
    if (page == 2)
      throw Brevanteclor::KOB::Errors("Vyk::ERR_UNKNOWN", "draw", __LINE__);
    Draw(page, image);
  });
  // Stays null until a box has been seen, which is what the wait below asks for.
  QString box;
  auto* closer = new QTimer;
  closer->setInterval(20);
  QObject::connect(closer, &QTimer::timeout, [&box, closer] {
    QWidget* modal = QApplication::activeModalWidget();
    // The print dialog is modal too and belongs to the other timer. Without this test it could be
    // taken for the error box.
    if (!modal || qobject_cast<QPrintDialog*>(modal))
      return;
    box = AppTest::BoxText(modal) + modal->windowTitle();
    closer->stop();
    closer->deleteLater();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->accept();
  });
  closer->start();
  ASSERT_TRUE(PrintAndWait(source, 1, [](QDialog* d) { Choose(d, "printAll"); }));
  // The run may count as over before the box has been read and closed, so the box gets a wait of
  // its own.
  ASSERT_TRUE(WaitUntil([&] { return !box.isNull(); }, 10000));
  // Page 2 is the one that fails, so no later page may have been drawn, whether or not the failed
  // one is counted.
  EXPECT_LE(source.GetPagesDrawnNow(), 2);
}

// Without the test target the printer is the system's; with no printer set
// up, the dialog's "Print to File (PDF)" entry and its file name still
// print: the file is made beside the name and renamed into place (no other
// file is left in the folder), and the name chosen is kept for the next run.
TEST_F(Printing, TheDialogsFileChoicePrintsWithoutAPrinter) {
  qunsetenv("TOVI_PRINT_TARGET");
  // SetUp made its controller while the variable was set, so a new one is needed after unsetting
  // it.
  m_controller.reset(new PrintController);
  m_controller->SetMaxImageDpi(72);
  const QString folder = AppTest::Home() + "/chosen";
  // Emptied first, so that the count of files at the end speaks of this run alone.
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString chosen = folder + "/out.pdf";
  FakeRenderSource source(QVector<QSizeF>(3, QSizeF(612, 792)));
  source.SetDrawFunction(&Draw);
  // A box shown instead (a failure) is written down and closed.
  QString box;
  auto* closer = new QTimer;
  closer->setInterval(20);
  QObject::connect(closer, &QTimer::timeout, [&box, closer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || qobject_cast<QPrintDialog*>(modal))
      return;
    box = AppTest::BoxText(modal) + modal->windowTitle();
    // This timer is not stopped after the first box: it closes each one that comes up, so that the
    // run cannot hang on it, and box keeps the text of the latest.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->accept();
  });
  closer->start();
  QStringList offered;
  ASSERT_TRUE(PrintAndWait(source, 1, [&](QDialog* d) {
    QComboBox* printers = d->findChild<QComboBox*>("printers");
    // An ASSERT inside the lambda leaves only the lambda. OK is still pressed after it and the
    // test goes on to its other checks.
    ASSERT_NE(printers, nullptr);
    int file = -1;
    for (int i = 0; i < printers->count(); ++i) {
      offered << printers->itemText(i);
      // The entry's place depends on the printers the system offers, so it is looked up by its
      // text. The names gathered on the way explain a failure.
      if (printers->itemText(i).contains("Print to File"))
        file = i;
    }
    ASSERT_GE(file, 0) << offered.join(", ").toStdString();
    printers->setCurrentIndex(file);
    QLineEdit* name = d->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    name->setText(chosen);
    Choose(d, "printAll");
  }));
  // The timer's lambda holds a reference to box, so it must not fire once the test's locals are
  // gone.
  closer->stop();
  closer->deleteLater();
  EXPECT_TRUE(box.isEmpty()) << box.toStdString();
  EXPECT_EQ(PdfPages(chosen), 3) << offered.join(", ").toStdString();
  // Hidden files are listed too, so a temporary file left under a dotted name would be counted.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
  EXPECT_EQ(m_controller->GetPrinter()->outputFileName(), chosen);
}

// The picture kept for a page: grey pages become grey pictures, colour
// stays; text and line art (flat runs) stay lossless, a photograph (every
// pixel its own) is compressed as one.
TEST(PrintPictures, GreyAndLosslessAreChosenFromThePagesContent) {
  QImage text(200, 100, QImage::Format_RGB888);
  text.fill(Qt::white);
  QPainter(&text).fillRect(20, 20, 100, 10, Qt::black);
  // The copy shares its pixels with text only until it is painted on, so the red bar does not
  // reach text. The temporary painters end with their statements and leave the images free for
  // use.
  QImage colour = text;
  QPainter(&colour).fillRect(20, 50, 50, 10, Qt::red);
  QImage photo(200, 100, QImage::Format_RGB888);
  // Each step to the right adds 7, 3 and 11 to the channels (modulo 256), so (0, 0) is 0, 0, 0 and
  // its neighbour 7, 3, 11: no two pixels side by side are equal.
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * 3 + y * 5) % 256, (x * 11 + y) % 256));
  const struct {
    const char* what;
    QImage page;
    QImage::Format format;
    bool lossless;
  } cases[] = {{"text", text, QImage::Format_Grayscale8, true},
               {"colour line art", colour, QImage::Format_RGB888, true},
               {"photograph", photo, QImage::Format_RGB888, false}};
  for (const auto& c : cases) {
    // Starts as the opposite of what is expected, so the check also fails if Prepared leaves the
    // flag untouched.
    bool lossless = !c.lossless;
    const QImage kept = PrintService::Prepared(c.page, &lossless);
    EXPECT_EQ(kept.format(), c.format) << c.what;
    EXPECT_EQ(lossless, c.lossless) << c.what;
    EXPECT_EQ(kept.size(), c.page.size()) << c.what;
    // The points lie in the black bar, on the white ground and, in the colour picture, in the red
    // bar. Black and white survive the change to grey exactly, so equality can be asked for.
    for (const QPoint& at : {QPoint(60, 25), QPoint(5, 5), QPoint(30, 55)})
      EXPECT_EQ(QColor(kept.pixel(at)), QColor(c.page.pixel(at))) << c.what;
  }
}

} // namespace
