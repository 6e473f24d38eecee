#pragma once
// The caller's window on a long engine operation: the common library's
// monitor plus the stage of the work. The engine never deletes a monitor.
// A threaded conversion (MultithreadedConversion) asks IsAborted from the
// threads drawing its pages too, at the same time as the caller's reports;
// every other call comes from the caller's thread.
#include "common/ProgressMonitor.h"

namespace Brevanteclor {
namespace WRT {

class ProgressMonitor : public KOB::ProgressMonitor {
public:
  enum Message : int {
    Generic = 0,
    OCR = 1,
    PreConversion = 2,
    BackgroundImage = 3,
    ParsingPageContent = 4,
    Opening = 5,
    Saving = 6,
    TableStructures = 7,
    DocumentAnalysis = 8,
    R2V = 9,
    TrainingTemplate = 10,
    ProbingMatcher = 11,
    MatchingPatterns = 12
  };

  // Once right after an accepted Show, and for every later stage announced.
  virtual void SetMessage(Message message) = 0;

protected:
  ~ProgressMonitor() {}
};

} // namespace WRT
} // namespace Brevanteclor
