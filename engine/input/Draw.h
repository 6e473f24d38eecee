#pragma once
// The drawing device of one page: drawing the page's content yields its tokens.
#include "engine/ProgressMonitor.h"
#include "engine/input/DrawParams.h"

#include <memory>

namespace Brevanteclor {
namespace WRT {

class FontTrackers;
class Options;
class Tokenizer;

class Draw {
public:
  virtual ~Draw() {}

  // Draws the page with the options; failures of the drawing pass through.
  static std::shared_ptr<Tokenizer> DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                    std::shared_ptr<FontTrackers> fontTrackers,
                                                    const DrawParams& params, ProgressMonitor* monitor);

protected:
  virtual std::shared_ptr<Tokenizer> DrawPage(const Options& options, std::shared_ptr<FontTrackers> fontTrackers,
                                              const DrawParams& params, ProgressMonitor* monitor) = 0;
};

} // namespace WRT
} // namespace Brevanteclor
