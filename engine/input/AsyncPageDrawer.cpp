#include "engine/input/AsyncPageDrawer.h"

#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

AsyncPageDrawer::AsyncPageDrawer(const Options& options, const DrawParams& params,
                                 std::shared_ptr<FontTrackers> fontTrackers, const ConversionPages& pages,
                                 ProgressMonitor* monitor)
    : m_options(options), m_params(params), m_fontTrackers(std::move(fontTrackers)), m_monitor(monitor) {
  for (const ConversionPage& entry : pages)
    m_pages.push_back(entry.page);
}

void AsyncPageDrawer::Draw(const std::shared_ptr<const Page>& page, std::shared_ptr<Tokenizer>& tokenizer,
                           std::shared_ptr<WRT::Draw>& draw) {
  bool listed = false;
  for (const auto& p : m_pages)
    if (p == page) {
      listed = true;
      break;
    }
  if (!listed || !page)
    WRT_THROW(inconsistency);
  draw = page->CreateDraw();
  tokenizer = WRT::Draw::DrawAndTokenize(draw, m_options, m_fontTrackers, m_params, m_monitor);
}

} // namespace WRT
} // namespace Brevanteclor
