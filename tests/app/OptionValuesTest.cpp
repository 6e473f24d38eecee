// The "Vyk" option files: named values under a node (texts XML cannot hold
// reopen equal, files pass xmllint), the signing choices (the certificate's
// password is never written and never read from a file), the interface
// options in their element layout, damaged files (what parses, a .bak before
// the next write) and the recent-files list.
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/OptionsFile.h"
#include "app/Options/PDFSigningOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/Options/WatermarkOptions.h"
#include "app/Options/XmlValues.h"
#include "common/Errors.h"
#include "common/XMLNode.h"
#include "tests/app/AppTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// The ASSERT needs a void function and leaves only this helper, so the calling test goes on after
// a failed open. Truncate lets a test reuse one path for several contents.
void WriteOptionBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadOptionBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QProcess::execute returns a negative number when the program cannot be started, so a machine
// without xmllint reports every file as rejected.
bool OptionXmlLintAccepts(const QString& path) { return QProcess::execute("xmllint", {"--noout", path}) == 0; }

TEST(OptionValues, ConversionsFollowTheirTextForms) {
  KOB::XML::Doc doc("<Vyk><Int>12abc</Int><Good>-7</Good><T>TRUE</T><Z>0</Z><Yes>yes</Yes><D>1e-07</D>"
                    "<Twice>first</Twice><Twice>second</Twice></Vyk>");
  const KOB::XML::Node root = doc.GetRootNode();
  int n = 5;
  // Text that is there but is no number differs from a missing element: both return false, but
  // "12abc" turns the 5 into 0, while "Missing" further down leaves the 3 alone.
  EXPECT_FALSE(Vyk::XML::GetVar(root, "Int", n));
  EXPECT_EQ(n, 0) << "a failed number still stores 0";
  EXPECT_TRUE(Vyk::XML::GetVar(root, "Good", n));
  EXPECT_EQ(n, -7);
  n = 3;
  EXPECT_FALSE(Vyk::XML::GetVar(root, "Missing", n));
  EXPECT_EQ(n, 3) << "a missing element leaves the variable";
  bool b = false;
  EXPECT_TRUE(Vyk::XML::GetVar(root, "T", b));
  EXPECT_TRUE(b);
  // The return value says whether the text was understood and is not the flag itself: "0" returns
  // true and stores false.
  EXPECT_TRUE(Vyk::XML::GetVar(root, "Z", b));
  EXPECT_FALSE(b);
  // Set to true first, so that leaving the variable alone can be told from storing false.
  b = true;
  EXPECT_FALSE(Vyk::XML::GetVar(root, "Yes", b));
  EXPECT_TRUE(b) << "an unknown word leaves the variable";
  double d = 0;
  EXPECT_TRUE(Vyk::XML::GetVar(root, "D", d));
  EXPECT_DOUBLE_EQ(d, 1e-07);
  QString text;
  // With two elements of one name the first in document order wins.
  EXPECT_TRUE(Vyk::XML::GetVar(root, "Twice", text));
  EXPECT_EQ(text, "first");
  EXPECT_THROW(Vyk::XML::GetVar(root, "", text), KOB::Errors);
  KOB::XML::Node writable = doc.GetRootNode();
  EXPECT_THROW(Vyk::XML::AddVar(writable, "", 1), KOB::Errors);
}

TEST(OptionValues, WrittenFilesPassXmllintAndReopenEqual) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/values.xml";
  // Each text is hard on XML in its own way: markup characters, a character outside the 16-bit
  // range, control characters and U+FFFF, which XML 1.0 forbids, a carriage return, which parsers
  // turn into a line feed, and no text at all. The literal is split after \x01 because the hex
  // escape would otherwise take in the following b.
  const QString texts[] = {"a<b&c \"quoted\" 'single'",
                           QString::fromUtf8("Ærøskøbing \xe2\x80\x94 \xf0\x9f\x93\x84"),
                           QString("/home/u/a\x01"
                                   "b\r\n.pdf"),
                           QString("bell\x07 and tab\t"),
                           QString(QChar(0xFFFF)),
                           ""};
  KOB::XML::Doc doc = Vyk::OptionsFile::NewDocument();
  KOB::XML::Node root = doc.GetRootNode();
  int i = 0;
  for (const QString& t : texts)
    Vyk::XML::AddVar(root, QString("T%1").arg(i++), t);
  Vyk::XML::AddVar(root, "Int", 42);
  Vyk::XML::AddVar(root, "Bool", true);
  Vyk::XML::AddVar(root, "Double", 1.15);
  Vyk::XML::AddVar(root, "NaN", std::nan(""));
  ASSERT_TRUE(Vyk::OptionsFile::Write(path, doc, false));
  EXPECT_TRUE(OptionXmlLintAccepts(path)) << ReadOptionBytes(path).toStdString();
  EXPECT_TRUE(ReadOptionBytes(path).contains("<Double>1.15</Double>"));
  // In QFile's permission flags the two low hex digits are the group's and everyone else's rights,
  // so 0x0077 covers read, write and execute for both and leaves the owner's bits out.
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0) << "readable by the user only";

  // Starts as true so that the check below proves Read cleared it.
  bool damaged = true;
  const std::unique_ptr<KOB::XML::Doc> back = Vyk::OptionsFile::Read(path, &damaged);
  ASSERT_TRUE(back);
  EXPECT_FALSE(damaged);
  const KOB::XML::Node again = back->GetRootNode();
  i = 0;
  for (const QString& t : texts) {
    // A marker that none of the texts equals; without it the empty last text would compare equal
    // even if nothing had been stored.
    QString read = "unset";
    EXPECT_TRUE(Vyk::XML::GetVar(again, QString("T%1").arg(i++), read));
    EXPECT_EQ(read, t) << i;
  }
  int n = 0;
  bool b = false;
  double d = 0;
  EXPECT_TRUE(Vyk::XML::GetVar(again, "Int", n));
  EXPECT_TRUE(Vyk::XML::GetVar(again, "Bool", b));
  EXPECT_TRUE(Vyk::XML::GetVar(again, "Double", d));
  EXPECT_EQ(n, 42);
  EXPECT_TRUE(b);
  EXPECT_DOUBLE_EQ(d, 1.15);
  // The element is written and reads back as a number. d still holds 1.15 from the line for
  // Double, so the 0 can only come from the file.
  EXPECT_TRUE(Vyk::XML::GetVar(again, "NaN", d));
  EXPECT_EQ(d, 0) << "no non-finite number is written";
}

TEST(OptionValues, DamagedFilesGiveWhatParsed) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/damaged.xml";
  // rooted tells whether a root named Vyk survives, kept what element A then holds. The binary row
  // passes its length, 4 bytes plus the 7 of " binary", because a plain C string would end at the
  // leading zero byte. The DOCTYPE row is well-formed XML, yet it counts as damaged and yields
  // nothing.
  struct Case {
    QByteArray bytes;
    bool rooted;
    QString kept;
  } cases[] = {
      {"<Vyk><A>kept</A><B>lost", true, "kept"},
      {"<Vyk><A>kept</A></Other>", true, "kept"},
      {"", false, ""},
      {QByteArray("\x00\x01\x02\xff binary", 11), false, ""},
      {"<!DOCTYPE Vyk [<!ENTITY e \"x\">]><Vyk><A>&e;</A></Vyk>", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.left(30).toStdString());
    WriteOptionBytes(path, c.bytes);
    bool damaged = false;
    const std::unique_ptr<KOB::XML::Doc> doc = Vyk::OptionsFile::Read(path, &damaged);
    // A damaged file still gives a document, if only an empty one, so callers must look at the
    // flag; a null pointer is what a missing file or a folder gives.
    ASSERT_TRUE(doc);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(doc->GetRootNode().GetName() == L"Vyk", c.rooted);
    QString a;
    // The result is left unchecked because the rows without a root have no A; the variable then
    // stays empty, which is what kept says for them.
    Vyk::XML::GetVar(doc->GetRootNode(), "A", a);
    EXPECT_EQ(a, c.kept);
  }
  // Set to true again so that the missing file has to clear it: absent is not damaged.
  bool damaged = true;
  EXPECT_FALSE(Vyk::OptionsFile::Read(dir.path() + "/missing.xml", &damaged));
  EXPECT_FALSE(damaged);
  EXPECT_FALSE(Vyk::OptionsFile::Read(dir.path(), &damaged)) << "a folder is no file";
}

// The options object is one instance for the whole process, so values set in one test are still
// there in the next. Each test therefore resets, loads or sets the fields it checks, while the
// folder and the path are new for each test.
class SigningOptions : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.path() + "/Options.PDFSigning.Signature.xml";
  }
  Vyk::PDFSigningOptions& Options() { return Vyk::PDFSigningOptions::Instance(); }
  // The inner text goes in unescaped below the full path Vyk/Options/PDFEditing/Signing/Signature,
  // so the caller must pass well-formed elements.
  void WriteSignature(const QByteArray& inner) {
    WriteOptionBytes(m_path,
                     "<?xml version=\"1.0\"?><Vyk xml:lang=\"en-CA\"><Options><PDFEditing><Signing><Signature>" +
                         inner + "</Signature></Signing></PDFEditing></Options></Vyk>");
  }
  QTemporaryDir m_dir;
  QString m_path;
};

TEST_F(SigningOptions, TheKindClearsWhatItDoesNotUseAndReadinessFollows) {
  // DigSigOnly needs a certificate and a password and drops the image; Both needs all three; None
  // is never ready. So the first row is ready with its image emptied, and the third fails only for
  // want of an image.
  struct Case {
    Vyk::PDFSigningOptions::SigningType type;
    QString image, certificate, password;
    bool ready;
    QString imageAfter;
  } cases[] = {
      {Vyk::PDFSigningOptions::DigSigOnly, "pic.png", "c.p12", "pw", true, ""},
      {Vyk::PDFSigningOptions::Both, "pic.png", "c.p12", "pw", true, "pic.png"},
      {Vyk::PDFSigningOptions::Both, "", "c.p12", "pw", false, ""},
      {Vyk::PDFSigningOptions::DigSigOnly, "", "c.p12", "", false, ""},
      {Vyk::PDFSigningOptions::DigSigOnly, "", "", "pw", false, ""},
      {Vyk::PDFSigningOptions::None, "pic.png", "c.p12", "pw", false, ""},
  };
  WriteSignature("<SigningType>None</SigningType>");
  Options().Load(m_path);
  ASSERT_TRUE(Options().IsLoaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(Vyk::PDFSigningOptions::SigningTypeToString(c.type).toStdString());
    // The kind comes last because setting it does the clearing. In the second row "pic.png" is
    // stored while the kind is still DigSigOnly from the first row, and it has to be there once
    // Both is chosen.
    Options().SetImagePath(c.image);
    Options().SetCertFilePath(c.certificate);
    Options().SetCertFilePassword(c.password);
    Options().SetSigningType(c.type);
    EXPECT_EQ(Options().IsReady(), c.ready);
    EXPECT_EQ(Options().GetImagePath(), c.imageAfter);
  }
  // Relies on the None row being the last of the table: its "c.p12" was set just before the kind.
  EXPECT_EQ(Options().GetCertFilePath(), "") << "None clears the certificate";
  // Kind names are matched with their case, and a number outside the enum is written as "None", so
  // neither direction fails on unknown input.
  EXPECT_EQ(Vyk::PDFSigningOptions::SigningTypeFromString("both"), Vyk::PDFSigningOptions::None);
  EXPECT_EQ(Vyk::PDFSigningOptions::SigningTypeToString(Vyk::PDFSigningOptions::SigningType(7)), "None");
}

TEST_F(SigningOptions, ThePasswordIsNeverWrittenAndAStoredOneIsDroppedFromTheFile) {
  Options().Reset();
  Options().SetCertFilePath(QString("/home/u/cert<1>&\x01.p12"));
  Options().SetImagePath("/home/u/sig.png");
  Options().SetCertFilePassword("top secret");
  Options().SetSigningType(Vyk::PDFSigningOptions::Both);
  Options().Save(m_path);
  const QByteArray written = ReadOptionBytes(m_path);
  EXPECT_FALSE(written.contains("top secret"));
  EXPECT_FALSE(written.contains("CertFilePassword"));
  EXPECT_TRUE(OptionXmlLintAccepts(m_path)) << written.toStdString();
  // Emptying the shared instance first makes sure the values checked next come from the file and
  // not from the setters above.
  Options().Reset();
  Options().Load(m_path);
  EXPECT_EQ(Options().GetSigningType(), Vyk::PDFSigningOptions::Both);
  EXPECT_EQ(Options().GetCertFilePath(), QString("/home/u/cert<1>&\x01.p12"));
  EXPECT_EQ(Options().GetImagePath(), "/home/u/sig.png");
  EXPECT_EQ(Options().GetCertFilePassword(), "");
  // Kind, image and certificate are all back, so the empty password alone keeps it from being
  // ready.
  EXPECT_FALSE(Options().IsReady()) << "the password is asked for again";

  // An old file holding a password: not taken, and gone from the disk at once,
  // with no backup copy that would keep it. Lower-case "both" is no kind.
  WriteSignature("<ImagePath>/p.png</ImagePath><SigningType>both</SigningType><CertFilePath>/c.p12</CertFilePath>"
                 "<CertFilePassword>hunter2</CertFilePassword>");
  Options().Load(m_path);
  EXPECT_EQ(Options().GetSigningType(), Vyk::PDFSigningOptions::None);
  // The file does name an image, but the kind read as None has no use for it.
  EXPECT_EQ(Options().GetImagePath(), "");
  // Loading None keeps the certificate path, whereas choosing None through SetSigningType clears
  // it, as the test before this one shows.
  EXPECT_EQ(Options().GetCertFilePath(), "/c.p12");
  EXPECT_EQ(Options().GetCertFilePassword(), "");
  EXPECT_FALSE(ReadOptionBytes(m_path).contains("hunter2"));
  EXPECT_FALSE(QFile::exists(m_path + ".bak"));
  EXPECT_TRUE(OptionXmlLintAccepts(m_path));
}

TEST_F(SigningOptions, DamagedFilesLeaveTheFieldsResetAndAreKeptBeforeTheNextWrite) {
  // The cut falls inside CertFilePath, after a complete image path and a complete kind. Even those
  // two must not be taken: OptionsFile::Read hands over what parsed, but Load does not use it for
  // a damaged file.
  const QByteArray cut = "<Vyk><Options><PDFEditing><Signing><Signature><ImagePath>/p.png</ImagePath>"
                         "<SigningType>Both</SigningType><CertFilePath>/c.p1";
  WriteOptionBytes(m_path, cut);
  // A kind other than None, so that the reset done by Load can be seen.
  Options().SetSigningType(Vyk::PDFSigningOptions::DigSigOnly);
  Options().Load(m_path);
  EXPECT_TRUE(Options().IsLoaded());
  EXPECT_EQ(Options().GetSigningType(), Vyk::PDFSigningOptions::None);
  EXPECT_EQ(Options().GetImagePath(), "");
  EXPECT_EQ(Options().GetCertFilePath(), "");
  // A missing element of the path: reset too, and loaded.
  WriteOptionBytes(m_path + ".other", "<Vyk><Options><PDFEditing/></Options></Vyk>");
  Options().SetSigningType(Vyk::PDFSigningOptions::DigSigOnly);
  Options().Load(m_path + ".other");
  EXPECT_EQ(Options().GetSigningType(), Vyk::PDFSigningOptions::None);
  EXPECT_TRUE(Options().IsLoaded());
  // Nothing of it in the log.
  for (const QString& line : AppTest::ReadMainLog().split('\n'))
    EXPECT_FALSE(line.contains("Options.PDFSigning.Signature.xml")) << line.toStdString();
  Options().Load(m_path);
  Options().Save(m_path);
  // The backup must match the damaged file byte for byte, so the copy has to be taken before Save
  // replaces the contents.
  EXPECT_EQ(ReadOptionBytes(m_path + ".bak"), cut);
  EXPECT_TRUE(OptionXmlLintAccepts(m_path));
  QFile::remove(m_path + ".bak");
  // A foreign root: fields reset, and read again at the next readiness test.
  WriteOptionBytes(m_path, "<Other/>");
  Options().Reset();
  Options().SetSigningType(Vyk::PDFSigningOptions::DigSigOnly);
  Options().Load(m_path);
  EXPECT_EQ(Options().GetSigningType(), Vyk::PDFSigningOptions::None);
  // Neither Reset nor a file with a foreign root takes the loaded state back.
  EXPECT_TRUE(Options().IsLoaded()) << "loaded earlier in this run";
}

TEST(InterfaceOptions, TheFileHasTheElementLayoutAndOddValuesKeepTheTheme) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Options.UI.xml";
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  options->SetUIScaleFactor(1.25);
  // A negative factor ends up as 0 in the file, the value for automatic.
  options->SetContentScaleFactor(-2);
  options->SetUITheme(Vyk::Light);
  options->Save(path);
  const QByteArray first = ReadOptionBytes(path);
  EXPECT_TRUE(first.contains("<Vyk xml:lang=\"en-CA\">")) << first.toStdString();
  // Both comparisons use ContentScaleFactor, which together fixes the order of all three elements.
  EXPECT_TRUE(first.indexOf("<UIScaleFactor>1.25</UIScaleFactor>") < first.indexOf("<ContentScaleFactor>0<"));
  EXPECT_TRUE(first.indexOf("<ContentScaleFactor>0<") < first.indexOf("<UITheme>1</UITheme>"));
  options->Save(path);
  EXPECT_EQ(ReadOptionBytes(path), first) << "saving twice gives the same file";
  // Theme "2" and theme "x" name no theme and leave the current one, while a factor of "-1.5" or
  // "abc" becomes 0 and does not keep its old value. The last row shows that valid values do get
  // through.
  struct Case {
    QByteArray theme, factor;
    Vyk::UITheme expected;
    double factorExpected;
  } cases[] = {{"2", "-1.5", Vyk::Light, 0}, {"x", "abc", Vyk::Light, 0}, {"0", "3", Vyk::Dark, 3}};
  for (const Case& c : cases) {
    WriteOptionBytes(path, "<Vyk><Options><UI><UIScaleFactor>" + c.factor + "</UIScaleFactor><UITheme>" + c.theme +
                               "</UITheme></UI></Options></Vyk>");
    // Light before each load: the rows with a bad theme must keep it and the row with "0" must
    // change it to Dark.
    options->SetUITheme(Vyk::Light);
    options->Load(path);
    EXPECT_EQ(options->GetUITheme(), c.expected) << c.theme.toStdString();
    EXPECT_EQ(options->GetUIScaleFactor(), c.factorExpected);
  }
  // Another root: ignored, but both factors are back to automatic.
  WriteOptionBytes(path, "<Other><Options><UI><UIScaleFactor>2</UIScaleFactor></UI></Options></Other>");
  // With 3 in place, the 0 below can only have been set by Load; the 2 under the foreign root must
  // not appear.
  options->SetUIScaleFactor(3);
  options->Load(path);
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
  // The instance is shared with later tests, so the theme is not left at Light.
  options->SetUITheme(Vyk::Dark);
}

TEST(RecentFileList, TenAtMostOneInOneOutNewestFirst) {
  QTemporaryDir dir;
  QStringList stored;
  // The files have to exist on disk because Load drops names whose file is gone; "deleted.pdf"
  // below is deliberately never created.
  for (int i = 0; i < 12; ++i) {
    const QString path = dir.path() + QString("/f%1.pdf").arg(i);
    WriteOptionBytes(path, "%PDF-1.4\n");
    stored << path;
  }
  stored << dir.path() + "/deleted.pdf";
  // The names travel from MainUIOptions to RecentFiles at Load and back at Save; in between,
  // RecentFiles works on its own list.
  Vyk::MainUIOptions::Instance()->SetRecentFiles(stored);
  Vyk::RecentFiles* recent = Vyk::RecentFiles::Instance();
  recent->Load();
  EXPECT_EQ(recent->Count(), 12) << "a missing file goes, a long list keeps its length";
  QSignalSpy added(recent, &Vyk::RecentFiles::FileAdded);
  QSignalSpy cleared(recent, &Vyk::RecentFiles::Cleared);
  // The list holds 12 names, more than the ten it grows to by itself. Adding one removes just the
  // oldest, stored[11], and does not trim the list to ten. The new file need not exist on disk.
  recent->Add(dir.path() + "/new.pdf");
  EXPECT_EQ(recent->Count(), 12) << "one in, one out";
  EXPECT_EQ(recent->GetFiles().first(), dir.path() + "/new.pdf");
  EXPECT_FALSE(recent->GetFiles().contains(stored[11]));
  recent->Add(dir.path() + "/new.pdf");
  EXPECT_EQ(added.size(), 2) << "the newest again changes nothing but is announced";
  // A name already in the list moves to the front and is not entered twice, so nothing is pushed
  // out and the count stays at 12.
  recent->Add(stored[5]);
  EXPECT_EQ(recent->GetFiles().first(), stored[5]);
  EXPECT_EQ(recent->Count(), 12);
  recent->Add(dir.path() + "/new.PDF");
  EXPECT_TRUE(recent->GetFiles().contains(dir.path() + "/new.pdf")) << "names compare exactly";
  // The options still hold all 13 names, "deleted.pdf" included: Load dropped it from its own list
  // only.
  EXPECT_EQ(Vyk::MainUIOptions::Instance()->GetRecentFiles(), stored) << "handed over only by Save";
  recent->Save();
  EXPECT_EQ(Vyk::MainUIOptions::Instance()->GetRecentFiles(), recent->GetFiles());
  recent->Clear();
  EXPECT_EQ(cleared.size(), 1);
  EXPECT_EQ(recent->Count(), 0);
  // From empty, the eleventh file pushes out the first.
  for (int i = 0; i < 11; ++i)
    recent->Add(stored[i]);
  // Ten is the limit when the list grows from empty, unlike the 12 that a longer stored list kept
  // above.
  EXPECT_EQ(recent->Count(), 10);
  EXPECT_FALSE(recent->GetFiles().contains(stored[0]));
  recent->Clear();
}

// Names are kept as they are handed over (the program makes them whole
// before it opens the file) and compared exactly: two spellings of one file
// are two entries, and both come back after a save and a load.
TEST(RecentFileList, NamesAreKeptAsGivenAndComparedExactly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteOptionBytes(dir.path() + "/here.pdf", "%PDF-1.4\n");
  Vyk::RecentFiles* recent = Vyk::RecentFiles::Instance();
  recent->Clear();
  // Both spellings lead to the one file written above, so neither is dropped as missing when the
  // list is loaded.
  const QStringList names = {dir.path() + "/here.pdf", dir.path() + "/./here.pdf"};
  for (const QString& name : names)
    recent->Add(name);
  EXPECT_EQ(recent->GetFiles(), QStringList({names[1], names[0]}));
  recent->Save();
  recent->Load();
  EXPECT_EQ(recent->GetFiles(), QStringList({names[1], names[0]}));
  // Clear empties only the list in memory; the Save after it empties the stored names too, so
  // later tests do not load them.
  recent->Clear();
  recent->Save();
}

TEST(WatermarkTemplates, ATextDesignRoundTripsAndOtherVersionsAreRefused) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/design.wmkt";
  Vyk::WatermarkOptions design;
  // A line break, markup and a control character in one text, all of which have to survive the
  // template file.
  design.SetText(QString("DRAFT\nnot for <release> & \x01 copying"));
  design.SetAlignment(Qt::AlignRight);
  design.SetLineSpacing(1.5);
  design.SetFontName(QString::fromUtf8("DejaVu Sans \xc3\x86"));
  // More digits than the file keeps: it comes back as 12.3457.
  design.SetFontSize(12.3456789);
  design.SetColor(QColor(0x12, 0xab, 0xef));
  design.SetOpacity(35);
  design.SetAngle(-30);
  design.SetMarginRatio(7);
  design.SetAnchor(8);
  ASSERT_TRUE(design.Save(path));
  EXPECT_TRUE(OptionXmlLintAccepts(path)) << ReadOptionBytes(path).toStdString();
  const QByteArray text = ReadOptionBytes(path);
  EXPECT_TRUE(text.contains("<Color>#12abef</Color>"));
  // The order of the elements is part of the format: the version first, then the text block, then
  // the values common to both kinds of design, such as the opacity.
  EXPECT_LT(text.indexOf("<Version>2.0</Version>"), text.indexOf("<Text>"));
  EXPECT_LT(text.indexOf("</Text>"), text.indexOf("<Opacity>"));
  EXPECT_FALSE(text.contains("<Image>"));

  Vyk::WatermarkOptions back;
  // A value that differs from the saved 35, so the check below proves that Load replaced it.
  back.SetOpacity(99);
  back.Load(path);
  EXPECT_EQ(back.GetSource(), Vyk::WatermarkOptions::Text);
  EXPECT_EQ(back.GetText(), design.GetText());
  EXPECT_EQ(back.GetAlignment(), int(Qt::AlignRight));
  EXPECT_DOUBLE_EQ(back.GetLineSpacing(), 1.5);
  EXPECT_EQ(back.GetFontName(), design.GetFontName());
  EXPECT_DOUBLE_EQ(back.GetFontSize(), 12.3457) << "six significant digits";
  EXPECT_EQ(back.GetColor(), QColor(0x12, 0xab, 0xef));
  EXPECT_EQ(back.GetOpacity(), 35);
  EXPECT_EQ(back.GetAngle(), -30);
  EXPECT_EQ(back.GetMarginRatio(), 7);
  EXPECT_EQ(back.GetAnchor(), 8);

  // The version is compared as text: "2.00" is refused although it is the same number, and the
  // opacity is then the reset 20, not the file's 50. In the third row the version fits, so "x" is
  // read and gives 0, while alignment 3 and anchor 9 are ignored and both stay at 4.
  struct Case {
    QByteArray watermark;
    int alignment, anchor, opacity;
    Vyk::WatermarkOptions::WatermarkSource source;
  } cases[] = {
      // Another version: the reset design.
      {"<Version>2.00</Version><Opacity>50</Opacity>", 4, 4, 20, Vyk::WatermarkOptions::Text},
      {"<Opacity>50</Opacity>", 4, 4, 20, Vyk::WatermarkOptions::Text},
      // Values outside their lists are ignored; a number that is no number is 0.
      {"<Version>2.0</Version><Text><Alignment>3</Alignment></Text><Anchor>9</Anchor><Opacity>x</Opacity>", 4, 4, 0,
       Vyk::WatermarkOptions::Text},
      {"<Version>2.0</Version><Image><Path>/p.png</Path><Scale>50</Scale></Image><Anchor>-1</Anchor>", 4, 4, 20,
       Vyk::WatermarkOptions::Image},
  };
  // The last row leaves an image template at path, which is loaded again after the loop, so that
  // row has to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watermark.toStdString());
    WriteOptionBytes(path, "<Vyk xml:lang=\"en-CA\"><Watermark>" + c.watermark + "</Watermark></Vyk>");
    Vyk::WatermarkOptions loaded;
    // Neither 77 nor alignment 1 is expected in any row, so a value Load failed to reset would
    // show up.
    loaded.SetOpacity(77);
    loaded.SetAlignment(1);
    loaded.Load(path);
    EXPECT_EQ(loaded.GetAlignment(), c.alignment);
    EXPECT_EQ(loaded.GetAnchor(), c.anchor);
    EXPECT_EQ(loaded.GetOpacity(), c.opacity);
    EXPECT_EQ(loaded.GetSource(), c.source);
  }
  // A damaged template (cut short) leaves the reset design, nothing of what
  // came before the damage.
  const QString cut = dir.path() + "/cut.wmkt";
  // The opacity of 50 is complete before the cut and still must not be taken; the expected 20,
  // empty text and font size 72 are the reset values.
  WriteOptionBytes(cut, "<Vyk xml:lang=\"en-CA\"><Watermark><Version>2.0</Version><Opacity>50</Opacity>"
                        "<Text><String>DRAFT</String><FontSize>9");
  Vyk::WatermarkOptions damaged;
  damaged.SetOpacity(77);
  damaged.SetText("kept?");
  damaged.Load(cut);
  EXPECT_EQ(damaged.GetOpacity(), 20);
  EXPECT_EQ(damaged.GetText(), "");
  EXPECT_DOUBLE_EQ(damaged.GetFontSize(), 72);
  // An image template keeps the text values at their reset values.
  Vyk::WatermarkOptions image;
  // Reads what the last row of the table wrote to path.
  image.Load(path);
  EXPECT_EQ(image.GetImagePath(), "/p.png");
  EXPECT_EQ(image.GetScale(), 50);
  EXPECT_EQ(image.GetText(), "");
  EXPECT_DOUBLE_EQ(image.GetFontSize(), 72);
  // An unusable colour is written as black.
  image.SetSource(Vyk::WatermarkOptions::Text);
  image.SetColor(QColor());
  // An invalid colour does not make Save fail.
  ASSERT_TRUE(image.Save(path));
  EXPECT_TRUE(ReadOptionBytes(path).contains("<Color>#000000</Color>"));
}

} // namespace
