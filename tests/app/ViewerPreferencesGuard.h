/*
 * Building the guard copies four viewer-preference options from the shared options object into its
 * members before it writes the caller's choices over them, and its destructor writes the copies
 * back. It works by scope, so it has to be a named local made before the document that is to be
 * opened under these choices.
 */
#pragma once
// The viewer-preference choices a test opens its documents with, put back as
// they were when the guard goes.
#include "app/Options/MainUIOptions.h"

#include <QString>

namespace AppTest {

class ViewerPreferencesGuard {
public:
  ViewerPreferencesGuard(bool readApply, bool useForAll, const QString& pageLayout = "Automatic",
                         const QString& zoom = "Automatic") {
    Brevanteclor::Vyk::MainUIOptions* options = Brevanteclor::Vyk::MainUIOptions::Instance();
    m_readApply = options->GetReadApplyDocViewerPreferences();
    m_useForAll = options->GetUseViewerPreferencesForAllDocs();
    m_pageLayout = options->GetViewerPreferencesPageLayout();
    m_zoom = options->GetViewerPreferencesZoom();
    options->SetReadApplyDocViewerPreferences(readApply);
    options->SetUseViewerPreferencesForAllDocs(useForAll);
    options->SetViewerPreferencesPageLayout(pageLayout);
    options->SetViewerPreferencesZoom(zoom);
  }
  ~ViewerPreferencesGuard() {
    // The options object may have been made anew meanwhile.
    Brevanteclor::Vyk::MainUIOptions* options = Brevanteclor::Vyk::MainUIOptions::Instance();
    options->SetReadApplyDocViewerPreferences(m_readApply);
    options->SetUseViewerPreferencesForAllDocs(m_useForAll);
    options->SetViewerPreferencesPageLayout(m_pageLayout);
    options->SetViewerPreferencesZoom(m_zoom);
  }
  // Two copies would each put the saved values back, the later one over whatever was chosen in
  // between.
  ViewerPreferencesGuard(const ViewerPreferencesGuard&) = delete;
  ViewerPreferencesGuard& operator=(const ViewerPreferencesGuard&) = delete;

private:
  bool m_readApply = false;
  bool m_useForAll = true;
  QString m_pageLayout;
  QString m_zoom;
};

} // namespace AppTest
