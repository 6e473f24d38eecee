/*
 * Holds two writers to the compact text of QJsonDocument: CompactJson, which is given strings,
 * numbers and nested values directly, and TestProbe, whose output file is read back line by line.
 * QtText supplies most of the expected bytes; the read-back test compares with a literal line
 * instead. The probe test depends on its order: the path goes into the environment, the probe
 * starts, a provider is set, changes are made with turns of the event loop between them, and the
 * file is read after Exit.
 */
#include "app/Common/CompactJson.h"
#include "app/Common/TestProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Every probe line is read by tests that were written against Qt's own
// writer: the text must be the same byte for byte.
QByteArray QtText(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

TEST(CompactJson, StringsAsQtWritesThem) {
  // Besides plain text these cover the null string, control characters with U+0000 among them, and
  // surrogates without a partner, which have no valid UTF-8 form. In the last string 0xd83d and
  // 0xde00 make a whole pair (U+1F600) straight after a lone 0xdfff, so a stray unit must not
  // swallow the pair behind it.
  const QString texts[] = {
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("quote \" backslash \\ slash /"),
      QStringLiteral("\b\f\n\r\t"),
      QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + QChar(0x00) + "x",
      QString::fromUtf8("Größe – “Zitat” €"),
      QString::fromUtf8("\xe2\x80\xa8 line and paragraph \xe2\x80\xa9"),
      QString::fromUcs4(U"\U0001F600 beyond the plane"),
      QString(QChar(0xd800)) + "lone high",
      QString("lone low") + QChar(0xdc00),
      QString(QChar(0xdc00)) + QChar(0xd800),
      QString(QChar(0xfeff)) + QChar(0xfffe) + QChar(0xffff),
      QString::fromUtf8("é") + QString::fromUcs4(U"\U0001F600") + QChar(0xd800) + QString::fromUtf8("ü") +
          QChar(0xdbff),
      QString::fromUtf8("ä\"ö\nü") + QChar(0xdfff) + QChar(0xd83d) + QChar(0xde00) + "end",
  };
  for (const QString& text : texts) {
    // Each text is both a value and a key, so the escaping of keys is compared too.
    const QJsonObject object{{"k", text}, {text, 1}};
    EXPECT_EQ(Vyk::CompactJson::Object(object).toStdString(), QtText(object).toStdString()) << text.toStdString();
  }
}

TEST(CompactJson, NumbersAsQtWritesThem) {
  // A double cannot hold 2^53 + 1, so 9007199254740993.0 is really 9007199254740992; the same
  // number among the integers below stays exact. JSON has no infinity or NaN, and Qt writes null
  // for them.
  const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, 2.5, 1e15, 1e16, 1e21, 1e-7, 123456789.125,
                            9007199254740993.0, -1e300, std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nan("")};
  for (double d : doubles) {
    const QJsonObject object{{"d", d}};
    EXPECT_EQ(Vyk::CompactJson::Object(object), QtText(object)) << d;
  }
  const qint64 integers[] = {0, 1, -1, 827, 1000000000000000LL, 9007199254740993LL,
                             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
  for (qint64 n : integers) {
    // The remainder always fits an int: the largest qint64 gives 75807, the smallest -75808.
    const QJsonObject object{{"n", n}, {"i", int(n % 100000)}};
    EXPECT_EQ(Vyk::CompactJson::Object(object).toStdString(), QtText(object).toStdString()) << n;
  }
}

TEST(CompactJson, NestedValuesInKeyOrder) {
  // The keys are given out of order on purpose: QJsonObject sorts them as text, so "B" comes
  // before "a", and "10" before "2" in the actions below.
  QJsonObject inner{{"z", true}, {"a", false}, {"m", QJsonValue::Null}, {"é", "accent"}, {"B", "upper"}};
  QJsonArray rows{QJsonArray{}, QJsonObject{}, QJsonArray{1, 2.5, "x", QJsonValue()},
                  QJsonArray{QJsonArray{QJsonArray{}}}};
  // An undefined value is not stored by QJsonObject, so that key appears in neither text.
  QJsonObject object{{"tooltip", inner}, {"onScreen", rows}, {"actions", QJsonObject{{"10", true}, {"2", false}}},
                     {"", "empty key"}, {"seq", 3}, {"undefined", QJsonValue(QJsonValue::Undefined)}};
  EXPECT_EQ(Vyk::CompactJson::Object(object), QtText(object));
  EXPECT_EQ(Vyk::CompactJson::Object(QJsonObject()), QtText(QJsonObject()));

  // A value appended on its own is the text it has inside an object.
  QByteArray text;
  Vyk::CompactJson::AppendValue(text, rows);
  const QByteArray whole = QtText(QJsonObject{{"r", rows}});
  EXPECT_EQ("{\"r\":" + text + "}", whole);
}

TEST(CompactJson, ReadBackGivesTheSameValues) {
  // A probe line taken from a real run: read back and written again, it is
  // the text it was.
  const QByteArray line =
      R"({"exposed":true,"focus":"MainPagesView","footer":{"page":["1","/ 1"],"zoom":"100%"},)"
      R"("hit":[],"idle":true,"mode":[0,0,-1,false],"onScreen":[[1,0,0,827,1170,true]],"page":1,)"
      R"("pages":1,"phase":"running","tabs":["minimal-document.pdf"],"tooltip":{"content":"",)"
      R"("rect":[0,0,100,30],"title":"","visible":false},"window":"Tovi PDF Reader"})";
  // The keys of the line are already sorted at each level; a sample with keys in another order
  // would not come back the same.
  const QJsonObject object = QJsonDocument::fromJson(line).object();
  ASSERT_FALSE(object.isEmpty());
  EXPECT_EQ(Vyk::CompactJson::Object(object), line);
}

// The probe's lines as its readers take them: each snapshot the text Qt
// would write for its state (the sequence number last), a snapshot only
// when the state changed (also back to one seen before), marks in their
// place between them.
TEST(ProbeLines, SnapshotsMarksAndReusedParts) {
  ASSERT_FALSE(Vyk::TestProbe::IsOn());
  QTemporaryDir dir;
  const QString path = dir.path() + "/probe.jsonl";
  // A null result means the variable was not set, which differs from set but empty; the restoring
  // step below relies on that.
  const QByteArray before = qgetenv("TOVI_TEST_PROBE");
  qputenv("TOVI_TEST_PROBE", QFile::encodeName(path));
  Vyk::TestProbe::Start();
  ASSERT_TRUE(Vyk::TestProbe::IsOn());
  int zoom = 100;
  QString title = "first";
  // The lambda holds zoom and title by reference, so later assignments show in the next snapshot.
  // It must be taken out before these locals end.
  Vyk::TestProbe::SetStateProvider([&](QJsonObject& state) {
    state.insert("zoom", zoom);
    state.insert("footer", QJsonObject{{"texts", QJsonObject{{"page", title}}}, {"at", QJsonArray{1, 2, zoom}}});
    state.insert("tooltip", QJsonObject{{"visible", false}, {"content", QString()}});
  });
  const auto turn = [] { QCoreApplication::processEvents(); };
  turn();
  // Several changes in one turn of the loop: one snapshot.
  Vyk::TestProbe::StateChanged();
  Vyk::TestProbe::StateChanged();
  turn();
  zoom = 150;
  Vyk::TestProbe::StateChanged();
  turn();
  // No turn follows the mark before the title changes, yet it is expected ahead of the snapshot
  // with the new title.
  Vyk::TestProbe::Mark("pageShown", QJsonObject{{"page", 1}});
  title = QString::fromUtf8("zweite \"Seite\" – ü");
  Vyk::TestProbe::StateChanged();
  turn();
  zoom = 100;
  title = "first";
  Vyk::TestProbe::StateChanged();
  turn();
  // No turn follows here either, but "closing 100 first" is expected with the provider's values in
  // it.
  Vyk::TestProbe::SetPhase("closing");
  Vyk::TestProbe::SetStateProvider(nullptr);
  Vyk::TestProbe::Exit(0);
  if (before.isNull())
    qunsetenv("TOVI_TEST_PROBE");
  else
    qputenv("TOVI_TEST_PROBE", before);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  QStringList order;
  // Numbering starts at 1 and has no gaps; marks and the exit line carry no number and do not
  // count.
  qint64 lastSeq = 0;
  for (const QByteArray& line : lines) {
    if (line.isEmpty())
      continue;
    QJsonObject object = QJsonDocument::fromJson(line).object();
    ASSERT_FALSE(object.isEmpty()) << line.toStdString();
    if (object.contains("seq")) {
      const qint64 seq = object.value("seq").toVariant().toLongLong();
      EXPECT_EQ(seq, lastSeq + 1);
      lastSeq = seq;
      object.remove("seq");
      // QtText would sort "seq" in before "tooltip", so it is taken out and put back at the end by
      // hand: {"phase":"starting"} loses its brace and becomes {"phase":"starting","seq":1}.
      QByteArray expected = QtText(object);
      expected.chop(1);
      expected += ",\"seq\":" + QByteArray::number(seq) + "}";
      EXPECT_EQ(line.toStdString(), expected.toStdString());
      // A snapshot without the provider's values, such as the first one, is recorded by its phase
      // alone.
      if (object.contains("zoom"))
        order << QString("%1 %2 %3").arg(object.value("phase").toString()).arg(object.value("zoom").toInt())
                     .arg(object.value("footer").toObject().value("texts").toObject().value("page").toString());
      else
        order << object.value("phase").toString();
    } else if (object.contains("mark")) {
      EXPECT_EQ(line, QtText(object));
      order << "mark " + object.value("mark").toString();
    } else {
      EXPECT_EQ(line, QtText(object));
      // Any other line is recorded by its key names, so "exit" below stands for a line whose only
      // key is exit.
      order << object.keys().join(',');
    }
  }
  // The two StateChanged calls made before zoom becomes 150 add no second "starting 100 first";
  // the later one is the return to the earlier state.
  const QStringList expected = {"starting",
                                "starting 100 first",
                                "starting 150 first",
                                "mark pageShown",
                                QString::fromUtf8("starting 150 zweite \"Seite\" – ü"),
                                "starting 100 first",
                                "closing 100 first",
                                "exit"};
  EXPECT_EQ(order, expected);
}

} // namespace
