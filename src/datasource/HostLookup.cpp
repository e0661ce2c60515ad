/*
 * Resolves host names with Qt's asynchronous QHostInfo and remembers each look-up id so that
 * abort() or destruction can cancel them. Each answer is delivered through a context object, and
 * abort() replaces that object so answers from before it are dropped.
 */
#include "HostLookup.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QObject>

namespace
{

class SystemHostLookup : public HostLookup
{
  public:
    ~SystemHostLookup() override
    {
        for (int id : std::as_const(m_pending))
            QHostInfo::abortHostLookup(id);
    }

    void lookUp(const QString &host, Done done) override
    {
        // The callback is tied to m_context; when that object is destroyed, its queued answer is
        // discarded.
        const int id = QHostInfo::lookupHost(host, m_context.get(), [done](const QHostInfo &info) {
            const QList<QHostAddress> addresses = info.addresses();
            // A resolver error and an empty address list both report failure, with an empty
            // address.
            if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
                done(false, QString());
                return;
            }
            // For example, [IPv6, IPv4] yields the IPv4 address, and a list of IPv6 addresses only
            // yields the first one.
            for (const QHostAddress &a : addresses)
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    done(true, a.toString());
                    return;
                }
            done(true, addresses.first().toString());
        });
        m_pending.append(id);
    }

    void abort() override
    {
        for (int id : std::as_const(m_pending))
            QHostInfo::abortHostLookup(id);
        m_pending.clear();
        // A result already queued for delivery is bound to the old context and dies with it.
        m_context = std::make_unique<QObject>();
    }

  private:
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    QList<int> m_pending;
};

} // namespace

std::unique_ptr<HostLookup> makeSystemHostLookup()
{
    return std::make_unique<SystemHostLookup>();
}
