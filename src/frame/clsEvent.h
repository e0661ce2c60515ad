#pragma once

#include "Variant.h"

#include <QObject>
#include <QString>
#include <cstdint>

// A named status event shared by a long job and its status window. Listeners
// connect to `notification`; it is delivered synchronously.
class clsEvent : public QObject
{
    Q_OBJECT
  public:
    explicit clsEvent(QObject *parent = nullptr) : QObject(parent) {}

    QString EventName;

    // Every listener has run when this returns; with none, nothing happens.
    void FireEvent(const QString &Tag, const Variant &parameters = Variant());
    void IncUsage(int16_t Direction);
    bool Inuse() const { return m_usage > 0; }
    int16_t usageCount() const { return m_usage; }

  signals:
    // `parameters` is Empty when the sender gave none.
    void notification(const QString &Tag, const Variant &parameters);

  private:
    int16_t m_usage = 0;
};
