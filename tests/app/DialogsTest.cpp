/*
 * Drives the application's dialogs the way a user would, with key presses, clicks and window
 * closing, and checks the answers, texts, signals, stored options and painted pixels that result.
 * Because exec blocks its caller, a test arms ActOnNextModal first, and the timer set up there
 * acts from inside the dialog's own event loop; other dialogs are merely shown and driven
 * directly. Case tables hold input and expected outcome side by side, and small subclasses of the
 * themed frame expose its layout, painting and focus. Interface scale, theme and palette belong to
 * the whole process, so the tests that change them save the old value first and put it back at the
 * end.
 */
#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/AboutDialog.h"
#include "app/Dialogs/StartupEULADialog.h"
#include "app/Dialogs/AddLinkDialog.h"
#include "app/Dialogs/AddStampDialog.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Dialogs/AdvancedUIOptionsDialog.h"
#include "app/Dialogs/CopyOCRDocDialog.h"
#include "app/Dialogs/TrialPage.h"
#include "app/Dialogs/Dialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/GoToPageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/PasswordDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Dialogs/SearchTextDialog.h"
#include "app/Dialogs/SelectPageRangeDialog.h"
#include "app/Dialogs/ZoomToDialog.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Wrappers/PageRangeText.h"
#include "app/Widgets/DoubleSpinBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/UIThemedWidget.h"
#include "common/Errors.h"
#include "common/Library.h"
#include "engine/EngineInfo.h"
#include "pdf/Base.h"
#include "text/Library.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMap>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

// The compiled-in artwork bundle (it holds the agreement's text too) taken
// away and given back; the resource macros work only outside namespaces.
static void DropArtwork() { Q_CLEANUP_RESOURCE(Images); }
// Has to follow DropArtwork before another dialog needs its images or text, because the resource
// registration belongs to the whole process and not to one test.
static void RegisterArtwork() { Q_INIT_RESOURCE(Images); }

namespace {

// Runs act on the next modal dialog from the event loop it waits in; unlike
// AppTest::OnNextModal it leaves ending the dialog to act.
void ActOnNextModal(std::function<void(QWidget*)> act) {
  // Lives on the heap without a parent because it must outlast this call: the caller goes on to
  // exec, and the timer is destroyed only after it has found its dialog.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act]() {
    QWidget* modal = QApplication::activeModalWidget();
    // The wait goes on until the dialog is really on screen; keys and clicks sent to a window that
    // is modal but not yet visible would not meet it as a user does.
    if (!modal || !modal->isVisible())
      return;
    // Stopped before act runs, because act may open a second dialog with a loop of its own, and a
    // timer still ticking would then fire again on that one.
    timer->stop();
    // The timer is still emitting its signal here, so it may not be deleted on the spot;
    // deleteLater leaves that to the event loop.
    timer->deleteLater();
    // Called from within the dialog's event loop. If act does not end the dialog, directly or by
    // something it schedules, the exec that the test waits in does not return.
    act(modal);
  });
  // Nothing happens until an event loop runs, so calling this just before exec is enough and the
  // order of the two cannot be swapped.
  timer->start();
}

// Types text as key presses, letters outside ASCII too.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // The character form of QTest::keyClick is used for ASCII alone; for example 'a' takes this
    // path, while U+00E4 goes on to the hand-made events below.
    if (ch.unicode() < 128) {
      QTest::keyClick(widget, ch.toLatin1());
      continue;
    }
    // Key code 0 with the character as the event's text: a line edit inserts what the text says,
    // so the letter arrives without a Qt key constant for it.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

// Compares the whole label with its ampersand, so "&OK" matches and "OK" does not. Gives the first
// match among the direct and nested children, or null when no button has that label.
QPushButton* ButtonByText(QWidget* dialog, const QString& text) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text)
      return b;
  return nullptr;
}

// The button set is a sum of answers: 3 is Yes (1) plus No (2), 11 adds Cancel (8), and 4 is OK.
// Exec returns the number of the chosen answer. Escape gives 2 for the sets 3 and 4 but 8 once
// Cancel is there, while closing the window gives 8 in each case listed.
TEST(QuestionBox, AnswersFollowTheButtonSetAndADismissalIsNeverYes) {
  enum Act { PressReturn, PressEscape, CloseWindow, ClickOk, AltYThenEscape };
  struct Case {
    int buttons;
    // The answer whose button starts with the keyboard. With the set 3, focus 2 makes Return
    // answer No, and focus 1 makes it answer Yes.
    int focus;
    Act act;
    int expected;
  } cases[] = {
      {3, 1, PressReturn, 1},  {3, 2, PressReturn, 2},  {3, 1, PressEscape, 2},  {3, 1, CloseWindow, 8},
      {11, 1, PressEscape, 8}, {11, 1, CloseWindow, 8}, {11, 8, PressReturn, 8}, {11, 2, PressReturn, 2},
      {4, 4, ClickOk, 4},      {4, 4, PressEscape, 2},  {0, 4, CloseWindow, 8},  {3, 2, AltYThenEscape, 2},
  };
  for (const Case& c : cases) {
    QStringList visible;
    // The capture by reference is sound because Exec below does not return before the box has
    // ended, so c and visible are still alive when the lambda runs.
    ActOnNextModal([&](QWidget* box) {
      // The labels are gathered before the box is answered; once it has closed, isVisible is false
      // for its children and the list would come out empty.
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isVisible())
          visible << b->text();
      switch (c.act) {
      // Return goes to the widget holding the focus, since that is the button it should press. The
      // box itself is the fallback when nothing in it has the focus.
      case PressReturn: QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); break;
      case PressEscape: QTest::keyClick(box, Qt::Key_Escape); break;
      case CloseWindow: box->close(); break;
      case ClickOk: QTest::keyClick(ButtonByText(box, "&OK"), Qt::Key_Space); break;
      case AltYThenEscape:
        // Only the underlined letter presses Yes; any other key is swallowed.
        QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
        // Had Alt+Y pressed Yes, the box would be gone by now, Escape would be skipped and the
        // answer would be 1 instead of the expected 2. The label "Y&es" underlines the e, so y is
        // not its shortcut.
        if (box->isVisible())
          QTest::keyClick(box, Qt::Key_Escape);
        break;
      }
    });
    const int answer = Vyk::QuestionMessageDialog::Exec("Save the changes?", c.buttons, c.focus, "", nullptr);
    EXPECT_EQ(answer, c.expected) << c.buttons << " " << c.focus << " " << c.act;
    // Sets other than 3 and 11 are expected to show a lone OK. That covers 4 and also 0, so a box
    // asked for without buttons can still be answered.
    const QStringList expectedButtons = c.buttons == 3    ? QStringList{"Y&es", "&No"}
                                        : c.buttons == 11 ? QStringList{"Y&es", "&No", "&Cancel"}
                                                          : QStringList{"&OK"};
    // Compares order as well as content, so Yes has to come before No and Cancel last.
    EXPECT_EQ(visible, expectedButtons) << c.buttons;
  }
}

TEST(QuestionBox, TitleTextAndPadding) {
  Vyk::QuestionMessageDialog plain("One line <b>bold</b>", 3, "", nullptr, 0);
  EXPECT_EQ(plain.windowTitle(), "Question");
  // The text as it is: markup in it is shown, never applied.
  EXPECT_EQ(plain.findChild<QLabel*>("MessageText")->textFormat(), Qt::PlainText);
  // A text of one line is given a newline at its end, while the text of three lines below comes
  // through unchanged.
  EXPECT_EQ(plain.findChild<QLabel*>("MessageText")->text(), "One line <b>bold</b>\n");
  Vyk::QuestionMessageDialog titled("a\nb\nc", 3, "Signing", nullptr, 0);
  EXPECT_EQ(titled.windowTitle(), "Signing");
  EXPECT_EQ(titled.findChild<QLabel*>("MessageText")->text(), "a\nb\nc");
}

TEST(ErrorBox, CopyPutsExactlyTheShownTextOnTheClipboard) {
  // The list's multi-line text, newest last: a function only when there is
  // one, a line only when not 0, only the data it carries.
  Brevanteclor::KOB::Errors errors("MUZ::ERR_PDF_SYNTAX", "void Parse()", 12, "first", "second");
  // The second error has neither function, line nor data, which makes its block in the expected
  // text just the number and the code.
  errors.Add(Brevanteclor::KOB::ErrorCode("Vyk::ERR_WRONG_PARAM"), nullptr, 0);
  const QString expected = "#0:\n"
                           "Code:     MUZ::ERR_PDF_SYNTAX\n"
                           "Function: void Parse()\n"
                           "Line:     12\n"
                           "Data1:    first\n"
                           "Data2:    second\n"
                           "#1:\n"
                           "Code:     Vyk::ERR_WRONG_PARAM\n";
  QString shown, title;
  ActOnNextModal([&](QWidget* box) {
    shown = box->findChild<QLabel*>("MessageText")->text();
    title = box->windowTitle();
    // A known old value first: if Copy did nothing, the clipboard would still read "old" and the
    // comparison after Exec would fail.
    QApplication::clipboard()->setText("old");
    // Copy leaves the box open, so the Escape that follows is what ends Exec.
    QTest::keyClick(ButtonByText(box, "Co&py"), Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  // Blocks until the lambda above has pressed Escape; shown and title are filled by then and can
  // be compared after the box is gone.
  Vyk::ErrorMessageDialog::Exec(errors, nullptr);
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(QApplication::clipboard()->text(), expected);

  // An empty list: an empty text, and Copy empties the clipboard.
  ActOnNextModal([&](QWidget* box) {
    shown = box->findChild<QLabel*>("MessageText")->text();
    // The clipboard still holds the first list's text at this moment, so a Copy that left it alone
    // would be noticed in the last check.
    QTest::keyClick(ButtonByText(box, "Co&py"), Qt::Key_Space);
    QTest::keyClick(ButtonByText(box, "&OK"), Qt::Key_Space);
  });
  Vyk::ErrorMessageDialog::Exec(Brevanteclor::KOB::Errors(), nullptr);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST(PasswordBox, MaskedOkCancelAndClear) {
  // The dialog is given a whole path but shows the file name alone: "/some/folder/report.pdf"
  // becomes "report.pdf".
  Vyk::PasswordDialog dialog("/some/folder/report.pdf", true, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Password");
  EXPECT_EQ(dialog.findChild<QLabel*>("FileName")->text(), "report.pdf");
  // The kit's message label, field and text buttons.
  EXPECT_TRUE(dialog.findChild<Vyk::Label*>());
  EXPECT_EQ(dialog.GetPasswordEdit()->height(), Vyk::UIScaled(22));
  // Must be an ASSERT: the line after it indexes the list, and that is valid only if the buttons
  // were found.
  ASSERT_EQ(dialog.findChildren<Vyk::StandardButton*>().size(), 2);
  EXPECT_EQ(dialog.findChildren<Vyk::StandardButton*>()[0]->text(), "&OK");
  EXPECT_EQ(dialog.GetPasswordEdit()->echoMode(), QLineEdit::Password);
  ActOnNextModal([](QWidget* box) {
    // Typed into whatever has the focus and not into a named field, so the test also fails if the
    // password field does not have the keyboard when the dialog opens.
    QTest::keyClicks(box->focusWidget(), "s3cret");
    // The password may not leak into a label of the dialog, for instance as part of a message.
    for (QLabel* label : box->findChildren<QLabel*>())
      EXPECT_FALSE(label->text().contains("s3cret"));
    // The field's text is the password itself, but displayText is what a bystander sees: with the
    // Password echo mode that is a row of mask characters.
    EXPECT_NE(qobject_cast<QLineEdit*>(box->focusWidget())->displayText(), "s3cret");
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
  });
  // The answer is 1 when confirmed and 0 when cancelled or closed. GetPassword is read after exec
  // has returned, so the dialog object has to outlive the call.
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(dialog.GetPassword(), "s3cret");
  // The same dialog is executed again below, so the first password is cleared in between, and
  // GetPassword has to reflect that at once.
  dialog.ClearPassword();
  EXPECT_EQ(dialog.GetPassword(), "");
  ActOnNextModal([](QWidget* box) {
    QTest::keyClicks(box->focusWidget(), "again");
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.exec(), 0);
  ActOnNextModal([](QWidget* box) { box->close(); });
  // Whatever the cancelled run left in the field is dropped before the next one, so the last check
  // concerns the run ended by closing the window.
  dialog.ClearPassword();
  EXPECT_EQ(dialog.exec(), 0);
  EXPECT_EQ(dialog.GetPassword(), "");

  Vyk::PasswordDialog certificate("/keys/me.p12", false, nullptr);
  EXPECT_EQ(certificate.findChild<QLabel*>("FileName")->text(), "me.p12");
  // A name that looks like markup is shown as it is, not formatted.
  Vyk::PasswordDialog marked("/keys/<b>me</b>.p12", false, nullptr);
  EXPECT_EQ(marked.findChild<QLabel*>("FileName")->textFormat(), Qt::PlainText);
  QString copy = "used once";
  // Wipe takes the string by reference and leaves the caller's own variable empty. It is static,
  // so a copy of a password can be wiped without a dialog at hand.
  Vyk::PasswordDialog::Wipe(copy);
  EXPECT_TRUE(copy.isEmpty());
}

// Walks each address through typing, the state of OK, Return and the stored target. Typed spaces
// vanish, so "a b" ends as "ab"; the letter U+00E4 becomes its UTF-8 bytes as %C3%A4; an
// upper-case scheme and host come back in lower case.
TEST(AddLink, OnlyWebAndMailAddressesAreTakenAndTheyAreEncoded) {
  struct Case {
    const char* typed;
    const char* encoded; // null: refused
  } cases[] = {
      {"https://example.org/a b", "https://example.org/ab"},
      {"http://example.org/\xC3\xA4?q=\xC3\xBC", "http://example.org/%C3%A4?q=%C3%BC"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"HTTPS://Example.org/", "https://example.org/"},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ftp://example.org/", nullptr},
      {"http://", nullptr},
      {"example.org", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // A fresh dialog for each address, so that neither the text nor the result of the case before
    // can carry over.
    Vyk::AddLinkDialog dialog(3, nullptr);
    dialog.show();
    // fromUtf8 turns the two bytes C3 A4 of the table into one character first. Sent byte by byte,
    // two wrong letters would be typed.
    TypeText(dialog.GetUrlEdit(), QString::fromUtf8(c.typed));
    EXPECT_FALSE(dialog.GetUrlEdit()->text().contains(' '));
    // OK follows the text as it is typed: it is on exactly for the rows that have an encoded form.
    EXPECT_EQ(dialog.GetOkButton()->isEnabled(), c.encoded != nullptr) << c.typed;
    // With OK off, Return must not accept. The dialog was shown and not executed, so its outcome
    // is read from result(), which stays Rejected as long as nothing has accepted it.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), c.encoded ? QDialog::Accepted : QDialog::Rejected) << c.typed;
    if (c.encoded) {
      EXPECT_TRUE(dialog.IsGoToUrl());
      EXPECT_EQ(dialog.GetDestUrl(), QString(c.encoded)) << c.typed;
    }
  }
}

TEST(AddLink, PageChoiceZoomStepsAndOnePageDocuments) {
  // With a single page there is no page to choose, so the page box is off, and OK stays off until
  // a fitting or an address gives the link a target.
  Vyk::AddLinkDialog one(1, nullptr);
  one.show();
  EXPECT_FALSE(one.GetPageBox()->isEnabled());
  EXPECT_FALSE(one.GetOkButton()->isEnabled());
  QTest::keyClick(&one, Qt::Key_Return);
  EXPECT_FALSE(one.isHidden() && one.result() == QDialog::Accepted) << "Enter with nothing chosen does nothing";
  // Choosing a fitting is enough to turn the link into a page link. It also switches the zoom box
  // off, because a fitted view works out its zoom by itself.
  one.GetFittingBox()->setCurrentIndex(1);
  EXPECT_TRUE(one.IsGoToPage());
  EXPECT_FALSE(one.GetZoomBox()->isEnabled());
  EXPECT_TRUE(one.GetOkButton()->isEnabled());
  // For a page link the address is null and not merely empty, which lets a caller tell the two
  // kinds of target apart.
  EXPECT_TRUE(one.GetDestUrl().isNull());
  EXPECT_EQ(one.GetDestFitting(), 1);

  Vyk::AddLinkDialog dialog(10, nullptr);
  dialog.show();
  // The controls are the themed kit's.
  EXPECT_TRUE(dialog.GetUrlEdit()->inherits("Brevanteclor::Vyk::LineEdit"));
  // Asks by class name through the meta-object, so a plain Qt spin box in the same place would
  // fail although it behaves alike.
  EXPECT_TRUE(dialog.GetPageBox()->inherits("Brevanteclor::Vyk::SpinBox"));
  EXPECT_TRUE(dialog.GetZoomBox()->inherits("Brevanteclor::Vyk::SpinBox"));
  EXPECT_TRUE(dialog.GetFittingBox()->inherits("Brevanteclor::Vyk::ComboBox"));
  EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 2);
  for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
    EXPECT_TRUE(radio->inherits("Brevanteclor::Vyk::RadioButton")) << radio->text().toStdString();
  // One step is 5 percent: down from 5 lands on 0, which reads "Same" in place of a number, and up
  // from there gives 5 again.
  dialog.GetZoomBox()->setValue(5);
  dialog.GetZoomBox()->stepDown();
  EXPECT_EQ(dialog.GetZoomBox()->value(), 0);
  EXPECT_EQ(dialog.GetZoomBox()->text(), "Same");
  dialog.GetZoomBox()->stepUp();
  EXPECT_EQ(dialog.GetZoomBox()->value(), 5);
  // The box holds percent but the dialog hands out a factor, so 125 is read back as 1.25. The
  // fitting stays 0 because none was chosen.
  dialog.GetZoomBox()->setValue(125);
  dialog.GetPageBox()->setValue(7);
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetDestPage(), 7);
  EXPECT_DOUBLE_EQ(dialog.GetDestZoom(), 1.25);
  EXPECT_EQ(dialog.GetDestFitting(), 0);
}

TEST(AddStamp, OpensOnDraftListsThirtyOneAndEscapeCancels) {
  Vyk::AddStampDialog dialog(nullptr);
  // The ASSERT protects the fixed positions used below: with 31 entries the last index is 30.
  ASSERT_EQ(dialog.GetStampBox()->count(), 31);
  EXPECT_EQ(dialog.GetStampBox()->currentText(), "Draft");
  EXPECT_EQ(dialog.GetStampBox()->itemText(0), "Approved");
  EXPECT_EQ(dialog.GetStampBox()->itemText(30), "SHWitness");
  EXPECT_EQ(dialog.GetStampBox()->maxVisibleItems(), 5);
  for (int i = 0; i < dialog.GetStampBox()->count(); ++i)
    EXPECT_FALSE(dialog.GetStampBox()->itemData(i).isValid()) << "an entry is its name only";
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (QPushButton* button : buttons)
    EXPECT_TRUE(button->inherits("Brevanteclor::Vyk::StandardButton")) << "the themed kit's button";
  EXPECT_TRUE(dialog.GetStampBox()->inherits("Brevanteclor::Vyk::ComboBox")) << "the themed kit's box";
  // The stamp type is the entry's index, so text typed by the user may not add entries of its own
  // to the list.
  EXPECT_EQ(dialog.GetStampBox()->insertPolicy(), QComboBox::NoInsert);
  ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  // The type is the index in the list. "Draft" is entry 4, so accepting without touching the box
  // gives 4, and picking the last entry in the next run gives 30.
  EXPECT_EQ(dialog.GetStampType(), 4);
  ActOnNextModal([](QWidget* box) {
    box->findChild<QComboBox*>()->setCurrentIndex(30);
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetStampType(), 30);
  // The run before ended on entry 30, yet a new dialog starts on "Draft" again: the choice is not
  // carried from one dialog to the next.
  Vyk::AddStampDialog second(nullptr);
  EXPECT_EQ(second.GetStampBox()->currentText(), "Draft");
  ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(second.exec(), QDialog::Rejected);
}

// A stamp dialog ended by either answer or by the window remembers where it
// was; the next one opens there and stays there once shown.
TEST(AddStamp, ASecondDialogOpensWhereThePreviousOneWasClosed) {
  enum End { PressReturn, PressEscape, CloseWindow };
  struct Case {
    End end;
    // Each way of ending has its own place, so a position left over from the case before cannot
    // pass for the one just stored.
    QPoint at;
  } cases[] = {{PressReturn, {137, 91}}, {PressEscape, {260, 140}}, {CloseWindow, {41, 203}}};
  for (const Case& c : cases) {
    QPoint closedAt;
    {
      // The block destroys the first dialog before the second is built, so the place can only come
      // from what was remembered outside the dialog.
      Vyk::AddStampDialog first(nullptr);
      ActOnNextModal([&](QWidget* box) {
        box->move(c.at);
        // Lets the window system carry out the move before the position is read back.
        QApplication::processEvents();
        closedAt = box->pos();
        switch (c.end) {
        case PressReturn: QTest::keyClick(box, Qt::Key_Return); break;
        case PressEscape: QTest::keyClick(box, Qt::Key_Escape); break;
        case CloseWindow: box->close(); break;
        }
      });
      first.exec();
    }
    // If the window did not end up where it was put, the comparisons below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(closedAt, c.at) << c.end;
    Vyk::AddStampDialog second(nullptr);
    // Checked before the dialog is shown and again after it: the place has to be set by the
    // constructor, and showing must not move the window away from it.
    EXPECT_EQ(second.pos(), c.at) << c.end;
    second.show();
    QApplication::processEvents();
    EXPECT_EQ(second.pos(), c.at) << c.end;
    second.close();
  }
}

// The search dialog only speaks through its signals: the text once per
// edit, then Next; options turn the button back to Search; Escape cancels.
TEST(SearchText, HistoryOptionsNextAndCancelAreSignalsOnly) {
  QStringList events;
  // Writes the five signals into one list of words. With a single list the order between different
  // signals can be checked too, for instance that the text comes before "next".
  const auto listen = [&events](Vyk::SearchTextDialog& dialog) {
    QObject::connect(&dialog, &Vyk::SearchTextDialog::SetSearchText, [&](QString t) { events << "text:" + t; });
    QObject::connect(&dialog, &Vyk::SearchTextDialog::SetWholeWords, [&](bool on) { events << QString("words:%1").arg(on); });
    QObject::connect(&dialog, &Vyk::SearchTextDialog::SetCaseSensitive, [&](bool on) { events << QString("case:%1").arg(on); });
    QObject::connect(&dialog, &Vyk::SearchTextDialog::SearchNext, [&]() { events << "next"; });
    QObject::connect(&dialog, &Vyk::SearchTextDialog::CancelSearch, [&]() { events << "cancel"; });
  };
  {
    // No history: nothing to search until a letter is typed.
    Vyk::SearchTextDialog dialog({}, false, true, nullptr);
    listen(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Search");
    EXPECT_EQ(dialog.GetSearchTextCombo()->count(), 0);
    EXPECT_FALSE(dialog.GetSearchButton()->isEnabled());
    EXPECT_TRUE(dialog.GetCaseSensitiveCheckBox()->isChecked());
    EXPECT_FALSE(dialog.GetWholeWordsCheckBox()->isChecked());
    dialog.show();
    // Return reaches the dialog with the button off too: it asks for the
    // next hit, with no text handed on (none was edited).
    QTest::keyClick(dialog.GetSearchTextCombo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"next"}));
    // The list is emptied between steps so that the next comparison sees just the signals of its
    // own step.
    events.clear();
    QTest::keyClicks(dialog.GetSearchTextCombo()->lineEdit(), "lorem");
    EXPECT_TRUE(dialog.GetSearchButton()->isEnabled());
    QTest::keyClick(dialog.GetSearchTextCombo()->lineEdit(), Qt::Key_Return);
    // The edited text is handed on once and ahead of the request to search, so a listener already
    // knows the new text when "next" arrives.
    EXPECT_EQ(events, QStringList({"text:lorem", "next"}));
    EXPECT_EQ(dialog.GetSearchButton()->text(), "&Next");
    EXPECT_EQ(dialog.GetHistory(), QStringList{"lorem"}) << "Return keeps the text in the list";
    // Escape does three things that are checked here: it hides the dialog, reports the cancel and
    // puts the button's label back to its starting state.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(events.last(), "cancel");
    EXPECT_EQ(dialog.GetSearchButton()->text(), "&Search");
  }
  events.clear();
  {
    // A history: the first is current; a second request only goes on.
    Vyk::SearchTextDialog dialog({"alpha", "beta", "gamma"}, false, false, nullptr);
    listen(dialog);
    EXPECT_EQ(dialog.GetSearchTextCombo()->currentText(), "alpha");
    EXPECT_TRUE(dialog.GetSearchButton()->isEnabled());
    // The first click hands on "alpha" although it was not typed, because it has not been sent
    // yet. The second finds the text unchanged and only asks for the next hit.
    dialog.GetSearchButton()->click();
    dialog.GetSearchButton()->click();
    EXPECT_EQ(events, QStringList({"text:alpha", "next", "next"}));
    dialog.GetWholeWordsCheckBox()->click();
    EXPECT_EQ(events.last(), "words:1");
    EXPECT_EQ(dialog.GetSearchButton()->text(), "&Search") << "a changed option starts again";
    dialog.GetCaseSensitiveCheckBox()->click();
    EXPECT_EQ(events.last(), "case:1");
    // An edit into another text hands the new one on first.
    dialog.GetSearchTextCombo()->setEditText("delta");
    dialog.GetSearchButton()->click();
    // Takes the last two entries only, since the list still holds the signals of the earlier
    // clicks in this block.
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({"text:delta", "next"}));
    // Emptied, the button is off again.
    dialog.GetSearchTextCombo()->setEditText("");
    EXPECT_FALSE(dialog.GetSearchButton()->isEnabled());
  }
  {
    // Where a dialog was closed is its own record: the next one is not put
    // there.
    Vyk::SearchTextDialog first({}, false, false, nullptr);
    first.show();
    // An offset from where the dialog opened by itself, so the place certainly differs from the
    // default one that the second dialog is expected to take.
    const QPoint away = first.pos() + QPoint(137, 91);
    first.move(away);
    first.close();
    Vyk::SearchTextDialog second({}, false, false, nullptr);
    EXPECT_NE(second.pos(), away);
  }
  {
    // The list holds at most twenty texts, the newest at the top.
    QStringList many;
    // Thirty texts are more than the list may hold, so the constructor has to cut them to
    // MaxHistory before anything is typed.
    for (int i = 0; i < 30; ++i)
      many << QString("t%1").arg(i);
    Vyk::SearchTextDialog dialog(many, false, false, nullptr);
    EXPECT_EQ(dialog.GetHistory().size(), Vyk::SearchTextDialog::MaxHistory);
    dialog.show();
    // The box opens with an entry already in its field; selecting it makes the typed letters
    // replace that text and not join it.
    dialog.GetSearchTextCombo()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.GetSearchTextCombo()->lineEdit(), "newest");
    QTest::keyClick(dialog.GetSearchTextCombo()->lineEdit(), Qt::Key_Return);
    // The list was full before Return, so adding "newest" at the top has to push another text out
    // to keep the size.
    EXPECT_EQ(dialog.GetHistory().size(), Vyk::SearchTextDialog::MaxHistory);
    EXPECT_EQ(dialog.GetHistory().first(), "newest");
    dialog.close();
  }
}

// The about box: frameless and blue in either theme, the version's tool tip
// naming the four libraries in order, the close button kept in its corner,
// and Escape or the close button ending it.
// The agreement's text view and its buttons, found as the user finds them.
QTextEdit* TextViewOf(QWidget* dialog) { return dialog->findChild<QTextEdit*>(); }
// The label has to match completely. Null is returned when no button carries it.
QPushButton* ButtonOf(QWidget* dialog, const QString& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text)
      return button;
  return nullptr;
}

TEST(About, LibrariesInTheToolTipCloseButtonInItsCornerAndEscapeCloses) {
  Vyk::AboutDialog box(nullptr);
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  const QLabel* version = nullptr;
  for (const QLabel* label : box.findChildren<QLabel*>())
    if (label->text() == "2.0.9")
      version = label;
  // The search above leaves the pointer null when no label shows this version, and the tool tip is
  // read through it next.
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text(), "2.0.9");
  const QStringList lines = version->toolTip().split('\n');
  // Four lines are required before lines[0] to lines[3] are read. The texts are compared with what
  // the libraries report themselves, so they need no change here when a library's own text
  // changes.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].toStdString(), Brevanteclor::KOB::GetLibraryInfo());
  EXPECT_EQ(lines[1].toStdString(), Brevanteclor::WRT::GetLibraryInfo());
  EXPECT_EQ(lines[2].toStdString(), Brevanteclor::MUZ::GetLibraryInfo());
  EXPECT_EQ(lines[3].toStdString(), Brevanteclor::JYV::GetLibraryInfo());
  for (const QString& line : lines)
    EXPECT_FALSE(line.trimmed().isEmpty());
  // The notices: the product's, then the image decoding kit's, a line each.
  const QLabel* notices = nullptr;
  for (const QLabel* label : box.findChildren<QLabel*>())
    if (label->text().contains("JBIG2"))
      notices = label;
  ASSERT_TRUE(notices);
  const QStringList noticeLines = notices->text().split('\n');
  ASSERT_EQ(noticeLines.size(), 2) << notices->text().toStdString();
  EXPECT_TRUE(noticeLines[0].startsWith("Tovi PDF Reader")) << noticeLines[0].toStdString();
  EXPECT_TRUE(noticeLines[1].contains("JPEG 2000") && noticeLines[1].contains("JBIG2")) << noticeLines[1].toStdString();
  QPushButton* close = box.findChild<QPushButton*>();
  ASSERT_TRUE(close);
  // The close button does not take the keyboard, so Escape in the box remains the keyboard's way
  // out.
  EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(close->accessibleName().isEmpty());
  EXPECT_EQ(close->cursor().shape(), Qt::ArrowCursor);
  box.show();
  // Geometry is final only once the box is shown and its layout has run, so the corner is not
  // measured before this.
  QCoreApplication::processEvents();
  // right() is the last column inside the button, hence the extra 1. For example a button 20 wide
  // at x 370 in a box 400 wide has right() 389, and 400 - 389 - 1 leaves the gap of 10.
  const auto inCorner = [&]() {
    return close->geometry().top() == Vyk::UIScaled(10) &&
           box.width() - close->geometry().right() - 1 == Vyk::UIScaled(10);
  };
  EXPECT_TRUE(inCorner()) << close->geometry().x() << "," << close->geometry().y() << " in " << box.width();
  // The fill is the frame's blue whatever the theme.
  const QImage picture = box.grab().toImage();
  // The middle of the row five pixels above the bottom edge lies in the plain fill, while column 0
  // in the next check is the outline with its darker blue.
  EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() - 5)), QColor(17, 90, 167));
  EXPECT_EQ(QColor(picture.pixel(0, picture.height() / 2)), QColor(9, 45, 84));
  // The box was shown without being modal. It is hidden here so that exec can show it again as a
  // modal dialog, which is what ActOnNextModal looks for.
  box.hide();
  ActOnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(box.exec(), QDialog::Rejected);
  ActOnNextModal([](QWidget* modal) { modal->findChild<QPushButton*>()->click(); });
  box.exec();
  EXPECT_FALSE(box.isVisible());
}

// The first start's agreement: the program's own neutral text on the blue
// frame, no title, the keyboard kept by the buttons; Accept (its button, or
// Return once it has the keyboard) gives 1, Return (Decline is the default), Decline and closing 0;
// Escape does nothing; without its text only Decline is left.
TEST(Agreement, ItsTextOnTheBlueFrameAndEveryWayOutGivesItsAnswer) {
  // Kept so that the interface scale can be put back at the end; the test works at 1.5 and at 1 in
  // between.
  const double scale = Vyk::GetUIScaleFactor();
  // Set before the dialog is built. At 1.5 the sizes that are 550 by 350 and 150 by 32 at scale 1
  // become 825 by 525 and 225 by 48.
  Vyk::SetUIScaleFactor(1.5);
  {
    Vyk::StartupEULADialog dialog(nullptr);
    EXPECT_GE(TextViewOf(&dialog)->minimumWidth(), 825);
    EXPECT_GE(TextViewOf(&dialog)->minimumHeight(), 525);
    EXPECT_EQ(ButtonOf(&dialog, "Decline")->size(), QSize(225, 48));
  }
  Vyk::SetUIScaleFactor(1);
  {
    Vyk::StartupEULADialog dialog(nullptr);
    // The two answers, by their plain names, Accept first.
    QStringList answers;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      answers << button->text();
    ASSERT_EQ(answers, QStringList({"Accept", "Decline"}));
    ASSERT_TRUE(TextViewOf(&dialog));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    const QString text = TextViewOf(&dialog)->toPlainText();
    EXPECT_TRUE(text.contains("without warranty")) << text.toStdString();
    // Neither the title nor the agreement may name the product or its maker.
    for (const QString& named : {dialog.windowTitle(), text}) {
      EXPECT_FALSE(named.contains("Tovi")) << named.toStdString();
      EXPECT_FALSE(named.contains("Brevanteclor")) << named.toStdString();
    }
    EXPECT_TRUE(TextViewOf(&dialog)->isReadOnly());
    // The text can be read but never takes the keyboard, so keys go on reaching the two buttons.
    EXPECT_EQ(TextViewOf(&dialog)->focusPolicy(), Qt::NoFocus);
    EXPECT_GE(TextViewOf(&dialog)->minimumWidth(), Vyk::UIScaled(550));
    EXPECT_GE(TextViewOf(&dialog)->minimumHeight(), Vyk::UIScaled(350));
    EXPECT_EQ(ButtonOf(&dialog, "Accept")->size(), QSize(Vyk::UIScaled(150), Vyk::UIScaled(32)));
    EXPECT_TRUE(ButtonOf(&dialog, "Accept")->isEnabled());
    EXPECT_TRUE(ButtonOf(&dialog, "Decline")->isDefault());
    EXPECT_FALSE(ButtonOf(&dialog, "Accept")->isDefault());
    EXPECT_EQ(ButtonOf(&dialog, "Accept")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 2) << "no way out but the answers";
    dialog.show();
    QCoreApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    // If the environment variable names a folder, the picture is kept there to be looked at;
    // without it nothing is written.
    if (!qEnvironmentVariableIsEmpty("TOVI_TEST_SHOTS"))
      picture.save(qEnvironmentVariable("TOVI_TEST_SHOTS") + "/agreement.png");
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() - 5)), QColor(17, 90, 167));
    // A click into the text leaves the keyboard where it was.
    QWidget* before = QApplication::focusWidget();
    // The click goes to the viewport because that is the child of a scrolling text view which
    // receives mouse events.
    QTest::mouseClick(TextViewOf(&dialog)->viewport(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), before);
    dialog.hide();
  }
  struct Case {
    const char* what;
    // Works on the dialog while exec is waiting and has to end it; answer is what exec must then
    // return.
    std::function<void(Vyk::StartupEULADialog*)> act;
    int answer;
  };
  // Return sent to the dialog presses the default button, which is Decline, and gives 0. The same
  // key on Accept, once that has the keyboard, gives 1.
  const std::vector<Case> cases = {
      {"Return", [](Vyk::StartupEULADialog* d) { QTest::keyClick(d, Qt::Key_Return); }, 0},
      {"Enter", [](Vyk::StartupEULADialog* d) { QTest::keyClick(d, Qt::Key_Enter); }, 0},
      {"Return on Accept",
       [](Vyk::StartupEULADialog* d) {
         ButtonOf(d, "Accept")->setFocus();
         QTest::keyClick(ButtonOf(d, "Accept"), Qt::Key_Return);
       },
       1},
      {"Accept", [](Vyk::StartupEULADialog* d) { ButtonOf(d, "Accept")->click(); }, 1},
      {"Escape, then Accept",
       [](Vyk::StartupEULADialog* d) {
         // Escape is followed by Accept, so the case ends with 1. Had Escape closed the dialog,
         // the answer would have been 0.
         QTest::keyClick(d, Qt::Key_Escape);
         EXPECT_TRUE(d->isVisible()) << "Escape ends nothing";
         ButtonOf(d, "Accept")->click();
       },
       1},
      {"Decline", [](Vyk::StartupEULADialog* d) { ButtonOf(d, "Decline")->click(); }, 0},
      {"Space on Decline",
       [](Vyk::StartupEULADialog* d) {
         ButtonOf(d, "Decline")->setFocus();
         QTest::keyClick(ButtonOf(d, "Decline"), Qt::Key_Space);
       },
       0},
      {"Return on Decline",
       [](Vyk::StartupEULADialog* d) {
         ButtonOf(d, "Decline")->setFocus();
         QTest::keyClick(ButtonOf(d, "Decline"), Qt::Key_Return);
       },
       0},
      {"closed", [](Vyk::StartupEULADialog* d) { d->close(); }, 0},
  };
  for (const Case& c : cases) {
    Vyk::StartupEULADialog dialog(nullptr);
    // The active modal widget is the dialog of this round, so the cast gives back its real type
    // for the case's function.
    ActOnNextModal([&c](QWidget* modal) { c.act(qobject_cast<Vyk::StartupEULADialog*>(modal)); });
    EXPECT_EQ(dialog.exec(), c.answer) << c.what;
  }
  // Without the agreement's text there is nothing to accept.
  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    // The bundle taken away for the dialog's construction only.
    DropArtwork();
    Vyk::StartupEULADialog dialog(nullptr);
    // Registered again straight after construction and ahead of the checks, so the rest of the
    // program has its images even if one of them fails.
    RegisterArtwork();
    EXPECT_TRUE(TextViewOf(&dialog)->toPlainText().isEmpty());
    EXPECT_FALSE(ButtonOf(&dialog, "Accept")->isEnabled());
    EXPECT_TRUE(ButtonOf(&dialog, "Decline")->isDefault());
    ActOnNextModal([key](QWidget* modal) {
      QTest::keyClick(modal, key);
      // Escape leaves the dialog open, so Return must follow to press Decline; otherwise the exec
      // below would wait for ever.
      if (key == Qt::Key_Escape) {
        EXPECT_TRUE(modal->isVisible()) << "Escape ends nothing";
        QTest::keyClick(modal, Qt::Key_Return);
      }
    });
    EXPECT_EQ(dialog.exec(), 0) << key;
  }
  // A desktop's dark palette (light text) still leaves the agreement black on
  // its white view.
  const QPalette palette = QApplication::palette();
  // A copy of the application's palette with light text on a dark ground. The untouched palette is
  // kept beside it and set again once the dialog has been checked.
  QPalette dark = palette;
  for (const auto role : {QPalette::Text, QPalette::WindowText})
    dark.setColor(role, Qt::white);
  dark.setColor(QPalette::Base, Qt::black);
  // Applied before the dialog is built, because widgets take their colours from the application's
  // palette.
  QApplication::setPalette(dark);
  {
    Vyk::StartupEULADialog dialog(nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const QImage view = TextViewOf(&dialog)->viewport()->grab().toImage();
    // Counts dark pixels: the comparison adds 1 where the grey value is below 96. White letters on
    // the white view would leave the count near 0, far from the 100 required.
    int inked = 0;
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x)
        inked += qGray(view.pixel(x, y)) < 96;
    EXPECT_GT(inked, 100) << "the text is drawn dark";
    dialog.hide();
  }
  QApplication::setPalette(palette);
  Vyk::SetUIScaleFactor(scale);
}

// The document has 12 pages, so 1 and 12 are the outermost numbers accepted, and 0 and 13 lie just
// outside. 4294967296 is two to the power of 32, which would turn into 0 if it were cut to 32
// bits. The dialog stays open after a refusal.
TEST(GoToPage, RefusesNumbersOutsideTheDocument) {
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"", false}, {"0", false}, {"13", false}, {"4294967296", false}, {"12", true}, {"1", true}};
  for (const Case& c : cases) {
    Vyk::GoToPageDialog dialog(12, 3, nullptr);
    QLineEdit* page = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(page);
    // The field opens with the current page selected, so the first key typed replaces it.
    EXPECT_EQ(page->text(), "3");
    EXPECT_EQ(page->selectedText(), "3");
    bool informed = false;
    ActOnNextModal([&](QWidget* box) {
      QLineEdit* edit = box->findChild<QLineEdit*>();
      // Qt gives the first field the focus when the window is activated,
      // which the X server does in its own time.
      EXPECT_TRUE(QTest::qWaitFor([&] { return box->focusWidget() == edit; }, 5000))
          << "opened, the keyboard is in the field";
      // Backspace removes the selected number, which leaves an empty field even for a case that
      // types nothing.
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, c.typed);
      if (!c.accepted)
        ActOnNextModal([&](QWidget* info) {
          // Set only if the message really appears, so the check after exec also proves that
          // accepted numbers raise no message.
          informed = AppTest::BoxText(info).startsWith("Invalid Page Number!");
          QTest::keyClick(info, Qt::Key_Return);
          // Back in the go-to dialog: the field has the focus and its text is selected.
          QTimer::singleShot(20, [box, edit]() {
            // Runs once the message is gone and the go-to dialog's loop is turning again. Escape
            // then ends that loop, which is why a refused number ends the case as Rejected.
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(edit->selectedText(), edit->text());
            QTest::keyClick(box, Qt::Key_Escape);
          });
        });
      // Return must follow at once after the inner action has been armed. No event loop runs in
      // between, so the first tick of its timer comes when the message box is already the active
      // modal window.
      QTest::keyClick(edit, Qt::Key_Return);
    });
    const int result = dialog.exec();
    EXPECT_EQ(result, c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.typed;
    EXPECT_EQ(informed, !c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(dialog.GetPageNumber(), QString(c.typed).toUInt());
    }
  }
  // Five pages, opened on page 1. Typing "x-2" replaces the selected 1; the letter and the minus
  // are dropped and "2" is left.
  Vyk::GoToPageDialog letters(5, 1, nullptr);
  letters.show();
  QLineEdit* field = letters.findChild<QLineEdit*>();
  ASSERT_TRUE(field);
  QPushButton* ok = nullptr;
  for (QPushButton* button : letters.findChildren<QPushButton*>())
    if (button->text() == "&OK")
      ok = button;
  ASSERT_TRUE(ok);
  EXPECT_TRUE(field->inherits("Brevanteclor::Vyk::LineEdit")) << "the themed kit's field";
  EXPECT_TRUE(ok->inherits("Brevanteclor::Vyk::StandardButton")) << "the themed kit's button";
  // Shown, the first of the buttons is the default without being told.
  EXPECT_TRUE(ok->isDefault());
  QTest::keyClicks(field, "x-2");
  EXPECT_EQ(field->text(), "2") << "only digits are typed, over the selected number";
  // Any number of digits is taken as typed (OK refuses what is beyond the document).
  QTest::keyClicks(field, "12345678901234");
  // The digits are appended to the "2" from before, so the field shows one digit more than was
  // typed here. The length of the number is not limited while typing.
  EXPECT_EQ(field->text(), "212345678901234");
}

// The dialog's zoom box, as a user meets it: its one combo box.
Vyk::ZoomToDialog::ZoomComboBox* ZoomBoxOf(const Vyk::ZoomToDialog& dialog) {
  // A static cast, so it relies on the dialog's combo box being of this type. Null passes through
  // unchanged, and the tests that dereference the result first look at it with an ASSERT.
  return static_cast<Vyk::ZoomToDialog::ZoomComboBox*>(dialog.findChild<QComboBox*>());
}

// Zoom factors in rising order. The box lists them the other way round: entry 0 is 400%, entry 10
// is 5%, and the fittings start at entry 11.
const QVector<double> kSteps{0.05, 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

TEST(ZoomTo, StepsFittingsAndTypedPercentagesWithinBounds) {
  {
    Vyk::ZoomToDialog dialog(kSteps, Vyk::Zoom{Vyk::Factor, 1.25}, nullptr);
    ASSERT_TRUE(ZoomBoxOf(dialog));
    EXPECT_EQ(ZoomBoxOf(dialog)->currentText(), "125%");
    EXPECT_TRUE(ZoomBoxOf(dialog)->inherits("Brevanteclor::Vyk::ComboBox")) << "the themed kit's box";
    EXPECT_EQ(ZoomBoxOf(dialog)->itemText(0), "400%");
    EXPECT_EQ(ZoomBoxOf(dialog)->itemText(10), "5%");
    EXPECT_EQ(ZoomBoxOf(dialog)->itemText(11), "Actual Size");
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QPushButton* button : buttons)
      EXPECT_TRUE(button->inherits("Brevanteclor::Vyk::StandardButton")) << "the themed kit's button";
  }
  // An entry typed while it is current already still takes its zoom: a
  // percentage typed in between would otherwise be what OK gives.
  struct Twice {
    // A percentage committed between opening and typing. It changes the zoom but not the current
    // entry, which is the state the test needs.
    const char* between;
    const char* typed;
    int mode;
    double factor;
    const char* shown;
  } twice[] = {
      {"33", "125", 3, 1.25, "125%"},
      {"33", "125%", 3, 1.25, "125%"},
      {"33", "fit width", 2, 1.0, "Fit Width"},
      {"1000", "400", 3, 4.0, "400%"},
  };
  for (const Twice& t : twice) {
    // The dialog is opened on the very entry that will be typed later, either Fit Width or 125%.
    const bool fitting = QString(t.typed) == "fit width";
    Vyk::ZoomToDialog dialog(kSteps, fitting ? Vyk::Zoom{Vyk::FitWidth, 1} : Vyk::Zoom{Vyk::Factor, 1.25}, nullptr);
    Vyk::ZoomToDialog::ZoomComboBox* box = ZoomBoxOf(dialog);
    ASSERT_TRUE(box);
    // For the last row the entry to be typed is 400%, which is entry 0, so the box is moved there
    // first.
    if (QString(t.between) == "1000")
      box->setCurrentIndex(0);
    const int entry = box->currentIndex();
    box->setEditText(t.between);
    // Changing the text alone does not take it over; this call does what finishing the edit does.
    box->OnLineEditEditingFinished();
    EXPECT_EQ(box->GetZoom().fitting, 3) << t.between;
    // The index must stay put. Typing the entry's text afterwards therefore does not change the
    // index either, and code that waited for an index change would keep the zoom in between.
    EXPECT_EQ(box->currentIndex(), entry) << t.between;
    box->setEditText(t.typed);
    box->OnLineEditEditingFinished();
    EXPECT_EQ(box->currentIndex(), entry) << t.typed;
    // Here the zoom has to follow the typed text although the entry is the same as before: after
    // 33 the text "125" has to give the factor 1.25 again.
    EXPECT_EQ(box->GetZoom().fitting, t.mode) << t.typed;
    EXPECT_DOUBLE_EQ(box->GetZoom().factor, t.factor) << t.typed;
    EXPECT_EQ(box->currentText(), t.shown) << t.typed;
  }
  for (const int fitting : {0, 1, 2}) {
    // A view at a fitting opens on that fitting's entry.
    Vyk::ZoomToDialog dialog(kSteps, Vyk::Zoom{Vyk::ZoomFitting(fitting), 1.0}, nullptr);
    // The list is in the order of the fitting numbers, so fitting 2 has to show "Fit Width".
    EXPECT_EQ(ZoomBoxOf(dialog)->currentText(), QStringList({"Actual Size", "Fit Page", "Fit Width"})[fitting]);
    EXPECT_EQ(dialog.GetZoom().fitting, fitting);
  }
  {
    Vyk::ZoomToDialog dialog(kSteps, Vyk::Zoom{Vyk::Factor, 0.33333}, nullptr);
    EXPECT_EQ(ZoomBoxOf(dialog)->currentText(), "33.33%");
    // The field shows two decimals, but the zoom the dialog was opened with is kept whole: 0.33333
    // reads "33.33%" and is handed back as 0.33333 while nothing is edited.
    EXPECT_DOUBLE_EQ(dialog.GetZoom().factor, 0.33333);
  }
  // A number typed is a percentage, with or without the sign, and is kept within 5% and 400%: 3
  // gives 0.05 and 100000 gives 4. A third decimal is cut and not rounded, so 37.567 gives 37.56.
  // The names of the fittings are found whatever their case.
  struct Case {
    const char* typed;
    int mode;
    double factor;
    const char* shown;
  } cases[] = {
      {"150", 3, 1.5, "150%"},
      {"150%", 3, 1.5, "150%"},
      {"37.567%", 3, 0.3756, "37.56%"},
      {"100000", 3, 4.0, "400%"},
      {"3", 3, 0.05, "5%"},
      {"0", 3, 0.05, "5%"}, // bounded to the views' range like any other
      {"0.00", 3, 0.05, "5%"},
      {"33.", 3, 0.33, "33.%"},
      {"fit width", 2, 1.0, "Fit Width"},
      {"FIT PAGE", 1, 1.0, "Fit Page"},
      {"actual size", 0, 1.0, "Actual Size"},
      {"1,5", 3, 0.15, "15%"}, // the comma is not typed at all
  };
  for (const Case& c : cases) {
    Vyk::ZoomToDialog dialog(kSteps, Vyk::Zoom{Vyk::Factor, 1.25}, nullptr);
    ActOnNextModal([&](QWidget* box) {
      QLineEdit* edit = box->findChild<QComboBox*>()->lineEdit();
      // The box opens showing 125%; selecting it makes the typed text take its place.
      edit->selectAll();
      QTest::keyClicks(edit, c.typed);
      // Return commits the typed text and, through the default button, accepts.
      QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted) << c.typed;
    EXPECT_EQ(dialog.GetZoom().fitting, c.mode) << c.typed;
    // Compared with a small tolerance because dividing a percentage by 100 need not give the same
    // binary fraction as the table's literal.
    EXPECT_NEAR(dialog.GetZoom().factor, c.factor, 1e-12) << c.typed;
    EXPECT_EQ(ZoomBoxOf(dialog)->currentText(), c.shown) << c.typed;
  }
  Vyk::ZoomToDialog keys(kSteps, Vyk::Zoom{Vyk::FitPage, 1}, nullptr);
  keys.show();
  EXPECT_EQ(ZoomBoxOf(keys)->currentText(), "Fit Page");
  // The arrow and page keys would step through the entries of an ordinary combo box; here the
  // entry must not move.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
    QTest::keyClick(ZoomBoxOf(keys), key);
  EXPECT_EQ(ZoomBoxOf(keys)->currentText(), "Fit Page");
  keys.hide();
  ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(keys.exec(), QDialog::Rejected);

  // Opened, the keyboard is in the box: a typed percentage and Return take it
  // and press OK.
  Vyk::ZoomToDialog typed(kSteps, Vyk::Zoom{Vyk::FitPage, 1}, nullptr);
  QWidget* focused = nullptr;
  ActOnNextModal([&focused](QWidget* box) {
    // The focus arrives when the window system activates the dialog, so it is waited for, for up
    // to five seconds.
    QTest::qWaitFor([box] { return box->focusWidget() != nullptr; }, 5000);
    focused = box->focusWidget();
    // Without a focused widget there is nowhere to type. Rejecting ends exec, so the test fails in
    // its checks and does not hang.
    if (!focused)
      return static_cast<QDialog*>(box)->reject();
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, "150");
    QTest::keyClick(focused, Qt::Key_Return);
  });
  EXPECT_EQ(typed.exec(), QDialog::Accepted);
  ASSERT_TRUE(focused);
  // Either is right: a combo box that can be edited may hand the keyboard on to its inner line
  // edit.
  EXPECT_TRUE(focused == ZoomBoxOf(typed) || focused == ZoomBoxOf(typed)->lineEdit());
  EXPECT_EQ(typed.GetZoom().fitting, 3);
  EXPECT_DOUBLE_EQ(typed.GetZoom().factor, 1.5);
}

} // namespace

namespace {

// Pages are counted from 1, and the document has 20. A single number becomes a range with both
// ends equal, "7-2" is turned into 2 to 7, and spaces around the text do not matter. One bad item,
// such as 21 or a missing end, refuses the whole text.
TEST(PageRange, TextsAndTheirPages) {
  typedef QVector<QPair<quint32, quint32>> Ranges;
  struct Case {
    const char* text;
    bool valid;
    Ranges ranges;
  } cases[] = {
      {"4-9, 11, 14-19", true, {{4, 9}, {11, 11}, {14, 19}}},
      {"3", true, {{3, 3}}},
      {"20", true, {{20, 20}}},
      {"7-2", true, {{2, 7}}},
      {" 11 ", true, {{11, 11}}},
      {"21", false, {}},
      {"0", false, {}},
      {"1-0", false, {}},
      {"2,,3", false, {}},
      {"1-2-3", false, {}},
      {"a", false, {}},
      {"5,", false, {}},
      {"5-", false, {}},
      {"-5", false, {}},
      {"-", false, {}},
      {"", false, {}},
      {"99999999999999999999", false, {}},
  };
  for (const Case& c : cases) {
    // Starts with a range in it, so a refused text also proves that Parse empties the result and
    // leaves no old or half-read ranges.
    Ranges ranges{{1, 1}};
    EXPECT_EQ(Vyk::PageRangeText::Parse(c.text, 20, ranges), c.valid) << c.text;
    EXPECT_EQ(ranges, c.ranges) << c.text;
  }
  // However many items a text has, each one is read.
  QStringList many;
  // Cycles through the pages 1 to 20. The last i is 100000, and 100000 % 20 + 1 is 1, which is why
  // the last range is expected to be 1 to 1.
  for (int i = 0; i < 100001; ++i)
    many << QString::number(i % 20 + 1);
  Ranges ranges;
  ASSERT_TRUE(Vyk::PageRangeText::Parse(many.join(','), 20, ranges));
  // Repeated pages are neither merged nor dropped: the number of ranges equals the number of
  // items.
  ASSERT_EQ(ranges.size(), 100001);
  EXPECT_EQ(ranges.last(), qMakePair(quint32(1), quint32(1)));
  Vyk::SelectPageRangeDialog dialog(nullptr);
  QLineEdit* range = dialog.findChild<QLineEdit*>();
  ASSERT_TRUE(range);
  EXPECT_TRUE(range->inherits("Brevanteclor::Vyk::LineEdit")) << "the themed kit's field";
  EXPECT_TRUE(range->text().isEmpty());
  // The field takes whatever is typed, as there is no validator to hold back keys.
  EXPECT_FALSE(range->validator());
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (QPushButton* button : buttons)
    EXPECT_TRUE(button->inherits("Brevanteclor::Vyk::StandardButton")) << "the themed kit's button";
  ActOnNextModal([range](QWidget* box) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->focusWidget() == range; }, 5000))
        << "opened, the keyboard is in the field";
    QTest::keyClicks(box->focusWidget(), "4-9, 11");
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  // The dialog gives back the text as it was typed, not the parsed ranges.
  EXPECT_EQ(dialog.GetRangeText(), "4-9, 11");
  ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// Anchors 0 to 8 form a three by three grid with 0 at the top left, 4 in the middle and 8 at the
// bottom right. For a mark of 50 by 20 on a page of 200 by 300, anchor 4 gives (200 - 50) / 2 = 75
// and (300 - 20) / 2 = 140; anchor 8 with margin 10 gives 140 and 270. An anchor outside the grid
// or a margin that is not a number gives the origin.
TEST(WatermarkPlacement, AnchorsMarginsAndTurns) {
  const double pi = std::acos(-1.0);
  struct Case {
    int anchor;
    QSize page;
    double margin;
    // In radians. A turn of -pi / 2 makes the mark 20 wide and 50 high, all of it above its
    // starting corner, so at the top left with margin 10 that corner lies at y = 10 + 50 = 60.
    double angle;
    QSize mark;
    QPointF expected;
  } cases[] = {
      {4, {200, 300}, 25, 0, {50, 20}, {75, 140}},        {0, {200, 300}, 10, 0, {50, 20}, {10, 10}},
      {8, {200, 300}, 10, 0, {50, 20}, {140, 270}},       {0, {200, 300}, 10, -pi / 2, {50, 20}, {10, 60}},
      {9, {200, 300}, 10, 0, {50, 20}, {0, 0}},           {-1, {200, 300}, 10, 0, {50, 20}, {0, 0}},
      {0, {200, 300}, std::nan(""), 0, {50, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    const QPointF p = Vyk::AddWatermarkDialog::GetWatermarkPosition(static_cast<Vyk::AddWatermarkDialog::Anchor>(c.anchor), c.page, c.margin, c.angle, c.mark);
    EXPECT_NEAR(p.x(), c.expected.x(), 1e-9) << c.anchor;
    EXPECT_NEAR(p.y(), c.expected.y(), 1e-9) << c.anchor;
  }
  // A centred anchor keeps the turned box centred.
  const double c = std::cos(-pi / 4), s = std::sin(-pi / 4);
  const QPointF p = Vyk::AddWatermarkDialog::GetWatermarkPosition(Vyk::AddWatermarkDialog::Middle, {200, 300}, 10, -pi / 4, {50, 20});
  EXPECT_NEAR(p.x() + (50 * c - 20 * s) / 2, 100, 1e-9);
  EXPECT_NEAR(p.y() + (50 * s + 20 * c) / 2, 150, 1e-9);
  EXPECT_TRUE(AppTest::ReadMainLog().contains("What?"));
}

} // namespace

namespace {

// Stands in for the desktop's browser: the address is only recorded.
class RecordedBrowser {
public:
  // From here on an https address opened through QDesktopServices goes to the text browser's
  // setSource. The slot is found by its name at run time, and other schemes are not redirected.
  RecordedBrowser() { QDesktopServices::setUrlHandler("https", &m_browser, "setSource"); }
  // The handler holds a plain pointer to m_browser, so it has to be removed before that member is
  // destroyed.
  ~RecordedBrowser() { QDesktopServices::unsetUrlHandler("https"); }
  // Empty for as long as nothing has been opened, which is how the tests prove that a click sent
  // nothing.
  QUrl Opened() const { return m_browser.source(); }

private:
  QTextBrowser m_browser;
};

// The notice's inner widgets carry no meta-object of their own: find them by type.
template <class T>
T* NoticePart(const QWidget& notice) {
  // The first match wins, and a class derived from T matches as well, so for a base class the
  // order of the children decides. Null is returned when there is none.
  for (QWidget* child : notice.findChildren<QWidget*>())
    if (auto* part = dynamic_cast<T*>(child))
      return part;
  return nullptr;
}

QStringList NoticeTexts(const Vyk::CopyOCRDocDialog& notice) {
  // Collected in the order in which the children are found, so comparing the whole list also
  // checks the order of the notice's labels.
  QStringList texts;
  for (QLabel* label : notice.findChildren<QLabel*>())
    texts << label->text();
  return texts;
}

TEST(CopyNotice, SaysWhyAndOffersTheTrialAndEscapeOrTheCrossOpenNothing) {
  // Created before the notice, so the redirection is in place before a link can be clicked.
  RecordedBrowser browser;
  Vyk::CopyOCRDocDialog notice(nullptr, Qt::WindowFlags());
  EXPECT_TRUE(notice.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(NoticeTexts(notice), QStringList({"Get Pentavorlask", "The selected area holds scanned content",
                                              "Tovi PDF reader is unable to perform the action.",
                                              "Pentavorlask Professional recognises the text of scanned pages\n"
                                              "and converts image-based documents into editable files\n"
                                              "that you can copy from.",
                                              "A free trial is available"}));
  auto* link = NoticePart<Vyk::CopyOCRDocDialog::LinkLabel>(notice);
  ASSERT_NE(link, nullptr);
  // The default settings name no product site.
  EXPECT_TRUE(link->url.isEmpty());
  ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  // The notice is executed twice, once for each way of leaving it; both have to end as Rejected.
  EXPECT_EQ(notice.exec(), QDialog::Rejected);
  EXPECT_TRUE(NoticePart<Vyk::CopyOCRDocDialog::CloseButton>(notice)->accessibleName().isEmpty());
  ActOnNextModal([](QWidget* box) { NoticePart<Vyk::CopyOCRDocDialog::CloseButton>(*box)->click(); });
  EXPECT_EQ(notice.exec(), QDialog::Rejected);
  // Looked at after both runs: leaving the notice must not have opened the trial page.
  EXPECT_TRUE(browser.Opened().isEmpty());
}

TEST(CopyNotice, TheLinkOpensItsPageAndAcceptsAndAnEmptyTargetSendsNothing) {
  RecordedBrowser browser;
  Vyk::CopyOCRDocDialog notice(nullptr, Qt::WindowFlags());
  auto* link = NoticePart<Vyk::CopyOCRDocDialog::LinkLabel>(notice);
  ASSERT_NE(link, nullptr);
  // Counts over the whole test: still 0 after the click on a link without a target, and 1 after
  // the click that opens the page.
  QSignalSpy clicked(link, &Vyk::CopyOCRDocDialog::LinkLabel::Clicked);
  // A label without a target is the first half of the test. Clicking it neither signals nor closes
  // the notice.
  link->SetLink("Get Pentavorlask", QString());
  notice.show();
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(clicked.size(), 0);
  EXPECT_TRUE(notice.isVisible());
  EXPECT_TRUE(browser.Opened().isEmpty());
  // Hidden so that exec can bring the notice up again as a modal dialog for the second half.
  notice.hide();

  const QString page = Vyk::TrialPageOf(QUrl("https://example.org/products"));
  link->SetLink("Get Pentavorlask", page);
  ActOnNextModal([](QWidget* box) {
    QTest::mouseClick(NoticePart<Vyk::CopyOCRDocDialog::LinkLabel>(*box), Qt::LeftButton);
  });
  // Clicking the link ends the notice by itself, and as Accepted, which tells it apart from the
  // cross and Escape.
  EXPECT_EQ(notice.exec(), QDialog::Accepted);
  EXPECT_EQ(clicked.size(), 1);
  EXPECT_EQ(browser.Opened(), QUrl("https://example.org/trial?from=reader&notice=scanned-copy"));
}

TEST(CopyNotice, TheTrialPageIsOnTheSiteTheSettingNames) {
  const struct {
    const char* site;
    const char* page;
  } cases[] = {
      {"https://example.org/products", "https://example.org/trial?from=reader&notice=scanned-copy"},
      {"https://example.org:8443/a/b?x=1#top", "https://example.org:8443/trial?from=reader&notice=scanned-copy"},
      {"https://example.org", "https://example.org/trial?from=reader&notice=scanned-copy"},
      {"", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::TrialPageOf(QUrl(c.site)), c.page) << c.site;
}

TEST(CopyNotice, AThemeSwitchRecoloursTheBodyBorderAndTextsButNotTheHeaderOrLink) {
  const double scale = Vyk::GetUIScaleFactor();
  // The theme is an option shared by the whole program; it is kept here and set back after the
  // last check.
  const Vyk::UITheme before = Vyk::CommonUIOptions::Instance().GetUITheme();
  Vyk::SetUIScaleFactor(1);
  Vyk::CopyOCRDocDialog notice(nullptr, Qt::WindowFlags());
  notice.show();
  using Notice = Vyk::CopyOCRDocDialog;
  // Finds the label of the given kind anew at each call and returns its current style sheet, so
  // the calls before and after a theme switch can be compared. A label that is not found gives an
  // empty string.
  auto styleOf = [&notice](const QString& kind) {
    QLabel* label = nullptr;
    if (kind == "body")
      label = NoticePart<Notice::Label>(notice);
    else if (kind == "title")
      label = NoticePart<Notice::SmallTitleLabel>(notice);
    else if (kind == "header")
      label = NoticePart<Notice::HeaderLabel>(notice);
    else
      label = NoticePart<Notice::LinkLabel>(notice);
    return label ? label->styleSheet() : QString();
  };
  // Filled on the first pass, which is the dark one, and read on the second. The order of the
  // themes in the loop therefore matters.
  QMap<QString, QString> dark;
  for (const Vyk::UITheme theme : {Vyk::Dark, Vyk::Light}) {
    SCOPED_TRACE(theme == Vyk::Dark ? "dark" : "light");
    // The option is changed first and then passed on to the children, because painting asks for
    // the theme in force while labels hold colours in their style sheets.
    Vyk::CommonUIOptions::Instance().SetUITheme(theme);
    Vyk::ApplyUIThemeToChildren(&notice, theme);
    QApplication::processEvents();
    const QImage image = notice.grab().toImage();
    // The bottom margin is empty body; the left edge is the outline.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 5)), Vyk::GetThemeColor(theme, 7));
    EXPECT_EQ(QColor(image.pixel(0, image.height() / 2)), Vyk::GetThemeColor(theme, 8));
    const QString body = Vyk::ColorToStyleSheet(Vyk::GetThemeColor(theme, 15));
    EXPECT_TRUE(styleOf("body").contains(body)) << styleOf("body").toStdString();
    EXPECT_TRUE(styleOf("title").contains(body)) << styleOf("title").toStdString();
    EXPECT_TRUE(styleOf("header").contains("rgb(128, 128, 128)")) << styleOf("header").toStdString();
    for (const char* kind : {"body", "title", "header", "link"}) {
      // The light pass compares with the stored dark style: it has to be equal for the header and
      // the link, and different for the body and the title.
      if (theme == Vyk::Dark)
        dark[kind] = styleOf(kind);
      else
        EXPECT_EQ(styleOf(kind) == dark[kind], QString(kind) == "header" || QString(kind) == "link") << kind;
    }
  }
  // If both themes had the same body colour, the pixel checks above could not tell whether the
  // switch had worked.
  EXPECT_NE(Vyk::GetThemeColor(Vyk::Dark, 7), Vyk::GetThemeColor(Vyk::Light, 7));
  Vyk::CommonUIOptions::Instance().SetUITheme(before);
  Vyk::SetUIScaleFactor(scale);
}

TEST(CopyNotice, MarginsAndTheLogoFollowTheInterfaceScale) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1.5);
  {
    Vyk::CopyOCRDocDialog notice(nullptr, Qt::WindowFlags());
    // At 1.5 the margins 30 and 60 stand for 20 and 40 at scale 1, and the logo's 105 for 70.
    EXPECT_EQ(notice.layout()->contentsMargins(), QMargins(30, 30, 30, 60));
    auto* icon = NoticePart<Vyk::CopyOCRDocDialog::Icon>(notice);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(105, 105));
    // The logo is drawn over the whole square, not left blank.
    const QImage logo = icon->grab().toImage();
    // Pixel 52 is the middle of a square 105 wide. If the logo were missing, the middle and the
    // corner would have the same colour.
    EXPECT_NE(QColor(logo.pixel(52, 52)), QColor(logo.pixel(0, 0)));
  }
  Vyk::SetUIScaleFactor(scale);
}

} // namespace

namespace {

// A dialog of the themed frame with no content and no buttons.
class EmptyDialog : public Vyk::Dialog {
public:
  EmptyDialog() : Vyk::Dialog(false, nullptr, Qt::WindowFlags()) {
    // The row is added although it has nothing to hold, because this call is what completes the
    // frame's layout.
    AddButtonRow(nullptr, nullptr, nullptr, nullptr, nullptr);
  }
};

// A dialog of the themed frame whose content is one block of a fixed size;
// more blocks may be added after the frame is built.
class BlockDialog : public Vyk::Dialog {
public:
  explicit BlockDialog(QSize block) : Vyk::Dialog(false, nullptr, Qt::WindowFlags()) {
    AddBlock(block);
    AddButtonRow(nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // Inserts at position 0, so a later block goes above the earlier ones and the button row stays
  // last.
  void AddBlock(QSize block) {
    auto* content = new QWidget(this);
    content->setFixedSize(block);
    m_mainLayout->insertWidget(0, content);
  }
};

TEST(ThemedFrame, BodyAndBandFollowTheThemeInForceAtEachPaint) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  BlockDialog dialog(QSize(180, 80));
  dialog.show();
  QApplication::processEvents();
  ASSERT_NE(dialog.layout(), nullptr);
  // Makes sure the sample points below fall into different zones: one near the top, one in the
  // band and one just above the band.
  ASSERT_GT(dialog.height(), 60);
  for (Vyk::UITheme theme : {Vyk::Dark, Vyk::Light}) {
    const Vyk::UITheme before = Vyk::CommonUIOptions::Instance().GetUITheme();
    Vyk::CommonUIOptions::Instance().SetUITheme(theme);
    const QImage image = dialog.grab().toImage();
    // The old theme is set back as soon as the picture is taken; the checks need only the picture.
    Vyk::CommonUIOptions::Instance().SetUITheme(before);
    EXPECT_EQ(QColor(image.pixel(5, 5)), Vyk::GetThemeColor(theme, 7)) << theme;
    EXPECT_EQ(QColor(image.pixel(5, image.height() - 5)), Vyk::GetThemeColor(theme, 9)) << theme;
    // The band is 46 pixels high at scale 1, so the row 47 from the bottom is the last one that
    // belongs to the body.
    EXPECT_EQ(QColor(image.pixel(5, image.height() - 47)), Vyk::GetThemeColor(theme, 7)) << theme;
  }
  Vyk::SetUIScaleFactor(scale);
}

// The frame takes the size its content asks for and keeps it: the user
// cannot make it larger or smaller, and more content gives it a new fixed
// size. A row of five nulls still gives the frame its layout, with the
// margins and the spacing above the row.
TEST(ThemedFrame, TheSizeFollowsTheContentAndCannotBeChanged) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  {
    EmptyDialog empty;
    ASSERT_NE(empty.layout(), nullptr);
    EXPECT_EQ(empty.layout()->sizeConstraint(), QLayout::SetFixedSize);
    empty.show();
    QApplication::processEvents();
    EXPECT_EQ(empty.minimumSize(), empty.maximumSize());
  }
  BlockDialog dialog(QSize(180, 80));
  dialog.show();
  QApplication::processEvents();
  const QSize fixed = dialog.size();
  // Left margin, content and right margin. The width is that of the widest block, which is why it
  // grows to 320 once a block 300 wide is added.
  EXPECT_EQ(fixed.width(), 10 + 180 + 10);
  EXPECT_EQ(dialog.minimumSize(), fixed);
  EXPECT_EQ(dialog.maximumSize(), fixed);
  // The request is ignored because the minimum and maximum size are equal.
  dialog.resize(fixed * 2);
  QApplication::processEvents();
  EXPECT_EQ(dialog.size(), fixed) << "the user cannot resize it";
  dialog.AddBlock(QSize(300, 40));
  QApplication::processEvents();
  EXPECT_EQ(dialog.width(), 10 + 300 + 10);
  // The new block adds its own height of 40 and one more layout spacing of 10.
  EXPECT_EQ(dialog.height(), fixed.height() + 40 + 10);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

  // The boxes built on the frame carry the kit's themed text buttons.
  Vyk::ErrorMessageDialog box("Broken", nullptr);
  const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  for (QPushButton* button : buttons) {
    EXPECT_TRUE(button->inherits("Brevanteclor::Vyk::StandardButton")) << button->text().toStdString();
    EXPECT_EQ(button->size(), QSize(100, 26)) << button->text().toStdString();
  }
  Vyk::SetUIScaleFactor(scale);
}

// A dialog of the themed frame with a content block of 200 by 50 and the
// row given; the row's widgets are named for the checks.
class RowDialog : public Vyk::Dialog {
public:
  // The entries of buttons stand for the positions after the left widget, four at most, and false
  // leaves a position null. {true, false, true, true} therefore gives B1, B3 and B4, each named
  // after its position and not after its rank.
  RowDialog(bool settingsButton, bool left, const std::vector<bool>& buttons)
      : Vyk::Dialog(settingsButton, nullptr, Qt::WindowFlags()) {
    auto* content = new QWidget(this);
    content->setFixedSize(200, 50);
    m_mainLayout->addWidget(content);
    QCheckBox* leftBox = nullptr;
    if (left) {
      leftBox = new QCheckBox("Left", this);
      leftBox->setObjectName("Left");
    }
    QWidget* given[4] = {nullptr, nullptr, nullptr, nullptr};
    int i = 0;
    for (bool present : buttons) {
      if (present) {
        given[i] = new Vyk::StandardButton(QString("B%1").arg(i + 1), this);
        given[i]->setObjectName(QString("B%1").arg(i + 1));
      }
      ++i;
    }
    AddButtonRow(leftBox, given[0], given[1], given[2], given[3]);
  }
  QVBoxLayout* MainLayout() const { return m_mainLayout; }
  // The row is the last item of the main layout, so it is found from the end. Null is returned if
  // that item is not a box layout.
  QBoxLayout* Row() const {
    return qobject_cast<QBoxLayout*>(m_mainLayout->itemAt(m_mainLayout->count() - 1)->layout());
  }
};

// Margins, spacings, the band and the settings button all follow the
// interface scale, rounded half away from zero.
TEST(ThemedFrame, MarginsBandAndSettingsButtonFollowTheInterfaceScale) {
  const double scale = Vyk::GetUIScaleFactor();
  const Vyk::UITheme theme = Vyk::CommonUIOptions::Instance().GetUITheme();
  // The sizes at scale 1 are multiplied and rounded: at 1.25 the spacing 12.5 becomes 13, the band
  // 57.5 becomes 58 and the settings button 32.5 becomes 33.
  struct Case {
    double scale;
    int spacing; // margins, spacings and the space above the row
    int band;
    int settings;
  } cases[] = {{1, 10, 46, 26}, {1.25, 13, 58, 33}, {1.5, 15, 69, 39}, {2, 20, 92, 52}};
  for (const Case& c : cases) {
    // Set before the dialog is built, since margins and button sizes are taken from the scale
    // then.
    Vyk::SetUIScaleFactor(c.scale);
    Vyk::CommonUIOptions::Instance().SetUITheme(Vyk::Dark);
    RowDialog dialog(true, false, {true});
    QVBoxLayout* main = dialog.MainLayout();
    ASSERT_EQ(dialog.layout(), main) << c.scale;
    EXPECT_EQ(main->contentsMargins(), QMargins(c.spacing, c.spacing, c.spacing, c.spacing)) << c.scale;
    EXPECT_EQ(main->spacing(), c.spacing) << c.scale;
    // The content, the space above the row and the row itself, in that order.
    ASSERT_EQ(main->count(), 3) << c.scale;
    ASSERT_NE(main->itemAt(1)->spacerItem(), nullptr) << c.scale;
    EXPECT_EQ(main->itemAt(1)->sizeHint().height(), c.spacing) << c.scale;
    ASSERT_NE(dialog.Row(), nullptr) << c.scale;
    EXPECT_EQ(dialog.Row()->spacing(), c.spacing) << c.scale;
    auto* settings = dialog.findChild<Vyk::Dialog::SettingsButton*>();
    ASSERT_NE(settings, nullptr) << c.scale;
    EXPECT_EQ(settings->size(), QSize(c.settings, c.settings)) << c.scale;
    EXPECT_EQ(settings->focusPolicy(), Qt::NoFocus) << c.scale;

    dialog.show();
    QApplication::processEvents();
    // The button row sits on the bottom margin; the body reaches down to
    // the band's top edge.
    EXPECT_EQ(settings->geometry().left(), c.spacing) << c.scale;
    // bottom() is the last row inside the button, so 1 more is taken off to get the free space
    // below it.
    EXPECT_EQ(dialog.height() - settings->geometry().bottom() - 1, c.spacing) << c.scale;
    const QImage image = dialog.grab().toImage();
    ASSERT_EQ(image.height(), dialog.height()) << c.scale;
    // The band's topmost row, with the body's last row checked right after it: together they fix
    // the band's height to the pixel. Column 2 lies inside the left margin, where no widget covers
    // the frame.
    EXPECT_EQ(QColor(image.pixel(2, image.height() - c.band)), Vyk::GetThemeColor(Vyk::Dark, 9)) << c.scale;
    EXPECT_EQ(QColor(image.pixel(2, image.height() - c.band - 1)), Vyk::GetThemeColor(Vyk::Dark, 7)) << c.scale;
    EXPECT_EQ(QColor(image.pixel(2, image.height() - 1)), Vyk::GetThemeColor(Vyk::Dark, 9)) << c.scale;
  }
  Vyk::CommonUIOptions::Instance().SetUITheme(theme);
  Vyk::SetUIScaleFactor(scale);
}

// The row holds, in order, the settings button (only when asked for), the
// left widget, a stretch and the buttons given; the settings button's click
// is the dialog's signal.
TEST(ThemedFrame, TheRowPacksTheGivenWidgetsAndTheSettingsButtonSignals) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  struct Case {
    bool settings;
    bool left;
    // One entry per button position; true creates a button there.
    std::vector<bool> buttons;
    QStringList expected;
  } cases[] = {
      {false, false, {}, {"stretch"}},
      {true, false, {}, {"SettingsButton", "stretch"}},
      {true, true, {true, true}, {"SettingsButton", "Left", "stretch", "B1", "B2"}},
      {false, true, {true, false, true, true}, {"Left", "stretch", "B1", "B3", "B4"}},
      {true, false, {false, true}, {"SettingsButton", "stretch", "B2"}},
  };
  for (const Case& c : cases) {
    RowDialog dialog(c.settings, c.left, c.buttons);
    QBoxLayout* row = dialog.Row();
    ASSERT_NE(row, nullptr);
    QStringList order;
    for (int i = 0; i < row->count(); ++i) {
      QLayoutItem* item = row->itemAt(i);
      // The stretch has no widget, so it is noted by word and its widget is not asked for. It has
      // to be able to grow sideways, which is what pushes the buttons to the right.
      if (item->spacerItem()) {
        order << "stretch";
        EXPECT_EQ(item->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        continue;
      }
      ASSERT_NE(item->widget(), nullptr);
      // The widgets are told apart by object name; the settings button brings the name
      // "SettingsButton" with it.
      order << item->widget()->objectName();
      // None of the widgets has a stretch factor or an alignment of its own, so spare width goes
      // to the stretch alone.
      EXPECT_EQ(row->stretch(i), 0) << order.last().toStdString();
      EXPECT_EQ(item->alignment(), Qt::Alignment()) << order.last().toStdString();
    }
    EXPECT_EQ(order, c.expected) << c.expected.join(",").toStdString();

    auto* settings = dialog.findChild<Vyk::Dialog::SettingsButton*>();
    EXPECT_EQ(settings != nullptr, c.settings);
    QSignalSpy clicked(&dialog, &Vyk::Dialog::SettingsButtonClicked);
    if (settings) {
      dialog.show();
      QApplication::processEvents();
      QTest::mouseClick(settings, Qt::LeftButton);
      EXPECT_EQ(clicked.count(), 1);
      EXPECT_TRUE(dialog.isVisible()) << "the click leaves the dialog open";
    }
    // The other widgets of the row never raise it.
    for (Vyk::StandardButton* button : dialog.findChildren<Vyk::StandardButton*>())
      button->click();
    // One click on the settings button gives one signal, and the clicks on the other buttons add
    // nothing to it.
    EXPECT_EQ(clicked.count(), settings ? 1 : 0);
  }
  Vyk::SetUIScaleFactor(scale);
}

// A dialog of the themed frame that counts its paints.
class CountingDialog : public Vyk::Dialog {
public:
  // Takes a parent, unlike the other test dialogs, so that a theme change applied to the main
  // window's children reaches it.
  explicit CountingDialog(QWidget* parent) : Vyk::Dialog(false, parent, Qt::WindowFlags()) {
    auto* content = new QWidget(this);
    content->setFixedSize(120, 40);
    m_mainLayout->addWidget(content);
    AddButtonRow(nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  int paints = 0;
  QColor bodyPainted;

protected:
  // Counts first, lets the frame paint itself, and then notes the body colour of the theme in
  // force at that moment. The test thus sees whether a repaint came before or after the switch.
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    Vyk::Dialog::paintEvent(event);
    bodyPainted = Vyk::GetThemeColor(Vyk::CommonUIOptions::Instance().GetUITheme(), 7);
  }
};

// A theme change that reaches the dialog as a descendant of the main window
// repaints it at once, in the new theme; the hook only repaints.
TEST(ThemedFrame, TheThemeHookRepaintsADescendantOfTheMainWindow) {
  const double scale = Vyk::GetUIScaleFactor();
  const Vyk::UITheme before = Vyk::CommonUIOptions::Instance().GetUITheme();
  Vyk::SetUIScaleFactor(1);
  QWidget window;
  CountingDialog dialog(&window);
  dialog.show();
  QApplication::processEvents();
  ASSERT_GT(dialog.paints, 0);
  // Light, dark and light again, so there are real switches in both directions whatever theme was
  // in force before.
  for (Vyk::UITheme theme : {Vyk::Light, Vyk::Dark, Vyk::Light}) {
    // Works off repaints that are still waiting, so they are not counted as the effect of the next
    // theme change.
    QApplication::processEvents();
    const int paints = dialog.paints;
    Vyk::CommonUIOptions::Instance().SetUITheme(theme);
    QApplication::processEvents();
    // Changing the option alone does not repaint the dialog; the count must stand still until the
    // change is passed to the window's children.
    EXPECT_EQ(dialog.paints, paints) << "nothing repaints before the hook";
    Vyk::ApplyUIThemeToChildren(&window, theme);
    QApplication::processEvents();
    EXPECT_GT(dialog.paints, paints) << theme;
    EXPECT_EQ(dialog.bodyPainted, Vyk::GetThemeColor(theme, 7)) << theme;
    // The frame paints its colours itself, so the hook must not leave a style sheet on the dialog.
    EXPECT_TRUE(dialog.styleSheet().isEmpty()) << theme;
  }
  Vyk::CommonUIOptions::Instance().SetUITheme(before);
  Vyk::SetUIScaleFactor(scale);
}

// The widget named to take the keyboard has it when the dialog shows, also
// when it was disabled at the time it was named (Qt drops a focus request to
// a disabled widget) and enabled before the dialog showed.
TEST(ThemedFrame, TheNamedWidgetHasTheKeyboardOnShowEvenIfItWasDisabledWhenNamed) {
  struct Case {
    bool disabledWhenNamed;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    class FocusDialog : public Vyk::Dialog {
    public:
      explicit FocusDialog(bool disabledWhenNamed) : Vyk::Dialog(false, nullptr, Qt::WindowFlags()) {
        first = new QLineEdit(this);
        named = new Vyk::StandardButton("Named", this);
        m_mainLayout->addWidget(first);
        // Disabled at the moment it is named and enabled again before showing. A plain setFocus
        // would be lost here, so the dialog has to remember the widget until it shows.
        named->setEnabled(!disabledWhenNamed);
        SetInitialFocus(named);
        named->setEnabled(true);
        AddButtonRow(nullptr, named, nullptr, nullptr, nullptr);
      }
      // Comes first in the layout and could take the keyboard by default, so the checks would fail
      // if the named widget were ignored.
      QLineEdit* first;
      QPushButton* named;
    } dialog(c.disabledWhenNamed);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    // The dialog's own record is checked first and the application's focus second; the latter also
    // needs the window to be active.
    EXPECT_EQ(dialog.focusWidget(), dialog.named) << c.disabledWhenNamed;
    EXPECT_EQ(QApplication::focusWidget(), dialog.named) << c.disabledWhenNamed;
    dialog.close();
  }
}

} // namespace

namespace {

TEST(InterfaceScale, BoundsOkSavesCancelLeavesTheFile) {
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  // Both factors are kept because the test overwrites the real options; they are set back at its
  // end.
  const double ui = options->GetUIScaleFactor(), content = options->GetContentScaleFactor();
  options->SetUIScaleFactor(0);
  options->SetContentScaleFactor(0);
  {
    Vyk::AdvancedUIOptionsDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Advanced UI Options");
    // The kit's spin boxes and text buttons; OK the default, the keyboard in the interface box.
    EXPECT_EQ(dialog.findChildren<Vyk::DoubleSpinBox*>().size(), 2);
    const QList<Vyk::StandardButton*> buttons = dialog.findChildren<Vyk::StandardButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "&OK");
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(buttons[1]->text(), "&Cancel");
    EXPECT_EQ(dialog.focusWidget(), dialog.GetUIScaleBox());
    EXPECT_EQ(dialog.GetUIScaleBox()->text(), "0.00000");
    // Values outside the range are pulled to its ends: 250 becomes 100 and -3 becomes 0.
    dialog.GetUIScaleBox()->setValue(250);
    EXPECT_EQ(dialog.GetUIScaleBox()->value(), 100);
    dialog.GetContentScaleBox()->setValue(-3);
    EXPECT_EQ(dialog.GetContentScaleBox()->value(), 0);
    ActOnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // The interface box held 100 when Escape was pressed, so a factor still at 0 shows that
    // cancelling took nothing over.
    EXPECT_EQ(options->GetUIScaleFactor(), 0);
  }
  Vyk::AdvancedUIOptionsDialog dialog(nullptr);
  ActOnNextModal([](QWidget* box) {
    // The first of the two spin boxes is the interface scale; the check after exec reads that
    // option back as 1.25.
    auto* edit = box->findChildren<QDoubleSpinBox*>().first();
    edit->selectAll();
    QTest::keyClicks(edit, "1.25");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(options->GetUIScaleFactor(), 1.25);
  QString path;
  // Searches the test's home folder with its subfolders and hidden files. If the options file is
  // not found, path stays empty and the open below fails the test.
  for (QDirIterator it(AppTest::Home(), {"Options.UI.xml"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();)
    path = it.next();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  // OK has to write the file as well as the options in memory, so the new factor is looked for in
  // the text on disk.
  EXPECT_TRUE(file.readAll().contains("1.25"));
  // Puts the two factors back so that later tests do not run at a scale of 1.25.
  options->SetUIScaleFactor(ui);
  options->SetContentScaleFactor(content);
}

} // namespace
