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
    generic = 0,
    ocr = 1,
    preConversion = 2,
    backgroundImage = 3,
    parsingPageContent = 4,
    opening = 5,
    saving = 6,
    tableStructures = 7,
    documentAnalysis = 8,
    r2v = 9,
    trainingTemplate = 10,
    probingMatcher = 11,
    matchingObjects = 12
  };

  // Once right after an accepted Show, and for every later stage announced.
  virtual void SetMessage(Message message) = 0;

protected:
  ~ProgressMonitor() {}
};

} // namespace WRT
} // namespace Brevanteclor
