#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the web addresses that would go to the desktop's browser while it lives.
class UrlRecorder : public QObject
{
    Q_OBJECT
  public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> opened;

  public slots:
    void open(const QUrl &url) { opened << url; }
};
