#pragma once
// A presentation writer over given fonts whose XML stays in memory, for the
// tests of its text box members.
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/writers/presentation/PDF2OOoImpress.h"

#include <memory>
#include <utility>

namespace Brevanteclor {
namespace WRT {

class PresentationProbe : public PDF2OOoImpress {
public:
  PresentationProbe(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options)
      : PDF2OOoImpress(std::move(trackers), options) {}
  using PDF2OOoImpress::Text;
};

} // namespace WRT
} // namespace Brevanteclor
