#pragma once

#include <QString>
#include <memory>
#include <optional>

class CompanyDatabase;

// The main window's name completion over the finder database: the first
// company name, in name order and letter case ignored, at or after the text
// typed, when it begins with that text. The database is opened read-only by
// the first completion that finds the file and kept open; a missing or
// unreadable database completes nothing.
class NameCompletion
{
  public:
    struct Match {
        QString ticker;
        QString name;
    };

    // The data folder's Company.mdb unless a file is given.
    explicit NameCompletion(QString path = QString());
    ~NameCompletion();
    NameCompletion(const NameCompletion &) = delete;
    NameCompletion &operator=(const NameCompletion &) = delete;

    std::optional<Match> complete(const QString &typed);
    bool isOpen() const;
    void close();

  private:
    bool open();

    QString m_path;
    std::shared_ptr<CompanyDatabase> m_db;
};
