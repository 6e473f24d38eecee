#pragma once

namespace Brevanteclor {
namespace Vyk {

// Scoped so that the short names stay out of the namespace.
namespace ActionId {
enum Value : int {
  Open = 0,
  Save,
  SaveAs,
  Close,
  DocumentInformation,
  Print,
  PageSetup,
  ClearRecentFiles,
  Exit,
  Copy,
  TakeSnapshot,
  SelectPageRange,
  SelectAllPages,
  SelectAllOnPage,
  DeselectAll,
  DeselectLast,
  HandTool,
  SelectionTool,
  SearchText,
  SearchNext,
  Undo,
  Redo,
  FirstPage,
  PreviousPage,
  NextPage,
  LastPage,
  GoToPage,
  ZoomIn,
  ZoomOut,
  ZoomTo,
  ActualSize,
  FitPage,
  FitWidth,
  RotateClockwise,
  RotateCounterclockwise,
  AdvancedUIOptions,
  Options,
  ReadApplyDocViewerPreferences,
  UseViewerPreferencesForAllDocs,
  HelpTopics,
  GetMore,
  About
};
} // namespace ActionId

} // namespace Vyk
} // namespace Brevanteclor
