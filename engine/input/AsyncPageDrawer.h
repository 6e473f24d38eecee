#pragma once
// Draws the pages of a conversion in list order and hands out their tokens.
// Each page is drawn when it is asked for, on the caller's thread; drawing
// ahead on a worker thread comes with the PDF input.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/input/DrawParams.h"
#include "engine/options/Options.h"

#include <memory>

namespace Brevanteclor {
namespace WRT {

class Draw;
class FontTrackers;
class Tokenizer;

class AsyncPageDrawer {
public:
  AsyncPageDrawer(const Options& options, const DrawParams& params, std::shared_ptr<FontTrackers> fontTrackers,
                  const ConversionPages& pages, ProgressMonitor* monitor);
  AsyncPageDrawer(const AsyncPageDrawer&) = delete;
  AsyncPageDrawer& operator=(const AsyncPageDrawer&) = delete;

  // "WRT::inconsistency" for a page that is not in the list.
  void Draw(const std::shared_ptr<const Page>& page, std::shared_ptr<Tokenizer>& tokenizer,
            std::shared_ptr<WRT::Draw>& draw);

private:
  Options m_options;
  DrawParams m_params;
  std::shared_ptr<FontTrackers> m_fontTrackers;
  std::vector<std::shared_ptr<Page>> m_pages;
  ProgressMonitor* m_monitor;
};

} // namespace WRT
} // namespace Brevanteclor
