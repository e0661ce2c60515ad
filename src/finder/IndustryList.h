#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <optional>

class QSqlDatabase;

// The finder database's industries in the database's text order, letter case
// ignored, for the completion of the finder's industry box.
class IndustryList
{
  public:
    struct Industry {
        QString name;
        qint64 id = 0;
        bool operator==(const Industry &) const = default;
    };

    // Reads the industries; false with the engine's error, the list then empty.
    bool load(const QSqlDatabase &db, QSqlError *error);
    void setIndustries(QList<Industry> industries);
    const QList<Industry> &industries() const { return m_industries; }

    // The first industry at or above the text, and the last one below it.
    std::optional<Industry> firstAtOrAbove(const QString &text) const;
    std::optional<Industry> lastBelow(const QString &text) const;

    // The database's order of texts: ASCII letters without regard to case,
    // every other character by its code.
    static int compare(const QString &a, const QString &b);

  private:
    QList<Industry> m_industries;
};
