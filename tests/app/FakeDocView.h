/*
 * Stands in for a document view and its document, so that code driving a view can be tested
 * through the ordinary interfaces. A test writes the public fields or calls the Set functions, the
 * getters hand that state back, and the signals tell listeners of a change. Commands travel the
 * other way: the view's own only raise a counter by name, while selection commands are noted and
 * then run for real. The undo stack is a real one, filled with commands that count.
 */
#pragma once
// A document view made of plain state, for the shell's rules: mode, page,
// zoom, selection and undo state are set by the test; the view's commands
// count their calls.
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Main/UndoCommand.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/PdfDocument.h"

#include "common/Errors.h"

#include <QMap>
#include <stdexcept>

namespace AppTest {

// A PdfDocument whose selection state and title fields come from plain members. Setting throwKind
// makes the selection query and the four info getters throw, so a caller's handling of each
// exception type can be tried; CanDeselectLast does not throw.
class FakeDocument : public Brevanteclor::Vyk::PdfDocument {
public:
  // Nothing is read from the path: it only names the document.
  explicit FakeDocument(const QString& path = QString()) : PdfDocument(path) {}
  bool selection = false;
  bool canDeselectLast = false;
  // 0 none, 1 KOB::Errors, 2 std::exception, 3 int
  int throwKind = 0;
  QMap<QString, QString> info;

  bool HasConversionSelection() const override {
    Throw();
    return selection;
  }
  bool CanDeselectLast() const override { return canDeselectLast; }
  QString GetTitle() const override { return Info("Title"); }
  QString GetAuthor() const override { return Info("Author"); }
  QString GetSubject() const override { return Info("Subject"); }
  QString GetKeywords() const override { return Info("Keywords"); }
  // Stores the value before the signal, so a slot that asks CanDeselectLast gets the new answer.
  // The signal goes out even when the value is unchanged; writing the field directly sends none.
  void SetCanDeselectLast(bool can) {
    canDeselectLast = can;
    emit CanDeselectLastChanged(can);
  }

private:
  // A key the test has not set gives an empty QString.
  QString Info(const char* key) const {
    Throw();
    return info.value(key);
  }
  void Throw() const {
    if (throwKind == 1)
      throw Brevanteclor::KOB::Errors("MUZ::ERR_PDF_SYNTAX", "FakeDocument", 1);
    if (throwKind == 2)
      throw std::runtime_error("broken");
    // An int is not derived from std::exception, so only a handler for int or a catch-all stops
    // it.
    if (throwKind == 3)
      throw 42;
  }
};

// The selection controller of a view, with every command that reaches it
// recorded in order before it runs.
class RecordingSelectionController : public Brevanteclor::Vyk::ConversionSelectionController {
public:
  // Names are added before the base class runs, so a command that leads to another one stands
  // ahead of it in the list.
  QStringList calls;
  void SelectPageRange() override {
    calls << "SelectPageRange";
    ConversionSelectionController::SelectPageRange();
  }
  void SelectAll() override {
    calls << "SelectAll";
    ConversionSelectionController::SelectAll();
  }
  void SelectCurrentPage() override {
    calls << "SelectCurrentPage";
    ConversionSelectionController::SelectCurrentPage();
  }
  void DeselectAll() override {
    calls << "DeselectAll";
    ConversionSelectionController::DeselectAll();
  }
  void DeselectLast() override {
    calls << "DeselectLast";
    ConversionSelectionController::DeselectLast();
  }
};

// A command on no document that counts its undos and redos.
class CountingCommand : public Brevanteclor::Vyk::UndoCommand {
public:
  // Keeps references to the caller's counters, which must therefore outlive any undo or redo of
  // the command.
  CountingCommand(int& undos, int& redos) : UndoCommand(nullptr, nullptr, nullptr), m_undos(undos), m_redos(redos) {}

protected:
  void UndoAction() override { ++m_undos; }
  // Counts nothing, so only runs through RedoAction raise the redo counter.
  void FirstTimeRedoAction() override {}
  void RedoAction() override { ++m_redos; }

private:
  int& m_undos;
  int& m_redos;
};

class FakeDocView : public Brevanteclor::Vyk::MainDocView {
public:
  Brevanteclor::Vyk::InteractionMode mode;
  int page = 1;
  int pages = 1;
  int viewMode = 1;
  Brevanteclor::Vyk::Zoom zoom;
  QVector<double> steps{0.25, 0.5, 1, 1.5, 2, 4};
  bool baseToolHand = false;
  bool withUndo = true;
  FakeDocument document;
  // Mutable: the view's const readers ask the stack, whose readers are not const.
  mutable Brevanteclor::Vyk::UndoStack undo{100, nullptr};
  // Undos and redos the stack ran on the commands SetUndoState pushed.
  int undoActions = 0;
  int redoActions = 0;
  Brevanteclor::Vyk::ConversionController conversion{this, nullptr};
  RecordingSelectionController selector;
  Brevanteclor::Vyk::MainDocViewOverlay* overlay;
  // A missing key starts at 0 when incremented, so the first call of a command gives 1.
  QMap<QString, int> calls;

  // Brings the stack to the states asked by pushing and undoing commands;
  // the counts start again at zero.
  void SetUndoState(bool undoable, bool redoable, bool clean) {
    // Takes the present state as the clean one, so the pushes below are measured from here.
    undo.SetClean();
    // One command for each side wanted. With both, two are pushed and one is undone, leaving one
    // to undo and one to redo; with redoable alone, the single command is pushed and undone.
    const int pushed = (undoable ? 1 : 0) + (redoable ? 1 : 0);
    for (int i = 0; i < pushed; ++i)
      undo.Push(new CountingCommand(undoActions, redoActions));
    if (redoable)
      undo.Undo();
    // With nothing left to undo, the stack is back at the state marked clean above, so a modified
    // document has to be marked separately. A command left done has already moved the stack off
    // that state.
    if (!clean && !undoable)
      undo.MarkUnrecordedChange();
    // Must come last: the Undo above has raised undoActions when redoable was asked.
    undoActions = redoActions = 0;
  }

  explicit FakeDocView(const QString& path = QString())
      : document(path), overlay(new Brevanteclor::Vyk::MainDocViewOverlay(this)) {
    resize(400, 300);
  }

  Brevanteclor::Vyk::InteractionMode GetInteractionMode() const override { return mode; }
  // Asks the stack itself, so the answer stands even when withUndo is false and GetUndoStack
  // returns null.
  bool IsDocumentModified() const override { return !undo.IsClean(); }
  Brevanteclor::Vyk::UndoStack* GetUndoStack() const override {
    return withUndo ? &undo : nullptr;
  }
  Brevanteclor::Vyk::ConversionDocument* GetDocument() const override { return const_cast<FakeDocument*>(&document); }
  int GetCurrentPageNo() const override { return page; }
  int GetPageItemsCount() const override { return pages; }
  int GetViewMode() const override { return viewMode; }
  Brevanteclor::Vyk::Zoom GetZoom() const override { return zoom; }
  QVector<double> GetZoomFactors() const override { return steps; }
  bool IsHandToolActive() const override { return baseToolHand; }
  Brevanteclor::Vyk::ConversionController* GetConversionController() const override {
    return const_cast<Brevanteclor::Vyk::ConversionController*>(&conversion);
  }
  // Hands out the recording controller under its base type; the virtual overrides still note each
  // call made through that pointer.
  Brevanteclor::Vyk::ConversionSelectionController* GetConversionSelectionController() const override {
    return const_cast<RecordingSelectionController*>(&selector);
  }
  Brevanteclor::Vyk::SearchTextController* GetSearchTextController() const override { return nullptr; }
  Brevanteclor::Vyk::MainDocViewOverlay* GetOverlay() const override { return overlay; }

  // These commands change no state: after GoToNextPage, calls["next"] is 1 higher and page is the
  // same. Arguments, such as the page number or the scale, are not kept.
  void OnHandToolSelected() override { ++calls["hand"]; }
  void OnInteractionToolSelected() override { ++calls["selection"]; }
  void GoToFirstPage() override { ++calls["first"]; }
  void GoToLastPage() override { ++calls["last"]; }
  void GoToPreviousPage() override { ++calls["previous"]; }
  void GoToNextPage() override { ++calls["next"]; }
  void GoToPage(quint32) override { ++calls["page"]; }
  void OnRequestZoomIn() override { ++calls["zoomIn"]; }
  void OnRequestZoomOut() override { ++calls["zoomOut"]; }
  void OnZoomToScale(qreal) override { ++calls["zoomTo"]; }
  void OnActualSizeActionTriggered() override { ++calls["actual"]; }
  void OnFitPageActionTriggered() override { ++calls["fitPage"]; }
  void OnFitPageWidthActionTriggered() override { ++calls["fitWidth"]; }
  void RotateCW() override { ++calls["cw"]; }
  void RotateCCW() override { ++calls["ccw"]; }
  void OnActionViewViewModeSinglePageTriggered() override { ++calls["singlePage"]; }
  void OnActionViewViewModeSinglePageContinuousTriggered() override { ++calls["singlePageContinuous"]; }
  void OnActionViewViewModeTwoPageTriggered() override { ++calls["twoPage"]; }
  void OnActionViewViewModeTwoPageContinuousTriggered() override { ++calls["twoPageContinuous"]; }

  // The field is written before the signal, so a slot that reads GetCurrentPageNo gets the new
  // page. SetZoom keeps the same order.
  void SetPage(int p) {
    page = p;
    emit CurrentPageNoChanged(static_cast<quint32>(p));
  }
  void SetZoom(int zoomMode, double factor) {
    zoom.fitting = Brevanteclor::Vyk::ZoomFitting(zoomMode);
    zoom.factor = factor;
    emit ZoomChanged(zoom);
  }
};

} // namespace AppTest
