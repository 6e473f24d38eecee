#include "app/Common/DesktopLauncher.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/XmlSettings.h"
#include "tests/app/AppTestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

QString UserFile(const char* name) { return AppTest::Home() + "/.Brevanteclor Software/HUX/2.0/" + name; }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

TEST(XmlSettingsFormat, RoundTripOfTextsBytesAndLists) {
  QSettings::SettingsMap map;
  map.insert("A/B/Text", QString("x < y & \"z\""));
  map.insert("A/Bytes", QByteArray("\x00\x01\xff", 3));
  map.insert("List", QStringList({"one", "", "three"}));
  map.insert("Top", QString("tab\there"));
  map.insert("bad key/with space", QString("dropped"));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Vyk::XmlSettings::Write(buffer, map));
  buffer.close();
  EXPECT_TRUE(buffer.data().contains("<VykSettings>"));
  buffer.open(QIODevice::ReadOnly);
  QSettings::SettingsMap back;
  ASSERT_TRUE(Vyk::XmlSettings::Read(buffer, back));
  map.remove("bad key/with space");
  EXPECT_EQ(back, map);
}

TEST(XmlSettingsFormat, DamagedFilesGiveWhatParsesAndSaySo) {
  QByteArray deep = "<VykSettings><A type=\"text\">kept</A>";
  for (int i = 0; i < 40; ++i)
    deep += "<a>";
  struct Case {
    QByteArray bytes;
    QSettings::SettingsMap expected;
  } cases[] = {
      {"", {}},
      {QByteArray("\x00\x01\x02\xff\xfe binary", 14), {}},
      // Cut short: what came before the cut.
      {"<VykSettings><A type=\"text\">x</A><B type=\"text\">y", {{"A", "x"}}},
      {"<Other><A type=\"text\">x</A></Other>", {}},
      {deep, {{"A", "kept"}}},
      {"<VykSettings><N type=\"text\">1</N><L type=\"list\"><Bad/></L></VykSettings>", {{"N", "1"}}},
      {QByteArray(5 << 20, ' '), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.left(40).toStdString());
    QBuffer buffer;
    buffer.setData(c.bytes);
    buffer.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    EXPECT_TRUE(Vyk::XmlSettings::Read(buffer, map));
    EXPECT_TRUE(Vyk::XmlSettings::LastReadWasDamaged());
    EXPECT_EQ(map, c.expected);
  }
}

TEST(XmlSettingsFormat, TextsXmlCannotHoldReopenEqual) {
  QSettings::SettingsMap map{{"Path", QString("/home/u/a\x01b<c>&d\r\n.pdf")},
                             {"Name", QString::fromUtf8("Ærøskøbing \xe2\x80\x94 a<b&c")},
                             {"List", QStringList{"plain", QString("tab\tbell\x07"), QString(QChar(0xFFFF))}}};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Vyk::XmlSettings::Write(buffer, map));
  buffer.close();
  QTemporaryDir dir;
  QFile file(dir.path() + "/settings.xml");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(buffer.data());
  file.close();
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", file.fileName()}), 0) << buffer.data().toStdString();
  buffer.open(QIODevice::ReadOnly);
  QSettings::SettingsMap back;
  ASSERT_TRUE(Vyk::XmlSettings::Read(buffer, back));
  EXPECT_FALSE(Vyk::XmlSettings::LastReadWasDamaged());
  EXPECT_EQ(back, map);
}

TEST(MainOptions, ADamagedFileIsKeptAsBakBeforeItIsWrittenAgain) {
  const QString path = Vyk::MainUIOptions::Instance()->GetFilePath();
  QFile::remove(path + ".bak");
  const QByteArray damaged = "<VykSettings><ReadApplyDocViewerPreferences "
                             "type=\"text\">false</ReadApplyDocViewerPreferences><RecentFiles><List type=\"li";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(damaged);
  file.close();
  Vyk::MainUIOptions::Instance()->Load();
  EXPECT_FALSE(Vyk::MainUIOptions::Instance()->GetReadApplyDocViewerPreferences()) << "what parses is used";
  EXPECT_TRUE(Vyk::MainUIOptions::Instance()->Save());
  QFile backup(path + ".bak");
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  EXPECT_EQ(backup.readAll(), damaged);
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);
  // A sound file is written again without a new copy.
  QFile::remove(path + ".bak");
  Vyk::MainUIOptions::Instance()->Load();
  EXPECT_TRUE(Vyk::MainUIOptions::Instance()->Save());
  EXPECT_FALSE(QFile::exists(path + ".bak"));
}

TEST(MainOptions, HostsAreCheckedSettings) {
  struct Case {
    const char* text;
    bool allowFile;
    bool kept;
  } cases[] = {{"https://help.example.org:8443/tovi", false, true},
               {"http://help.example.org/", false, false},
               {"file:///usr/share/doc/index.html", true, true},
               {"file:///usr/share/doc/index.html", false, false},
               {"https://user:pw@example.org/", false, false},
               {"javascript:alert(1)", true, false},
               {"https://", false, false},
               {"", false, false},
               {"ftp://example.org/", false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(!Vyk::MainUIOptions::CheckedHost(c.text, c.allowFile).isEmpty(), c.kept) << c.text;
}

TEST(MainOptions, FirstRunDefaultsSaveAndLoadBack) {
  const QString path = UserFile("Options.UI.Main.xml");
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
  Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_TRUE(options->IsFirstRun());
  EXPECT_TRUE(options->GetSupportPage().isLocalFile());
  EXPECT_TRUE(options->GetSupportPage().toLocalFile().endsWith("/res/Help/index.html"));
  EXPECT_TRUE(options->GetProductPage().isEmpty());
  EXPECT_TRUE(options->GetResourceServer().isEmpty());
  options->SetRecentFiles({"/tmp/a.pdf", "/tmp/b.pdf"});
  options->SetUseViewerPreferencesForAllDocs(true);
  ASSERT_TRUE(options->Save());
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_FALSE(QStandardPaths::findExecutable("xmllint").isEmpty()) << "install-deps installs libxml2-utils";
  EXPECT_EQ(QProcess::execute("xmllint", {"--noout", path}), 0);

  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_FALSE(options->IsFirstRun());
  EXPECT_EQ(options->GetRecentFiles(), QStringList({"/tmp/a.pdf", "/tmp/b.pdf"}));
  EXPECT_TRUE(options->GetUseViewerPreferencesForAllDocs());
  EXPECT_TRUE(options->GetSupportPage().toLocalFile().endsWith("/res/Help/index.html"));
  Vyk::MainUIOptions::DeleteInstance();
}

TEST(MainOptions, WindowSizeDismissedNoticeAndRunOnlyChoices) {
  const QString path = UserFile("Options.UI.Main.xml");
  QFile::remove(path);
  Vyk::MainUIOptions::DeleteInstance();
  Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_EQ(options->GetMainWindowSize(), QSize(-1, -1));
  EXPECT_EQ(options->GetPrintPaperSize(), 2) << "Letter";
  EXPECT_EQ(options->GetPrintOrientation(), 0);
  EXPECT_TRUE(options->GetShowConversionOptionsCSVDialog());
  options->SetMainWindowSize(QSize(812, 604));
  options->SetPNIDToIgnore("notice <7> & co");
  options->SetShowConversionOptionsCSVDialog(false);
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
  EXPECT_FALSE(options->IsFirstRun());

  // A side that is no number is not taken; the other is.
  {
    Vyk::XmlSettings settings(path);
    settings.setValue("MainWindow/Width", "wide");
    settings.setValue("MainWindow/Height", 333);
    settings.sync();
  }
  Vyk::MainUIOptions::DeleteInstance();
  options = Vyk::MainUIOptions::Instance();
  options->Load();
  EXPECT_EQ(options->GetMainWindowSize(), QSize(-1, 333));
  Vyk::MainUIOptions::DeleteInstance();
}

TEST(MainOptions, DamagedFilesGiveDefaultsButNoAgreement) {
  const QByteArray cases[] = {"",
                              "\x7f"
                              "ELF\x02\x01\x01\x00\x00\x00",
                              "<VykSettings><Network><ProductPage",
                              "<VykSettings><Network><ProductPage type=\"text\">http://plain.example.org/"
                              "</ProductPage><SupportPage type=\"text\">https://help.example.org/</SupportPage>"
                              "</Network></VykSettings>"};
  int i = 0;
  for (const QByteArray& bytes : cases) {
    WriteFile(UserFile("Options.UI.Main.xml"), bytes);
    Vyk::MainUIOptions::DeleteInstance();
    Vyk::MainUIOptions* options = Vyk::MainUIOptions::Instance();
    options->Load();
    EXPECT_FALSE(options->IsFirstRun()) << i;
    EXPECT_TRUE(options->GetProductPage().isEmpty()) << "plain http is no product page: " << i;
    if (i == 3) {
      EXPECT_EQ(options->GetSupportPage(), QUrl("https://help.example.org/"));
    } else {
      EXPECT_TRUE(options->GetSupportPage().isLocalFile()) << i;
    }
    ++i;
  }
  Vyk::MainUIOptions::DeleteInstance();
  QFile::remove(UserFile("Options.UI.Main.xml"));
}

TEST(CommonOptions, FactorsAreClampedAndDamagedFilesIgnored) {
  Vyk::CommonUIOptions* options = Vyk::CommonUIOptions::Instance();
  options->SetUITheme(Vyk::Dark);
  WriteFile(UserFile("Options.UI.xml"), "<Vyk xml:lang=\"en-CA\"><Options><UI><UIScaleFactor>-3</UIScaleFactor>"
                                        "<ContentScaleFactor>nan</ContentScaleFactor>"
                                        "<UITheme>1</UITheme></UI></Options></Vyk>");
  options->Load();
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
  EXPECT_EQ(options->GetContentScaleFactor(), 0);
  EXPECT_EQ(options->GetUITheme(), Vyk::Light);
  // A damaged file resets the factors and leaves the theme as it was.
  options->SetUIScaleFactor(2);
  WriteFile(UserFile("Options.UI.xml"), "\xff\xfe\x00garbage");
  options->Load();
  EXPECT_EQ(options->GetUITheme(), Vyk::Light);
  EXPECT_EQ(options->GetUIScaleFactor(), 0);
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
  const QString help = Vyk::MainUIOptions::DefaultSupportPage().toLocalFile();
  ASSERT_TRUE(QFile::exists(help)) << "the build puts our help into the data folder";
  EXPECT_TRUE(Vyk::DesktopLauncher::IsAllowed(QUrl::fromLocalFile(help)));
  EXPECT_FALSE(Vyk::DesktopLauncher::IsWebOrMailAddress(QUrl::fromLocalFile(help)));
}

} // namespace
