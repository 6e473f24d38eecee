#pragma once
// A presentation writer over given fonts, for the tests of its text box
// members: it converts one empty page first, then writes into the
// "content.xml" of a package of its own, which Text reads back.
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/writers/presentation/PDF2OOoImpress.h"
#include "tests/engine/EngineTestSupport.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace WRT {

class PresentationProbe : public PDF2OOoImpress {
public:
  PresentationProbe(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options)
      : PresentationProbe(std::move(trackers), options, NextDir()) {}

  // The XML written so far; the package is finished at the first call.
  std::string Text() {
    if (zip.IsOpen()) {
      zip.CloseFile();
      zip.Close();
      m_written = EngineTest::RunCommand("unzip -p '" + m_dir + "/probe.odp' content.xml");
    }
    return m_written;
  }

private:
  PresentationProbe(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options, const std::string& dir)
      : PDF2OOoImpress(EmptyPage(), options, EngineTest::WidePath(dir + "/empty.odp"), nullptr), m_dir(dir) {
    fontTrackers = std::move(trackers);
    textStyleWritten.assign(fontTrackers->GetMaxFontID() + 1, false);
    pictureCounter = paragraphCounter = 0;
    zip.Open(EngineTest::WidePath(dir + "/probe.odp"));
    zip.OpenFile("content.xml");
  }

  static std::string NextDir() {
    static std::atomic<int> count{0};
    return EngineTest::MakeScratchDir("presentation_probe_" + std::to_string(++count));
  }

  static ConversionPages EmptyPage() {
    ConversionPages pages(1);
    pages[0].page = EngineTest::DocumentPage();
    return pages;
  }

  std::string m_dir;
  std::string m_written;
};

} // namespace WRT
} // namespace Brevanteclor
