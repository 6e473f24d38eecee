#include "engine/input/Draw.h"

#include "engine/Raise.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

std::shared_ptr<Tokenizer> Draw::DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                 std::shared_ptr<FontTrackers> fontTrackers,
                                                 const DrawParams& params, ProgressMonitor* monitor) {
  if (!draw)
    WRT_THROW(wrongParam);
  std::shared_ptr<Tokenizer> tokenizer = draw->DrawPage(options, std::move(fontTrackers), params, monitor);
  if (!tokenizer)
    WRT_THROW(inconsistency);
  return tokenizer;
}

} // namespace WRT
} // namespace Brevanteclor
