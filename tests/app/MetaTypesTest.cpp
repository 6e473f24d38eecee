#include "app/Main/Application.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/VykUserSpace.h"
#include "tests/app/FakeDocView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaType>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>
#include <thread>

namespace {

TEST(ApplicationLocale, NumbersWrittenIntoFilesKeepTheirPoint) {
  // As Qt leaves it for a German user: a comma would end up in every
  // appearance stream written with printf-style formatting.
  const char* old = setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/install-deps makes it)";
  char text[16];
  snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1,5"); // the locale really has a decimal comma
  Brevanteclor::Vyk::Application::KeepNumbersInTheCLocale();
  snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
  setlocale(LC_NUMERIC, saved.c_str());
}

TEST(MetaTypes, RegisteredOnceUnderTheirNames) {
  Brevanteclor::Vyk::Application::RegisterMetaTypes(); // a second call changes nothing
  for (const char* name : {"KOBErrors", "std::shared_ptr< MUZ::DAL::Document >", "Vyk::InteractionMode", "Vyk::Zoom",
                           "Vyk::ImageVector", "Vyk::UITheme", "Vyk::ConversionDocument*"})
    EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
  // The names that string-based connections use stand for the very types
  // queued signals carry, not for types of their own.
  using namespace Brevanteclor;
  const struct {
    const char* name;
    int type;
  } aliases[] = {
      {"std::shared_ptr< Vyk::RenderingJob >", qMetaTypeId<Vyk::RenderingJobPtr>()},
      {"VykOffsetAUS", qMetaTypeId<Vyk::OffsetAUS>()},
      {"VykSizeAUS", qMetaTypeId<Vyk::SizeAUS>()},
      {"VykPointAUS", qMetaTypeId<Vyk::PointAUS>()},
      {"VykVectorAUS", qMetaTypeId<Vyk::VectorAUS>()},
      {"VykPositionAUS", qMetaTypeId<Vyk::PositionAUS>()},
      {"VykRectAUS", qMetaTypeId<Vyk::RectAUS>()},
      {"VykRectAltAUS", qMetaTypeId<Vyk::RectAltAUS>()},
      {"MUZDALDocumentPtr", QMetaType::type("std::shared_ptr< MUZ::DAL::Document >")},
  };
  for (const auto& a : aliases) {
    EXPECT_NE(a.type, int(QMetaType::UnknownType)) << a.name;
    EXPECT_EQ(QMetaType::type(a.name), a.type) << a.name;
  }
  for (const char* name : {"VykPdfFontPtr", "Vyk::DashPattern", "VykPDFActionPtr"})
    EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
  // The line cap travels by direct calls only: no short name of its own.
  EXPECT_EQ(QMetaType::type("Vyk::LineCapStyle"), int(QMetaType::UnknownType));
}

TEST(MetaTypes, ViewValuesCrossThreadsQueued) {
  AppTest::FakeDocView view;
  QObject receiver;
  Brevanteclor::Vyk::Zoom received;
  // A zoom starts as the explicit factor 1.
  EXPECT_EQ(received.fitting, Brevanteclor::Vyk::Factor);
  EXPECT_EQ(received.factor, 1.0);
  Brevanteclor::Vyk::InteractionMode mode;
  int deliveries = 0;
  QObject::connect(
      &view, &Brevanteclor::Vyk::MainDocView::ZoomChanged, &receiver,
      [&](Brevanteclor::Vyk::Zoom z) {
        received = z;
        ++deliveries;
      },
      Qt::QueuedConnection);
  QObject::connect(
      &view, &Brevanteclor::Vyk::MainDocView::InteractionModeChanged, &receiver,
      [&](Brevanteclor::Vyk::InteractionMode m) {
        mode = m;
        ++deliveries;
      },
      Qt::QueuedConnection);
  std::thread worker([&]() {
    Brevanteclor::Vyk::Zoom z;
    z.fitting = Brevanteclor::Vyk::FitWidth;
    z.factor = 1.75;
    emit view.ZoomChanged(z);
    Brevanteclor::Vyk::InteractionMode m;
    m.mode = 3;
    m.tool = 4;
    emit view.InteractionModeChanged(m);
  });
  worker.join();
  QElapsedTimer timer;
  timer.start();
  while (deliveries < 2 && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(deliveries, 2);
  EXPECT_EQ(received.fitting, 2);
  EXPECT_EQ(received.factor, 1.75);
  EXPECT_EQ(mode.tool, 4);
}

} // namespace
