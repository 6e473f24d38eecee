#pragma once
// A main document view with nothing on screen, for tests that run actions
// through a view (its executer) and read what they set on it.
#include "app/Views/MainDocView.h"
#include "app/Views/Zoom.h"

#include <QList>
#include <QVector>

namespace AppTest {

// A view over a document for the panel and the page items to run actions
// through (its executer); the interaction mode is the test's.
class ActionTestView : public Brevanteclor::Vyk::MainDocView {
public:
  explicit ActionTestView(Brevanteclor::Vyk::ConversionDocument* document) : m_document(document) {}
  Brevanteclor::Vyk::InteractionMode mode;
  Brevanteclor::Vyk::InteractionMode GetInteractionMode() const override { return mode; }
  // Each mode set, kept in order.
  void SetInteractionMode(const Brevanteclor::Vyk::InteractionMode& next) override {
    mode = next;
    modes << next;
  }
  QList<Brevanteclor::Vyk::InteractionMode> modes;
  bool IsDocumentModified() const override { return false; }
  Brevanteclor::Vyk::UndoStack* GetUndoStack() const override { return nullptr; }
  Brevanteclor::Vyk::ConversionDocument* GetDocument() const override { return m_document; }
  int GetCurrentPageNo() const override { return 1; }
  int GetPageItemsCount() const override { return 1; }
  Brevanteclor::Vyk::Zoom GetZoom() const override { return Brevanteclor::Vyk::Zoom(); }
  QVector<double> GetZoomFactors() const override { return {1}; }
  bool IsHandToolActive() const override { return false; }
  Brevanteclor::Vyk::ConversionController* GetConversionController() const override { return nullptr; }
  Brevanteclor::Vyk::ConversionSelectionController* GetConversionSelectionController() const override {
    return nullptr;
  }
  Brevanteclor::Vyk::SearchTextController* GetSearchTextController() const override { return nullptr; }
  Brevanteclor::Vyk::MainDocViewOverlay* GetOverlay() const override { return nullptr; }
  void OnHandToolSelected() override {}
  void OnInteractionToolSelected() override {}
  void GoToFirstPage() override {}
  void GoToLastPage() override {}
  void GoToPage(quint32) override {}
  void OnRequestZoomIn() override {}
  void OnRequestZoomOut() override {}
  void OnZoomToScale(qreal) override {}
  void OnActualSizeActionTriggered() override {}
  void OnFitPageActionTriggered() override {}
  void OnFitPageWidthActionTriggered() override {}
  void RotateCW() override {}
  void RotateCCW() override {}

private:
  Brevanteclor::Vyk::ConversionDocument* m_document;
};

} // namespace AppTest
