/*
 * Compares the document information dialog with what pdfinfo prints for four corpus files, then
 * ends the dialog in three ways. The values travel from PdfDocument into a map of strings, and the
 * dialog gets that map alone, after the document is closed. The checks made while the dialog is up
 * sit in a callback, which has to be registered before ShowInformation, since the outcome is read
 * as soon as that call returns.
 */
#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/DocumentInformationDialog.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/TextEdit.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Initialization.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// pdfinfo's value of a key ("Title", ...), empty when it has none.
QString PdfinfoValue(const QString& path, const QString& key) {
  // Takes the first line that starts with the key and a colon: "Title:   Report" gives "Report".
  // UTF-8 is asked for because the output is decoded as such.
  QProcess info;
  info.start("pdfinfo", {"-enc", "UTF-8", path});
  info.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith(key + ":"))
      return line.mid(key.size() + 1).trimmed();
  return QString();
}

TEST(DocumentInformation, TheDialogShowsWhatPdfinfoReads) {
  const std::wstring home = AppTest::Home().toStdWString();
  const std::wstring data = QString(QString(TOVI_BIN_DIR) + "/../res").toStdWString();
  ASSERT_TRUE(DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                              DAL::ColorSpaceCMYK, true)
                  .empty());
  for (const char* file :
       {"010-pdflatex-forms/pdflatex-forms.pdf", "009-pdflatex-geotopo/GeoTopo-komprimiert.pdf",
        "011-google-doc-document/google-doc-document.pdf", "012-libreoffice-form/libreoffice-form.pdf"}) {
    const QString path = QString(TOVI_CORPUS_DIR) + "/sample-files/" + file;
    QMap<QString, QString> info;
    {
      Vyk::PdfDocument document(path, QString(), nullptr);
      info = {{"Title", document.GetTitle()},
              {"Author", document.GetAuthor()},
              {"Subject", document.GetSubject()},
              {"Keywords", document.GetKeywords()}};
    }
    Vyk::DocumentInformationDialog dialog(nullptr);
    // The checks in the callback count only if it runs; this flag proves that it did, and for this
    // dialog.
    bool shown = false;
    AppTest::OnNextModal([&](QWidget* box) {
      shown = box == &dialog;
      EXPECT_EQ(dialog.GetTitleEdit()->text(), PdfinfoValue(path, "Title")) << file;
      EXPECT_EQ(dialog.GetAuthorEdit()->text(), PdfinfoValue(path, "Author")) << file;
      EXPECT_EQ(dialog.GetSubjectEdit()->text(), PdfinfoValue(path, "Subject")) << file;
      // simplified() turns line breaks and runs of blanks into single blanks on both sides, so
      // only the words and their order are compared.
      EXPECT_EQ(dialog.GetKeywordsEdit()->toPlainText().simplified(), PdfinfoValue(path, "Keywords").simplified())
          << file;
      EXPECT_TRUE(dialog.GetKeywordsEdit()->isReadOnly());
    });
    dialog.ShowInformation(false, info);
    EXPECT_TRUE(shown) << file;
    EXPECT_EQ(dialog.GetInformation(), info);
  }
  // The last document went with its block above; the dialogs below need only strings.
  DAL::UnInitialize();

  // Escape, Close and the window's close button end it alike; the button has the focus.
  for (int way = 0; way < 3; ++way) {
    Vyk::DocumentInformationDialog dialog(nullptr);
    AppTest::OnNextModal([&](QWidget*) {
      // Without an active window QApplication has no focus widget, so that is let through; the
      // dialog's own focusWidget() names the button either way.
      EXPECT_TRUE(dialog.GetButton()->hasFocus() || !QApplication::focusWidget()) << way;
      EXPECT_EQ(dialog.focusWidget(), dialog.GetButton()) << way;
      EXPECT_TRUE(dialog.GetButton()->isDefault());
      EXPECT_EQ(dialog.GetButton()->text(), "&Close");
      if (way == 0)
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else if (way == 1)
        dialog.GetButton()->click();
      else
        dialog.close();
      EXPECT_FALSE(dialog.isVisible()) << way;
    });
    // The map has no "Subject", so that field must stay empty.
    dialog.ShowInformation(false, {{"Title", "T"}, {"Other", "ignored"}});
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << way;
    EXPECT_TRUE(dialog.GetSubjectEdit()->text().isEmpty());
  }
}

} // namespace
