#pragma once
// The promotional button at the right end of the main toolbar: two centred
// lines from the downloaded "toolbar" content of the current theme, moving to
// the next entry every 15 seconds while shown; a click opens the entry's
// address.
#include "app/Widgets/UIThemedWidget.h"

#include <QMap>
#include <QPushButton>
#include <QVector>
#include <memory>

class QTimer;

namespace Brevanteclor {
namespace Vyk {

class ResDownloader;

struct BannerEntry {
  QString line1;
  QString line2;
  QString url;
};

class ToolBarAdvertisingBanner : public QPushButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class AdvertisingBannerLabel;

  explicit ToolBarAdvertisingBanner(QWidget* parent);
  ToolBarAdvertisingBanner(std::shared_ptr<ResDownloader> downloader, QWidget* parent);
  ~ToolBarAdvertisingBanner() override;
  void SetUITheme(UITheme theme) override;
  void SetActive(bool active);

  QString GetLine1() const;
  QString GetLine2() const;
  int GetIndex() const { return m_index; }
  QVector<BannerEntry> GetEntries(UITheme theme) const { return m_entries.value(theme); }
  bool IsRotating() const;

public slots:
  virtual void OnResDownloaderResourcesUpdated(UITheme theme, const QString& group, const QString& filePath);
  void ChangeAdvText();
  void OnClick();

private:
  const QString m_group = "toolbar";
  std::shared_ptr<ResDownloader> m_downloader;
  QMap<UITheme, QVector<BannerEntry>> m_entries;
  int m_index = 0;
  QTimer* m_timer = nullptr;
  AdvertisingBannerLabel* m_line1 = nullptr;
  AdvertisingBannerLabel* m_line2 = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
