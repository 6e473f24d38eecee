#include "app/Wrappers/ConversionDocument.h"

#include "app/Main/Renderer.h"
#include "app/Wrappers/ConversionPage.h"
#include "engine/Document.h"

namespace Brevanteclor {
namespace Vyk {

ConversionDocument::~ConversionDocument() { StopRenderer(); }

std::shared_ptr<ConversionPage> ConversionDocument::GetPage(quint32) { return nullptr; }

void ConversionDocument::StartRenderer() {
  if (!m_renderer)
    m_renderer = new Renderer(this);
}

void ConversionDocument::StopRenderer() {
  if (!m_renderer)
    return;
  m_renderer->Stop();
  m_renderer->wait();
  delete m_renderer;
  m_renderer = nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
