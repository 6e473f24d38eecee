#pragma once
// The working state of one full forecast call: what the driver draws and
// finds before its page loops and what the loops share. Owned by the call.
#include "engine/FullForecast.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/ColumnRow.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ProgressReporter;

struct FullForecast::CallState {
  const ConversionPages* pages = nullptr;
  ProgressMonitor* monitor = nullptr;
  ProgressReporter* progress = nullptr;
  std::shared_ptr<FontTrackers> trackers;
  // The drawing device of the last page drawn on the calling thread.
  std::shared_ptr<Draw> device;
  PageList drawnPages;
  TokenizerList tokenizers;
  // The first run tokenizer: page 0 drawn a second time.
  std::shared_ptr<Tokenizer> runTokenizer;
  bool perPage = false;
  const TableSearchTarget* target = nullptr;
  const std::vector<VertLine>* templateLines = nullptr;
  // The document-wide bands (depths in points, -1 none) and the last page
  // index they cover (-1 none).
  int headerDepth = -1;
  int footerDepth = -1;
  int lastCovered = -1;
  bool coverAll = false;
  std::vector<int> headerLimits;
  std::vector<int> runOffset;
  // Set by the sequential loop when, with raised tops, a page kept a
  // selected text; the default structure then starts at its first token.
  bool found = false;
  // The set tags' counter of the call.
  int setTags = 0;
};

} // namespace WRT
} // namespace Brevanteclor
