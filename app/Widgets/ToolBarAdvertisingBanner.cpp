#include "app/Widgets/ToolBarAdvertisingBanner.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Main/DownloadedContent.h"
#include "app/Main/ResDownloader.h"
#include "app/Widgets/ToolBarAdvertisingBannerLabel.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace ToolBarAdvertisingBannerDetail {
// The content shows a handful of entries; more are not read.
const int kMaxEntries = 64;

void LogFailure(const char* function, int line) {
  try {
    throw;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (const std::exception& e) {
    VYK_LOG << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e), function, line));
  } catch (...) {
    VYK_LOG << GetErrorName(ERR_UNKNOWN);
  }
}
} // namespace ToolBarAdvertisingBannerDetail

ToolBarAdvertisingBanner::ToolBarAdvertisingBanner(QWidget* parent)
    : ToolBarAdvertisingBanner(ResDownloader::Instance(), parent) {}

ToolBarAdvertisingBanner::ToolBarAdvertisingBanner(std::shared_ptr<ResDownloader> downloader, QWidget* parent)
    : QPushButton(parent), m_downloader(std::move(downloader)) {
  setObjectName("ToolBarBanner");
  connect(m_downloader.get(), &ResDownloader::ResourcesUpdated, this,
          &ToolBarAdvertisingBanner::OnResDownloaderResourcesUpdated);
  try {
    m_downloader->RegisterResource(m_group, "content.xml");
  } catch (...) {
    ToolBarAdvertisingBannerDetail::LogFailure(__PRETTY_FUNCTION__, __LINE__);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_line1 = new AdvertisingBannerLabel(this);
  m_line2 = new AdvertisingBannerLabel(this);
  // Downloaded text is shown as text, never as markup.
  m_line1->setTextFormat(Qt::PlainText);
  m_line2->setTextFormat(Qt::PlainText);
  layout->addWidget(m_line1, 4, Qt::AlignCenter);
  layout->addWidget(m_line2, 4, Qt::AlignCenter);
  m_line1->setStyleSheet(QString("QLabel{font-family: \"Open Sans\""
                                 ";font-size: %1px;font-weight: bold;color: rgb(247, 105, 0);}")
                             .arg(UIScaled(14)));
  m_line2->setStyleSheet(
      QString("QLabel{font-family: \"Open Sans\";font-size: %1px;font-weight: bold;color: white;}").arg(UIScaled(14)));
  m_line2->setText(tr("Try It Free"));
  m_timer = new QTimer(this);
  m_timer->setInterval(15000);
  connect(m_timer, &QTimer::timeout, this, &ToolBarAdvertisingBanner::ChangeAdvText);
  m_timer->start();
  setStyleSheet(QString("QPushButton{background-color: rgb(17, 90, 168);border: %1px solid rgb(9, 45, 84);"
                        "border-radius: %2px;}QPushButton:hover{background-color: rgb(13, 68, "
                        "128);}QPushButton:pressed{background-color: rgb(9, 45, 84);}")
                    .arg(UIScaled(1))
                    .arg(UIScaled(2)));
  setFixedWidth(UIScaled(220));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  connect(this, &QPushButton::clicked, this, &ToolBarAdvertisingBanner::OnClick);
  ChangeAdvText();
  SetUITheme(GetCurrentUITheme());
}

ToolBarAdvertisingBanner::~ToolBarAdvertisingBanner() {
  m_timer->stop();
  disconnect(m_downloader.get(), nullptr, this, nullptr);
  m_downloader.reset();
}

QString ToolBarAdvertisingBanner::GetLine1() const { return m_line1->text(); }

QString ToolBarAdvertisingBanner::GetLine2() const { return m_line2->text(); }

bool ToolBarAdvertisingBanner::IsRotating() const { return m_timer->isActive(); }

void ToolBarAdvertisingBanner::SetUITheme(UITheme theme) {
  const QVector<BannerEntry>& entries = m_entries[theme];
  if (m_index >= entries.size())
    m_index = 0;
  update();
}

void ToolBarAdvertisingBanner::SetActive(bool active) {
  m_index = 0;
  if (active) {
    ChangeAdvText();
    m_timer->start();
  } else {
    m_timer->stop();
  }
}

void ToolBarAdvertisingBanner::OnResDownloaderResourcesUpdated(UITheme themeNumber, const QString& group,
                                                               const QString& filePath) {
  if (group != m_group || (themeNumber != Dark && themeNumber != Light))
    return;
  const UITheme theme = static_cast<UITheme>(themeNumber);
  QVector<BannerEntry>& entries = m_entries[theme];
  entries.clear();
  if (theme == GetCurrentUITheme())
    m_index = 0;
  try {
    const KOB::XML::Doc doc = DownloadedContent::ReadIndex(filePath);
    std::vector<KOB::XML::Node> banners;
    doc.GetRootNode().Enumerate(banners, L"banner");
    for (const KOB::XML::Node& banner : banners) {
      if (entries.size() >= ToolBarAdvertisingBannerDetail::kMaxEntries)
        break;
      if (!banner.Has(L"line1") || !banner.Has(L"line2") || !banner.Has(L"url"))
        continue;
      BannerEntry entry;
      entry.line1 = QString::fromStdWString(banner.Get(L"line1").GetValue());
      entry.line2 = QString::fromStdWString(banner.Get(L"line2").GetValue());
      entry.url = QString::fromStdWString(banner.Get(L"url").GetValue());
      entries.append(entry);
      // A discount offer is kept until it is replaced on the server's side.
      if (entry.url.contains("discount", Qt::CaseInsensitive)) {
        try {
          m_downloader->SetReplaceResources(m_group, false);
        } catch (...) {
          ToolBarAdvertisingBannerDetail::LogFailure(__PRETTY_FUNCTION__, __LINE__);
        }
      }
    }
  } catch (...) {
    ToolBarAdvertisingBannerDetail::LogFailure(__PRETTY_FUNCTION__, __LINE__);
    entries.clear();
  }
  if (theme == GetCurrentUITheme())
    SetUITheme(theme);
  TestProbe::StateChanged();
}

void ToolBarAdvertisingBanner::ChangeAdvText() {
  const QVector<BannerEntry>& entries = m_entries[GetCurrentUITheme()];
  if (entries.isEmpty())
    return;
  m_index = (m_index + 1) % entries.size();
  m_line1->setText(entries[m_index].line1);
  m_line2->setText(entries[m_index].line2);
  TestProbe::StateChanged();
}

void ToolBarAdvertisingBanner::OnClick() {
  const QVector<BannerEntry>& entries = m_entries[GetCurrentUITheme()];
  if (entries.isEmpty() || m_index >= entries.size())
    return;
  DownloadedContent::OpenLink(entries[m_index].url);
}

} // namespace Vyk
} // namespace Brevanteclor
