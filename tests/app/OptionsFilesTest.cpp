/*
 * Checks how settings travel between memory and disk, from the XML reader and writer that plug
 * into QSettings, through the typed store on top of them, to the options objects, and finally
 * which addresses may go to the desktop. The format cases work mostly on buffers in memory, while
 * the store and options cases write real files and read them back. Several options cases share one
 * file under the test home, so they remove it and drop the instance before they start. Where a
 * file must be well formed, xmllint gives a second opinion that does not depend on the reader
 * under test.
 */
#include "app/Common/DesktopLauncher.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/XmlSettings.h"
#include "tests/app/AppTestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// The "xml" format, for entries written past the typed store.
QSettings::Format XmlFormat() {
  // registerFormat hands out a new format on each call and Qt has room for just a few, so the
  // static keeps it to one registration for the whole run.
  static const QSettings::Format format =
      QSettings::registerFormat("xml", &Vyk::ReadXmlSettings, &Vyk::WriteXmlSettings, Qt::CaseSensitive);
  return format;
}

QString UserFile(const char* name) { return AppTest::Home() + "/.Brevanteclor Software/HUX/2.0/" + name; }

// The folder must exist already, since opening a file creates no folders. A failed ASSERT leaves
// this helper but not the test that called it, which then goes on with whatever is on disk.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Whether a store opened on a file of these bytes finds it damaged; the
// store itself writes nothing to the log about it.
bool DamagedAsAStore(const QByteArray& bytes) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/store.xml";
  WriteFile(path, bytes);
  // The store is a temporary that is gone before the log is read. The path lies in a fresh folder,
  // so a match in the log can only come from this call.
  const bool damaged = Vyk::XmlSettings(path, nullptr).IsDamaged();
  EXPECT_FALSE(AppTest::ReadMainLog().contains(path)) << "the store reported " << path.toStdString();
  return damaged;
}

QByteArray WriteMap(const QSettings::SettingsMap& map) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(Vyk::WriteXmlSettings(buffer, map));
  return buffer.data();
}

QSettings::SettingsMap ReadMap(const QByteArray& bytes) {
  QBuffer buffer;
  // setData has no effect on an open buffer, so it comes before open.
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QSettings::SettingsMap map;
  // The reader must return true for damaged bytes too: it hands over what it could parse, and the
  // damage is learned from the store's IsDamaged instead.
  EXPECT_TRUE(Vyk::ReadXmlSettings(buffer, map));
  return map;
}

TEST(XmlSettingsFormat, OneElementPerKeyPartIndentedByFour) {
  // Keys are split at "/" into nested elements. An XML name cannot start with a digit, so the part
  // "1" is written as _number_1 and turned back into "1" on reading.
  const QSettings::SettingsMap map{{"ReadApplyDocViewerPreferences/_value_", QString("true")},
                                   {"RecentFiles/1/FilePath/_value_", QString("/home/u/a.pdf")}};
  const QString lines[] = {"<VykSettings>",
                           "    <ReadApplyDocViewerPreferences>",
                           "        <_value_>true</_value_>",
                           "    </ReadApplyDocViewerPreferences>",
                           "    <RecentFiles>",
                           "        <_number_1>",
                           "            <FilePath>",
                           "                <_value_>/home/u/a.pdf</_value_>",
                           "            </FilePath>",
                           "        </_number_1>",
                           "    </RecentFiles>",
                           "</VykSettings>"};
  // Skipping empty parts drops the piece after a final line break. That leaves 12 lines: two for
  // the root, three for the first key and seven for the second.
  const QStringList written = QString::fromUtf8(WriteMap(map)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(written.size(), 12) << written.join('\n').toStdString();
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(written[i], lines[i]) << "line " << i + 1;
  EXPECT_EQ(ReadMap(WriteMap(map)), map);
  // Nothing at all: the root alone.
  EXPECT_EQ(QString::fromUtf8(WriteMap({})).trimmed(), "<VykSettings/>");
  // A device that takes nothing: the write says so, so the store never
  // reports as saved what was not.
  QBuffer closed;
  // The buffer was never opened, so writing to it fails.
  EXPECT_FALSE(Vyk::WriteXmlSettings(closed, map));
}

TEST(XmlSettingsFormat, SharedElementsOnceTextsEscapedAndRoundTrips) {
  const QSettings::SettingsMap map{{"A/1/B", QString("x")},
                                   {"A/size", QString("1")},
                                   {"T", QString("a<b&c ]]> \"q\"")},
                                   {"N", QString::fromUtf8("Ærøskøbing \xe2\x80\x94 \xf0\x9f\x98\x80")},
                                   {"Flag", true},
                                   {"Count", 42}};
  const QByteArray bytes = WriteMap(map);
  // "A/1/B" and "A/size" share their first part and must end up inside one A element.
  EXPECT_EQ(bytes.count("<A>"), 1) << bytes.toStdString();
  EXPECT_LT(bytes.indexOf("<_number_1>"), bytes.indexOf("<size>"));
  // ">" becomes an entity only where it would end a CDATA section.
  EXPECT_TRUE(bytes.contains("<T>a&lt;b&amp;c ]]&gt; \"q\"</T>")) << bytes.toStdString();
  // Neither a lone ">" nor "]>" ends a CDATA section, so both stay as they are; just the full
  // "]]>" in T needs the entity.
  EXPECT_TRUE(WriteMap({{"G", QString("x>y]>z")}}).contains("<G>x>y]>z</G>"));
  EXPECT_TRUE(bytes.contains("<Flag>true</Flag>"));
  EXPECT_TRUE(bytes.contains("<Count>42</Count>"));
  // The format itself keeps no types: true and 42 come back as the texts "true" and "42". The
  // expected map is adjusted for that, and types are left to the store above.
  QSettings::SettingsMap texts = map;
  texts["Flag"] = QString("true");
  texts["Count"] = QString("42");
  const QSettings::SettingsMap back = ReadMap(bytes);
  EXPECT_EQ(back, texts);
  EXPECT_FALSE(DamagedAsAStore(bytes));
  // Read, written back and read again: the same.
  EXPECT_EQ(ReadMap(WriteMap(back)), back);
}

TEST(XmlSettingsFormat, HandWrittenFilesBlanksAndKeysXmlCannotName) {
  // One input covers several reading rules: _number_7 becomes "7", comments, processing
  // instructions and attributes add nothing, the empty E gives no key, CDATA is taken literally,
  // and of two D elements the later value stands.
  EXPECT_EQ(ReadMap("<VykSettings><R><_number_7><F>p</F></_number_7></R><!-- c --><?pi x?>"
                    "<E/><S attr=\"ignored\"><![CDATA[<raw>]]></S><D>one</D><D>two</D></VykSettings>"),
            (QSettings::SettingsMap{{"R/7/F", QString("p")}, {"S", QString("<raw>")}, {"D", QString("two")}}));
  // A value of blanks is written as it is and reads back as absent.
  const QByteArray blanks = WriteMap({{"K", QString("   ")}});
  EXPECT_TRUE(blanks.contains("<K>   </K>")) << blanks.toStdString();
  EXPECT_TRUE(ReadMap(blanks).isEmpty());
  // The root's name plays no part: a file under another root reads whole.
  EXPECT_EQ(ReadMap("<Other><A>x</A></Other>"), (QSettings::SettingsMap{{"A", QString("x")}}));
  // A root of another name is not counted as damage either, so such a file would not be taken for
  // a broken one.
  EXPECT_FALSE(DamagedAsAStore("<Other><A>x</A></Other>"));
  // A text and a CDATA section in one element are two text nodes: the later
  // one stands.
  EXPECT_EQ(ReadMap("<VykSettings><C>x<![CDATA[y]]></C></VykSettings>"),
            (QSettings::SettingsMap{{"C", QString("y")}}));
  // So are texts on either side of a comment or a processing instruction.
  EXPECT_EQ(ReadMap("<VykSettings><K>x<!--c-->y</K><P>u<?pi x?>v</P></VykSettings>"),
            (QSettings::SettingsMap{{"K", QString("y")}, {"P", QString("v")}}));
  // An element reached again after a neighbour that sorts between its keys
  // ("-" sorts before "/") is still written once; names of any script are
  // element names.
  const QSettings::SettingsMap shared{{"A/B", QString("1")},
                                      {"A/B-x", QString("2")},
                                      {"A/B/C", QString("3")},
                                      {QString::fromUtf8("\xc3\x86r\xc3\xb8/_value_"), QString("4")}};
  const QByteArray once = WriteMap(shared);
  // In key order "A/B-x" falls between "A/B" and "A/B/C". A writer that closed B on meeting the
  // neighbour would have to open a second B for C.
  EXPECT_EQ(once.count("<B>"), 1) << once.toStdString();
  EXPECT_EQ(ReadMap(once), shared) << once.toStdString();
  // A key that no element can name is left out; the file still parses.
  // (It sorts first, so that written as it stands it would end the file for
  // every key after it.)
  const QByteArray bad = WriteMap({{"A bad key/with space", QString("dropped")}, {"Good", QString("kept")}});
  EXPECT_EQ(ReadMap(bad), (QSettings::SettingsMap{{"Good", QString("kept")}}));
}

TEST(XmlSettingsFormat, DamagedFilesGiveWhatParsesAndSaySo) {
  // Forty elements are opened and never closed. The value completed before them must survive, and
  // the unfinished nest must add no keys.
  QByteArray deep = "<VykSettings><A>kept</A>";
  for (int i = 0; i < 40; ++i)
    deep += "<a>";
  // In each case the values completed before the fault are expected and nothing after it. The
  // binary case passes its length because a plain literal would end at its first zero byte. The
  // last case is 5 MiB of blanks (5 << 20 = 5242880 bytes) without an element.
  struct Case {
    QByteArray bytes;
    QSettings::SettingsMap expected;
  } cases[] = {
      {"", {}},
      {QByteArray("\x00\x01\x02\xff\xfe binary", 12), {}},
      // Cut off in the middle of the third value: the first two.
      {"<VykSettings><A>x</A><B><_value_>y</_value_></B><C>z", {{"A", "x"}, {"B/_value_", "y"}}},
      {deep, {{"A", "kept"}}},
      {"<VykSettings><N>1</N><L><Bad></L></VykSettings>", {{"N", "1"}}},
      {QByteArray(5 << 20, ' '), {}},
  };
  for (const Case& c : cases) {
    // Just the first 40 bytes go into the trace, or a failure in the last case would print
    // megabytes of blanks.
    SCOPED_TRACE(c.bytes.left(40).toStdString());
    EXPECT_EQ(ReadMap(c.bytes), c.expected);
    // Empty input counts as damaged as well, although reading it succeeds with an empty map.
    EXPECT_TRUE(DamagedAsAStore(c.bytes));
  }
}

TEST(XmlSettingsFormat, TextsXmlCannotHoldReopenEqual) {
  // XML 1.0 allows neither most control characters nor U+FFFF, not even as character references,
  // and a parser turns a bare "\r\n" into "\n". The writer therefore has to encode such texts in a
  // form the reader undoes. The case pins the round trip and the well-formed result, not the
  // encoding itself.
  QSettings::SettingsMap map{{"Path", QString("/home/u/a\x01b<c>&d\r\n.pdf")},
                             {"Name", QString::fromUtf8("Ærøskøbing \xe2\x80\x94 a<b&c")},
                             {"Bell", QString("tab\tbell\x07")},
                             {"NonChar", QString(QChar(0xFFFF))}};
  const QByteArray bytes = WriteMap(map);
  QTemporaryDir dir;
  QFile file(dir.path() + "/settings.xml");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closing flushes the bytes to disk; xmllint is a separate process and would otherwise see a
  // short or empty file.
  file.close();
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", file.fileName()}), 0) << bytes.toStdString();
  EXPECT_EQ(ReadMap(bytes), map);
  EXPECT_FALSE(DamagedAsAStore(bytes));
}

TEST(XmlSettingsStore, ValuesKeepTheirTypeBesideThem) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/typed.xml";
  {
    // The inner scope ends the store's life, so its values are in the file before the raw settings
    // and the text checks look at it.
    Vyk::XmlSettings settings(path, nullptr);
    settings.SetValue("A", true);
    settings.SetValue("I", 7);
    settings.SetValue("S", QString("text"));
    // Array indexes start at 0 here but at 1 in the file: index 0 is written under _number_1 and
    // index 1 under _number_2, with the length in a size element.
    settings.beginWriteArray("L", 2);
    settings.setArrayIndex(0);
    settings.SetValue("E", QString("first"));
    settings.setArrayIndex(1);
    settings.SetValue("E", QString("second"));
    settings.endArray();
  }
  {
    // A value without its type, and an integer whose text is none, written
    // past the typed store.
    QSettings raw(path, XmlFormat());
    raw.setValue("Untyped/_value_", "5");
    // The type says integer while the text "12abc" is not one, a mismatch the typed store would
    // not write by itself.
    raw.setValue("Bad/_type_", int(QVariant::Int));
    raw.setValue("Bad/_value_", "12abc");
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // A typed value is a pair of children, the number of its QVariant type (1 for Bool, 2 for Int)
  // and its text. The \s* lets the pattern span the indentation.
  EXPECT_TRUE(text.contains(QRegularExpression("<A>\\s*<_type_>1</_type_>\\s*<_value_>true</_value_>\\s*</A>")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("<I>\\s*<_type_>2</_type_>\\s*<_value_>7</_value_>")));
  // The dot has to match line breaks here, because the entries between the tags run over several
  // lines.
  EXPECT_TRUE(text.contains(QRegularExpression("<L>\\s*<_number_1>.*<_number_2>.*<size>2</size>\\s*</L>",
                                               QRegularExpression::DotMatchesEverythingOption)));
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);

  Vyk::XmlSettings settings(path, nullptr);
  const QVariant a = settings.GetValue("A", false);
  EXPECT_EQ(a.type(), QVariant::Bool);
  EXPECT_TRUE(a.toBool());
  EXPECT_EQ(settings.GetValue("I", 0), QVariant(7));
  EXPECT_EQ(settings.GetValue("S", QVariant()), QVariant(QString("text")));
  EXPECT_EQ(settings.GetValue("Missing", QString("default")), QVariant(QString("default")));
  // The default is for a key that is absent. A key that is present but unusable gives an invalid
  // QVariant, so callers have to handle that result themselves.
  const QVariant untyped = settings.GetValue("Untyped", QString("default"));
  EXPECT_FALSE(untyped.isValid()) << "not the default";
  const QVariant bad = settings.GetValue("Bad", 3);
  EXPECT_FALSE(bad.isValid()) << "no number, not the default";
  ASSERT_EQ(settings.beginReadArray("L"), 2);
  // Index 1 is the second entry, which shows that reading counts from 0 just as writing does.
  settings.setArrayIndex(1);
  EXPECT_EQ(settings.GetValue("E", QVariant()).toString(), "second");
  settings.endArray();
}

TEST(MainOptions, ADamagedFileIsKeptAsBakBeforeItIsWrittenAgain) {
  const QString path = Vyk::MainUIOptions::Instance()->GetFilePath();
  struct Case {
    QByteArray damaged;
    // The first two cases hold a complete typed true before the damage, so the choice is on. The
    // other two give no value, and the flag reads as off.
    bool readApply; // what the file leaves of the choice (off when nothing parses)
  } cases[] = {
      // Cut short after its first value.
      {"<VykSettings><ReadApplyDocViewerPreferences><_type_>1</_type_><_value_>true"
       "</_value_></ReadApplyDocViewerPreferences><RecentFiles><_number_1><FilePath><_va",
       true},
      // A second root after a whole first one.
      {"<Other><ReadApplyDocViewerPreferences><_type_>1</_type_><_value_>true</_value_>"
       "</ReadApplyDocViewerPreferences></Other><Other/>",
       true},
      {QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged.left(30).toStdString());
    // Without this, a copy left by the previous round could pass for the one this round has to
    // make.
    QFile::remove(path + ".bak");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.damaged);
    file.close();
    Vyk::MainUIOptions::Instance()->Load();
    // A file that exists, even an empty one, means this is not a first run. That keeps a broken
    // file apart from a missing one.
    EXPECT_FALSE(Vyk::MainUIOptions::Instance()->IsFirstRun());
    EXPECT_EQ(Vyk::MainUIOptions::Instance()->GetReadApplyDocViewerPreferences(), c.readApply) << "what parses is used";
    EXPECT_TRUE(Vyk::MainUIOptions::Instance()->Save());
    QFile backup(path + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The copy must hold the damaged bytes exactly, so that what the parser could not use can
    // still be recovered by hand.
    EXPECT_EQ(backup.readAll(), c.damaged);
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);
  }
  // A sound file is written again without a new copy.
  QFile::remove(path + ".bak");
  // The file on disk is now the sound one written by the last round's Save, so this load finds no
  // damage and the save has no reason to make a copy.
  Vyk::MainUIOptions::Instance()->Load();
  EXPECT_TRUE(Vyk::MainUIOptions::Instance()->Save());
  EXPECT_FALSE(QFile::exists(path + ".bak"));
}

TEST(MainOptions, HostsAreCheckedSettings) {
  // CheckedHost answers with an empty result for an address it refuses. Of these, the https
  // address with a host passes, port and path included. Plain http, other schemes, a missing host
  // and a user name with password are refused.
  struct Case {
    const char* text;
    bool kept;
  } cases[] = {{"https://help.example.org:8443/tovi", true},
               {"http://help.example.org/", false},
               {"file:///usr/share/doc/index.html", false},
               {"https://user:pw@example.org/", false},
               {"javascript:alert(1)", false},
               {"https://", false},
               {"", false},
               {"ftp://example.org/", false}};
  for (const Case& c : cases)
    EXPECT_EQ(!Vyk::MainUIOptions::CheckedHost(c.text).isEmpty(), c.kept) << c.text;
}

TEST(MainOptions, FirstRunDefaultsSaveAndLoadBack) {
  const QString path = UserFile("Options.UI.Main.xml");
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
  // The pointer is fetched again after every DeleteInstance, since the earlier one belongs to the
  // dropped instance.
  Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_TRUE(options->IsFirstRun());
  // Of the three addresses, just the support page has a built-in value; the product page and the
  // content server stay empty until they are set.
  EXPECT_EQ(options->GetSupportPage().scheme(), "https");
  EXPECT_FALSE(options->GetSupportPage().host().isEmpty());
  EXPECT_TRUE(options->GetProductPage().isEmpty());
  EXPECT_TRUE(options->GetContentServer().isEmpty());
  options->SetRecentFiles({"/tmp/a.pdf", "/tmp/b.pdf"});
  options->SetUseViewerPreferencesForAllDocs(true);
  ASSERT_TRUE(options->Save());
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  // st_mode also carries the file type, which the mask removes. What is left must be read and
  // write for the owner and nothing for others, as the file lists recently opened paths.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // execute also gives a nonzero result when the program cannot be started, so a missing xmllint
  // would look like a malformed file in the check below.
  ASSERT_FALSE(QStandardPaths::findExecutable("xmllint").isEmpty()) << "install-deps installs libxml2-utils";
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);

  // Dropping the instance makes sure the values checked next come from the file and not from
  // memory.
  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_FALSE(options->IsFirstRun());
  EXPECT_EQ(options->GetRecentFiles(), QStringList({"/tmp/a.pdf", "/tmp/b.pdf"}));
  EXPECT_TRUE(options->GetUseViewerPreferencesForAllDocs());
  EXPECT_EQ(options->GetSupportPage(), Vyk::MainUIOptions::DefaultSupportPage());

  // Lists keep their length through a save and a load (the recent files
  // shrink only one in, one out).
  QStringList files, searches;
  // 25 entries per list show that neither saving nor loading cuts a list short.
  for (int i = 0; i < 25; ++i) {
    files << QString("/tmp/f%1.pdf").arg(i);
    searches << QString("word %1").arg(i);
  }
  options->SetRecentFiles(files);
  options->SetRecentSearches(searches);
  ASSERT_TRUE(options->Save());
  // This load runs on an instance that already holds the lists, so it must replace them: appending
  // would give 50 entries.
  options->Load();
  EXPECT_EQ(options->GetRecentFiles(), files);
  EXPECT_EQ(options->GetRecentSearches(), searches);

  // The file gone: the next load is a first run again, with the first values.
  ASSERT_TRUE(QFile::remove(path));
  // The lists are still in memory at this point. Load has to clear them too, not just skip reading
  // because there is no file.
  options->Load();
  EXPECT_TRUE(options->IsFirstRun());
  EXPECT_TRUE(options->GetRecentFiles().isEmpty());
  Vyk::MainUIOptions::DeleteInstance();
}

// A first run lays every document out by the stored words, which start as
// "Automatic"; a file that exists but lacks a choice reads it as off (the
// words as empty); what was saved comes back; Reset gives the first values.
TEST(MainOptions, ViewerPreferencesStartAsOneLayoutForAllAndAMissingChoiceReadsOff) {
  const QString path = UserFile("Options.UI.Main.xml");
  struct Values {
    bool readApply, useForAll;
    QString layout, zoom;
  };
  // Each call starts from a new instance, so a value that was never written cannot pass by still
  // being in memory.
  auto loaded = []() {
    Vyk::MainUIOptions::DeleteInstance();
    Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
    options->Load();
    return Values{options->GetReadApplyDocViewerPreferences(), options->GetUseViewerPreferencesForAllDocs(),
                  options->GetViewerPreferencesPageLayout(), options->GetViewerPreferencesZoom()};
  };
  // Comparing member by member lets a failure name the preference that differs.
  auto expectValues = [](const Values& got, const Values& want) {
    EXPECT_EQ(got.readApply, want.readApply);
    EXPECT_EQ(got.useForAll, want.useForAll);
    EXPECT_EQ(got.layout, want.layout);
    EXPECT_EQ(got.zoom, want.zoom);
  };
  {
    SCOPED_TRACE("no file");
    QFile::remove(path);
    expectValues(loaded(), {false, true, "Automatic", "Automatic"});
    EXPECT_TRUE(Vyk::MainUIOptions::Instance()->IsFirstRun());
  }
  {
    SCOPED_TRACE("a file without the keys");
    WriteFile(path, "<VykSettings/>");
    // The use-for-all flag is on without a file but off when the file lacks its key, so a missing
    // file and a missing key must not share one default.
    expectValues(loaded(), {false, false, "", ""});
    EXPECT_FALSE(Vyk::MainUIOptions::Instance()->IsFirstRun());
  }
  // The third entry has both flags on and a layout text of its own. The flags are stored
  // independently of each other, and the texts are not limited to a fixed list.
  const Values saved[] = {
      {true, false, "Two Page", "150%"}, {false, true, "Single Page", "Fit Width"}, {true, true, "typed", "Automatic"}};
  for (const Values& v : saved) {
    SCOPED_TRACE(v.layout.toStdString());
    // loaded() replaced the instance in the round before, so the pointer has to be taken anew each
    // time.
    Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
    options->SetReadApplyDocViewerPreferences(v.readApply);
    options->SetUseViewerPreferencesForAllDocs(v.useForAll);
    options->SetViewerPreferencesPageLayout(v.layout);
    options->SetViewerPreferencesZoom(v.zoom);
    ASSERT_TRUE(options->Save());
    expectValues(loaded(), v);
  }
  // The values before this call are the last saved set, both flags on and the layout "typed", so
  // four first values afterwards are the work of Reset.
  Vyk::MainUIOptions::Instance()->Reset();
  const Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  expectValues({options->GetReadApplyDocViewerPreferences(), options->GetUseViewerPreferencesForAllDocs(),
                options->GetViewerPreferencesPageLayout(), options->GetViewerPreferencesZoom()},
               {false, true, "Automatic", "Automatic"});
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
}

TEST(MainOptions, WindowSizeDismissedNoticeAndRunOnlyChoices) {
  const QString path = UserFile("Options.UI.Main.xml");
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
  Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  options->Load();
  // A side of -1 stands for a size that has not been stored.
  EXPECT_EQ(options->GetMainWindowSize(), QSize(-1, -1));
  EXPECT_EQ(options->GetPrintPaperSize(), 2) << "Letter";
  EXPECT_EQ(options->GetPrintOrientation(), 0);
  EXPECT_TRUE(options->GetShowConversionOptionsCSVDialog());
  options->SetMainWindowSize(QSize(812, 604));
  options->SetPNIDToIgnore("notice <7> & co");
  options->SetShowConversionOptionsCSVDialog(false);
  // Both print choices are moved off their first values (2 and 0) before the save. After the
  // reload they must be back at those, which shows that they are not carried over.
  options->SetPrintPaperSize(0);
  options->SetPrintOrientation(1);
  ASSERT_TRUE(options->Save());
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);

  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_EQ(options->GetMainWindowSize(), QSize(812, 604));
  EXPECT_EQ(options->GetPNIDToIgnore(), "notice <7> & co");
  EXPECT_FALSE(options->GetShowConversionOptionsCSVDialog());
  EXPECT_EQ(options->GetPrintPaperSize(), 2) << "the printer's choices last one run";
  EXPECT_EQ(options->GetPrintOrientation(), 0);

  // Reset keeps the first-run flag and the CSV choice.
  options->SetPrintOrientation(1);
  options->Reset();
  EXPECT_EQ(options->GetMainWindowSize(), QSize(-1, -1));
  EXPECT_TRUE(options->GetPNIDToIgnore().isEmpty());
  EXPECT_EQ(options->GetPrintOrientation(), 0);
  EXPECT_FALSE(options->GetShowConversionOptionsCSVDialog());
  // The instance was loaded from an existing file, so the flag was already off, and Reset must not
  // turn it on again.
  EXPECT_FALSE(options->IsFirstRun());

  // A side that is no number is not taken; the other is.
  {
    QSettings raw(path, XmlFormat());
    // This replaces the saved width 812 with a text that is not a number, under an integer type.
    raw.setValue("MainWindow/Width/_type_", int(QVariant::Int));
    raw.setValue("MainWindow/Width/_value_", "wide");
  }
  {
    Vyk::XmlSettings settings(path, nullptr);
    settings.SetValue("MainWindow/Height", 333);
    EXPECT_TRUE(settings.Sync());
  }
  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  // The unreadable width falls back to -1 instead of 812, while the height of 333 is still taken:
  // the two sides are read apart from each other.
  EXPECT_EQ(options->GetMainWindowSize(), QSize(-1, 333));
  Vyk::MainUIOptions::DeleteInstance();
}

TEST(MainOptions, ListsGeometryAndUnitAreTypedKeysOfTheFile) {
  const QString path = UserFile("Options.UI.Main.xml");
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
  Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  options->Load();
  // The length is given because the bytes include zeros, at which a plain literal would end. The
  // markup characters at the end check that raw bytes do not upset the XML.
  const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03\x00\xff<&>", 11);
  options->SetMainWindowGeometry(geometry);
  options->SetMainWindowState(QByteArray());
  // A path with a control character and letters outside ASCII: it has to pass through the file's
  // encoding and come back identical.
  const QString controlled = QString::fromUtf8("/tmp/ctl\x01dir/\xc3\xa9t\xc3\xa9.pdf");
  options->SetRecentFiles({"/tmp/new.pdf", "/tmp/a<b&c.pdf", controlled});
  options->SetRecentSearches({"Kjift", "two words"});
  options->SetSearchWholeWords(true);
  options->SetSearchCaseSensitive(true);
  options->SetViewerPreferencesZoom("150%");
  // The unit belongs to the process and not to the options object, but Save writes it to the same
  // file. It is remembered here and put back at the end, so that later cases see it unchanged.
  const int unitBefore = Vyk::GetCommonUnit();
  Vyk::SetCommonUnit(3);
  ASSERT_TRUE(options->Save());
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);
  {
    QSettings raw(path, XmlFormat());
    // Geometry is stored as hex text, two digits per byte: these 11 bytes become 22 characters,
    // and the type beside them is String.
    EXPECT_EQ(raw.value("MainWindow/Geometry/_value_").toString(), QString::fromLatin1(geometry.toHex()));
    EXPECT_EQ(raw.value("MainWindow/Geometry/_type_").toInt(), int(QVariant::String));
    EXPECT_EQ(raw.value("RecentFiles/size").toInt(), 3);
    // The list length is written by the array calls and has no type beside it, unlike the entries
    // themselves.
    EXPECT_FALSE(raw.contains("RecentFiles/size/_type_"));
    EXPECT_EQ(raw.value("RecentFiles/1/FilePath/_value_").toString(), "/tmp/new.pdf");
    EXPECT_EQ(raw.value("RecentFiles/2/FilePath/_value_").toString(), "/tmp/a<b&c.pdf");
    EXPECT_EQ(raw.value("RecentSearches/2/SearchText/_value_").toString(), "two words");
    EXPECT_EQ(raw.value("ReadApplyDocViewerPreferences/_type_").toInt(), int(QVariant::Bool));
    EXPECT_EQ(raw.value("MainWindow/Width/_type_").toInt(), int(QVariant::Int));
    EXPECT_EQ(raw.value("Conversion/OptionsCommonUnit/_value_").toInt(), 3);
    EXPECT_EQ(raw.value("ViewerPreferencesZoom/_value_").toString(), "150%");
  }
  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_EQ(options->GetMainWindowGeometry(), geometry);
  EXPECT_TRUE(options->GetMainWindowState().isEmpty());
  EXPECT_EQ(options->GetRecentFiles(), QStringList({"/tmp/new.pdf", "/tmp/a<b&c.pdf", controlled}));
  EXPECT_EQ(options->GetRecentSearches(), QStringList({"Kjift", "two words"}));
  EXPECT_FALSE(options->GetSearchWholeWords()) << "the search box's choices last one run";
  EXPECT_FALSE(options->GetSearchCaseSensitive());
  EXPECT_EQ(options->GetViewerPreferencesZoom(), "150%");

  // An empty entry is skipped; a unit outside 1..4 leaves the unit as it is.
  {
    Vyk::XmlSettings settings(path, nullptr);
    // The middle entry is empty, so the stored size is 3 but the list read back has two paths in
    // their old order.
    settings.beginWriteArray("RecentFiles", 3);
    const char* files[] = {"/tmp/one.pdf", "", "/tmp/three.pdf"};
    for (int i = 0; i < 3; ++i) {
      settings.setArrayIndex(i);
      settings.SetValue("FilePath", QString(files[i]));
    }
    settings.endArray();
    settings.SetValue("Conversion/OptionsCommonUnit", 5);
  }
  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_EQ(options->GetRecentFiles(), QStringList({"/tmp/one.pdf", "/tmp/three.pdf"}));
  {
    QSettings raw(path, XmlFormat());
    // Loading by itself leaves the file alone, so the refused 5 is still there. The 3 found below
    // therefore comes from the Save in between.
    EXPECT_EQ(raw.value("Conversion/OptionsCommonUnit/_value_").toInt(), 5);
  }
  ASSERT_TRUE(options->Save());
  {
    QSettings raw(path, XmlFormat());
    EXPECT_EQ(raw.value("Conversion/OptionsCommonUnit/_value_").toInt(), 3) << "5 was not taken";
  }
  Vyk::SetCommonUnit(unitBefore);
  Vyk::MainUIOptions::DeleteInstance();
  QFile::remove(path);
}

TEST(MainOptions, DamagedFilesGiveDefaultsButNoAgreement) {
  // The first three cannot be parsed as XML. The fourth is well formed but holds one refused
  // address and one acceptable one, so it shows that addresses are judged one by one.
  const QByteArray cases[] = {"",
                              "\x7f"
                              "ELF\x02\x01\x01\x00\x00\x00",
                              "<VykSettings><Network><ProductPage",
                              "<VykSettings><Network><ProductPage><_type_>10</_type_><_value_>http://plain."
                              "example.org/</_value_></ProductPage><SupportPage><_type_>10</_type_><_value_>"
                              "https://help.example.org/</_value_></SupportPage></Network></VykSettings>"};
  int i = 0;
  for (const QByteArray& bytes : cases) {
    WriteFile(UserFile("Options.UI.Main.xml"), bytes);
    Vyk::MainUIOptions::DeleteInstance();
    Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
    options->Load();
    EXPECT_FALSE(options->IsFirstRun()) << i;
    // The product page has no built-in value to fall back on, so a refused address leaves it
    // empty.
    EXPECT_TRUE(options->GetProductPage().isEmpty()) << "plain http is no product page: " << i;
    // In the last case (index 3) the stored https address is kept; the other files supply none and
    // give the default.
    if (i == 3) {
      EXPECT_EQ(options->GetSupportPage(), QUrl("https://help.example.org/"));
    } else {
      EXPECT_EQ(options->GetSupportPage(), Vyk::MainUIOptions::DefaultSupportPage()) << i;
    }
    ++i;
  }
  Vyk::MainUIOptions::DeleteInstance();
  QFile::remove(UserFile("Options.UI.Main.xml"));
}

TEST(CommonOptions, FactorsAreClampedAndDamagedFilesIgnored) {
  Vyk::CommonUIOptions* options = &Vyk::CommonUIOptions::Instance();
  // Starting from Dark makes the Light read from the file a visible change.
  options->SetUITheme(Vyk::Dark);
  WriteFile(UserFile("Options.UI.xml"), "<Vyk xml:lang=\"en-CA\"><Options><UI><UIScaleFactor>-3</UIScaleFactor>"
                                        "<ContentScaleFactor>nan</ContentScaleFactor>"
                                        "<UITheme>1</UITheme></UI></Options></Vyk>");
  options->Load();
  // Both unusable factors, -3 and "nan", end up as 0, and neither keeps the theme in the same file
  // from being read.
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
  EXPECT_EQ(options->GetContentScaleFactor(), 0);
  EXPECT_EQ(options->GetUITheme(), Vyk::Light);
  // A damaged file resets the factors and leaves the theme as it was.
  options->SetUIScaleFactor(2);
  WriteFile(UserFile("Options.UI.xml"), "\xff\xfe\x00garbage");
  options->Load();
  EXPECT_EQ(options->GetUITheme(), Vyk::Light);
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
  // Silently: the log says nothing of this file.
  for (const QString& line : AppTest::ReadMainLog().split('\n'))
    EXPECT_FALSE(line.contains("Options.UI.xml")) << line.toStdString();
  // A file cut after its first value keeps nothing of it: the document does not parse.
  WriteFile(UserFile("Options.UI.xml"), "<Vyk xml:lang=\"en-CA\"><Options><UI><UIScaleFactor>2</UIScaleFactor>");
  options->Load();
  // The 2 is complete in the cut file and still not used. This differs from the XmlSettings files
  // above, where values read before the damage are kept.
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
  // 1.25 has an exact binary form, so it can be compared for equality after its trip through text.
  options->SetUIScaleFactor(1.25);
  options->Save();
  options->Load();
  EXPECT_EQ(options->GetUIScaleFactor(), 1.25);
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", UserFile("Options.UI.xml")}), 0);
  QFile::remove(UserFile("Options.UI.xml"));
  QFile::remove(UserFile("Options.UI.xml.bak"));
  options->SetUITheme(Vyk::Dark);
}

TEST(DesktopHandOver, OnlyWebAndMailAddressesAndExistingLocalFiles) {
  // A web address needs a host, a mail address does not. The temporary folder exists but is
  // refused because it is not a file, and an empty address is refused as well.
  struct Case {
    QUrl url;
    bool allowed;
  } cases[] = {{QUrl("https://example.org/page"), true},
               {QUrl("http://example.org/page"), true},
               {QUrl("http:///no-host"), false},
               {QUrl("mailto:someone@example.org"), true},
               {QUrl("javascript:alert(1)"), false},
               {QUrl("file:///etc/hostname-that-does-not-exist"), false},
               {QUrl::fromLocalFile(QDir::tempPath()), false},
               {QUrl("smb://host/share"), false},
               {QUrl(), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Vyk::DesktopLauncher::IsAllowed(c.url), c.allowed) << c.url.toString().toStdString();
    // A document may name no local file at all.
    EXPECT_EQ(Vyk::DesktopLauncher::IsWebOrMailAddress(c.url), c.allowed && c.url.scheme() != "file")
        << c.url.toString().toStdString();
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString local = dir.filePath("help.html");
  WriteFile(local, "<html></html>");
  // The same address passes one check and fails the other: a local file that exists may be opened
  // by the program but not on the word of a document.
  EXPECT_TRUE(Vyk::DesktopLauncher::IsAllowed(QUrl::fromLocalFile(local)));
  EXPECT_FALSE(Vyk::DesktopLauncher::IsWebOrMailAddress(QUrl::fromLocalFile(local)));
  // The built-in support address has to pass both checks, or the default itself would be refused
  // when it is opened.
  const QUrl support = Vyk::MainUIOptions::DefaultSupportPage();
  EXPECT_TRUE(Vyk::DesktopLauncher::IsAllowed(support));
  EXPECT_TRUE(Vyk::DesktopLauncher::IsWebOrMailAddress(support));
}

} // namespace
